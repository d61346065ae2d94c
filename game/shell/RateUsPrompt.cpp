/*
 * Polls the completion panel each frame and reacts to its first opening alone, with one flag as
 * its state.
 */
#include "game/shell/RateUsPrompt.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/StoreKeys.hpp"

void RateUsPrompt::reflect(engine::Visitor& v) {
  v.field("CompletedPanel", CompletedPanel);
  v.field("RateusPanel", RateusPanel);
}

void RateUsPrompt::LateUpdate() {
  if (asked_ || !CompletedPanel || !RateusPanel || !CompletedPanel->activeSelf()) return;
  // Set before the stored rating is read, so the first opening uses up the check and the complete
  // panel stays up when the rating panel hands back to it.
  asked_ = true;
  if (engine::Prefs::instance().GetInt(store_keys::Reviewed, 0) != 0) return;
  CompletedPanel->SetActive(false);
  RateusPanel->SetActive(true);
}
