#include "game/family/FigureHandover.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/ui/Text.hpp"

void FigureHandover::reflect(engine::Visitor& v) {
  v.field("announcement", announcement);
  v.field("objective", objective);
  v.field("notice", notice);
  v.field("noticeText", noticeText);
  v.field("objectiveLine", objectiveLine);
  v.op("Announce", this, &FigureHandover::Announce);
}

// The banner is switched off and on again so that its own timer starts over
// when a second handover follows the first within its time.
void FigureHandover::Announce() {
  if (noticeText) noticeText->text = announcement;
  if (notice) {
    notice->SetActive(false);
    notice->SetActive(true);
  }
  if (objectiveLine && !objective.empty()) objectiveLine->text = objective;
}
