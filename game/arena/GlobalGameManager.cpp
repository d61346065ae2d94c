/*
 * Runs an arena match from the start screen to the game-end panel as timed sequences that meet
 * through class-wide flags. A start button runs startTheGame, whose gameIsStarted flag lets Update
 * build the first level. An attempt then ends in managePostGoal, which raises the level, or in
 * checkGameover, which takes a health point. Both come back through spawnLevelObjects, unless
 * health has run out and manageGameFinishState shows the result. The two share goalHappened, which
 * stops the miss countdown and blocks a second goal. Awake has to come first, because it resets
 * what the previous scene left in the statics.
 */
#include "game/arena/GlobalGameManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/platform/Application.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Templates.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/arena/ArenaHelpers.hpp"
#include "game/arena/BallManager.hpp"
#include "game/arena/CameraShake.hpp"
#include "game/arena/MasterLevelManager.hpp"
#include "game/arena/OneUpManager.hpp"
#include "game/arena/OpponentUnitController.hpp"
#include "game/arena/playerController.hpp"
#include "game/core/AdRequests.hpp"
#include "game/core/LoadingPanel.hpp"
#include "game/core/StoreKeys.hpp"

namespace KaploshotArena {

engine::Ref<GlobalGameManager> GlobalGameManager::instance;
int GlobalGameManager::level = 1;
bool GlobalGameManager::initLevel = false;
int GlobalGameManager::playerHealth = 3;
bool GlobalGameManager::goalHappened = false;
bool GlobalGameManager::shootHappened = false;
bool GlobalGameManager::gameIsFinished = false;
bool GlobalGameManager::gameIsStarted = false;
bool GlobalGameManager::canTapOnUI = true;
int GlobalGameManager::soundStatus = 1;
float GlobalGameManager::maxDistance = 3;
float GlobalGameManager::shootTime = 0;

namespace {

// The x of 40 is also where the entry slides of both banners begin, so a fresh banner does not
// jump on its first step. Change these values together.
const engine::Vec3 kBannerStart{40, 0, -2};

// A banner made from its template where it enters, or null without one.
engine::Ref<engine::Transform> Banner(const engine::Ref<engine::GameObject>& original) {
  if (!original) return {};
  return &engine::Instantiate(*original, kBannerStart, engine::IdentityQuat())->transform();
}

}  // namespace

// Statics go through classField and per-object members through field. source_ is not listed
// because Awake looks it up on the object itself.
void GlobalGameManager::reflect(engine::Visitor& v) {
  v.classField("shootTime", shootTime);
  v.classField("maxDistance", maxDistance);
  v.classField("soundStatus", soundStatus);
  v.classField("canTapOnUI", canTapOnUI);
  v.classField("gameIsStarted", gameIsStarted);
  v.classField("gameIsFinished", gameIsFinished);
  v.classField("shootHappened", shootHappened);
  v.classField("goalHappened", goalHappened);
  v.classField("playerHealth", playerHealth);
  v.classField("initLevel", initLevel);
  v.classField("level", level);
  v.classField("instance", instance);
  v.field("canStart", canStart);
  v.field("bestRecord", bestRecord);
  v.field("shootCheckWait", shootCheckWait);
  v.field("canPlayCrowdChants", canPlayCrowdChants);
  v.field("LoadingPanel", LoadingPanel);
  v.field("loadingimg", loadingimg);
  v.field("loadingSlider", loadingSlider);
  v.field("loadingText", loadingText);
  v.field("startMenuUI", startMenuUI);
  v.field("LogoHolderUI", LogoHolderUI);
  v.field("ingameHUD", ingameHUD);
  v.field("soundButton", soundButton);
  v.field("soundButtonIcons", soundButtonIcons);
  v.field("goalPlane", goalPlane);
  v.field("tryAgainPlane", tryAgainPlane);
  v.field("helpPanel", helpPanel);
  v.field("uiGameLevel", uiGameLevel);
  v.field("healthBarUI", healthBarUI);
  v.field("availableHealthIcons", availableHealthIcons);
  v.field("generalTap", generalTap);
  v.field("startWistle", startWistle);
  v.field("finishWistle", finishWistle);
  v.field("newRecord", newRecord);
  v.field("healthPlus", healthPlus);
  v.field("healthMinus", healthMinus);
  v.field("goalSfx", goalSfx);
  v.field("goalHappenedSfx", goalHappenedSfx);
  v.field("crowdChants", crowdChants);
  v.field("gameEndPanel", gameEndPanel);
  v.field("gameEndRecord", gameEndRecord);
  v.field("gameEndBestRecord", gameEndBestRecord);
  v.field("newRecordRay", newRecordRay);
  v.field("storePageLink", storePageLink);
  v.op("ClickOnPlayButton", this, &GlobalGameManager::ClickOnPlayButton);
  v.op("ClickOnSoundButton", this, &GlobalGameManager::ClickOnSoundButton);
  v.op("ClickOnHelpButton", this, &GlobalGameManager::ClickOnHelpButton);
  v.op("ClickOnHelpStartButton", this, &GlobalGameManager::ClickOnHelpStartButton);
  v.op("ClickOnRestartButton", this, &GlobalGameManager::ClickOnRestartButton);
  v.op("ClickOnHomeButton", this, &GlobalGameManager::ClickOnHomeButton);
  v.op("ClickOnRateButton", this, &GlobalGameManager::ClickOnRateButton);
  v.op("StartGame", this, &GlobalGameManager::StartGame);
  v.op("Eat1Up", this, &GlobalGameManager::Eat1Up);
  v.op("HideCurrentLevelObjects", this, &GlobalGameManager::HideCurrentLevelObjects);
}

void GlobalGameManager::Awake() {
  instance = this;
  // Gravity acts along -z, so the pitch lies in the x-y plane and layouts are placed by x and y.
  engine::Physics::setGravity({0, 0, -9.81f});
  // Static members outlive a scene load. Without this reset a restarted match would begin at the
  // old level with gameIsFinished still set, and managePostGoal would turn down its goals.
  level = 1;
  playerHealth = 3;
  goalHappened = initLevel = shootHappened = gameIsFinished = gameIsStarted = false;
  canTapOnUI = true;
  shootTime = 0;
  canPlayCrowdChants = true;
  canStart = true;
  source_ = GetComponent<engine::AudioSource>();
  // Any stored value other than 0 becomes 1, because soundStatus is used as an index into
  // soundButtonIcons. This has to be settled before showSoundIcon runs.
  soundStatus = engine::Prefs::instance().GetInt(store_keys::IsSoundEnabled,
                                                 store_keys::IsSoundEnabledDefault) == 0
                    ? 0
                    : 1;
  showSoundIcon();
  if (soundStatus == 0) engine::AudioListener::pause = true;
  bestRecord = engine::Prefs::instance().GetInt(store_keys::BestRecord, 0);
}

void GlobalGameManager::Update() {
  debugKeys();
  if (!gameIsStarted) return;
  // Only the first level is built from here, one time per match. Later layouts come from
  // managePostGoal after a goal and from spawnLevelObjectsCo after a miss.
  if (!initLevel) {
    initLevel = true;
    spawnLevelObjects();
  }
  StartSequence("playCrowdChants", playCrowdChants());
  if (uiGameLevel) uiGameLevel->text = std::to_string(level);
  ManageHealthUI();
}

// Shortcuts for trying the match out in the development editor only.
void GlobalGameManager::debugKeys() {
  if (!engine::Application::isEditor()) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::W))
    StartSequence("managePostGoal", managePostGoal("Player"));
  if (engine::Input::GetKeyDown(engine::KeyCode::L)) {
    // Raised before the sequence starts, as in checkGameover, so that a goal during the 0.75 s
    // before the panel appears is ignored.
    gameIsFinished = true;
    StartSequence("manageGameFinishState", manageGameFinishState());
  }
}

// ---------------------------------------------------------------- start

void GlobalGameManager::ClickOnPlayButton() {
  StartGame();
}

void GlobalGameManager::StartGame() {
  // A second press during the 1.5 s start animation stops here. Nothing in this class sets
  // canStart again until the next Awake.
  if (!canStart) return;
  canStart = false;
  tap(1);
  StartSequence("startTheGame", startTheGame());
}

engine::Sequence GlobalGameManager::startTheGame() {
  play(startMenuUI, "MoveOut");
  play(LogoHolderUI, "MoveLogoOut");
  play(ingameHUD, "MoveHudIn");
  // Update stays idle during this wait, so the first layout appears only after the menu has had
  // 1.5 s to move out.
  co_await engine::WaitForSeconds{1.5f};
  gameIsStarted = true;
}

void GlobalGameManager::ClickOnHelpButton() {
  tap(1);
  play(helpPanel, "HelpPanelIn");
  HideCurrentLevelObjects();
}

void GlobalGameManager::ClickOnHelpStartButton() {
  tap(1);
  play(helpPanel, "HelpPanelOut");
  StartSequence("startTheGame", startTheGame());
}

void GlobalGameManager::play(const engine::Ref<engine::Animator>& animator, const char* state) {
  if (animator) animator->Play(state);
}

// ---------------------------------------------------------------- levels

void GlobalGameManager::spawnLevelObjects() {
  engine::Log::Info("level: " + std::to_string(level));
  StartSequence("playSfxDelayed", playSfxDelayed(startWistle, 1));
  StartSequence("allowPlayerShoot", allowPlayerShoot(1));
  if (MasterLevelManager* generator = MasterLevelManager::GetInstance())
    generator->CreateLevelFor(level);
  else
    engine::Log::Error("GlobalGameManager: no MasterLevelManager in the scene to build level " +
                       std::to_string(level));
}

engine::Sequence GlobalGameManager::spawnLevelObjectsCo(float delay) {
  co_await engine::WaitForSeconds{delay};
  spawnLevelObjects();
}

engine::Sequence GlobalGameManager::allowPlayerShoot(float d) {
  // After a goal the gate opens 0.5 s after the new layout; a shot taken then
  // must not be followed by a second one in the same attempt.
  const float builtAt = engine::Time::time();
  co_await engine::WaitForSeconds{d};
  // With builtAt at 10, a shootTime of 4 belongs to the previous attempt and the gate opens at 11.
  // A shootTime of 10.7 means this layout's shot is already used, so the gate is left alone.
  if (shootTime < builtAt) playerController::canShoot = true;
}

// The scale sequences are started on this manager, not on the units they shrink. Units and
// opponents are looked up as groups, the ball and the 1Up as single objects, and whatever is
// absent is skipped.
void GlobalGameManager::HideCurrentLevelObjects() {
  for (engine::GameObject* unit : engine::GameObject::FindGameObjectsWithTag("Player"))
    if (auto* c = unit->GetComponent<playerController>()) StartSequence(c->scaleAnimator(-1));
  if (engine::GameObject* ball = engine::GameObject::FindWithTag("ball"))
    if (auto* c = ball->GetComponent<BallManager>()) StartSequence(c->scaleAnimator(-1));
  for (engine::GameObject* unit : engine::GameObject::FindGameObjectsWithTag("Opponent"))
    if (auto* c = unit->GetComponent<OpponentUnitController>()) StartSequence(c->scaleAnimator(-1));
  if (engine::GameObject* oneUp = engine::GameObject::FindWithTag("1Up"))
    if (auto* c = oneUp->GetComponent<OneUpManager>()) StartSequence(c->scaleAnimator(-1));
}

// ---------------------------------------------------------------- miss

engine::Sequence GlobalGameManager::checkGameover() {
  float t = 0;
  while (t < shootCheckWait && !goalHappened) {
    t += engine::Time::deltaTime();
    if (t >= shootCheckWait) {
      --playerHealth;
      playSfx(healthMinus);
      StartSequence("AnimateHealthBar", AnimateHealthBar());
      if (playerHealth <= 0) {
        gameIsFinished = true;
        StartSequence("manageGameFinishState", manageGameFinishState());
      } else {
        HideCurrentLevelObjects();
        // The banner and this 1 s delay run side by side. The new layout stands 1 s after the
        // miss, and its shooting gate opens 1 s after that.
        StartSequence("spawnLevelObjectsCo", spawnLevelObjectsCo(1));
        StartSequence("RunTryAgainPanel", RunTryAgainPanel());
      }
    }
    co_await engine::NextFrame();
  }
}

engine::Sequence GlobalGameManager::RunTryAgainPanel() {
  const float speed = 1.25f;
  engine::Ref<engine::Transform> banner = Banner(tryAgainPlane);
  // Enters at 1.25 * 2 = 2.5 and leaves at 1.25 * 3 = 3.75, against 1 and 2 for the goal banner.
  co_await SlideBanner(banner, 40, 0, speed * 2);
  co_await engine::WaitForSeconds{0.6f};
  co_await SlideBanner(banner, 0, -40, speed * 3);
  engine::Log::Info("end. here 3");
  if (banner) engine::Destroy(&banner->gameObject());
}

// ---------------------------------------------------------------- goal

engine::Sequence GlobalGameManager::managePostGoal(std::string) {
  // One goal per level, and none once the match is over (a ball still rolling
  // behind the game-end panel must not start the next level).
  if (goalHappened || gameIsFinished) co_return;
  // Set before the first wait, so a second call in the meantime returns above, and a running
  // checkGameover stops before it can take a health point.
  goalHappened = true;
  shootHappened = false;
  if (engine::Random::U() > 0.9f) playSfx(RandomClip(goalSfx));
  if (const engine::AudioClipRef clip = RandomClip(goalHappenedSfx); clip && source_)
    source_->PlayOneShot(clip, 1);
  co_await engine::WaitForSeconds{0.5f};

  HideCurrentLevelObjects();
  const bool shake = engine::Random::U() > 0.5f;
  // Level 1 shakes whatever the draw was; later levels depend on it.
  if ((shake || level == 1) && CameraShake::instance) CameraShake::instance->Shake(0.75f, 0.5f);

  const float speed = 1;
  engine::Ref<engine::Transform> banner = Banner(goalPlane);
  co_await SlideBanner(banner, 40, 0, speed);
  co_await engine::WaitForSeconds{0.95f};
  co_await SlideBanner(banner, 0, -40, speed * 2);
  if (banner) engine::Destroy(&banner->gameObject(), 1.5f);
  engine::Log::Info("...");
  co_await engine::WaitForSeconds{0.1f};

  // Only the store is updated; the bestRecord member keeps its value from Awake. With 4 stored at
  // load, clearing level 5 writes 5 and clearing level 6 writes 6, while the game-end panel still
  // compares with 4. This must stay ahead of ++level, so that the cleared level is what gets
  // written.
  if (bestRecord < level) engine::Prefs::instance().SetInt(store_keys::BestRecord, level);
  engine::Log::Info("...");
  co_await engine::WaitForSeconds{0.15f};

  ++level;
  spawnLevelObjects();
  co_await engine::WaitForSeconds{0.5f};
  // Cleared together with opening the gate: were goalHappened still set when the next shot is
  // taken, checkGameover would end at once and a miss would cost nothing.
  goalHappened = false;
  playerController::canShoot = true;
}

// ---------------------------------------------------------------- game over

engine::Sequence GlobalGameManager::manageGameFinishState() {
  engine::Log::Info("GAME IS FINISHED.");
  if (gameEndPanel) gameEndPanel->SetActive(false);
  if (newRecordRay) newRecordRay->SetActive(false);
  // Decided once before the wait, so that the sound and the ray shown 0.75 s later agree.
  const bool beaten = level > bestRecord;
  playSfx(beaten ? newRecord : finishWistle);
  if (gameEndRecord) gameEndRecord->text = std::to_string(level);
  if (gameEndBestRecord) gameEndBestRecord->text = std::to_string(bestRecord);
  co_await engine::WaitForSeconds{0.75f};
  if (gameEndPanel) gameEndPanel->SetActive(true);
  if (beaten && newRecordRay) newRecordRay->SetActive(true);
  ads::RequestInterstitial();
  ShowBannerAds();
}

// ---------------------------------------------------------------- health

void GlobalGameManager::ManageHealthUI() {
  // Health is the index itself, so the list needs an entry for each value from 0 to 3.
  if (healthBarUI) healthBarUI->sprite = availableHealthIcons[playerHealth];
}

void GlobalGameManager::Eat1Up() {
  playSfx(healthPlus);
  StartSequence("AnimateHealthBar", AnimateHealthBar());
  // Health stops at 3, the last icon: 2 becomes 3, and 3 stays 3. The sound and the flashing bar
  // come even at full health.
  if (playerHealth <= 2) ++playerHealth;
}

// Flashes the bar for 20 steps of 0.07 s, 1.4 s in all, between its current scale and 1.15 times
// that.
engine::Sequence GlobalGameManager::AnimateHealthBar() {
  if (!healthBarUI) co_return;
  engine::Ref<engine::Transform> bar = &healthBarUI->transform();
  const engine::Vec3 normal = bar->localScale();
  const engine::Vec3 big = normal * 1.15f;
  for (int i = 0; i < 20; ++i) {
    bar->setLocalScale(i % 2 == 0 ? normal : big);
    co_await engine::WaitForSeconds{0.07f};
    // The bar can be destroyed during the wait, for instance by a scene change, so the reference
    // is tested before each further use.
    if (!bar) co_return;
  }
  // The last step, i = 19, leaves the bar enlarged.
  bar->setLocalScale(normal);
}

// ---------------------------------------------------------------- sound

void GlobalGameManager::playSfx(const engine::AudioClipRef& _clip) {
  PlayIfIdle(source_, _clip);
}

// The clip is taken by value because the sequence outlives the call; a reference could dangle by
// the time the wait is over.
engine::Sequence GlobalGameManager::playSfxDelayed(engine::AudioClipRef c, float d) {
  co_await engine::WaitForSeconds{d};
  playSfx(c);
}

// Update starts this every frame, and canPlayCrowdChants makes all but one of those runs return at
// once. The flag comes back after a random wait between 15 and 35 s, even when there was no clip
// to play.
engine::Sequence GlobalGameManager::playCrowdChants() {
  if (!canPlayCrowdChants) co_return;
  canPlayCrowdChants = false;
  if (const engine::AudioClipRef clip = RandomClip(crowdChants); clip && source_)
    source_->PlayOneShot(clip, 1);
  co_await engine::WaitForSeconds{static_cast<float>(engine::Random::I(15, 35))};
  canPlayCrowdChants = true;
}

void GlobalGameManager::ClickOnSoundButton() {
  tap(0.25f);
  soundStatus = soundStatus == 1 ? 0 : 1;
  showSoundIcon();
  engine::AudioListener::pause = soundStatus == 0;
  engine::Prefs::instance().SetInt(store_keys::IsSoundEnabled, soundStatus);
}

void GlobalGameManager::showSoundIcon() {
  if (!soundButton) return;
  if (engine::Image* icon = soundButton->graphic()) icon->sprite = soundButtonIcons[soundStatus];
}

// ---------------------------------------------------------------- taps

void GlobalGameManager::tap(float lockSeconds) {
  playSfx(generalTap);
  StartSequence("DisableAndReactiveTap", DisableAndReactiveTap(lockSeconds));
}

engine::Sequence GlobalGameManager::DisableAndReactiveTap(float delay) {
  canTapOnUI = false;
  co_await engine::WaitForSeconds{delay};
  canTapOnUI = true;
  engine::Log::Info("Tap is enabled...");
}

// ---------------------------------------------------------------- navigation

void GlobalGameManager::ClickOnRestartButton() {
  tap(0.1f);
  // Loads the active scene again by name; the new manager's Awake then puts the match state back
  // to its start.
  engine::SceneManager::get().LoadScene(engine::SceneManager::get().GetActiveScene().name());
  HideBannerAds();
}

void GlobalGameManager::ClickOnHomeButton() {
  tap(0.1f);
  engine::AudioListener::volume = 1;
  if (LoadingPanel) LoadingPanel->SetActive(true);
  // The 0.2 s delay puts the loading panel up before the interstitial is requested and the menu
  // load begins.
  Schedule("AdsLoadHome", 0.2f, [this] { AdsLoadHome(); });
  HideBannerAds();
}

void GlobalGameManager::AdsLoadHome() {
  ads::RequestInterstitial();
  StartSequence("GoTohome", GoTohome("MainMenu"));
}

// Not a coroutine itself: it hands back the sequence that LoadingPanelSequence builds, and the
// caller starts that.
engine::Sequence GlobalGameManager::GoTohome(std::string GamePlaySceneName) {
  return LoadingPanelSequence(std::move(GamePlaySceneName), kMenuLoading,
                              {loadingimg, loadingSlider, loadingText});
}

void GlobalGameManager::ClickOnRateButton() {
  tap(1);
  // With no link from either source the press only clicks and locks taps.
  if (const std::string link = ads::StorePageOr(storePageLink); !link.empty())
    engine::Application::OpenURL(link);
}

void GlobalGameManager::ShowBannerAds() {
  ads::ShowLargeBanner();
}

void GlobalGameManager::HideBannerAds() {
  ads::ShowSmallBanner();
}

}  // namespace KaploshotArena
