#pragma once
// Draws the running world into the bound framebuffer: every enabled camera
// in depth order (cleared as its clear flags say) with its meshes lit by the
// directional light, then sprites, trails and see-through meshes back to
// front; then the UI and the overlays on top. The world is not drawn at all
// while an opaque UI picture covers the whole screen (a menu's backdrop).
// Needs a current GL context.

#include <future>
#include <memory>
#include <optional>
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

// What a frame cost the GPU.
struct FrameCounts {
  int draws = 0;  // draw calls
  // Fragments that reached the framebuffer (the occlusion query's samples
  // passed; blended ones included) over the pixels of the screen. Only on
  // desktop GL (GLES 3.0 has no sample count), and only while counting.
  std::optional<double> fragmentsPerPixel;
};

class Renderer {
 public:
  // Throws std::runtime_error when the shaders do not build. Without a font
  // (null) texts are left out.
  Renderer(bool gles, std::unique_ptr<Font> font);
  ~Renderer();

  // The game's font, baked on a thread of its own so that the bake overlaps
  // the making of the GL context; null (and said in the log) when it cannot
  // be read.
  static std::future<std::unique_ptr<Font>> BakeFont();

  // Draws one frame of `size` pixels (the Screen size) into the bound framebuffer.
  void draw(glm::ivec2 size);
  // Reads the bound framebuffer back, rows top to bottom.
  Bitmap read(glm::ivec2 size) const;
  // Counting fragments costs a query per frame, so it is asked for.
  void countFragments(bool on) { countFragments_ = on; }
  // The last finished frame's figures (the fragment count lags a frame, read
  // back once the GPU is done with it).
  const FrameCounts& counts() const { return counts_; }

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
  void beginFragmentCount();
  void endFragmentCount(glm::ivec2 size);

  bool gles_;
  bool countFragments_ = false;
  GLuint fragmentQuery_ = 0;
  bool queryPending_ = false;
  double queryPixels_ = 0;
  int draws_ = 0;  // this frame's, so far
  FrameCounts counts_;
  GpuCache cache_;
  Batch batch_;
  std::unique_ptr<Font> font_;
  MeshPass meshes_;
  ScreenPainter painter_;
};

}  // namespace engine::gl
