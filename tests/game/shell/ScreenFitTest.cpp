/*
 * Loads the game's own scenes and checks, at five landscape sizes, that their buttons, touch
 * controls and texts stay on screen and that buttons of one panel do not overlap. The tables name
 * the scenes, their views and the sizes; the test loads a scene once, lets Show switch to a view,
 * then sets a size and calls CheckView. No frame runs between those steps, so CheckView measures
 * the layout for the size just set. The component types have to be registered before the first
 * scene is loaded.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/Register.hpp"
#include "engine/audio/Register.hpp"
#include "engine/input/Screen.hpp"
#include "engine/physics/Register.hpp"
#include "engine/render/Register.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Register.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiLayout.hpp"
#include "game/arena/Register.hpp"
#include "game/core/Register.hpp"
#include "game/family/Register.hpp"
#include "game/services/Register.hpp"
#include "game/shell/Register.hpp"
#include "game/world/Register.hpp"
#include "kits/car/Register.hpp"
#include "kits/character/Register.hpp"
#include "kits/hud/Register.hpp"
#include "kits/touch/Register.hpp"
#include "kits/touch/TouchControl.hpp"
#include "kits/traffic/Register.hpp"
#include "tests/game/shell/ShellFixture.hpp"

namespace {

using engine::GameObject;
using engine::Screen;
using engine::ScreenRect;
using engine::World;

// The screens a player meets, on the game's own scenes, at the shapes of
// phones, a tablet and a browser window.
class ScreenFitTest : public shell_test::ShellTest {
 protected:
  // Loading a scene needs the types of its components in the registry, so the engine, kit and game
  // sets are registered here. The static ad manager reference is cleared so that none is carried
  // over from an earlier test.
  ScreenFitTest() {
    auto& registry = engine::ComponentRegistry::instance();
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterAnimComponents(registry);
    engine::RegisterUiComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::RegisterRenderComponents(registry);
    kits::RegisterTouchKitComponents(registry);
    kits::RegisterCharacterKitComponents(registry);
    kits::RegisterCarKitComponents(registry);
    kits::RegisterTrafficKitComponents(registry);
    kits::RegisterHudKitComponents(registry);
    RegisterCoreComponents(registry);
    RegisterFamilyComponents(registry);
    RegisterWorldComponents(registry);
    RegisterServicesComponents(registry);
    RegisterShellComponents(registry);
    RegisterArenaComponents(registry);
    YOTAds_Manager::YotInstance.reset();
    engine::SceneManager::get().loadBuildList();
  }
  // The screen size is static and would otherwise stay at the last tested shape for the tests that
  // follow.
  ~ScreenFitTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
};

// One screen: the objects shown on it (with their canvases enabled); every
// other object a view of the same scene shows is hidden.
struct View {
  const char* name;
  // Names are looked up in the scene as they stand. An object listed in one view is switched off
  // in the scene's other views unless they list it too.
  std::vector<const char*> shown;
};

struct SceneViews {
  const char* scene;
  std::vector<View> views;
};

// Each name must exist in its scene, because Show uses the result of FindAny without a null check.
// A popup is listed with the menu beneath it when both are visible together, as SettingPanel is
// with MainPanel.
const SceneViews kScenes[] = {
    {"MainMenu",
     {{"main", {"MainPanel"}},
      {"settings", {"MainPanel", "SettingPanel"}},
      {"free coins", {"MainPanel", "RewardPanel"}},
      {"exit question", {"MainPanel", "ExitPanel"}},
      {"mode selection", {"ModeSelectionPanel"}},
      {"level selection", {"LevelSelectionPanel", "CharacterSelection"}}}},
    {"LevelSelection",
     {{"days", {"LevelSelectionPanel"}},
      {"day price", {"LevelSelectionPanel", "LevelPricePanel"}},
      {"unlock question", {"LevelSelectionPanel", "unlockAlertPanel"}}}},
    {"Game",
     {{"start menu", {"StartMenu", "LogoHolder"}},
      {"help", {"HelpPanel", "HelpContent"}},
      {"match", {"HudContent"}},
      {"pause", {"HudContent", "PausePanel"}},
      {"game end", {"GameEndPanel"}}}},
    {"GamePlayChnageovu",
     {{"walking",
       {"PlayerControls", "Joystick", "TimerBox", "ObjectiveLine", "PauseButton",
        "SkipLevelButton"}},
      {"driving", {"CarController", "TimerBox", "ObjectiveLine", "PauseButton"}},
      {"intro", {"SkipIntroButton"}},
      {"objective", {"ObjectivePanel"}},
      {"pause", {"PausePanel"}},
      {"continue offer", {"watchvideoPanel"}},
      {"failed", {"FailedPanel"}},
      {"completed", {"CompletedPanel"}},
      {"skip question", {"LevelSkipPanel"}},
      {"rating", {"RateusPanel"}},
      {"alert", {"AlertPanel"}}}},
};

struct Size {
  int width, height;
};
// Width to height runs from 1.33 (1024x768) to about 2.28 (1366x600), so both the squarest and the
// widest layouts are covered.
const Size kSizes[] = {{2532, 1170}, {2400, 1080}, {1280, 720}, {1024, 768}, {1366, 600}};

// An object of the active scene by name, shown or not.
GameObject* FindAny(const std::string& name) {
  // Walks the roots and their children with inactive ones included, since most panels start
  // hidden. The first match wins, so a name used in a view should be unique in its scene.
  for (GameObject* root : World::current().activeScene().roots())
    for (auto* t : root->GetComponentsInChildren<engine::Transform>(true))
      if (t->gameObject().name == name) return &t->gameObject();
  return nullptr;
}

// Hides everything the scene's views mention, then shows this view's objects. Going from
// "settings" to "mode selection" turns MainPanel and SettingPanel off and ModeSelectionPanel on.
// Objects that no view names keep the state the scene gave them.
void Show(const SceneViews& scene, const View& view) {
  // A set, because views share objects: MainPanel is in four views of the main menu but needs
  // switching off once.
  std::set<std::string> switched;
  for (const View& v : scene.views) switched.insert(v.shown.begin(), v.shown.end());
  for (const std::string& name : switched) FindAny(name)->SetActive(false);
  for (const char* name : view.shown) {
    GameObject* go = FindAny(name);
    go->SetActive(true);
    // An active object with a disabled canvas would still not be drawn, so the canvas is enabled
    // too.
    if (auto* canvas = go->GetComponent<engine::Canvas>()) canvas->setEnabled(true);
  }
}

bool Interactive(const GameObject& go) {
  return go.GetComponent<engine::Button>() || go.GetComponent<kits::TouchControl>();
}
// An empty label draws nothing, so its rectangle may lie anywhere.
bool ShownText(const GameObject& go) {
  const auto* text = go.GetComponent<engine::Text>();
  return text && text->enabled() && !text->text.empty();
}

// The panel a button belongs to: its parent. Buttons of different panels may
// lie on top of each other (a popup over its menu).
const GameObject* PanelOf(const GameObject& go) {
  const engine::Transform* parent = go.transform().parent();
  // A button without a parent gives null. Two such buttons compare as the same panel and are
  // therefore checked against each other.
  return parent ? &parent->gameObject() : nullptr;
}

// Half a pixel of slack absorbs rounding in the layout: on a 1280 wide screen a right edge at
// 1280.4 passes and one at 1281 fails.
bool Inside(const ScreenRect& r, const Size& size) {
  constexpr float kSlack = 0.5f;
  return r.min.x >= -kSlack && r.min.y >= -kSlack && r.max.x <= size.width + kSlack &&
         r.max.y <= size.height + kSlack;
}
// The comparisons are strict, so buttons that merely touch, one ending at x = 100 and the next
// starting there, do not overlap.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Describe(const GameObject& go, const ScreenRect& r) {
  return go.name + " at (" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ")-(" +
         std::to_string(r.max.x) + ", " + std::to_string(r.max.y) + ")";
}

struct Placed {
  const GameObject* go;
  const GameObject* panel;
  ScreenRect rect;
};

// Makes two passes: the walk over the UI tests each element against the screen and collects the
// buttons, then the buttons are compared in pairs. Touch controls and texts are held to the screen
// only, so they may overlap others.
void CheckView(const Size& size) {
  std::vector<Placed> buttons;
  int checked = 0;
  engine::ForEachUiElement(
      [&](GameObject& go, const engine::UiFrame& frame, const engine::Canvas&) {
        if (!Interactive(go) && !ShownText(go)) return;
        ++checked;
        const ScreenRect r = frame.screenRect();
        EXPECT_TRUE(Inside(r, size)) << Describe(go, r) << " leaves the screen";
        if (go.GetComponent<engine::Button>()) buttons.push_back({&go, PanelOf(go), r});
      });
  // Without this a view whose objects are not visible would pass, as there would be nothing to
  // test.
  EXPECT_GT(checked, 0) << "nothing is shown";
  // Starting j after i compares each pair once and no button with itself.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    for (std::size_t j = i + 1; j < buttons.size(); ++j)
      if (buttons[i].panel == buttons[j].panel) {
        EXPECT_FALSE(Overlap(buttons[i].rect, buttons[j].rect))
            << Describe(*buttons[i].go, buttons[i].rect) << " overlaps "
            << Describe(*buttons[j].go, buttons[j].rect);
      }
}

// Every shown button, touch control and text lies wholly on screen, and no
// two buttons of a panel overlap, at every size.
TEST_F(ScreenFitTest, EveryScreenFitsEveryAspect) {
  for (const SceneViews& scene : kScenes) {
    engine::SceneManager::get().LoadSceneNow(scene.scene);
    // One frame lets the scene's components start before the views are set. None follows, so no
    // per-frame update can change which objects Show has switched.
    frames(1);
    for (const View& view : scene.views) {
      Show(scene, view);
      for (const Size& size : kSizes) {
        SCOPED_TRACE(std::string(scene.scene) + " " + view.name + " at " +
                     std::to_string(size.width) + "x" + std::to_string(size.height));
        Screen::SetSize(size.width, size.height);
        CheckView(size);
      }
    }
  }
}

}  // namespace
