/*
 * Draws scenes through OpenGL and checks the resulting pixels, draw counts, screenshots and
 * pointer handling. Most tests load a scene, advance it with frames(), then call grab() to draw
 * the current state into a Bitmap, which Pixel, Near and BrightPixels examine. Drawing does not
 * advance the scene, so a test can change a setting and grab again. The last test opens a window
 * instead and feeds it SDL events. Tests are skipped where no GL context or window can be made.
 * The stb_image code is compiled in here, so no other source linked into the same program may
 * define its implementation macro.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "RenderFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Overlay.hpp"
#include "engine/render/ScreenCapture.hpp"
#include "engine/render/gl/GameWindow.hpp"
#include "engine/render/gl/OffscreenRenderer.hpp"
#include "engine/render/gl/UiAtlas.hpp"
#include "engine/store/DataFolder.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Screen pixel (origin bottom left) of a capture (rows top to bottom).
Color Pixel(const Bitmap& b, Vec2 screen) {
  // Flips y, since row 0 is the top: in a 720-row capture, screen y 640 is row 79. Fractions are
  // cut off, and the point must lie inside the bitmap.
  return b.at(static_cast<int>(screen.x), b.height - 1 - static_cast<int>(screen.y));
}

::testing::AssertionResult Near(Color got, Color want, float eps = 3 / 255.f) {
  // The default tolerance is three steps of an 8-bit channel, which absorbs rounding in blending
  // and lighting. Alpha is not compared.
  const bool ok = std::abs(got.r - want.r) <= eps && std::abs(got.g - want.g) <= eps &&
                  std::abs(got.b - want.b) <= eps;
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << got.r * 255 << ", " << got.g * 255 << ", " << got.b * 255 << "), want ("
         << want.r * 255 << ", " << want.g * 255 << ", " << want.b * 255 << ")";
}

// The box is x, y, width, height from the bottom left, with its right and top edges excluded. It
// must lie within the capture, as nothing is clipped here.
int BrightPixels(const Bitmap& b, Vec4 box) {
  int n = 0;
  for (int y = int(box.y); y < int(box.y + box.w); ++y)
    for (int x = int(box.x); x < int(box.x + box.z); ++x) {
      const Color c = Pixel(b, {x, y});
      // All three channels must be bright, so white text counts while a saturated colour such as
      // yellow, with no blue, does not.
      n += c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
    }
  return n;
}

class GlRenderTest : public RenderTest {
 protected:
  GlRenderTest() {
    // The process id keeps test processes running side by side from sharing, and deleting, one
    // another's folder.
    folder = fs::temp_directory_path() / ("homeday-gl-" + std::to_string(::getpid()));
    SetDataFolder(folder);
  }
  ~GlRenderTest() override {
    // The capture factory and the data folder are global settings, so they are put back before the
    // folder is deleted; otherwise they would carry over into later tests.
    ScreenCapture::SetFallbackFactory(nullptr);
    SetDataFolder({});
    fs::remove_all(folder);
  }
  void SetUp() override {
    std::string error;
    offscreen = gl::OffscreenRenderer::Create(error);
    // Skipping in SetUp keeps the test body from running, so tests may use offscreen without a
    // null check.
    if (!offscreen) GTEST_SKIP() << "no GL context can be made here: " << error;
  }
  Bitmap grab() {
    Bitmap b;
    std::string error;
    // A non-fatal check, because the fatal kind cannot be used in a function that returns a value.
    // After a failure the caller still gets a bitmap, possibly an empty one.
    EXPECT_TRUE(offscreen->grab(b, error)) << error;
    return b;
  }
  // The fixture's two filled images. Their "type" cannot be written in the
  // scene file yet: the loader takes that key for the component's type.
  void loadFixture() {
    loadFile("render_fixture.json");
    for (const char* name : {"HalfBar", "QuarterDial"})
      GameObject::Find(name)->GetComponent<engine::Image>()->type = engine::Image::Type::Filled;
  }
  // Needs a loaded scene with a main camera. The conversion to Vec2 drops the depth.
  Vec2 screenOf(Vec3 world) { return Vec2(Camera::main()->WorldToScreenPoint(world)); }

  fs::path folder;
  std::unique_ptr<gl::OffscreenRenderer> offscreen;
};

// Has to match the clear colour of the fixture scene's camera.
const Color kBackground{0x20 / 255.f, 0x20 / 255.f, 0x40 / 255.f};

TEST_F(GlRenderTest, FixtureSceneDrawsMeshesImagesAndText) {
  loadFixture();
  frames(1);
  const Bitmap b = grab();
  ASSERT_EQ(b.width, 1280);
  ASSERT_EQ(b.height, 720);

  // Lit head-on: ambient 0.4 + light 0.6 gives the material colour itself.
  EXPECT_TRUE(Near(Pixel(b, screenOf({0, 0, -1})), Color::red())) << "cube face";
  // Texture and material colour multiply per channel: (1, 0, 1) * (0, 1, 1) = (0, 0, 1). Blue
  // therefore shows that both were applied.
  EXPECT_TRUE(Near(Pixel(b, screenOf({-4, 0, 0})), Color::blue())) << "magenta x cyan texture";
  EXPECT_TRUE(Near(Pixel(b, screenOf({-2, 2.5f, 0})), kBackground)) << "clear colour";

  // Half of the horizontal bar from its left end.
  EXPECT_TRUE(Near(Pixel(b, {60, 640}), Color::green())) << "filled part";
  // This sample and the next, at x 230 and 250, bracket the end of the fill, so an error of more
  // than a few pixels in the fill amount shows up.
  EXPECT_TRUE(Near(Pixel(b, {230, 640}), Color::green())) << "filled part";
  EXPECT_TRUE(Near(Pixel(b, {250, 640}), kBackground)) << "empty part";
  EXPECT_TRUE(Near(Pixel(b, {430, 640}), kBackground)) << "empty part";
  // A quarter dial from the top, clockwise: the upper right quarter.
  const Color yellow{1, 1, 0};
  EXPECT_TRUE(Near(Pixel(b, {1190, 630}), yellow)) << "upper right";
  EXPECT_TRUE(Near(Pixel(b, {1090, 630}), kBackground)) << "upper left";
  EXPECT_TRUE(Near(Pixel(b, {1190, 530}), kBackground)) << "lower right";

  // The label's text in its box (40..640, 40..140) and nowhere beside it.
  EXPECT_GT(BrightPixels(b, {40, 40, 600, 100}), 1500);
  // These two boxes, to the right of the label and just above it, catch text that spills out or is
  // drawn in the wrong place.
  EXPECT_EQ(BrightPixels(b, {700, 20, 500, 140}), 0);
  EXPECT_EQ(BrightPixels(b, {0, 150, 1280, 20}), 0);
}

TEST_F(GlRenderTest, CaptureScreenshotWritesTheDrawnFrameIntoTheDataFolder) {
  loadFixture();
  frames(1);
  const Bitmap expected = grab();
  // Grabbed with no frame between. The byte-for-byte comparison with the PNG further down relies
  // on drawing being repeatable.
  const Bitmap again = grab();
  EXPECT_EQ(expected.pixels, again.pixels) << "the same state draws the same picture";

  gl::InstallOffscreenCapture();
  // Success here means only that the request was accepted; the file appears during the next frame.
  ASSERT_TRUE(ScreenCapture::CaptureScreenshot("gameshot.png"));
  EXPECT_FALSE(fs::exists(folder / "gameshot.png")) << "written once the frame is drawn";
  frames(1);
  ASSERT_TRUE(fs::exists(folder / "gameshot.png"));
  int w = 0, h = 0, n = 0;
  // Asking for 4 channels makes the decoded buffer comparable with the bitmap's pixels byte by
  // byte, whatever the PNG itself stores.
  unsigned char* png = stbi_load((folder / "gameshot.png").string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  EXPECT_TRUE(std::equal(expected.pixels.begin(), expected.pixels.end(), png));
  stbi_image_free(png);

  // A name that leads out of the data folder is refused at once, with one reported error and no
  // file written by a later frame.
  EXPECT_FALSE(ScreenCapture::CaptureScreenshot("../escape.png"));
  frames(1);
  EXPECT_FALSE(fs::exists(folder.parent_path() / "escape.png"));
  EXPECT_TRUE(errors.size() == 1 && errors[0].find("escape.png") != std::string::npos);
}

TEST_F(GlRenderTest, CamerasClearAndStackInDepthOrder) {
  loadFixture();
  // A second camera over the right half, drawn later, clearing to white.
  GameObject* go = GameObject::Create("Side");
  go->transform().setPosition({0, 0, -10});
  auto* side = go->AddComponent<Camera>();
  // A higher depth draws later, so this camera paints over the fixture's.
  side->depth = 1;
  // Fractions of the screen as x, y, width, height: pixels 640 to 1280 across, full height. The
  // samples at x 1200 and 100 lie on either side of the edge.
  side->rect = {0.5f, 0, 0.5f, 1};
  side->clearFlags = CameraClearFlags::SolidColor;
  side->backgroundColor = Color::white();
  frames(1);
  Bitmap b = grab();
  EXPECT_TRUE(Near(Pixel(b, {1200, 300}), Color::white()));
  EXPECT_TRUE(Near(Pixel(b, {100, 300}), kBackground));
  // Cleared to depth only, the first camera's picture shows through.
  side->clearFlags = CameraClearFlags::Depth;
  // No frame is run in between: drawing reads the camera's settings afresh.
  b = grab();
  EXPECT_TRUE(Near(Pixel(b, {1200, 300}), kBackground));
  EXPECT_TRUE(Near(Pixel(b, screenOf({0, 0, -1})), Color::red()));
}

// A canvas drawn over the fixture's with one picture stretched over the
// screen, shrunk by `inset` pixels on each side.
Json Backdrop(const char* sprite, float alpha, float inset) {
  // With anchors at the screen's edges, sizeDelta is added to the full size, so an inset of 1
  // gives a width of 1280 - 2 = 1278. Only the width shrinks. The sprite name goes into the JSON
  // unescaped and so must not contain quotes or backslashes.
  return Json::parse(R"({"objects": [{"name": "Cover", "components": [
    {"type": "Canvas", "sortingOrder": 1}], "children": [{"name": "Backdrop", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [)" +
                     std::to_string(-2 * inset) + R"(, 0]},
      {"type": "Image", "sprite": ")" +
                     sprite + R"(", "color": [1, 0.5, 0, )" + std::to_string(alpha) + "]}]}]}]}");
}

TEST_F(GlRenderTest, NothingUnderAnOpaquePictureOverTheWholeScreenIsDrawn) {
  struct Case {
    const char* what;
    const char* sprite;
    float alpha, inset;
    bool hides;
  };
  // The first two rows may hide what lies beneath. Each of the others breaks one condition: opaque
  // colour, opaque texture, full coverage of the screen.
  const Case cases[] = {
      {"a plain opaque rectangle", "", 1, 0, true},
      {"an opaque picture", "checker", 1, 0, true},
      {"a see-through colour", "", 0.5f, 0, false},
      {"a picture with transparent corners", "ui/rounded", 1, 0, false},
      {"one pixel short of the screen's edges", "", 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the previous case's objects; an opaque cover left over would hide the next scene and
    // spoil its counts.
    World::Reset();
    loadFixture();
    loadOk(Backdrop(c.sprite, c.alpha, c.inset));
    frames(1);
    offscreen->renderer().countFragments(true);
    grab();
    const Bitmap b = grab();  // the fragment count comes a frame late
    const gl::FrameCounts counts = offscreen->renderer().counts();
    const Vec2 cube = screenOf({0, 0, -1});
    ASSERT_TRUE(counts.fragmentsPerPixel || offscreen->context().gles());
    const double fragments = counts.fragmentsPerPixel.value_or(c.hides ? 1 : 2);
    if (c.hides) {
      EXPECT_EQ(counts.draws, 1) << "the backdrop alone";
      EXPECT_NEAR(fragments, 1.0, 1e-3);
      // Only the plain rectangle has a known colour at this point; the checker's texels would
      // alter it.
      if (std::string(c.sprite).empty()) {
        EXPECT_TRUE(Near(Pixel(b, cube), {1, 0.5f, 0}));
      }
    } else {
      EXPECT_GE(counts.draws, 4) << "the cube, the quad, the fixture's UI, the backdrop";
      EXPECT_GT(fragments, 1.05) << "the fixture covers some 8 % of the screen";
    }
  }
}

TEST_F(GlRenderTest, FullyTransparentUiCostsNothingAndUiPicturesShareADrawWithText) {
  // No camera: only the UI is drawn. A plain rectangle, then icons, a panel
  // and a text, each from a texture of its own.
  loadOk(Json::parse(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
    "children": [
      {"name": "Plain", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
        {"type": "Image", "color": "#336699"}]},
      {"name": "Star", "components": [{"type": "RectTransform", "sizeDelta": [64, 64]},
        {"type": "Image", "sprite": "icons/star"}]},
      {"name": "Hidden", "components": [{"type": "RectTransform", "sizeDelta": [900, 600]},
        {"type": "Image", "sprite": "icons/heart", "color": [1, 1, 1, 0]}]},
      {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [300, 80]},
        {"type": "Image", "sprite": "ui/rounded"}]},
      {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [300, 80]},
        {"type": "Text", "text": "SHARED", "fontSize": 30}]},
      {"name": "Coin", "components": [{"type": "RectTransform", "sizeDelta": [40, 40]},
        {"type": "Image", "sprite": "coin"}]}
    ]}]})"));
  frames(1);
  offscreen->renderer().countFragments(true);
  // The first grab is the one being counted and the second makes its count available.
  grab();
  grab();
  const gl::FrameCounts counts = offscreen->renderer().counts();
  // The star, panel, text and coin can only share a draw if their pictures and the glyphs come
  // from one texture. The heart, with alpha 0, must not add a draw.
  EXPECT_EQ(counts.draws, 2) << "the opaque rectangle unblended, then the rest blended";
  // The hidden heart alone would shade 900 x 600 pixels.
  ASSERT_TRUE(counts.fragmentsPerPixel || offscreen->context().gles());
  // Converts the average per pixel into a total and compares it with the summed areas of the
  // visible elements: 10000 + 48000 + 4096 + 1600 = 63696. Without a count, 0 passes.
  EXPECT_LT(counts.fragmentsPerPixel.value_or(0) * 1280 * 720,
            100 * 100 + 300 * 80 * 2 + 64 * 64 + 1600);
}

TEST_F(GlRenderTest, TheUiAtlasPlacesEachPictureOnceWithoutOverlapAndDeclinesWhatDoesNotFit) {
  constexpr int kSize = 128, kGlyphRows = 20;
  // The atlas starts with its top 20 rows taken by glyphs, one byte per texel, so pictures have to
  // go below them.
  gl::UiAtlas atlas(std::vector<unsigned char>(kSize * kGlyphRows, 255), kSize, kGlyphRows);
  std::vector<std::shared_ptr<Texture>> pictures;
  // Sizes grow from 20 x 16 to 31 x 27, so the packing cannot rely on equal cells.
  for (int i = 0; i < 12; ++i)
    pictures.push_back(std::make_shared<Texture>("p" + std::to_string(i),
                                                 Bitmap(20 + i, 16 + i, Color::white()), Vec4(0)));
  std::vector<Vec4> placed;  // in texels
  for (const auto& p : pictures) {
    const auto uv = atlas.place(*p);
    // Being declined is a valid answer here; the number of pictures placed is checked after the
    // loop.
    if (!uv) continue;
    // The result holds two corners, not a corner and a size: x, y is the minimum and z, w the
    // maximum. Multiplying by the side length turns it into texels.
    const Vec4 r = *uv * float(kSize);
    EXPECT_FLOAT_EQ(r.z - r.x, float(p->width()));
    EXPECT_FLOAT_EQ(r.w - r.y, float(p->height()));
    EXPECT_GE(r.y, kGlyphRows + gl::UiAtlas::kPadding) << "below the glyphs";
    EXPECT_LE(r.z, kSize - gl::UiAtlas::kPadding);
    EXPECT_LE(r.w, kSize - gl::UiAtlas::kPadding);
    for (const Vec4& o : placed) {
      const float pad = 2 * gl::UiAtlas::kPadding;
      // Two rectangles are apart if a gap separates them on at least one axis. The gap is twice
      // the padding because each picture brings its own.
      EXPECT_TRUE(r.x >= o.z + pad || o.x >= r.z + pad || r.y >= o.w + pad || o.y >= r.w + pad)
          << "pictures and their padding do not overlap";
    }
    placed.push_back(r);
    EXPECT_EQ(atlas.place(*p), uv) << "placed once";
  }
  // Leaves the packing method open, but needs at least one refusal so that the case of a full
  // atlas is really exercised.
  EXPECT_GE(placed.size(), 8u);
  EXPECT_LT(placed.size(), pictures.size()) << "the last ones do not fit";
  // One texel wider than the limit, while its height of 4 is small.
  const Texture large("large", Bitmap(gl::UiAtlas::kLargest + 1, 4), Vec4(0));
  EXPECT_FALSE(atlas.place(large));
}

// Stands in the scene as the target of the button's onClick and counts the calls that arrive.
class ClickCounter final : public Behaviour {
  HOMEDAY_COMPONENT(ClickCounter)
 public:
  int clicks = 0;
  void Hit() { ++clicks; }
  // Publishes the method under the name that the scene's "method" entry uses.
  void reflect(Visitor& v) override { v.op("Hit", this, &ClickCounter::Hit); }
};

// Only queues the event; it takes effect when the window pumps events. The point counts from the
// top left and is cut to whole pixels. Any type other than motion or button down is filled in as a
// release.
void PushMouse(Uint32 type, Vec2 windowPoint) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = int(windowPoint.x);
    e.motion.y = int(windowPoint.y);
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = int(windowPoint.x);
    e.button.y = int(windowPoint.y);
  }
  SDL_PushEvent(&e);
}

// Uses the plain RenderTest fixture, so no offscreen renderer is made beside the window's own
// context.
TEST_F(RenderTest, AClickInTheWindowFiresTheButtonUnderItUnlessAnOverlayIsUp) {
  // Must come before the scene is loaded, which names this component type.
  ComponentRegistry::instance().add<ClickCounter>();
  std::string error;
  gl::WindowSettings settings;
  settings.offscreen = true;
  auto window = gl::GameWindow::Open(settings, error);
  if (!window) GTEST_SKIP() << "no GL window can be made here: " << error;

  loadOk(Json::parse(R"({"objects": [
    {"name": "Counter", "components": [{"type": "ClickCounter"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Play", "components": [
        {"type": "RectTransform", "anchoredPosition": [300, 200], "sizeDelta": [200, 100]},
        {"type": "Image", "color": "#3366ff"},
        {"type": "Button", "onClick": [{"target": "@Counter", "method": "Hit"}]}]}]}]})"));
  auto* counter = GameObject::Find("Counter")->GetComponent<ClickCounter>();
  const auto rect = GameObject::Find("Play")->GetComponent<RectTransform>()->screenRect();
  ASSERT_TRUE(rect.has_value());
  // Window coordinates count from the top.
  const Vec2 centre = rect->center();
  const Vec2 inWindow(centre.x, Screen::height() - centre.y);
  // Press and release are pumped in separate frames, so the button sees the pointer held down
  // before it goes up. A failed ASSERT leaves only this lambda, not the whole test.
  auto click = [&] {
    PushMouse(SDL_MOUSEMOTION, inWindow);
    PushMouse(SDL_MOUSEBUTTONDOWN, inWindow);
    ASSERT_TRUE(window->pumpEvents());
    frames(1);
    PushMouse(SDL_MOUSEBUTTONUP, inWindow);
    ASSERT_TRUE(window->pumpEvents());
    frames(2);
  };
  click();
  EXPECT_EQ(counter->clicks, 1);

  // A full-screen overlay takes the pointer: the button under it stays unclicked.
  int overlayTaps = 0;
  Overlay ad;
  ad.buttons = {{"Close", [&] { ++overlayTaps; }}};
  Overlays::current().Show(ad);
  click();
  EXPECT_EQ(counter->clicks, 1);
  // Asks the layout function for the close button's place instead of fixing coordinates. The box
  // is x, y, width, height from the bottom, hence the flip of its centre below.
  const Vec4 close = LayoutOverlay(ad, Vec2(Screen::width(), Screen::height())).buttons[0];
  const Vec2 closeInWindow(close.x + close.z / 2, Screen::height() - (close.y + close.w / 2));
  PushMouse(SDL_MOUSEBUTTONDOWN, closeInWindow);
  // Both events arrive in one pump here, so the overlay has to recognise a tap that begins and
  // ends within a single frame.
  PushMouse(SDL_MOUSEBUTTONUP, closeInWindow);
  window->pumpEvents();
  frames(1);
  EXPECT_EQ(overlayTaps, 1);
  // The tap that closes the overlay must not reach the game's button either.
  EXPECT_EQ(counter->clicks, 1);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window->pumpEvents()) << "closing the window ends the game";
}

}  // namespace
}  // namespace engine::testing
