/*
 * Collects triangles in memory and sends them to GL in one draw call per flush. A run shares one
 * matrix, texture and blend mode, so begin, setTexture and triangle flush what is pending before
 * changing any of these. Callers start with begin and finish with flush, since the destructor does
 * not draw what is left.
 */
#include "engine/render/gl/Batch.hpp"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace engine::gl {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace

Batch::Batch(bool gles, GLuint sampler, int& draws)
    : shader_(gles, kVertex, kFragment), sampler_(sampler), draws_(draws) {
  viewProjection_ = shader_.uniform("uViewProjection");
  textureUniform_ = shader_.uniform("uTexture");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
  glEnableVertexAttribArray(0);
  // The attribute pointers record the buffer bound at this moment in the vertex array, so both
  // must be bound first.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(BatchVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(BatchVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(BatchVertex, color)));
  glBindVertexArray(0);
}

Batch::~Batch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void Batch::begin(const Mat4& viewProjection) {
  // Pending vertices belong to the previous matrix and must be drawn before the uniform changes.
  flush();
  shader_.use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform1i(textureUniform_, 0);
}

void Batch::setTexture(GLuint texture) {
  if (texture == texture_) return;
  // flush binds texture_, so it has to run while that still names the old texture.
  flush();
  texture_ = texture;
}

void Batch::quad(const Vec3 (&c)[4], const Vec2 (&uv)[4], Color color, bool opaqueTexels) {
  // Blended over what is there, a quad of no opacity changes nothing: a
  // faded-out panel costs no fill.
  if (color.a <= 0) return;
  const Vec4 col = color.vec();
  const BatchVertex v[4] = {
      {c[0], uv[0], col}, {c[1], uv[1], col}, {c[2], uv[2], col}, {c[3], uv[3], col}};
  const bool blended = !opaqueTexels || color.a < 1;
  // Both triangles share the diagonal from corner 0 to corner 2 and keep the winding of the
  // corners.
  triangle(v[0], v[1], v[2], blended);
  triangle(v[0], v[2], v[3], blended);
}

void Batch::rect(Vec4 r, Vec4 uvRect, Color color, bool opaqueTexels) {
  const Vec3 c[4] = {
      {r.x, r.y, 0}, {r.x + r.z, r.y, 0}, {r.x + r.z, r.y + r.w, 0}, {r.x, r.y + r.w, 0}};
  // uvRect holds two corners, not a size: (x, y) goes to the top left and (z, w) to the bottom
  // right. With (0, 0, 1, 1) the bottom edge gets v = 1.
  const Vec2 uv[4] = {
      {uvRect.x, uvRect.w}, {uvRect.z, uvRect.w}, {uvRect.z, uvRect.y}, {uvRect.x, uvRect.y}};
  quad(c, uv, color, opaqueTexels);
}

void Batch::triangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c,
                     bool blended) {
  // The first triangle of a run sets its mode. Opaque, opaque, blended, opaque makes two draws:
  // the first two unblended, then the last two blended.
  if (vertices_.empty())
    blended_ = blended;
  else if (blended && !blended_) {
    flush();
    blended_ = true;
  }
  vertices_.insert(vertices_.end(), {a, b, c});
}

void Batch::flush() {
  if (vertices_.empty()) return;
  // Program, texture, sampler and buffers are bound again on each flush, so other drawing may
  // change them in between.
  shader_.use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindSampler(0, sampler_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(BatchVertex), vertices_.data(),
               GL_STREAM_DRAW);
  if (blended_)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  ++draws_;
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  // An empty list lets the next triangle choose the blend mode afresh and makes a repeated flush
  // do nothing.
  vertices_.clear();
}

}  // namespace engine::gl
