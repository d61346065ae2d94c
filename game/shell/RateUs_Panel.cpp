/*
 * Turns star taps into a rating and leads the player on from it. A tap keeps the count and unlocks
 * the submit button; submitting acts on the count, records that a rating was given and schedules
 * the hand-over to the completion panel. Cancelling hands over at once and records nothing, so
 * RateUsPrompt can ask again in a later scene.
 */
#include "game/shell/RateUs_Panel.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/platform/Application.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/family/Game_Controller.hpp"
#include "game/services/YOTAds_Manager.hpp"

void RateUs_Panel::reflect(engine::Visitor& v) {
  v.field("submitbtn", submitbtn);
  v.field("starButtons", starButtons);
  v.field("whitestar", whitestar);
  v.field("yellowstar", yellowstar);
  v.field("GameLink", GameLink);
  v.op("review", this, &RateUs_Panel::review);
  v.op("submit", this, &RateUs_Panel::submit);
  v.op("Cancel", this, &RateUs_Panel::Cancel);
  v.op("panelactive", this, &RateUs_Panel::panelactive);
}

namespace {
void SetStarSprite(const engine::Ref<engine::Button>& star, const std::string& sprite) {
  if (engine::Image* image = star->graphic()) image->sprite = sprite;
}
}  // namespace

void RateUs_Panel::review(int _stars) {
  stars = _stars;
  // Whitening the whole row first lets a rating go down: after 5 and then 2, just the first two
  // stars are yellow.
  for (const auto& star : starButtons) SetStarSprite(star, whitestar);
  // The rating is used as an index bound, so it must not exceed the number of star buttons.
  for (int i = 0; i < _stars; ++i) SetStarSprite(starButtons[i], yellowstar);
  submitbtn->interactable = true;
}

// Only a rating of 4 or 5 goes to the store page; no star tapped counts as 0.
void RateUs_Panel::submit() {
  if (stars < 4) {
    Game_Controller::instance->AlertPanel->SetActive(true);
    Game_Controller::instance->RateusPanel->SetActive(false);
    Schedule("panelactive", 0.006f, [this] { panelactive(); });
  } else {
    if (const std::string link = ads::StorePageOr(GameLink); !link.empty())
      engine::Application::OpenURL(link);
    Schedule("panelactive", 0.009f, [this] { panelactive(); });
  }
  // Stored for low ratings too, which keeps RateUsPrompt from asking again.
  engine::Prefs::instance().SetInt(store_keys::Reviewed, 1);
}

void RateUs_Panel::panelactive() {
  // After a low rating the panel is already hidden; the store page path and Cancel rely on this
  // line.
  Game_Controller::instance->RateusPanel->SetActive(false);
  Game_Controller::instance->CompletedPanel->SetActive(true);
}

void RateUs_Panel::Cancel() {
  panelactive();
}
