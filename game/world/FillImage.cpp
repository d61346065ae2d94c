#include "game/world/FillImage.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"

void FillImage::reflect(engine::Visitor& v) {
  v.field("Speed", Speed);
}

void FillImage::Start() {
  img = GetComponent<engine::Image>();
}

// The fill amount is clamped, so it lands on exactly 1 and the fill ends.
void FillImage::Update() {
  if (isFill || img->fillAmount >= 1) return;
  img->fillAmount += engine::Time::deltaTime() * Speed;
  if (img->fillAmount == 1) isFill = true;
}
