/*
 * Runs the loading sequence against a real background load and records what the display shows on
 * each frame. The fixture writes a small scene file, points the engine's assets folder at it and
 * limits the load to a few objects per frame, so progress can be observed. The run helper starts a
 * variant through Loader and steps until the target scene is active, and the tests then compare
 * the recorded frames with the variant's wait and fill time. The display and the loader sit on an
 * object that survives the scene change, so they can still be read afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/Assets.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/LoadingPanel.hpp"
#include "tests/game/shell/ShellFixture.hpp"

namespace {

using engine::GameObject;

using engine::World;

class Loader : public engine::Behaviour {
  HOMEDAY_COMPONENT(Loader)
 public:
  void Begin(LoadingVariant variant, LoadingDisplay display) {
    StartSequence("LoadingPanelAs", LoadingPanelSequence("Target", variant, display));
  }
};

// A background load of a 40-object scene, 8 objects a frame, watched from a
// display that survives the scene change.
class LoadingPanelTest : public shell_test::ShellTest {
 protected:
  LoadingPanelTest() {
    std::filesystem::create_directories(dataDir() / "assets" / "scenes");
    std::ofstream scene(dataDir() / "assets" / "scenes" / "Target.json");
    scene << R"({"objects": [)";
    for (int i = 0; i < 40; ++i) scene << (i ? "," : "") << R"({"name": "Thing)" << i << R"("})";
    scene << "]}";
    scene.close();
    // The assets folder is a global engine setting; the old value is kept so that the destructor
    // can put it back for later tests.
    previousAssets = engine::AssetsFolder();
    engine::SetAssetsFolder(dataDir() / "assets");
    engine::SceneManager::get().setObjectsPerFrame(8);
    GameObject* root = Obj("Display");
    engine::DontDestroyOnLoad(*root);
    loader = root->AddComponent<Loader>();
    display = {Obj("Fill", root)->AddComponent<engine::Image>(),
               Obj("Bar", root)->AddComponent<engine::Slider>(), Label("Percent", root)};
    display.fill->fillAmount = 0;
  }
  ~LoadingPanelTest() override { engine::SetAssetsFolder(previousAssets); }

  struct Frame {
    float slider;
    std::string label;
    float fill;
  };
  // Steps until the target scene is active; one record per frame.
  std::vector<Frame> run(LoadingVariant variant, LoadingDisplay shown) {
    loader->Begin(variant, shown);
    std::vector<Frame> seen;
    // The limit of 600 frames, 30 s of game time, turns a load that never finishes into a failed
    // check instead of an endless loop.
    for (int i = 0; i < 600 && World::current().activeScene().name() != "Target"; ++i) {
      frames(1, dt);
      seen.push_back({display.slider->value, display.label->text, display.fill->fillAmount});
    }
    return seen;
  }

  static constexpr double dt = 0.05;
  std::filesystem::path previousAssets;
  Loader* loader = nullptr;
  LoadingDisplay display;
};

TEST_F(LoadingPanelTest, VariantsWaitThenShowProgressAndFillAtTheirPace) {
  for (LoadingVariant variant : {kSplashScreenLoading, kMenuLoading, kGameplayLoading}) {
    SCOPED_TRACE(variant.fillSeconds + variant.initialWait);
    display.slider->SetValueWithoutNotify(0);
    display.label->text = "";
    display.fill->fillAmount = 0;
    // From the second pass on, "Target" is still active from the previous one; left loaded, it
    // would end the loop in run before the first frame.
    World::current().unloadScene(World::current().activeScene());
    const auto seen = run(variant, display);
    ASSERT_EQ(World::current().activeScene().name(), "Target");
    // Adding 0.5 rounds to the nearest frame. A wait of 1.2 s gives about 24.5 and is cut to 24,
    // whereas a quotient just below 24 would otherwise be cut to 23.
    const auto waitFrames = static_cast<std::size_t>(variant.initialWait / dt + 0.5);
    ASSERT_GT(seen.size(), waitFrames + 3);
    // The last waiting frame is left out, and the loop below skips it if its label is still empty,
    // so the label may appear a frame early or late.
    for (std::size_t i = 0; i + 1 < waitFrames; ++i) EXPECT_EQ(seen[i].label, "") << i;
    float last = -1;
    int loadingFrames = 0;
    for (std::size_t i = waitFrames - 1; i < seen.size(); ++i) {
      if (seen[i].label.empty()) continue;
      ++loadingFrames;
      EXPECT_EQ(seen[i].label, ProgressLabel(seen[i].slider));
      EXPECT_GE(seen[i].slider, last);
      EXPECT_LT(seen[i].slider, 1.f) << "a load still running never shows 100%";
      // The fill follows elapsed time, not load progress: with a fill time of 5 s, the third
      // labelled frame should show 3 * 0.05 / 5 = 0.03.
      EXPECT_NEAR(seen[i].fill, loadingFrames * dt / variant.fillSeconds, 1e-4);
      last = seen[i].slider;
    }
    EXPECT_GE(loadingFrames, 4);
    // A slider stuck at 0 would pass the checks for never falling and staying below 1.
    EXPECT_GT(last, 0.f);
  }
}

TEST_F(LoadingPanelTest, SplashLoadingMovesOnlyTheSlider) {
  display.label->text = "untouched";
  // The sequence gets no image and no label, while run still records the fixture's own, which must
  // stay unchanged.
  const auto seen = run(kSplashLoading, {nullptr, display.slider, nullptr});
  EXPECT_EQ(World::current().activeScene().name(), "Target");
  EXPECT_GT(seen.back().slider, 0.f);
  EXPECT_EQ(seen.back().label, "untouched");
  EXPECT_EQ(seen.back().fill, 0.f);
}

TEST_F(LoadingPanelTest, AMissingSceneEndsTheSequenceWithTheEnginesError) {
  // Started directly because Begin is fixed to "Target", and run would wait for a scene that never
  // becomes active.
  loader->StartSequence("LoadingPanelAs",
                        LoadingPanelSequence("NoSuchScene", kMenuLoading, display));
  frames(80, dt);
  EXPECT_FALSE(loader->IsSequenceRunning("LoadingPanelAs"));
  EXPECT_NE(World::current().activeScene().name(), "NoSuchScene");
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("NoSuchScene"), std::string::npos);
}

}  // namespace
