#pragma once
// The arena's match manager: start screen, the level plan, one shot per
// attempt, goals, misses after `shootCheckWait` seconds, three health points,
// the best record in the store, the banners, sounds and the game-end panel.

#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Animator;
class AudioSource;
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace KaploshotArena {

class GlobalGameManager : public engine::Behaviour {
  HOMEDAY_COMPONENT(GlobalGameManager)
 public:
  // Class-wide state, reset whenever an arena scene creates its manager.
  static engine::Ref<GlobalGameManager> instance;
  static int level;
  static bool initLevel;
  static int playerHealth;
  static bool goalHappened;
  static bool shootHappened;
  static bool gameIsFinished;
  static bool gameIsStarted;
  static bool canTapOnUI;
  static int soundStatus;
  static float maxDistance;  // longest drag that counts for shot power
  static float shootTime;

  bool canStart = true;
  int bestRecord = 0;  // as stored when the scene loaded
  float shootCheckWait = 5;
  bool canPlayCrowdChants = true;

  engine::Ref<engine::GameObject> LoadingPanel;
  engine::Ref<engine::Image> loadingimg;
  engine::Ref<engine::Slider> loadingSlider;
  engine::Ref<engine::Text> loadingText;
  engine::Ref<engine::Animator> startMenuUI, LogoHolderUI, ingameHUD;
  engine::Ref<engine::Button> soundButton;
  engine::List<std::string> soundButtonIcons;                // [0] sound off, [1] sound on
  engine::Ref<engine::GameObject> goalPlane, tryAgainPlane;  // banner templates
  engine::Ref<engine::Animator> helpPanel;
  engine::Ref<engine::Text> uiGameLevel;
  engine::Ref<engine::Image> healthBarUI;
  engine::List<std::string> availableHealthIcons;  // by health, 0 to 3
  engine::AudioClipRef generalTap, startWistle, finishWistle, newRecord, healthPlus, healthMinus;
  engine::List<engine::AudioClipRef> goalSfx, goalHappenedSfx, crowdChants;
  engine::Ref<engine::GameObject> gameEndPanel;
  engine::Ref<engine::Text> gameEndRecord, gameEndBestRecord;
  engine::Ref<engine::GameObject> newRecordRay;
  std::string storePageLink;  // opened by the rate button; empty: the ad manager's store page

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Update() override;

  // Buttons.
  void ClickOnPlayButton();
  void ClickOnSoundButton();
  void ClickOnHelpButton();
  void ClickOnHelpStartButton();
  void ClickOnRestartButton();
  void ClickOnHomeButton();
  void ClickOnRateButton();

  void StartGame();
  void spawnLevelObjects();
  void Eat1Up();
  void HideCurrentLevelObjects();
  void ManageHealthUI();
  void playSfx(const engine::AudioClipRef& _clip);
  void AdsLoadHome();
  void ShowBannerAds();
  void HideBannerAds();

  // Timed sequences other arena components run.
  engine::Sequence checkGameover();
  engine::Sequence managePostGoal(std::string _goalBy);
  engine::Sequence manageGameFinishState();

 private:
  engine::Sequence startTheGame();
  engine::Sequence spawnLevelObjectsCo(float delay);
  engine::Sequence allowPlayerShoot(float d);
  engine::Sequence RunTryAgainPanel();
  engine::Sequence AnimateHealthBar();
  engine::Sequence playCrowdChants();
  engine::Sequence playSfxDelayed(engine::AudioClipRef c, float d);
  engine::Sequence DisableAndReactiveTap(float delay);
  engine::Sequence GoTohome(std::string GamePlaySceneName);

  void tap(float lockSeconds);
  void showSoundIcon();
  void play(const engine::Ref<engine::Animator>& animator, const char* state);
  void debugKeys();

  engine::AudioSource* source_ = nullptr;
};

}  // namespace KaploshotArena
