/*
 * Checks the rating panel: which ratings open the store link, how the stars are coloured, and that
 * the completed panel follows both submitting and cancelling. Build connects the panel to a
 * Game_Controller with its three panels, five star buttons and a submit button. A rating is given
 * with review and acted on by submit, which also stores the "Reviewed" preference.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/family/Game_Controller.hpp"
#include "game/shell/RateUs_Panel.hpp"
#include "tests/game/shell/ShellFixture.hpp"

namespace {

using engine::GameObject;

class RateUsPanelTest : public shell_test::ShellTest {
 protected:
  RateUs_Panel* Build() {
    auto* controller = Obj("Game_Controller")->AddComponent<Game_Controller>();
    controller->RateusPanel = Obj("RateusPanel");
    controller->AlertPanel = Obj("AlertPanel", nullptr, false);
    controller->CompletedPanel = Obj("CompletedPanel", nullptr, false);
    // Set by hand because Build runs no frame, and the tests use the panel and this static
    // straight away.
    Game_Controller::instance = controller;
    auto* panel = controller->RateusPanel->AddComponent<RateUs_Panel>();
    for (int i = 0; i < 5; ++i) {
      GameObject* star = Obj("Star" + std::to_string(i + 1), &panel->gameObject());
      star->AddComponent<engine::Image>();
      panel->starButtons.push_back(star->AddComponent<engine::Button>());
    }
    panel->submitbtn = Obj("Submit", &panel->gameObject())->AddComponent<engine::Button>();
    // Starts disabled, so the star test can see that review enables it.
    panel->submitbtn->interactable = false;
    panel->whitestar = "star_white";
    panel->yellowstar = "star_yellow";
    panel->GameLink = "https://example.com/store";
    return panel;
  }
};

TEST_F(RateUsPanelTest, OnlyFourOrFiveStarsOpenTheStore) {
  // 0 stands for submitting without touching a star. It is treated like a low rating: alert
  // instead of store, yet still marked as reviewed.
  for (int stars = 0; stars <= 5; ++stars) {
    SCOPED_TRACE(stars);
    engine::World::Reset();
    // Removed before each pass, so the 1 found later was written by this pass's submit.
    prefs().DeleteKey("Reviewed");
    RateUs_Panel* panel = Build();
    if (stars > 0) panel->review(stars);
    const auto urls = engine::Application::openedURLs().size();
    panel->submit();
    const bool store = stars >= 4;
    EXPECT_EQ(engine::Application::openedURLs().size(), urls + (store ? 1 : 0));
    EXPECT_EQ(Game_Controller::instance->AlertPanel->activeSelf(), !store);
    EXPECT_EQ(prefs().GetInt("Reviewed"), 1);
    frames(2);
    EXPECT_FALSE(Game_Controller::instance->RateusPanel->activeSelf());
    EXPECT_TRUE(Game_Controller::instance->CompletedPanel->activeSelf());
  }
}

TEST_F(RateUsPanelTest, StarsLightUpToTheRating) {
  RateUs_Panel* panel = Build();
  // Going from 4 down to 2 must turn stars 3 and 4 white again; a panel that only lights stars
  // would give "YYYYw".
  panel->review(4);
  panel->review(2);
  std::string sprites;
  for (const auto& star : panel->starButtons)
    sprites += star->graphic()->sprite == "star_yellow" ? 'Y' : 'w';
  EXPECT_EQ(sprites, "YYwww");
  EXPECT_TRUE(panel->submitbtn->interactable);
  panel->Cancel();
  EXPECT_TRUE(Game_Controller::instance->CompletedPanel->activeSelf());
}

}  // namespace
