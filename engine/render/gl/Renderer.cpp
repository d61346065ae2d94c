#include "engine/render/gl/Renderer.hpp"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace engine::gl {
namespace {

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform mat3 uNormal;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vNormal = uNormal * aNormal;
  vUv = vec2(aUv.x, 1.0 - aUv.y);
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Colour x main texture, x2 detail texture where one is set, lit by one
// directional light over an ambient floor.
constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform sampler2D uDetailTex;
uniform float uDetailOn;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
out vec4 fragColor;
void main() {
  vec4 c = uColor * texture(uMainTex, vUv);
  vec3 detail = texture(uDetailTex, vUv).rgb * 2.0;
  c.rgb *= mix(vec3(1.0), detail, uDetailOn);
  float lambert = max(dot(normalize(vNormal), -uLightDir), 0.0);
  c.rgb *= vec3(uAmbient) + uLightColor * lambert;
  fragColor = c;
}
)";

constexpr float kAmbientWithLight = 0.4f;
constexpr const char* kDetailSlots[] = {"_DETAIL_MULX2", "_Detail_Mulx2", "_DetailAlbedoMap"};

TextureRef DetailTexture(const Material& m) {
  for (const char* slot : kDetailSlots)
    if (TextureRef t = m.GetTexture(slot)) return t;
  return nullptr;
}

std::unique_ptr<Font> LoadFont() {
  try {
    return std::make_unique<Font>();
  } catch (const std::exception& e) {
    Log::Error(std::string("renderer: texts will not be drawn: ") + e.what());
    return nullptr;
  }
}

float ViewDepth(const Mat4& view, Vec3 p) { return (view * Vec4(p, 1)).z; }

}  // namespace

Renderer::Renderer(bool gles)
    : batch_(gles), font_(LoadFont()), meshShader_(gles, kMeshVertex, kMeshFragment),
      painter_(batch_, cache_, font_.get()) {
  u_.mvp = meshShader_.uniform("uMvp");
  u_.normal = meshShader_.uniform("uNormal");
  u_.color = meshShader_.uniform("uColor");
  u_.mainTex = meshShader_.uniform("uMainTex");
  u_.detailTex = meshShader_.uniform("uDetailTex");
  u_.detailOn = meshShader_.uniform("uDetailOn");
  u_.lightDir = meshShader_.uniform("uLightDir");
  u_.lightColor = meshShader_.uniform("uLightColor");
  u_.ambient = meshShader_.uniform("uAmbient");
}

Renderer::~Renderer() = default;

Renderer::SceneLists Renderer::collect() {
  SceneLists lists;
  ForEachActiveObject([&](GameObject& go) {
    for (const auto& c : go.components()) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (!b || !b->enabled() || !b->alive()) continue;
      if (auto* m = dynamic_cast<MeshRenderer*>(b))
        lists.meshes.push_back(m);
      else if (auto* s = dynamic_cast<SpriteRenderer*>(b))
        lists.sprites.push_back(s);
      else if (auto* t = dynamic_cast<TrailRenderer*>(b))
        lists.trails.push_back(t);
    }
    return true;
  });
  return lists;
}

void Renderer::draw(glm::ivec2 size) {
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const SceneLists lists = collect();
  Light light;
  if (const engine::Light* sun = engine::Light::sun()) {
    light.direction = Normalized(sun->direction());
    light.color = Vec3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
    light.ambient = kAmbientWithLight;
  }
  for (const Camera* camera : Camera::allCameras()) drawCamera(*camera, lists, light, size);

  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  painter_.drawUi(size);
  painter_.drawOverlays(size);
}

void Renderer::clear(const Camera& camera) {
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      glClear(GL_DEPTH_BUFFER_BIT);
      drawSky();
      return;
    case CameraClearFlags::SolidColor: {
      const Color c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      return;
    }
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      return;
    case CameraClearFlags::Nothing:
      return;
  }
}

// A sky from a pale horizon to a deeper blue overhead, filling the viewport.
void Renderer::drawSky() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  batch_.begin(Mat4(1));
  batch_.setTexture(cache_.texture(nullptr));
  const Vec4 top(0.33f, 0.52f, 0.78f, 1), horizon(0.74f, 0.81f, 0.89f, 1);
  const BatchVertex a{{-1, -1, 0}, {0, 0}, horizon}, b{{1, -1, 0}, {0, 0}, horizon};
  const BatchVertex c{{1, 1, 0}, {0, 0}, top}, d{{-1, 1, 0}, {0, 0}, top};
  batch_.triangle(a, b, c);
  batch_.triangle(a, c, d);
  batch_.flush();
}

void Renderer::drawCamera(const Camera& camera, const SceneLists& lists, const Light& light,
                          glm::ivec2 size) {
  const Vec4 r = camera.pixelRect();
  const int x = std::max(0, int(r.x)), y = std::max(0, int(r.y));
  const int w = std::min(size.x - x, int(r.z)), h = std::min(size.y - y, int(r.w));
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  clear(camera);

  const Mat4 view = camera.worldToCameraMatrix();
  const Mat4 viewProjection = camera.projectionMatrix() * view;
  const Vec3 eye = camera.transform().position();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Everything that shows through: drawn after the opaque meshes, far to near.
  std::vector<std::pair<float, std::function<void()>>> seeThrough;
  for (const MeshRenderer* m : lists.meshes) {
    const float alpha = m->material ? m->material->color.a : 1.f;
    if (alpha >= 1) {
      drawMesh(*m, viewProjection, light);
      continue;
    }
    seeThrough.emplace_back(ViewDepth(view, m->transform().position()),
                            [=, this] { drawMesh(*m, viewProjection, light); });
  }
  for (const SpriteRenderer* s : lists.sprites)
    seeThrough.emplace_back(ViewDepth(view, s->transform().position()) - s->sortingOrder * 1e-3f,
                            [=, this] { drawSprite(*s, viewProjection); });
  for (const TrailRenderer* t : lists.trails)
    seeThrough.emplace_back(ViewDepth(view, t->transform().position()),
                            [=, this] { drawTrail(*t, viewProjection, eye); });
  std::stable_sort(seeThrough.begin(), seeThrough.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (auto& [depth, drawIt] : seeThrough) drawIt();
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
}

void Renderer::drawMesh(const MeshRenderer& m, const Mat4& viewProjection, const Light& light) {
  const Mat4 model = m.transform().localToWorldMatrix();
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  const Material* mat = m.material.get();
  const Color color = mat ? mat->color : Color::white();
  const TextureRef detail = mat ? DetailTexture(*mat) : nullptr;

  meshShader_.use();
  glUniformMatrix4fv(u_.mvp, 1, GL_FALSE, glm::value_ptr(viewProjection * model));
  glUniformMatrix3fv(u_.normal, 1, GL_FALSE, glm::value_ptr(normal));
  glUniform4f(u_.color, color.r, color.g, color.b, color.a);
  glUniform3fv(u_.lightDir, 1, glm::value_ptr(light.direction));
  glUniform3fv(u_.lightColor, 1, glm::value_ptr(light.color));
  glUniform1f(u_.ambient, light.ambient);
  glUniform1f(u_.detailOn, detail ? 1.f : 0.f);
  glUniform1i(u_.mainTex, 0);
  glUniform1i(u_.detailTex, 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, cache_.texture(mat ? mat->mainTexture() : nullptr));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, cache_.texture(detail));
  glActiveTexture(GL_TEXTURE0);
  // A mirroring scale turns the triangles' winding round.
  glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CCW : GL_CW);
  const GpuMesh& gpu = cache_.mesh(m.mesh);
  glBindVertexArray(gpu.vao);
  glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

void Renderer::drawSprite(const SpriteRenderer& s, const Mat4& viewProjection) {
  if (!s.sprite) return;
  const Sprite& sprite = *s.sprite;
  const Vec2 half = sprite.worldSize() * 0.5f;
  const Mat4 model = s.transform().localToWorldMatrix();
  auto corner = [&](float x, float y) { return Vec3(model * Vec4(x * half.x, y * half.y, 0, 1)); };
  const float tw = static_cast<float>(sprite.texture->width()), th = static_cast<float>(sprite.texture->height());
  float u0 = sprite.rect.x / tw, u1 = (sprite.rect.x + sprite.rect.z) / tw;
  float tTop = sprite.rect.y / th, tBottom = (sprite.rect.y + sprite.rect.w) / th;
  if (s.flipX) std::swap(u0, u1);
  if (s.flipY) std::swap(tTop, tBottom);
  const Vec3 corners[4] = {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)};
  const Vec2 uvs[4] = {{u0, tBottom}, {u1, tBottom}, {u1, tTop}, {u0, tTop}};
  glDisable(GL_CULL_FACE);
  batch_.begin(viewProjection);
  batch_.setTexture(cache_.texture(sprite.texture));
  batch_.quad(corners, uvs, s.color);
  batch_.flush();
}

void Renderer::drawTrail(const TrailRenderer& t, const Mat4& viewProjection, Vec3 eye) {
  const auto& points = t.history();
  if (points.size() < 2) return;
  glDisable(GL_CULL_FACE);
  batch_.begin(viewProjection);
  batch_.setTexture(cache_.texture(nullptr));
  const std::size_t n = points.size();
  auto edge = [&](std::size_t i, float sign) {
    const Vec3 p = points[i].position;
    const Vec3 along = points[std::min(i + 1, n - 1)].position - points[i == 0 ? 0 : i - 1].position;
    const Vec3 side = Normalized(glm::cross(along, eye - p)) * (t.width * 0.5f * sign);
    // Oldest point (the tail) has endColor, the newest startColor.
    const float k = static_cast<float>(i) / static_cast<float>(n - 1);
    const Color c{Lerp(t.endColor.r, t.startColor.r, k), Lerp(t.endColor.g, t.startColor.g, k),
                  Lerp(t.endColor.b, t.startColor.b, k), Lerp(t.endColor.a, t.startColor.a, k)};
    return BatchVertex{p + side, {0, 0}, c.vec()};
  };
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const BatchVertex a = edge(i, -1), b = edge(i, 1), c = edge(i + 1, 1), d = edge(i + 1, -1);
    batch_.triangle(a, b, c);
    batch_.triangle(a, c, d);
  }
  batch_.flush();
}

Bitmap Renderer::read(glm::ivec2 size) const {
  Bitmap image(size.x, size.y);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  image.flipRows();
  // A capture is a picture of the screen: fully opaque.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

}  // namespace engine::gl
