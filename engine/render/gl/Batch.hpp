#pragma once
// Unlit coloured, textured triangles gathered and drawn in as few calls as
// the textures allow: sprites, trails, the sky, the UI, text and overlays.
// A run of opaque triangles is drawn without blending (the software
// renderer pays for reading back every blended pixel); a see-through one
// joining it ends the run, while an opaque one joins a blended run freely
// (blending changes nothing where the source is opaque).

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
  // `sampler` says how its textures are read (clamped, for flat pictures);
  // each draw call made adds one to `draws`.
  Batch(bool gles, GLuint sampler, int& draws);
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  void begin(const Mat4& viewProjection);
  void setTexture(GLuint texture);
  // Corners counter-clockwise from the bottom left, with their uvs.
  // `opaqueTexels`: the texels under the uvs are all fully opaque, so with
  // an opaque colour the quad needs no blending.
  void quad(const Vec3 (&corners)[4], const Vec2 (&uvs)[4], Color color, bool opaqueTexels = false);
  // An axis-aligned rectangle (x, y, w, h) in the current space at z = 0.
  void rect(Vec4 r, Vec4 uvRect, Color color, bool opaqueTexels = false);
  void triangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c,
                bool blended = true);
  void flush();

 private:
  ShaderProgram shader_;
  GLint viewProjection_, textureUniform_;
  GLuint vao_ = 0, vbo_ = 0;
  GLuint sampler_;
  GLuint texture_ = 0;
  bool blended_ = true;  // how the gathered run is drawn
  int& draws_;
  std::vector<BatchVertex> vertices_;
};

}  // namespace engine::gl
