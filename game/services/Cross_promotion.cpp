/*
 * Keeps one promoted game on a button and opens its link on a tap. Awake claims the shared
 * instance, picks the first game and wires the tap; Start then launches two endless loops, one
 * matching the button to the connection and one picking again after a delay. PickGame writes
 * currentGame and the tap handler reads it, so a tap follows the latest pick.
 */
#include "game/services/Cross_promotion.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

engine::Ref<Cross_promotion> Cross_promotion::instance;

void crosspromotionobjects::reflect(engine::Visitor& v) {
  v.field("gameLink", gameLink);
  v.field("gameIcon", gameIcon);
}

void Cross_promotion::reflect(engine::Visitor& v) {
  v.classField("instance", instance);
  v.field("games", games);
  v.field("promotionIcon", promotionIcon);
  v.field("promotionBtn", promotionBtn);
  v.field("Nextlink_delay", Nextlink_delay);
  v.op("OnPromotionClick", this, &Cross_promotion::OnPromotionClick);
}

void Cross_promotion::Awake() {
  // A second component destroys its whole object and returns before it picks a game or listens to
  // the button.
  if (instance && instance.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  instance = this;
  PickGame();
  if (promotionBtn) {
    // The button sits on another object, so the listener checks that this component still exists.
    engine::Ref<Cross_promotion> self(this);
    promotionBtn->onClick.AddListener([self] {
      if (self) self->OnPromotionClick();
    });
  }
}

void Cross_promotion::Start() {
  StartSequence("Connectivity", Connectivity());
  StartSequence("Rotation", Rotation());
}

void Cross_promotion::OnPromotionClick() {
  engine::Application::OpenURL(currentGame.gameLink);
}

void Cross_promotion::PickGame() {
  // With an empty list, currentGame and the icon stay as they were.
  if (games.empty()) {
    engine::Log::Error("Cross_promotion on " + gameObject().name + ": games is empty");
    return;
  }
  currentGame = games[engine::Random::I(0, games.Length())];
  if (promotionIcon) promotionIcon->sprite = currentGame.gameIcon;
}

// Both loops wait in scaled time, so they stand still while the game is paused.
engine::Sequence Cross_promotion::Connectivity() {
  while (true) {
    const bool online =
        engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    if (promotionBtn) promotionBtn->gameObject().SetActive(online);
    if (!online) engine::Log::Info("Error. Check internet connection!");
    co_await engine::WaitForSeconds{1};
  }
}

engine::Sequence Cross_promotion::Rotation() {
  while (true) {
    // The wait comes before the pick because Awake has already chosen the first game.
    co_await engine::WaitForSeconds{Nextlink_delay};
    PickGame();
  }
}
