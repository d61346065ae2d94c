/*
 * Shows and hides one object in turn on a repeating schedule; the flag holds the state the next
 * call will apply.
 */
#include "game/world/WrongWayAlert.hpp"

#include "engine/core/Reflect.hpp"

namespace {
constexpr float kHalfPeriod = 0.5f;
}

void WrongWayAlert::reflect(engine::Visitor& v) {
  v.field("AlertText", AlertText);
  v.op("colorChange", this, &WrongWayAlert::colorChange);
}

void WrongWayAlert::Start() {
  ScheduleRepeating("colorChange", kHalfPeriod, kHalfPeriod, [this] { colorChange(); });
}

void WrongWayAlert::colorChange() {
  AlertText->SetActive(isOn);
  isOn = !isOn;
}
