/*
 * Freezes the match behind a panel by setting the time scale and the listener volume to 0, and
 * restores both on resume. Keys and buttons all end in PauseGame or UnPauseGame. toggle reads
 * currentPage while the saved scale is guarded by isPaused, so those two methods must always
 * change both together.
 */
#include "game/arena/PauseManager.hpp"

#include "engine/audio/AudioListener.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/arena/GlobalGameManager.hpp"
#include "game/core/AdRequests.hpp"

namespace KaploshotArena {

namespace {

void ReloadActiveScene() {
  engine::SceneManager::get().LoadScene(engine::SceneManager::get().GetActiveScene().name());
}

}  // namespace

void PauseManager::reflect(engine::Visitor& v) {
  v.field("isPaused", isPaused);
  v.field("savedTimeScale", savedTimeScale);
  v.field("pausePlane", pausePlane);
  v.field("currentPage", currentPage);
  v.op("PauseGame", this, &PauseManager::PauseGame);
  v.op("UnPauseGame", this, &PauseManager::UnPauseGame);
  v.op("ClickOnPauseButton", this, &PauseManager::ClickOnPauseButton);
  v.op("ClickOnResumeButton", this, &PauseManager::ClickOnResumeButton);
  v.op("ClickOnRestartButton", this, &PauseManager::ClickOnRestartButton);
}

// Time settings are global, so they are set afresh here instead of being inherited from whatever
// ran before.
void PauseManager::Awake() {
  isPaused = false;
  engine::Time::setTimeScale(1);
  engine::Time::setFixedDeltaTime(0.02f);
  showPanel(false);
  currentPage = Page::PLAY;
}

void PauseManager::Update() {
  if (!GlobalGameManager::gameIsStarted) return;
  // Escape is the Android back button.
  if (engine::Input::GetKeyDown(engine::KeyCode::P) ||
      engine::Input::GetKeyUp(engine::KeyCode::Escape))
    toggle();
}

void PauseManager::LateUpdate() {
  if (engine::Input::GetKeyDown(engine::KeyCode::R)) ReloadActiveScene();
}

void PauseManager::toggle() {
  if (currentPage == Page::PAUSE)
    UnPauseGame();
  else
    PauseGame();
}

void PauseManager::PauseGame() {
  engine::Log::Info("Game is Paused...");
  // The match stands still behind the panel: no physics, no miss timer. A
  // pause on top of a pause keeps the scale taken the first time.
  if (!isPaused) savedTimeScale = engine::Time::timeScale();
  isPaused = true;
  engine::Time::setTimeScale(0);
  engine::AudioListener::volume = 0;
  showPanel(true);
  currentPage = Page::PAUSE;
  ads::RequestInterstitial();
  ShowBannerAds();
}

void PauseManager::UnPauseGame() {
  engine::Log::Info("Unpause");
  engine::Time::setTimeScale(1);
  isPaused = false;
  // Replaces the 1 set above: a match paused at scale 0.5 resumes at 0.5.
  engine::Time::setTimeScale(savedTimeScale);
  engine::AudioListener::volume = 1;
  showPanel(false);
  currentPage = Page::PLAY;
  HideBannerAds();
}

// Resumes first so that time scale and volume are restored before the scene loads again.
void PauseManager::ClickOnRestartButton() {
  UnPauseGame();
  ReloadActiveScene();
}

void PauseManager::ShowBannerAds() {
  ads::ShowLargeBanner();
}

// Swaps the large banner for the small one; it does not remove banners altogether.
void PauseManager::HideBannerAds() {
  ads::ShowSmallBanner();
}

// The panel is optional: without one, pausing still works but shows nothing.
void PauseManager::showPanel(bool shown) {
  if (pausePlane) pausePlane->SetActive(shown);
}

}  // namespace KaploshotArena
