#pragma once
// GPU copies of the built-in meshes and of textures, made on first use and
// kept for the context's lifetime (generated pictures never change).

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <map>

#include "engine/render/Mesh.hpp"
#include "engine/render/Texture.hpp"

namespace engine::gl {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
};

class GpuCache {
 public:
  GpuCache() = default;
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  const GpuMesh& mesh(Primitive p, int detail);
  // Row 0 of the image at t = 0. How it is sampled is the sampler's choice.
  GLuint texture(const Texture& t);
  GLuint texture(const TextureRef& t) { return texture(t ? *t : *white()); }
  static TextureRef white();
  // Linear filtering; mesh textures tile (repeat), flat pictures clamp at
  // their edges so a panel or gradient shows no seam from the opposite side.
  GLuint sampler(bool repeat);

 private:
  std::array<std::array<GpuMesh, kDetailLevels>, kPrimitiveCount> meshes_{};
  std::map<std::uint64_t, GLuint> textures_;
  GLuint samplers_[2] = {0, 0};  // clamped, repeating
};

// Uploads an RGBA image as a new texture object.
GLuint UploadTexture(const Bitmap& image);

}  // namespace engine::gl
