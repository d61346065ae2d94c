/*
 * Flips a sprite on a repeating schedule until a sequence, started on enabling, destroys the
 * object.
 */
#include "game/world/WaterSplashing.hpp"

#include <stdexcept>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/render/SpriteRenderer.hpp"

void WaterSplashing::reflect(engine::Visitor& v) {
  v.op("splashing", this, &WaterSplashing::splashing);
}

void WaterSplashing::Start() {
  watersprite = GetComponent<engine::SpriteRenderer>();
  if (!watersprite) throw std::runtime_error(describe() + ": no SpriteRenderer to splash");
  ScheduleRepeating("splashing", 0.1f, 0.1f, [this] { splashing(); });
}

void WaterSplashing::OnEnable() {
  StartSequence("Water_Off", Water_Off());
}

void WaterSplashing::splashing() {
  // Two flips restore the picture, so it repeats five times a second.
  watersprite->flipX = !watersprite->flipX;
}

engine::Sequence WaterSplashing::Water_Off() {
  co_await engine::WaitForSeconds{4};
  // The schedule ends before the object goes, since its callback uses this component.
  CancelScheduled("splashing");
  engine::Destroy(&gameObject());
}
