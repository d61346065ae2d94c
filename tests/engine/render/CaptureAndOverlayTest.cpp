/*
 * Checks the parts of rendering that need no graphics context: where screenshots may be written,
 * how overlays take clicks, and the pictures made by name. Capture tests point the data folder at
 * a temporary directory and swap the factory that makes a fallback renderer, then look at files
 * and captured errors. The overlay test computes a layout and clicks at its rectangles, which ties
 * hit testing to the drawn positions. Texture tests sample single pixels of generated bitmaps.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.hpp"
#include "engine/render/Overlay.hpp"
#include "engine/render/ScreenCapture.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/store/DataFolder.hpp"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public RenderTest {
 protected:
  DataFolderTest() {
    folder = fs::temp_directory_path() / ("homeday-render-" + std::to_string(::getpid()));
    SetDataFolder(folder);
  }
  ~DataFolderTest() override {
    // The setting is cleared before the directory is deleted, so it does not go on naming a folder
    // that is gone.
    SetDataFolder({});
    fs::remove_all(folder);
  }
  fs::path folder;
};

TEST_F(DataFolderTest, CaptureNamesMustStayInsideTheDataFolder) {
  // a/../../x.png goes into a, back to the folder and then above it, so it is refused although it
  // starts inside. shots/ and . name a directory, not a file.
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {{"gameshot.png", true},
               {"shots/a.png", true},
               {"./b.png", true},
               {"", false},
               {"/tmp/x.png", false},
               {"../x.png", false},
               {"a/../../x.png", false},
               {"shots/", false},
               {".", false}};
  for (const Case& c : cases) {
    std::string error;
    const fs::path p = ScreenCapture::ResolveInDataFolder(c.name, error);
    EXPECT_EQ(!p.empty(), c.ok) << c.name << ": " << error;
    if (c.ok) {
      // A relative path that is empty or begins with .. would mean p lies outside the folder.
      const auto rel = p.lexically_relative(folder);
      EXPECT_FALSE(rel.empty() || *rel.begin() == "..") << c.name << " -> " << p;
    } else {
      EXPECT_NE(error.find("not a file name inside the data folder"), std::string::npos) << error;
    }
  }
}

TEST_F(DataFolderTest, CaptureWithoutAnythingToDrawFailsLoudlyAndWritesNothing) {
  ScreenCapture::SetFallbackFactory(nullptr);
  EXPECT_FALSE(ScreenCapture::CaptureScreenshot("gameshot.png"));
  // An accepted capture is written when a frame is drawn, so a frame must pass before a missing
  // file proves anything.
  frames(1);
  EXPECT_FALSE(fs::exists(folder / "gameshot.png"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no renderer"), std::string::npos) << errors[0];

  errors.clear();
  int tries = 0;
  ScreenCapture::SetFallbackFactory([&](std::string& error) -> std::unique_ptr<FrameSource> {
    ++tries;
    error = "no display";
    return nullptr;
  });
  // The first call runs the factory and fails; the second reports an error without running it
  // again, giving two errors but one try.
  EXPECT_FALSE(ScreenCapture::CaptureScreenshot("gameshot.png"));
  EXPECT_FALSE(ScreenCapture::CaptureScreenshot("gameshot.png"));
  EXPECT_EQ(tries, 1) << "a context that cannot be made is not retried on every capture";
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("no display"), std::string::npos) << errors[0];
  // The factory refers to tries, a local, so it is removed before the test ends.
  ScreenCapture::SetFallbackFactory(nullptr);
}

TEST_F(RenderTest, OverlayButtonsArePressedWhereTheyAreDrawn) {
  Overlays& overlays = Overlays::current();
  std::vector<std::string> pressed;
  Overlay consent;
  consent.title = "Consent";
  consent.buttons = {{"Accept", [&] { pressed.push_back("Accept"); }},
                     {"Decline", [&] { pressed.push_back("Decline"); }}};
  Overlay ad;
  ad.title = "Ad";
  // The Close callback captures adId by reference because Show gives the id only after the button
  // has been built.
  int adId = 0;
  ad.buttons = {{"Close", [&] {
                   pressed.push_back("Close");
                   overlays.Hide(adId);
                 }}};
  const Vec2 screen(1280, 720);
  EXPECT_FALSE(overlays.ClickAt({640, 360}, screen)) << "no overlay: the pointer goes to the game";

  overlays.Show(consent);
  adId = overlays.Show(ad);
  const OverlayLayout adLayout = LayoutOverlay(ad, screen);
  // Rectangles are x, y, width, height, so close.x - 5 is just left of the button and close.x +
  // close.z / 2 its middle.
  const Vec4 close = adLayout.buttons.at(0);
  // A tap beside the button is taken by the overlay and presses nothing.
  EXPECT_TRUE(overlays.ClickAt({close.x - 5, close.y + close.w / 2}, screen));
  EXPECT_TRUE(pressed.empty());
  EXPECT_TRUE(overlays.ClickAt({close.x + close.z / 2, close.y + close.w / 2}, screen));
  EXPECT_EQ(pressed, std::vector<std::string>{"Close"});
  EXPECT_FALSE(overlays.IsShown(adId));

  // The consent form is on top now.
  const OverlayLayout l = LayoutOverlay(consent, screen);
  ASSERT_EQ(l.buttons.size(), 2u);
  EXPECT_LT(l.buttons[0].x + l.buttons[0].z, l.buttons[1].x) << "buttons side by side";
  // Ten pixels in from the corner of the second button hits Decline. Its callback does not hide
  // the form, so PressTopmost can still find Accept on it.
  overlays.ClickAt({l.buttons[1].x + 10, l.buttons[1].y + 10}, screen);
  EXPECT_TRUE(overlays.PressTopmost("Accept"));
  EXPECT_FALSE(overlays.PressTopmost("Maybe"));
  EXPECT_EQ(pressed, (std::vector<std::string>{"Close", "Decline", "Accept"}));
}

// A heart row reads differently for every count: cell i's centre is lit only
// when the heart is filled (an outline heart is hollow there).
TEST_F(RenderTest, HeartRowsShowHowManyHeartsAreFilled) {
  for (int filled = 0; filled <= 3; ++filled) {
    const TextureRef t = Textures::Find("icons/hearts:" + std::to_string(filled) + ":3");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->width(), 3 * t->height());
    for (int i = 0; i < 3; ++i) {
      // Cells are square, so with a height of 64 the three centres would be x = 32, 96 and 160, at
      // y = 32.
      const int x = t->height() * i + t->height() / 2, y = t->height() / 2;
      EXPECT_EQ(t->image().at(x, y).a > 0.5f, i < filled) << filled << " filled, heart " << i;
    }
  }
  // Too many filled, no total, a negative count and trailing text must throw rather than draw
  // something close.
  for (const char* bad :
       {"icons/hearts:4:3", "icons/hearts:1", "icons/hearts:-1:3", "icons/hearts:1:3x"})
    EXPECT_THROW(Textures::Find(bad), FieldError) << bad;
}

TEST_F(RenderTest, GeneratedPicturesAndSpritesByName) {
  struct Case {
    const char* name;
    Color centre;
  } cases[] = {{"#ff8000", {1, 128 / 255.f, 0, 1}},
               {"white", Color::white()},
               {"ui/rounded", Color::white()},
               {"icons/star", Color::white()},
               {"icons/play", Color::white()}};
  for (const Case& c : cases) {
    const TextureRef t = Textures::Find(c.name);
    ASSERT_NE(t, nullptr) << c.name;
    EXPECT_EQ(t->image().at(t->width() / 2, t->height() / 2), c.centre) << c.name;
    EXPECT_EQ(Textures::Find(c.name), t) << "made once and shared";
  }
  // Icons are shapes on a clear ground, so they tint like any image.
  EXPECT_EQ(Textures::Find("icons/star")->image().at(0, 0).a, 0.f);
  // A checker alternates its cells; a panel keeps its nine-slice border.
  const Bitmap& checker = Textures::Find("checker:#ff0000:#0000ff")->image();
  EXPECT_EQ(checker.at(0, 0), Color::red());
  EXPECT_EQ(checker.at(8, 0), Color::blue());
  const SpriteRef panel = Sprites::Find("ui/rounded");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->border, Vec4(16));
  // An unknown sprite name gives null, unlike a malformed hearts texture name, which throws.
  EXPECT_EQ(Sprites::Find("icons/nothing"), nullptr);
  // Every fixed name makes a picture.
  for (const auto& name : Textures::Names()) EXPECT_NE(Textures::Find(name), nullptr) << name;
}

}  // namespace
}  // namespace engine::testing
