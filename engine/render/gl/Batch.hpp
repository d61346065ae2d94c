#pragma once
// Unlit coloured, textured triangles gathered and drawn in as few calls as
// the textures allow: sprites, trails, the sky, the UI, text and overlays.

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/gl/ShaderProgram.hpp"

namespace engine::gl {

struct BatchVertex {
  Vec3 position;
  Vec2 uv;
  Vec4 color;
};

class Batch {
 public:
  // `sampler` says how its textures are read (clamped, for flat pictures).
  Batch(bool gles, GLuint sampler);
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  void begin(const Mat4& viewProjection);
  void setTexture(GLuint texture);
  // Corners counter-clockwise from the bottom left, with their uvs.
  void quad(const Vec3 (&corners)[4], const Vec2 (&uvs)[4], Color color);
  // An axis-aligned rectangle (x, y, w, h) in the current space at z = 0.
  void rect(Vec4 r, Vec4 uvRect, Color color);
  void triangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c);
  void flush();

 private:
  ShaderProgram shader_;
  GLint viewProjection_, textureUniform_;
  GLuint vao_ = 0, vbo_ = 0;
  GLuint sampler_;
  GLuint texture_ = 0;
  std::vector<BatchVertex> vertices_;
};

}  // namespace engine::gl
