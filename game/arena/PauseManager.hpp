#pragma once
// Pause and resume of the arena: the pause panel, muted audio and the ad
// calls; P or the back button toggle it once the match has started.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace KaploshotArena {

class PauseManager : public engine::Behaviour {
  HOMEDAY_COMPONENT(PauseManager)
 public:
  enum class Page : int { PLAY = 0, PAUSE = 1 };

  bool isPaused = false;
  float savedTimeScale = 1;
  engine::Ref<engine::GameObject> pausePlane;
  Page currentPage = Page::PLAY;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

  void PauseGame();
  void UnPauseGame();
  void ClickOnPauseButton() { toggle(); }
  void ClickOnResumeButton() { toggle(); }
  void ClickOnRestartButton();
  void ShowBannerAds();
  void HideBannerAds();

 private:
  void toggle();
  void showPanel(bool shown);
};

}  // namespace KaploshotArena
