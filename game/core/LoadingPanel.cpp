#include "game/core/LoadingPanel.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Format.hpp"

std::string ProgressLabel(float p) {
  return FloatText(p * 100.f) + "%";
}

engine::Sequence LoadingPanelSequence(std::string sceneName, LoadingVariant variant,
                                      LoadingDisplay display) {
  co_await engine::WaitForSeconds{variant.initialWait};
  auto load = engine::SceneManager::get().LoadSceneAsync(sceneName);
  if (variant.holdActivation) load->allowSceneActivation = false;
  // The background load finishes before 1, so 0.9 counts as done.
  while (!load->isDone) {
    const float p = std::clamp(load->progress / 0.9f, 0.f, 1.f);
    if (display.slider) display.slider->value = p;
    if (display.label) display.label->text = ProgressLabel(p);
    // The fill keeps a fixed pace whatever the real progress (it stays within 0..1).
    if (display.fill && variant.fillSeconds > 0)
      display.fill->fillAmount += engine::Time::deltaTime() / variant.fillSeconds;
    load->allowSceneActivation = true;
    co_await engine::NextFrame();
  }
}
