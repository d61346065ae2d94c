/*
 * Draws mesh renderers with instancing, from one buffer that holds the placement of everything in
 * view. For each camera, begin sets the view, light and culling planes, prepare culls, sorts and
 * uploads, and only then may drawOpaque and drawSeeThrough run. An item's position in items_ is
 * also its position in the instance buffer, so the two must be built in the same order. bound_
 * mirrors the GL state set by the previous draw and is cleared by bindPass, since other passes may
 * have changed that state.
 */
#include "engine/render/gl/MeshPass.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <tuple>

#include "engine/core/Transform.hpp"

namespace engine::gl {
namespace {

// A mat4 takes four attribute locations and a mat3 three, so the instance data fills 3 to 10;
// bindInstances and draw use the same numbers. The v coordinate is flipped because images are
// uploaded with row 0 at t = 0.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in mat3 iNormal;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vNormal = iNormal * aNormal;
  vUv = vec2(aUv.x, 1.0 - aUv.y);
  vColor = iColor;
  gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
}
)";

// Colour x main texture, x2 detail texture where one is set, lit by one
// directional light over an ambient floor.
constexpr const char* kFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform sampler2D uDetailTex;
uniform float uDetailOn;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
out vec4 fragColor;
void main() {
  vec4 c = vColor * texture(uMainTex, vUv);
  vec3 detail = texture(uDetailTex, vUv).rgb * 2.0;
  c.rgb *= mix(vec3(1.0), detail, uDetailOn);
  float lambert = max(dot(normalize(vNormal), -uLightDir), 0.0);
  c.rgb *= vec3(uAmbient) + uLightColor * lambert;
  fragColor = c;
}
)";

// Slots are tried in this order and the first one holding a texture wins.
constexpr const char* kDetailSlots[] = {"_DETAIL_MULX2", "_Detail_Mulx2", "_DetailAlbedoMap"};

// The returned pointer is borrowed: the local reference ends here, so the material must keep the
// texture alive until the drawing is done.
const Texture* DetailTexture(const Material& m) {
  for (const char* slot : kDetailSlots)
    if (TextureRef t = m.GetTexture(slot)) return t.get();
  return nullptr;
}

// Holds all the state draw() switches between items; colour and matrices are left out because they
// travel per instance. Any new per-draw state must join this key, or items that differ in it would
// be merged into one call.
auto GroupKey(const MeshPass::Item& i) {
  return std::make_tuple(i.mesh, i.detail, i.main ? i.main->id() : 0,
                         i.detailTexture ? i.detailTexture->id() : 0, i.mirrored);
}

// On-screen radius (pixels) above which a round shape gets each finer level.
constexpr float kDetailRadius[] = {80, 25};

// The six clip planes of a view-projection matrix, normalised.
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
  // glm stores columns, so transposing makes t[i] row i of the matrix. Clip space keeps -w <= x <=
  // w, and likewise y and z, so row 3 plus or minus another row gives a plane whose inside is
  // positive.
  const glm::mat4 t = glm::transpose(m);
  std::array<Vec4, 6> planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (Vec4& p : planes) p /= glm::length(Vec3(p));
  return planes;
}

// Tests the box corner furthest along each plane's normal. For normal (1, 0, 0) and p.w 0, a
// centre at x -3 with extent 2 gives -1 and is outside; a centre at -1 gives 1 and is kept. A box
// near a frustum corner may be kept though it is out of view, which costs only a draw.
bool Outside(const std::array<Vec4, 6>& planes, const Bounds& b) {
  for (const Vec4& p : planes) {
    const Vec3 n(p);
    if (glm::dot(n, b.center) + p.w + glm::dot(glm::abs(n), b.extents) < 0) return true;
  }
  return false;
}

}  // namespace

// The cache and the draw counter are held by reference and must outlive the pass.
MeshPass::MeshPass(bool gles, GpuCache& cache, int& draws)
    : cache_(cache), draws_(draws), shader_(gles, kVertex, kFragment) {
  viewProjection_ = shader_.uniform("uViewProjection");
  mainTex_ = shader_.uniform("uMainTex");
  detailTex_ = shader_.uniform("uDetailTex");
  detailOn_ = shader_.uniform("uDetailOn");
  lightDir_ = shader_.uniform("uLightDir");
  lightColor_ = shader_.uniform("uLightColor");
  ambient_ = shader_.uniform("uAmbient");
  glGenBuffers(1, &instanceBuffer_);
}

MeshPass::~MeshPass() {
  glDeleteBuffers(1, &instanceBuffer_);
}

int MeshPass::detailFor(const Bounds& b) const {
  const float radius = glm::length(b.extents);
  // View space looks along +z here. The lower limit avoids dividing by zero and gives shapes at or
  // behind the camera the finest level; an orthographic size does not depend on distance.
  const float depth = camera_->orthographic ? 1.f : std::max((view_ * Vec4(b.center, 1)).z, 1e-3f);
  const float pixels = radius / depth * pixelsPerUnitAtOne_;
  int detail = 0;
  // Counts the thresholds not exceeded: 100 pixels gives level 0, 60 gives 1 and 25 gives 2, the
  // coarsest.
  for (float r : kDetailRadius) detail += pixels <= r;
  return detail;
}

std::optional<MeshPass::Item> MeshPass::itemOf(const MeshRenderer& m) const {
  const Mat4 model = m.transform().localToWorldMatrix();
  const Bounds bounds = PrimitiveMesh(m.mesh).bounds.Transformed(model);
  // The frustum planes come from the world-to-clip matrix, so the bounds must be in world space as
  // well.
  if (Outside(frustum_, bounds)) return std::nullopt;
  const Material* mat = m.material.get();
  return Item{&m,
              m.mesh,
              detailFor(bounds),
              mat ? mat->mainTexture().get() : nullptr,
              mat ? DetailTexture(*mat) : nullptr,
              glm::determinant(glm::mat3(model)) < 0};
}

MeshPass::Instance MeshPass::InstanceOf(const MeshRenderer& m) {
  const Mat4 model = m.transform().localToWorldMatrix();
  const Color c = m.material ? m.material->color : Color::white();
  // The inverse transpose keeps normals perpendicular to the surface under uneven scaling:
  // stretching x by 2 scales a normal's x by 0.5. The fragment shader restores the length.
  return {model, c.vec(), glm::transpose(glm::inverse(glm::mat3(model)))};
}

void MeshPass::begin(const Camera& camera, const SceneLight& light) {
  // Only the address is kept, and detailFor reads it during prepare, so the camera must live at
  // least that long.
  camera_ = &camera;
  view_ = camera.worldToCameraMatrix();
  const Mat4 viewProjection = camera.projectionMatrix() * view_;
  frustum_ = FrustumPlanes(viewProjection);
  const float halfHeight = camera.pixelRect().w * 0.5f;
  // A view 720 pixels high gives 360 / tan(30 degrees), about 624, for a 60 degree field of view,
  // or 72 for an orthographic size of 5.
  pixelsPerUnitAtOne_ = camera.orthographic
                            ? halfHeight / camera.orthographicSize
                            : halfHeight / std::tan(camera.fieldOfView * kDeg2Rad * 0.5f);
  // glUniform calls act on the program in use, so this must come first. The values stay with the
  // program until the next begin.
  shader_.use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(lightDir_, 1, glm::value_ptr(light.direction));
  glUniform3fv(lightColor_, 1, glm::value_ptr(light.color));
  glUniform1f(ambient_, light.ambient);
  glUniform1i(mainTex_, 0);
  glUniform1i(detailTex_, 1);
}

std::vector<int> MeshPass::prepare(const std::vector<MeshRenderer*>& opaque,
                                   const std::vector<MeshRenderer*>& seeThrough) {
  items_.clear();
  for (const MeshRenderer* m : opaque)
    if (auto item = itemOf(*m)) items_.push_back(*item);
  // Sorting brings equal keys together, which lets drawOpaque find its groups in one sweep.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return GroupKey(a) < GroupKey(b); });
  opaqueCount_ = items_.size();
  std::vector<int> indices;
  for (const MeshRenderer* m : seeThrough) {
    auto item = itemOf(*m);
    // The result stays parallel to seeThrough, with -1 marking a culled mesh, so the caller can
    // match entries by position.
    indices.push_back(item ? static_cast<int>(items_.size()) : -1);
    if (item) items_.push_back(*item);
  }
  instances_.clear();
  for (const Item& i : items_) {
    instances_.push_back(InstanceOf(*i.renderer));
    // Made now, so no upload disturbs the bindings while drawing.
    cache_.mesh(i.mesh, i.detail);
    cache_.texture(i.main ? *i.main : *GpuCache::white());
    cache_.texture(i.detailTexture ? *i.detailTexture : *GpuCache::white());
  }
  // Bound after the loop, because creating a mesh may bind another array buffer. The upload
  // replaces the previous contents, so indices from an earlier prepare are no longer valid.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, instances_.size() * sizeof(Instance), instances_.data(),
               GL_STREAM_DRAW);
  return indices;
}

void MeshPass::bindPass() {
  shader_.use();
  glActiveTexture(GL_TEXTURE0);
  const GLuint tiled = cache_.sampler(true);
  glBindSampler(0, tiled);
  glBindSampler(1, tiled);
  glEnable(GL_CULL_FACE);
  // The cleared record matches no real draw, with -1 for the two flags, so the next draw sets
  // everything again.
  bound_ = {};
}

void MeshPass::drawOpaque() {
  bindPass();
  // Each run of equal keys becomes one call: keys A A A B B give draws starting at 0 with three
  // instances and at 3 with two.
  for (std::size_t start = 0; start < opaqueCount_;) {
    std::size_t end = start + 1;
    while (end < opaqueCount_ && GroupKey(items_[end]) == GroupKey(items_[start])) ++end;
    draw(items_[start], start, end - start);
    start = end;
  }
  // The index buffer binding belongs to the vertex array, so leaving a shape's array bound would
  // let later code alter it.
  glBindVertexArray(0);
}

void MeshPass::drawSeeThrough(int index) {
  if (index < 0) return;
  // Sprites and trails drawn in between bind textures and samplers of their own.
  bindPass();
  draw(items_[static_cast<std::size_t>(index)], static_cast<std::size_t>(index), 1);
  glBindVertexArray(0);
}

void MeshPass::bindInstances(const GpuMesh& gpu, std::size_t firstInstance) {
  if (gpu.vao == bound_.vao && firstInstance == bound_.firstInstance) return;
  glBindVertexArray(gpu.vao);
  // glVertexAttribPointer records the buffer bound at this moment, so the instance buffer has to
  // be bound before the pointers are set.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  // GLES 3.0 has no base instance, so the per-instance attributes are
  // pointed at this group's part of the buffer.
  const std::size_t base = firstInstance * sizeof(Instance);
  auto attribute = [&](GLuint index, GLint size, std::size_t offset) {
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offset));
  };
  for (GLuint col = 0; col < 4; ++col)
    attribute(3 + col, 4, offsetof(Instance, model) + col * sizeof(Vec4));
  attribute(7, 4, offsetof(Instance, color));
  for (GLuint col = 0; col < 3; ++col)
    attribute(8 + col, 3, offsetof(Instance, normal) + col * sizeof(Vec3));
  bound_.vao = gpu.vao;
  bound_.firstInstance = firstInstance;
}

void MeshPass::draw(const Item& first, std::size_t firstInstance, std::size_t count) {
  const GpuMesh& gpu = cache_.mesh(first.mesh, first.detail);
  bool& instanced =
      instanced_[static_cast<std::size_t>(first.mesh)][static_cast<std::size_t>(first.detail)];
  if (!instanced) {  // the shape's vertex array learns its per-instance layout once
    glBindVertexArray(gpu.vao);
    for (GLuint index = 3; index <= 10; ++index) {
      glEnableVertexAttribArray(index);
      // A divisor of 1 advances these attributes once per instance instead of once per vertex.
      glVertexAttribDivisor(index, 1);
    }
    instanced = true;
  }
  bindInstances(gpu, firstInstance);
  const GLuint detail =
      cache_.texture(first.detailTexture ? *first.detailTexture : *GpuCache::white());
  const GLuint main = cache_.texture(first.main ? *first.main : *GpuCache::white());
  // The shader samples the detail texture regardless, so white is bound when there is none. This
  // flag then cancels its effect, as white times 2 would double the brightness.
  const int detailOn = first.detailTexture ? 1 : 0;
  if (detailOn != bound_.detailOn) {
    glUniform1f(detailOn_, float(detailOn));
    bound_.detailOn = detailOn;
  }
  if (detail != bound_.detail) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, detail);
    // Unit 0 is made active again because the main texture below is bound without choosing a unit.
    glActiveTexture(GL_TEXTURE0);
    bound_.detail = detail;
  }
  if (main != bound_.main) {
    glBindTexture(GL_TEXTURE_2D, main);
    bound_.main = main;
  }
  // A mirroring scale turns the triangles' winding round.
  if (int(first.mirrored) != bound_.mirrored) {
    glFrontFace(first.mirrored ? GL_CCW : GL_CW);
    bound_.mirrored = first.mirrored;
  }
  ++draws_;
  glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(count));
}

}  // namespace engine::gl
