/*
 * Turns the scene's cameras, meshes, sprites and trails into GL calls, and then lets the screen
 * painter add the UI and overlays. draw is the frame: it first asks the painter what is covered,
 * collects the scene's renderers once, runs drawCamera for each camera and finishes with the flat
 * layers. GL state is global and passes from step to step, so the order of enables, masks and
 * clears matters. A fragment query may span the whole frame, and its result is read at the start
 * of the next one.
 */
#include "engine/render/gl/Renderer.hpp"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <typeinfo>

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

// Applies only when there is a sun; without one SceneLight keeps its default ambient.
constexpr float kAmbientWithLight = 0.4f;

// Desktop GL counts the fragments that pass; GLES 3.0 (and WebGL 2) only
// tells whether any did, so there is nothing to count with.
#ifdef GL_SAMPLES_PASSED
constexpr GLenum kSamplesPassed = GL_SAMPLES_PASSED;
#else
// Zero doubles as the sign that counting is impossible: beginFragmentCount and endFragmentCount
// both return early on it.
constexpr GLenum kSamplesPassed = 0;
#endif

// Depth along the view axis rather than distance from the eye. drawCamera draws larger values
// first.
float ViewDepth(const Mat4& view, Vec3 p) {
  return (view * Vec4(p, 1)).z;
}

}  // namespace

// Baked on a thread of its own while the window and its GL context are made;
// a browser page has no threads to spare, so there it is baked when asked for.
#ifdef __EMSCRIPTEN__
constexpr std::launch kBakeLaunch = std::launch::deferred;
#else
constexpr std::launch kBakeLaunch = std::launch::async;
#endif

// An exception left in the future would be thrown again from get(), so a failed bake becomes a
// null font instead. With the deferred launch the lambda runs inside get(), on the caller's
// thread.
std::future<std::unique_ptr<Font>> Renderer::BakeFont() {
  return std::async(kBakeLaunch, []() -> std::unique_ptr<Font> {
    try {
      return std::make_unique<Font>();
    } catch (const std::exception& e) {
      Log::Error(std::string("renderer: texts will not be drawn: ") + e.what());
      return nullptr;
    }
  });
}

// Members are built in the order the class declares them: cache_ must precede batch_, which takes
// a sampler from it, and font_ must precede painter_, which keeps a plain pointer to it. batch_
// and meshes_ both receive draws_, the frame's shared tally.
Renderer::Renderer(bool gles, std::unique_ptr<Font> font)
    : gles_(gles),
      batch_(gles, cache_.sampler(false), draws_),
      font_(std::move(font)),
      meshes_(gles, cache_, draws_),
      painter_(batch_, cache_, font_.get()) {}

Renderer::~Renderer() {
  if (fragmentQuery_) glDeleteQueries(1, &fragmentQuery_);
}

// The three renderer classes are final, so each is told by its type alone.
Renderer::SceneLists Renderer::collect() {
  SceneLists lists;
  ForEachActiveObject([&](GameObject& go) {
    for (const auto& c : go.components()) {
      Behaviour* b = c->asBehaviour();
      if (!b || !b->enabled() || !b->alive()) continue;
      // The exact type is compared, so a subclass would match none of the branches; that is also
      // what makes the static_casts valid. The lists hold plain pointers and serve one frame only.
      const std::type_info& type = typeid(*b);
      if (type == typeid(MeshRenderer))
        lists.meshes.push_back(static_cast<MeshRenderer*>(b));
      else if (type == typeid(SpriteRenderer))
        lists.sprites.push_back(static_cast<SpriteRenderer*>(b));
      else if (type == typeid(TrailRenderer))
        lists.trails.push_back(static_cast<TrailRenderer*>(b));
    }
    return true;
  });
  return lists;
}

void Renderer::beginFragmentCount() {
  // A pending result is still fetched after counting has been switched off, which is why the flag
  // alone does not end the method here.
  if (gles_ || !kSamplesPassed || (!countFragments_ && !queryPending_)) return;
  if (!fragmentQuery_) glGenQueries(1, &fragmentQuery_);
  // The single query object is reused, so its result must be read before glBeginQuery discards it.
  // Asking for GL_QUERY_RESULT waits if the GPU is not done. For example, 1843200 samples over
  // 1280 by 720 pixels give 2.0 fragments per pixel.
  if (queryPending_) {  // last frame's, finished by now
    GLuint samples = 0;
    glGetQueryObjectuiv(fragmentQuery_, GL_QUERY_RESULT, &samples);
    counts_.fragmentsPerPixel = queryPixels_ > 0 ? samples / queryPixels_ : 0;
    queryPending_ = false;
  }
  if (countFragments_) glBeginQuery(kSamplesPassed, fragmentQuery_);
}

void Renderer::endFragmentCount(glm::ivec2 size) {
  if (gles_ || !kSamplesPassed || !countFragments_) return;
  glEndQuery(kSamplesPassed);
  queryPending_ = true;
  // Kept with the query because the next frame may have another size, and the samples must be
  // divided by the pixels of the frame they came from.
  queryPixels_ = double(size.x) * double(size.y);
}

void Renderer::draw(glm::ivec2 size) {
  draws_ = 0;
  beginFragmentCount();
  glViewport(0, 0, size.x, size.y);
  // glClear obeys the scissor test, so a rectangle left enabled would keep part of the old
  // picture.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // What lies under an opaque picture that fills the screen is not drawn.
  const bool overlayCovers = painter_.gatherOverlays(size);
  // Gathered even when an overlay covers the screen; the result then only goes unused, since
  // drawUi is skipped.
  const bool uiCovers = painter_.gatherUi(size);
  if (!overlayCovers && !uiCovers) {
    const SceneLists lists = collect();
    SceneLight light;
    if (const engine::Light* sun = engine::Light::sun()) {
      light.direction = Normalized(sun->direction());
      light.color = Vec3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
      light.ambient = kAmbientWithLight;
    }
    for (const Camera* camera : Camera::allCameras()) drawCamera(*camera, lists, light, size);
  }

  // The cameras leave their own viewport and scissor behind, while the flat layers need the whole
  // frame. With the depth test off, the order of drawing alone decides what is on top.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has factors of its own so that an opaque target stays opaque: source alpha 0.5 over 1
  // gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (!overlayCovers) painter_.drawUi(size);
  painter_.drawOverlays(size);
  endFragmentCount(size);
  counts_.draws = draws_;
}

void Renderer::clear(const Camera& camera) {
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      // Colour needs no clearing, since the sky covers the whole viewport.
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
  // With the test off nothing is written to depth either, so the sky stays behind whatever
  // follows. drawCamera turns the test on again after clearing.
  glDisable(GL_DEPTH_TEST);
  // With the identity matrix the corners below are clip coordinates, so -1 to 1 spans the viewport
  // whatever its size.
  batch_.begin(Mat4(1));
  batch_.setTexture(cache_.texture(nullptr));
  const Vec4 top(0.33f, 0.52f, 0.78f, 1), horizon(0.74f, 0.81f, 0.89f, 1);
  const BatchVertex a{{-1, -1, 0}, {0, 0}, horizon}, b{{1, -1, 0}, {0, 0}, horizon};
  const BatchVertex c{{1, 1, 0}, {0, 0}, top}, d{{-1, 1, 0}, {0, 0}, top};
  batch_.triangle(a, b, c, false);
  batch_.triangle(a, c, d, false);
  batch_.flush();
}

void Renderer::drawCamera(const Camera& camera, const SceneLists& lists, const SceneLight& light,
                          glm::ivec2 size) {
  const Vec4 r = camera.pixelRect();
  // Clips the camera's rectangle to the frame: x = 1000 with a width of 400 on a frame 1280 wide
  // leaves 280. A rectangle that starts beyond the frame ends up with no width or height and is
  // skipped.
  const int x = std::max(0, int(r.x)), y = std::max(0, int(r.y));
  const int w = std::min(size.x - x, int(r.z)), h = std::min(size.y - y, int(r.w));
  if (w <= 0 || h <= 0) return;
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
  // glClear ignores the viewport, so without the scissor one camera's clear would wipe the
  // pictures of the others.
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
  meshes_.begin(camera, light);
  std::vector<MeshRenderer*> opaque, seeThroughMeshes;
  for (MeshRenderer* m : lists.meshes)
    (MeshPass::SeeThrough(*m) ? seeThroughMeshes : opaque).push_back(m);
  // The indices run parallel to seeThroughMeshes; the loop below pairs them by position.
  const std::vector<int> seeThroughIndices = meshes_.prepare(opaque, seeThroughMeshes);
  meshes_.drawOpaque();

  // Everything that shows through: drawn after the opaque meshes, far to near.
  std::vector<std::pair<float, std::function<void()>>> seeThrough;
  for (std::size_t i = 0; i < seeThroughMeshes.size(); ++i)
    seeThrough.emplace_back(
        ViewDepth(view, seeThroughMeshes[i]->transform().position()),
        [this, index = seeThroughIndices[i]] { meshes_.drawSeeThrough(index); });
  // A higher sorting order pulls a sprite slightly nearer in the sort: order 5 at depth 10.004
  // counts as 9.999 and is drawn after order 0 at depth 10. Larger gaps in depth still win.
  for (const SpriteRenderer* s : lists.sprites)
    seeThrough.emplace_back(ViewDepth(view, s->transform().position()) - s->sortingOrder * 1e-3f,
                            [=, this] { drawSprite(*s, viewProjection); });
  for (const TrailRenderer* t : lists.trails)
    seeThrough.emplace_back(ViewDepth(view, t->transform().position()),
                            [=, this] { drawTrail(*t, viewProjection, eye); });
  // Stable, so that equal depths keep the order in which they were added (meshes, sprites, trails)
  // and do not swap from frame to frame.
  std::stable_sort(seeThrough.begin(), seeThrough.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are tested against the opaque meshes but write no depth, or a near one could
  // hide parts of another. Writing must be on again afterwards, because clearing depth obeys this
  // mask too.
  glDepthMask(GL_FALSE);
  for (auto& [depth, drawIt] : seeThrough) drawIt();
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
}

void Renderer::drawSprite(const SpriteRenderer& s, const Mat4& viewProjection) {
  if (!s.sprite) return;
  const Sprite& sprite = *s.sprite;
  const Vec2 half = sprite.worldSize() * 0.5f;
  const Mat4 model = s.transform().localToWorldMatrix();
  auto corner = [&](float x, float y) { return Vec3(model * Vec4(x * half.x, y * half.y, 0, 1)); };
  const float tw = static_cast<float>(sprite.texture->width()),
              th = static_cast<float>(sprite.texture->height());
  // The sprite's rectangle is in texels, x and y first, then width and height, with y counted from
  // the top. In a texture 256 wide, x = 64 and width 32 give u from 0.25 to 0.375.
  float u0 = sprite.rect.x / tw, u1 = (sprite.rect.x + sprite.rect.z) / tw;
  float tTop = sprite.rect.y / th, tBottom = (sprite.rect.y + sprite.rect.w) / th;
  // Flipping swaps texture coordinates and leaves the corners alone, so the sprite's place and
  // outline do not change.
  if (s.flipX) std::swap(u0, u1);
  if (s.flipY) std::swap(tTop, tBottom);
  const Vec3 corners[4] = {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)};
  const Vec2 uvs[4] = {{u0, tBottom}, {u1, tBottom}, {u1, tTop}, {u0, tTop}};
  glDisable(GL_CULL_FACE);
  // Begun and flushed for each sprite, so that it lands in its sorted place among the meshes and
  // trails.
  batch_.begin(viewProjection);
  batch_.setTexture(cache_.texture(sprite.texture));
  batch_.quad(corners, uvs, s.color);
  batch_.flush();
}

void Renderer::drawTrail(const TrailRenderer& t, const Mat4& viewProjection, Vec3 eye) {
  const auto& points = t.history();
  // One point makes no segment, and n - 1 below would divide by zero.
  if (points.size() < 2) return;
  glDisable(GL_CULL_FACE);
  batch_.begin(viewProjection);
  batch_.setTexture(cache_.texture(nullptr));
  const std::size_t n = points.size();
  // One side of the ribbon at point i, turned to face the eye. The direction comes from the
  // neighbours on both sides, or from one at the ends: with five points, i = 2 uses point 3 minus
  // point 1 and i = 0 uses point 1 minus point 0, while k is 0.5 and 0.
  auto edge = [&](std::size_t i, float sign) {
    const Vec3 p = points[i].position;
    const Vec3 along =
        points[std::min(i + 1, n - 1)].position - points[i == 0 ? 0 : i - 1].position;
    const Vec3 side = Normalized(glm::cross(along, eye - p)) * (t.width * 0.5f * sign);
    // Oldest point (the tail) has endColor, the newest startColor.
    const float k = static_cast<float>(i) / static_cast<float>(n - 1);
    const Color c{Lerp(t.endColor.r, t.startColor.r, k), Lerp(t.endColor.g, t.startColor.g, k),
                  Lerp(t.endColor.b, t.startColor.b, k), Lerp(t.endColor.a, t.startColor.a, k)};
    return BatchVertex{p + side, {0, 0}, c.vec()};
  };
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // c and d of one segment are b and a of the next, so the ribbon has no gaps at its bends.
    const BatchVertex a = edge(i, -1), b = edge(i, 1), c = edge(i + 1, 1), d = edge(i + 1, -1);
    batch_.triangle(a, b, c);
    batch_.triangle(a, c, d);
  }
  batch_.flush();
}

Bitmap Renderer::read(glm::ivec2 size) const {
  Bitmap image(size.x, size.y);
  // Rows must follow each other without padding: under an alignment of 8, a row 3 pixels wide
  // would take 16 bytes instead of 12.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // GL delivers the bottom row first.
  image.flipRows();
  // A capture is a picture of the screen: fully opaque.
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

}  // namespace engine::gl
