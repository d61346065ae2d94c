#pragma once
// Draws mesh renderers. Shapes outside the camera's view are skipped, and
// round shapes that look small take a coarser level of detail. Opaque ones
// sharing a shape and textures go out in one instanced call (a phone's
// driver, like Mesa's software one, pays per call far more than per
// triangle); see-through ones are drawn one by one in the order the caller
// sorted them. The pass's state (shader, samplers, culling, each shape's
// per-instance attribute layout) is set once; a draw changes only what
// differs from the one before: its textures, winding, and where its
// instances start in the buffer.

#include <epoxy/gl.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/gl/GpuCache.hpp"
#include "engine/render/gl/ShaderProgram.hpp"

namespace engine::gl {

struct SceneLight {
  Vec3 direction{0, 0, 1};  // the way the light travels
  Vec3 color{0, 0, 0};      // colour x intensity
  float ambient = 1;
};

class MeshPass {
 public:
  // Each draw call made adds one to `draws`.
  MeshPass(bool gles, GpuCache& cache, int& draws);
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  // A see-through colour or a main texture with transparent pixels (an icon
  // on a quad) is blended after the opaque meshes.
  static bool SeeThrough(const MeshRenderer& m) {
    if (!m.material) return false;
    const TextureRef main = m.material->mainTexture();
    return m.material->color.a < 1 || (main && main->hasTransparency());
  }

  // One camera's meshes: begin, then the meshes, then draws.
  void begin(const Camera& camera, const SceneLight& light);
  // Sends every mesh's placement to the GPU at once; returns, for each
  // see-through mesh, what drawSeeThrough takes (-1 when it is out of view).
  std::vector<int> prepare(const std::vector<MeshRenderer*>& opaque,
                           const std::vector<MeshRenderer*>& seeThrough);
  void drawOpaque();
  void drawSeeThrough(int index);

  // A renderer with what decides which call it joins.
  struct Item {
    const MeshRenderer* renderer;
    Primitive mesh;
    int detail;
    const Texture* main;
    const Texture* detailTexture;
    bool mirrored;
  };

 private:
  struct Instance {
    Mat4 model;
    Vec4 color;
    glm::mat3 normal;
  };
  // Null when the shape is outside the view.
  std::optional<Item> itemOf(const MeshRenderer& m) const;
  int detailFor(const Bounds& b) const;
  static Instance InstanceOf(const MeshRenderer& m);
  void draw(const Item& first, std::size_t firstInstance, std::size_t count);
  // Sets the state every draw shares; what was bound before is forgotten.
  void bindPass();
  void bindInstances(const GpuMesh& gpu, std::size_t firstInstance);

  GpuCache& cache_;
  int& draws_;
  ShaderProgram shader_;
  GLint viewProjection_, mainTex_, detailTex_, detailOn_, lightDir_, lightColor_, ambient_;
  GLuint instanceBuffer_ = 0;
  const Camera* camera_ = nullptr;
  Mat4 view_{1};
  std::array<Vec4, 6> frustum_{};  // planes: a point p is inside when dot(plane, (p, 1)) >= 0
  float pixelsPerUnitAtOne_ = 1;   // on-screen pixels of one world unit at distance one
  std::vector<Item> items_;        // opaque ones grouped, then the see-through ones
  std::size_t opaqueCount_ = 0;
  std::vector<Instance> instances_;
  // What the last draw left bound, so the next one sets only what differs.
  struct Bound {
    GLuint vao = 0, main = 0, detail = 0;
    std::size_t firstInstance = 0;
    int mirrored = -1, detailOn = -1;
  } bound_;
  std::array<std::array<bool, kDetailLevels>, kPrimitiveCount> instanced_{};  // layouts set up
};

}  // namespace engine::gl
