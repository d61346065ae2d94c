#pragma once
// Draws the running world into the bound framebuffer: every enabled camera
// in depth order (cleared as its clear flags say) with its meshes lit by the
// directional light, then sprites, trails and see-through meshes back to
// front; then the UI and the overlays on top. Needs a current GL context.

#include <memory>
#include <vector>

#include "engine/render/Bitmap.hpp"
#include "engine/render/gl/Batch.hpp"
#include "engine/render/gl/Font.hpp"
#include "engine/render/gl/GpuCache.hpp"
#include "engine/render/gl/MeshPass.hpp"
#include "engine/render/gl/ScreenPainter.hpp"
#include "engine/render/gl/ShaderProgram.hpp"

namespace engine {
class Camera;
class MeshRenderer;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace engine::gl {

class Renderer {
 public:
  // Throws std::runtime_error when the shaders do not build.
  explicit Renderer(bool gles);
  ~Renderer();

  // Draws one frame of `size` pixels (the Screen size) into the bound framebuffer.
  void draw(glm::ivec2 size);
  // Reads the bound framebuffer back, rows top to bottom.
  Bitmap read(glm::ivec2 size) const;

 private:
  struct SceneLists {
    std::vector<MeshRenderer*> meshes;
    std::vector<SpriteRenderer*> sprites;
    std::vector<TrailRenderer*> trails;
  };
  static SceneLists collect();
  void drawCamera(const Camera& camera, const SceneLists& lists, const SceneLight& light,
                  glm::ivec2 size);
  void clear(const Camera& camera);
  void drawSky();
  void drawSprite(const SpriteRenderer& s, const Mat4& viewProjection);
  void drawTrail(const TrailRenderer& t, const Mat4& viewProjection, Vec3 eye);

  GpuCache cache_;
  Batch batch_;
  std::unique_ptr<Font> font_;
  MeshPass meshes_;
  ScreenPainter painter_;
};

}  // namespace engine::gl
