// The screens a player meets, on the game's own scenes with every component
// the game registers, at the shapes of phones, a tablet and a browser window:
// everything shown fits, nothing tappable lies under a banner or under the
// "Loading Ad..." notice, and button labels read against their buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Modules.hpp"
#include "engine/input/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Overlay.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiLayout.hpp"
#include "kits/touch/TouchControl.hpp"
#include "sdk/ads/AdTypes.hpp"
#include "tests/game/shell/ShellFixture.hpp"

namespace {

using engine::GameObject;
using engine::Screen;
using engine::ScreenRect;
using engine::World;

class ScreenFitTest : public shell_test::ShellTest {
 protected:
  ScreenFitTest() {
    homeday::RegisterModuleComponents(engine::ComponentRegistry::instance());
    YOTAds_Manager::YotInstance.reset();
    engine::SceneManager::get().loadBuildList();
  }
  ~ScreenFitTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
};

// The banner the game has up on a screen: the small one (slot 2, 320 x 50
// points) while playing and in the menus, the large one (slot 1, adaptive,
// the screen's width) with every panel that asks for it.
enum class Banner { Small, Large };

// One screen: the objects shown on it (with their canvases enabled); every
// other object a view of the same scene shows is hidden. `adNotice`: an
// interstitial can be on its way here, with its "Loading Ad..." notice.
struct View {
  const char* name;
  std::vector<const char*> shown;
  Banner banner = Banner::Small;
  bool adNotice = false;
};

struct SceneViews {
  const char* scene;
  std::vector<View> views;
};

const SceneViews kScenes[] = {
    {"MainMenu",
     {{"main", {"MainPanel"}},
      {"settings", {"MainPanel", "SettingPanel"}, Banner::Large},
      {"free coins", {"MainPanel", "RewardPanel"}},
      {"exit question", {"MainPanel", "ExitPanel"}, Banner::Large},
      {"mode selection", {"ModeSelectionPanel"}},
      {"level selection", {"LevelSelectionPanel", "CharacterSelection"}},
      {"loading", {"LoadingPanel"}, Banner::Small, true}}},
    {"LevelSelection",
     {{"days", {"LevelSelectionPanel"}},
      {"day price", {"LevelSelectionPanel", "LevelPricePanel"}, Banner::Large},
      {"unlock question", {"LevelSelectionPanel", "unlockAlertPanel"}, Banner::Large}}},
    {"Game",
     {{"start menu", {"StartMenu", "LogoHolder"}},
      {"help", {"HelpPanel", "HelpContent"}},
      {"match", {"HudContent"}},
      {"pause", {"HudContent", "PausePanel"}, Banner::Large, true},
      {"game end", {"GameEndPanel"}, Banner::Large, true}}},
    {"GamePlayChnageovu",
     {{"walking",
       {"PlayerControls", "Joystick", "TimerBox", "ObjectiveLine", "PauseButton",
        "SkipLevelButton"}},
      {"washing",
       {"PlayerControls", "Joystick", "WashButton", "PickButton", "DoorButton", "TimerBox"}},
      {"hand washing", {"PlayerControls", "Joystick", "HandWashButton"}},
      {"stove", {"PlayerControls", "Joystick", "FireButton"}},
      {"cooking", {"CookingBtn"}},
      {"snake", {"PlayerControls", "Joystick", "SnakeFight"}},
      {"driving", {"CarController", "TimerBox", "ObjectiveLine", "PauseButton"}},
      {"parking", {"CarController", "ParkingMeter"}},
      {"intro", {"SkipIntroButton"}, Banner::Small, true},
      {"objective", {"ObjectivePanel"}},
      {"pause",
       {"PausePanel", "TimerBox", "ObjectiveLine", "PauseButton", "SkipLevelButton"},
       Banner::Large,
       true},
      {"continue offer", {"watchvideoPanel"}, Banner::Large, true},
      {"failed", {"FailedPanel"}, Banner::Large, true},
      {"completed", {"CompletedPanel"}, Banner::Large, true},
      {"skip question", {"LevelSkipPanel"}, Banner::Large},
      {"rating", {"RateusPanel"}, Banner::Large},
      {"alert", {"AlertPanel"}, Banner::Large}}},
};

struct Size {
  int width, height;
};
const Size kSizes[] = {{2532, 1170}, {2400, 1080}, {1280, 720}, {1024, 768}, {1366, 600}};

// An object of the active scene by name, shown or not.
GameObject* FindAny(const std::string& name) {
  for (GameObject* root : World::current().activeScene().roots())
    for (auto* t : root->GetComponentsInChildren<engine::Transform>(true))
      if (t->gameObject().name == name) return &t->gameObject();
  return nullptr;
}

void Show(const SceneViews& scene, const View& view) {
  std::set<std::string> switched;
  for (const View& v : scene.views) switched.insert(v.shown.begin(), v.shown.end());
  for (const std::string& name : switched) FindAny(name)->SetActive(false);
  for (const char* name : view.shown) {
    GameObject* go = FindAny(name);
    go->SetActive(true);
    if (auto* canvas = go->GetComponent<engine::Canvas>()) canvas->setEnabled(true);
  }
}

bool Interactive(const GameObject& go) {
  return go.GetComponent<engine::Button>() || go.GetComponent<kits::TouchControl>();
}
bool ShownText(const GameObject& go) {
  const auto* text = go.GetComponent<engine::Text>();
  return text && text->enabled() && !text->text.empty();
}

bool Within(const GameObject& go, const GameObject& ancestor) {
  for (const engine::Transform* t = &go.transform(); t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

// The panel a button belongs to: its parent. Buttons of different panels may
// lie on top of each other (a popup over its menu).
const GameObject* PanelOf(const GameObject& go) {
  const engine::Transform* parent = go.transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

bool Inside(const ScreenRect& r, const Size& size) {
  constexpr float kSlack = 0.5f;
  return r.min.x >= -kSlack && r.min.y >= -kSlack && r.max.x <= size.width + kSlack &&
         r.max.y <= size.height + kSlack;
}
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Where(const ScreenRect& r) {
  return "at (" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ")-(" +
         std::to_string(r.max.x) + ", " + std::to_string(r.max.y) + ")";
}
std::string Describe(const GameObject& go, const ScreenRect& r) {
  return go.name + " " + Where(r);
}

// Where the banner sits on the screen now, as the ad network's stand-in
// sizes it and the overlay draws it (bottom centre, as both slots are set).
ScreenRect BannerRect(Banner banner) {
  using sdk::ads::AdSize;
  const AdSize size =
      banner == Banner::Small
          ? AdSize::Banner
          : AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
  engine::Overlay overlay;
  overlay.banner = true;
  overlay.size = {static_cast<float>(size.Width), static_cast<float>(size.Height)};
  overlay.anchor = {0.5f, 0};
  const engine::Vec4 p = engine::LayoutOverlay(overlay, {static_cast<float>(Screen::width()),
                                                         static_cast<float>(Screen::height())})
                             .panel;
  return {{p.x, p.y}, {p.x + p.z, p.y + p.w}};
}

// A point of `area` where a finger reaches `go` (the topmost element there
// is it or something inside it); `area` is sampled on a grid.
bool ReachableWithin(const GameObject& go, const ScreenRect& area) {
  constexpr int kSteps = 8;
  const auto& events = engine::EventSystem::get();
  for (int i = 0; i <= kSteps; ++i)
    for (int j = 0; j <= kSteps; ++j) {
      const engine::Vec2 at = area.min + (area.max - area.min) * engine::Vec2(i, j) / float(kSteps);
      const GameObject* hit = events.RaycastTarget(at);
      if (hit && Within(*hit, go)) return true;
    }
  return false;
}

ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b) {
  return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

// The rectangle an object's images cover on screen (the notice's band, not
// its full-screen canvas).
ScreenRect Drawn(const GameObject& go) {
  std::optional<ScreenRect> out;
  for (const auto* image : go.GetComponentsInChildren<engine::Image>()) {
    const ScreenRect r = engine::FrameOf(image->gameObject())->screenRect();
    out = out ? ScreenRect{glm::min(out->min, r.min), glm::max(out->max, r.max)} : r;
  }
  return out.value_or(ScreenRect{});
}

struct Placed {
  const GameObject* go;
  const GameObject* panel;
  ScreenRect rect;
};

void CheckView(const View& view, const Size& size, const GameObject* notice) {
  std::vector<Placed> buttons;
  std::optional<ScreenRect> noticeRect;
  // A notice that touches a button is as good as on it.
  constexpr float kNoticeGap = 6;
  if (notice) {
    const ScreenRect band = Drawn(*notice);
    noticeRect = ScreenRect{band.min - kNoticeGap, band.max + kNoticeGap};
  }
  const ScreenRect banner = BannerRect(view.banner);
  int checked = 0;
  engine::ForEachUiElement(
      [&](GameObject& go, const engine::UiFrame& frame, const engine::Canvas&) {
        if (!Interactive(go) && !ShownText(go)) return;
        ++checked;
        const ScreenRect r = frame.screenRect();
        EXPECT_TRUE(Inside(r, size)) << Describe(go, r) << " leaves the screen";
        if (go.GetComponent<engine::Button>()) buttons.push_back({&go, PanelOf(go), r});
        if (Interactive(go) && Overlap(r, banner)) {
          EXPECT_FALSE(ReachableWithin(go, Intersection(r, banner)))
              << Describe(go, r) << " can be tapped under the banner " << Where(banner);
        }
        if (noticeRect && !Within(go, *notice) && Overlap(r, *noticeRect))
          ADD_FAILURE() << "the \"Loading Ad...\" notice " << Where(*noticeRect) << " covers "
                        << Describe(go, r);
      });
  EXPECT_GT(checked, 0) << "nothing is shown";
  for (std::size_t i = 0; i < buttons.size(); ++i)
    for (std::size_t j = i + 1; j < buttons.size(); ++j)
      if (buttons[i].panel == buttons[j].panel) {
        EXPECT_FALSE(Overlap(buttons[i].rect, buttons[j].rect))
            << Describe(*buttons[i].go, buttons[i].rect) << " overlaps "
            << Describe(*buttons[j].go, buttons[j].rect);
      }
}

// Every shown button, touch control and text lies wholly on screen, no two
// buttons of a panel overlap, no button or control can be tapped where the
// banner of that screen lies, and the "Loading Ad..." notice, where an ad can
// come, covers no button and no text, at every size.
TEST_F(ScreenFitTest, EveryScreenFitsEveryAspect) {
  // The start scene brings the ad manager, which stays with its notice.
  engine::SceneManager::get().LoadSceneNow("Start");
  frames(1);
  ASSERT_TRUE(YOTAds_Manager::YotInstance);
  GameObject& notice = *YOTAds_Manager::YotInstance->AdLoadingPanel;
  for (const SceneViews& scene : kScenes) {
    engine::SceneManager::get().LoadSceneNow(scene.scene);
    frames(1);
    for (const View& view : scene.views) {
      Show(scene, view);
      notice.SetActive(view.adNotice);
      for (const Size& size : kSizes) {
        SCOPED_TRACE(std::string(scene.scene) + " " + view.name + " at " +
                     std::to_string(size.width) + "x" + std::to_string(size.height));
        Screen::SetSize(size.width, size.height);
        CheckView(view, size, view.adNotice ? &notice : nullptr);
      }
    }
  }
}

// The arena's pitch seen whole at every size: each goal (its back and its
// two sides) lies inside the picture, and so does the share button, clear of
// the HUD's pause button.
TEST_F(ScreenFitTest, TheArenaShowsBothGoalsAtEverySize) {
  engine::SceneManager::get().LoadSceneNow("Game");
  FindAny("HudContent")->SetActive(true);
  const GameObject& pause = *FindAny("PauseButton");
  for (const Size& size : kSizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    Screen::SetSize(size.width, size.height);
    frames(1);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    int seen = 0;
    for (auto* renderer : engine::GameObject::FindObjectsOfType<engine::MeshRenderer>()) {
      const std::string& name = renderer->gameObject().name;
      if (!name.starts_with("GoalBack") && !name.starts_with("GoalSide") && name != "Button-Share")
        continue;
      ++seen;
      const engine::Bounds b = renderer->bounds();
      const engine::Vec3 low = camera->WorldToScreenPoint(b.min());
      const engine::Vec3 high = camera->WorldToScreenPoint(b.max());
      const ScreenRect r{glm::min(glm::vec2(low), glm::vec2(high)),
                         glm::max(glm::vec2(low), glm::vec2(high))};
      EXPECT_TRUE(Inside(r, size)) << Describe(renderer->gameObject(), r) << " leaves the screen";
      const ScreenRect p = engine::FrameOf(pause)->screenRect();
      EXPECT_FALSE(Overlap(r, p)) << Describe(renderer->gameObject(), r) << " overlaps "
                                  << Describe(pause, p);
    }
    EXPECT_EQ(seen, 7);  // six goal pieces and the share button
  }
}

// Relative luminance of a colour, as the web's contrast guidelines define it.
double Luminance(const engine::Color& c) {
  auto linear = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(const engine::Color& a, const engine::Color& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every label of a button or an on-screen control reads against it, in the
// menus and on the gameplay screens (WASH, PICK, DOOR, HOLD TO COOK, ATTACK,
// GAS...): at least 3:1,
// the guideline for large text (the labels are capitals of 22 canvas units
// and more).
TEST_F(ScreenFitTest, ButtonLabelsStandOutFromTheirButtons) {
  for (const char* scene : {"MainMenu", "LevelSelection", "Game", "GamePlayChnageovu"}) {
    engine::SceneManager::get().LoadSceneNow(scene);
    for (GameObject* root : World::current().activeScene().roots())
      for (auto* t : root->GetComponentsInChildren<engine::Transform>(true)) {
        const GameObject& button = t->gameObject();
        const auto* image = button.GetComponent<engine::Image>();
        const auto* label = button.GetComponentInChildren<engine::Text>(true);
        if (!Interactive(button) || !image || !label || label->text.empty()) continue;
        EXPECT_GE(Contrast(image->color, label->color), 3.0)
            << scene << ": " << button.name << " \"" << label->text << "\"";
      }
  }
}

}  // namespace
