#include "game/core/SaveNotice.hpp"

#include <cstdint>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Text.hpp"

namespace {

// What the player has been told in this session (a world is one run of the game).
struct Told : engine::Service {
  const engine::Prefs* store = nullptr;  // the store it is about; a reopened store starts over
  bool session = false;                  // that nothing is saved this session
  std::uint64_t failures = 0;            // failed saves already shown
};

Told& TellingState() {
  Told& told = engine::World::current().service<Told>();
  const engine::Prefs* store = &engine::Prefs::instance();
  if (told.store != store) {
    told.store = store;
    told.session = false;
    told.failures = 0;
  }
  return told;
}

}  // namespace

void SaveNotice::reflect(engine::Visitor& v) {
  v.field("Banner", Banner);
  v.field("Message", Message);
  v.field("ShowSeconds", ShowSeconds);
}

void SaveNotice::Start() {
  if (Banner) Banner->SetActive(false);
  Update();
}

void SaveNotice::Update() {
  if (shownFor_ >= 0) {
    shownFor_ += engine::Time::unscaledDeltaTime();
    if (shownFor_ >= ShowSeconds) {
      shownFor_ = -1;
      if (Banner) Banner->SetActive(false);
    }
  }
  engine::Prefs& prefs = engine::Prefs::instance();
  Told& told = TellingState();
  const std::uint64_t failures = prefs.failedSaves();
  if (!told.session && !prefs.whyNotSaved().empty()) {
    told.session = true;
    told.failures = failures;
    Tell("Progress will not be saved this session: " + prefs.whyNotSaved() + ".");
  } else if (failures > told.failures) {
    told.failures = failures;
    Tell("Progress could not be saved: " + prefs.lastFailure() + ".");
  }
}

void SaveNotice::Tell(const std::string& text) {
  engine::Log::Warning("SaveNotice: " + text);
  if (Message) Message->text = text;
  if (Banner) Banner->SetActive(true);
  shownFor_ = 0;
}
