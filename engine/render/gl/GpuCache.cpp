/*
 * Creates GL objects on first request and hands out the same ones until the cache is destroyed.
 * Meshes are kept by primitive and detail, samplers by wrap mode and textures by id; a zero name
 * marks a mesh or sampler slot not yet filled. No entry is refreshed, so a texture keeps the image
 * it had on first use. Requests and destruction both make GL calls and need the context current.
 */
#include "engine/render/gl/GpuCache.hpp"

#include <cstddef>

namespace engine::gl {

GLuint UploadTexture(const Bitmap& image) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.data());
  // There are no mipmaps, and GL's default minifying filter expects them; without this the texture
  // would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return id;
}

GpuCache::~GpuCache() {
  for (auto& levels : meshes_)
    for (auto& m : levels) {
      if (!m.vao) continue;
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ibo);
    }
  for (auto& [key, id] : textures_) glDeleteTextures(1, &id);
  for (GLuint s : samplers_)
    if (s) glDeleteSamplers(1, &s);
}

const GpuMesh& GpuCache::mesh(Primitive p, int detail) {
  // Both values index the table directly, so detail must be one of its levels.
  GpuMesh& m = meshes_[static_cast<std::size_t>(p)][static_cast<std::size_t>(detail)];
  if (m.vao) return m;
  const MeshData& data = PrimitiveMesh(p, detail);
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(MeshVertex), data.vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &m.ibo);
  // The vertex array records this binding, so it must be made while the array is bound and left in
  // place until it is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.indices.size() * sizeof(std::uint32_t),
               data.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glBindVertexArray(0);
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  return m;
}

GLuint GpuCache::texture(const Texture& t) {
  auto it = textures_.find(t.id());
  if (it != textures_.end()) return it->second;
  return textures_[t.id()] = UploadTexture(t.image());
}

GLuint GpuCache::sampler(bool repeat) {
  GLuint& s = samplers_[repeat ? 1 : 0];
  if (s) return s;
  glGenSamplers(1, &s);
  glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamping keeps linear filtering from mixing in colour from the opposite edge.
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
  glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
  return s;
}

TextureRef GpuCache::white() {
  // Looked up once and then shared by all caches.
  static const TextureRef w = Textures::Find("white");
  return w;
}

}  // namespace engine::gl
