#include "game/family/Game_Controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/anim/Cutscene.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Binding.hpp"
#include "engine/core/EventStream.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/platform/Application.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/AdRequests.hpp"
#include "game/core/Coins.hpp"
#include "game/core/GlobalScripts.hpp"
#include "game/core/LoadingPanel.hpp"
#include "game/core/MenuChoices.hpp"
#include "game/core/PlayerPrefKeys.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/family/Character_Controller.hpp"
#include "game/family/FamilyLevels.hpp"
#include "game/family/FamilyScene.hpp"
#include "game/family/Hand_objects.hpp"
#include "game/family/StoryChain.hpp"
#include "game/family/Timer.hpp"

using engine::WaitForSeconds;
using family::Hide;
using family::Named;
using family::PlaceAt;
using family::PlayState;
using family::Show;

engine::Ref<Game_Controller> Game_Controller::instance;
bool Game_Controller::isfailed = false;
bool Game_Controller::isCarActive = false;

namespace {

constexpr int kCompletionCoins = 500;
constexpr int kLastLevel = 6;
constexpr int kHighestUnlockable = 5;  // the stored value is raised only up to 6
constexpr float kSkipOfferTimeScale = 0.000001f;
constexpr float kContinueSeconds = 30.f;
constexpr float kSnakeHit = 0.25f;  // of a full health bar

const char* const kCookingHint = "Please hold the button unless food is cooked.";

bool NetworkReachable() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool Active(const engine::Ref<engine::GameObject>& object) {
  return object && object->activeInHierarchy();
}

// The store's review after levels 1, 3 and 5, online. Until the player has
// rated the game on the scene's own star panel, that panel comes up on the
// complete screen instead and is the one rating prompt of the level.
bool StoreReviewDue(int level) {
  return NetworkReachable() && (level == 1 || level == 3 || level == 5) &&
         engine::Prefs::instance().GetInt(store_keys::Reviewed, 0) != 0;
}

engine::Animator& AnimatorOf(const char* name) {
  auto* animator = Named(name).GetComponent<engine::Animator>();
  if (!animator) throw std::runtime_error(std::string("\"") + name + "\" has no Animator");
  return *animator;
}

engine::AudioSource& AudioOf(const char* name) {
  auto* source = Named(name).GetComponent<engine::AudioSource>();
  if (!source) throw std::runtime_error(std::string("\"") + name + "\" has no AudioSource");
  return *source;
}

// The components are switched, not their objects: Named finds active objects only, so hiding the
// clock would make the next alarm cue throw.
void SetAlarm(bool ringing) {
  AnimatorOf("AlarmClock").setEnabled(ringing);
  AudioOf("AlarmClockSound").setEnabled(ringing);
}

// Materials are shared pointers, not references: a missing one is reported, never dereferenced.
engine::Material& WornMaterial(const engine::MaterialRef& material, const char* field) {
  if (!material) throw std::runtime_error(std::string("no material in ") + field);
  return *material;
}

// The caller names the detail slot because the mother's night texture uses a different one from
// the other outfits.
void Dress(engine::Material& material, const engine::TextureRef& texture, const char* detailSlot) {
  material.SetTexture(engine::Material::kMainTex, texture);
  material.SetTexture(detailSlot, texture);
}

}  // namespace

void Game_Controller::reflect(engine::Visitor& v) {
  v.classField("isCarActive", isCarActive);
  v.classField("isfailed", isfailed);
  v.classField("instance", instance);
  v.field("panelloading", panelloading);
  v.field("loadingimg", loadingimg);
  v.field("lodingslider", lodingslider);
  v.field("lodingtext", lodingtext);
  v.field("EmptyPanel", EmptyPanel);
  v.field("ObjectivePanel", ObjectivePanel);
  v.field("CompletedPanel", CompletedPanel);
  v.field("LevelCompMsg", LevelCompMsg);
  v.field("PausePanel", PausePanel);
  v.field("FailedPanel", FailedPanel);
  v.field("LevelfailMsg", LevelfailMsg);
  v.field("watchvideoPanel", watchvideoPanel);
  v.field("LevelSkipPanel", LevelSkipPanel);
  v.field("CoinsImage", CoinsImage);
  v.field("MissionCompletedMsg", MissionCompletedMsg);
  v.field("RateusPanel", RateusPanel);
  v.field("AlertPanel", AlertPanel);
  v.field("GameUI", GameUI);
  v.field("dialogText", dialogText);
  v.field("snakeHealthBar", snakeHealthBar);
  v.field("AttackBtn", AttackBtn);
  v.field("Player", Player);
  v.field("PlayerMother", PlayerMother);
  v.field("PlayerCamera", PlayerCamera);
  v.field("playerfather", playerfather);
  v.field("PlayerCameraFather", PlayerCameraFather);
  v.field("playerJhon", playerJhon);
  v.field("PlayerCameraJhon", PlayerCameraJhon);
  v.field("playerJerry", playerJerry);
  v.field("PlayerCameraJerry", PlayerCameraJerry);
  v.field("PlayerCanvas", PlayerCanvas);
  v.field("Car", Car);
  v.field("CarCamera", CarCamera);
  v.field("CarController", CarController);
  v.field("DummyPlayer", DummyPlayer);
  v.field("DummyFather", DummyFather);
  v.field("DummyBoy", DummyBoy);
  v.field("DummyGirl", DummyGirl);
  v.field("StartCamera", StartCamera);
  v.field("DummyCar", DummyCar);
  v.field("washposition", washposition);
  v.field("Fire", Fire);
  v.field("soup_bowl", soup_bowl);
  v.field("_mother", _mother);
  v.field("_father", _father);
  v.field("_boy", _boy);
  v.field("_girl", _girl);
  v.field("m_uniform", m_uniform);
  v.field("f_uniform", f_uniform);
  v.field("b_uniform", b_uniform);
  v.field("g_uniform", g_uniform);
  v.field("m_orginal", m_orginal);
  v.field("f_orginal", f_orginal);
  v.field("b_orginal", b_orginal);
  v.field("g_orginal", g_orginal);
  v.field("Player_Positions", Player_Positions);
  v.field("Cam_Positions", Cam_Positions);
  v.field("Levels", Levels);
  v.field("timelineParent", timelineParent);
  v.field("timeline", timeline);
  v.field("L6_FinishCutsceneObject", L6_FinishCutsceneObject);
  v.field("L6_FinishTimelineObject", L6_FinishTimelineObject);
  v.field("level_no", level_no);
  v.field("resumeTime", resumeTime);
  v.field("totalresume", totalresume);
  v.field("SoundSource", SoundSource);
  v.field("MusicSource", MusicSource);
  v.field("ClickSound", ClickSound);
  v.field("LevelFailedSound", LevelFailedSound);
  v.field("FatherModel", FatherModel);
  v.field("FatherAvator", FatherAvator);
  v.field("HandImage", HandImage);
  v.op("Game_Start", this, &Game_Controller::Game_Start);
  v.op("skip", this, &Game_Controller::skip);
  v.op("LevelCompleted", this, &Game_Controller::LevelCompleted);
  v.op("LevelFailed", this, &Game_Controller::LevelFailed);
  v.op("Level_Resumed", this, &Game_Controller::Level_Resumed);
  v.op("Pause", this, &Game_Controller::Pause);
  v.op("Resume", this, &Game_Controller::Resume);
  v.op("Sound", this, &Game_Controller::Sound);
  v.op("Music", this, &Game_Controller::Music);
  v.op("Restart", this, &Game_Controller::Restart);
  v.op("Home", this, &Game_Controller::Home);
  v.op("AdLoad", this, &Game_Controller::AdLoad);
  v.op("NextLevel", this, &Game_Controller::NextLevel);
  v.op("NextLevelAds", this, &Game_Controller::NextLevelAds);
  v.op("SkipLvl_BtnMethod", this, &Game_Controller::SkipLvl_BtnMethod);
  v.op("Skipvl_NoBtn_Method", this, &Game_Controller::Skipvl_NoBtn_Method);
  v.op("SkipLevel_YesBtn", this, &Game_Controller::SkipLevel_YesBtn);
  v.op("NextAfterSkipLevel", this, &Game_Controller::NextAfterSkipLevel);
  v.op("ShowBannerAds", this, &Game_Controller::ShowBannerAds);
  v.op("HideBannerAds", this, &Game_Controller::HideBannerAds);
  v.op("CarActive", this, &Game_Controller::CarActive);
  v.op("PlayCutsceneL6", this, &Game_Controller::PlayCutsceneL6);
  v.op("Door_open", this, &Game_Controller::Door_open);
  v.op("snakeAttack", this, &Game_Controller::snakeAttack);
  v.op("snakehealthcheck", this, &Game_Controller::snakehealthcheck);
  v.op("Fire_Btn", this, &Game_Controller::Fire_Btn);
  v.op("WashMouth", this, &Game_Controller::WashMouth);
  v.op("Pick", this, &Game_Controller::Pick);
}

// ---------------------------------------------------------------- set-up and intro

void Game_Controller::Awake() {
  instance = this;
  // The reward for a watched video arrives here. Rewards granted for another purpose are ignored,
  // so they cannot move the level on.
  AdRequests::RewardGranted().Connect(*this, [this](const std::string& purpose) {
    if (purpose == store_keys::VideoForSkipLevel) NextAfterSkipLevel();
  });
  engine::Physics::setGravity({0, -9.81f, 0});
  Show(SoundSource, !MenuChoices::IsSoundOff);
  Show(MusicSource, !MenuChoices::IsMusicOff);
}

void Game_Controller::Start() {
  isfailed = false;
  totalresume = 0;
  // Set before the lines below, which use it to choose the level object, the camera place, the
  // intro and the clothes. Levels and Cam_Positions need an entry for it.
  level_no = MenuChoices::Level_No;
  // Level 5's object waits for Game_Start or skip: its intro is a cutscene of its own.
  if (level_no != 5) Show(Levels[level_no]);
  DummyPlayer = &Named("DummyMom");
  PlaceAt(*StartCamera, *Cam_Positions[level_no]);
  InitIntroView();
  StartSequence("StartingAnim", StartingAnim());
  DummyFather = &Named("DummyFather");
  // The children are looked up from level 2 on. Named throws when the object is not active, so
  // lower levels must not ask for them.
  if (MenuChoices::Level_No > 1) {
    DummyBoy = &Named("Jhon");
    DummyGirl = &Named("Jerry");
  }
  ApplyClothing();
}

// Escape is the phone's back button: it pauses the level in play, and on the
// pause panel it resumes, as the panel's RESUME does.
void Game_Controller::Update() {
  WornMaterial(_mother, "_mother").SetTexture("_DETAIL_MULX2", m_uniform);
  if (!engine::Input::GetKeyUp(engine::KeyCode::Escape)) return;
  if (Paused())
    Resume();
  else if (GlobalScripts::GameStarted && !isfailed && !Active(LevelSkipPanel))
    Pause();
}

// After the frame's sequences: a cut-scene that began this frame already has
// the walking controls off before the next frame's walk.
void Game_Controller::LateUpdate() {
  KeepWalkingControls();
}

void Game_Controller::InitIntroView() {
  Show(StartCamera);
  Flash();
  Hide(Player);
  Hide(PlayerCamera);
  SetWalkingControls(false);
}

void Game_Controller::CutTo(const std::string& cameraPosition) {
  Flash();
  PlaceAt(*StartCamera, Named(cameraPosition));
}

// The level's own intro waits for the interstitial that most often comes up
// as the level loads (asked for by the menu or the previous level): the
// player closes the ad and then sees the intro from its first shot.
engine::Sequence Game_Controller::StartingAnim() {
  const family::LevelFacts* level = family::FamilyLevel(level_no);
  if (!level) co_return;
  co_await engine::WaitUntil{[] { return !ads::InterstitialShowing(); }};
  for (const family::IntroShot& shot : level->intro) {
    if (shot.cutTo) CutTo(shot.cutTo);
    for (const family::Pose& pose : shot.poses) PlayState(Named(pose.figure), pose.state);
    float hold = shot.hold;
    for (family::IntroCue cue : shot.cues) hold += PlayIntroCue(cue, *level);
    if (hold > 0) co_await WaitForSeconds{hold};
  }
  Show(ObjectivePanel);
}

// Returns how much longer the shot lasts because of the cue.
float Game_Controller::PlayIntroCue(family::IntroCue cue, const family::LevelFacts& level) {
  using enum family::IntroCue;
  switch (cue) {
    case AlarmRings:
      SetAlarm(true);
      break;
    case StandUp:
      PlaceAt(Named("DummyMom"), Named("StandupPos"));
      SetAlarm(false);
      break;
    case AlarmStopped:
      AnimatorOf("AlarmClock").setEnabled(false);
      break;
    case HintBubble:
      ShowHint(level.hint);
      break;
    case ParkedCar:
      Show(DummyCar);
      break;
    case Cutscene:
      Show(timelineParent[0]);
      // Added to the shot's own hold, so the objective panel does not come up over a running
      // cutscene.
      return timeline[0]->duration;
  }
  return 0;
}

void Game_Controller::skip() {
  // Stopped first, since otherwise the remaining shots would go on moving the camera and posing
  // figures behind the objective panel.
  StopSequence("StartingAnim");
  Show(ObjectivePanel);
  const family::LevelFacts* level = family::FamilyLevel(level_no);
  if (!level) return;
  if (level->skipCamera) PlaceAt(*StartCamera, Named(level->skipCamera));
  if (level->skipStopsAlarm) SetAlarm(false);
  // Level 5 only: ends the cutscene and shows the level object that Start held back. When the
  // intro is not skipped, SetUpLevel does the same at Game_Start.
  if (!level->shownDuringIntro) {
    Hide(timelineParent[0]);
    Show(Levels[level_no]);
  }
}

// The family wears night clothes in the morning and day clothes as the day
// goes on. The mother's night texture goes on her own detail slot.
void Game_Controller::ApplyClothing() {
  // All four start in night clothes and the day textures then overwrite them step by step. The
  // early returns rely on each DayClothes value including the one before it: MotherAndHusband
  // redresses two figures and leaves the children as set here.
  Dress(WornMaterial(_mother, "_mother"), m_orginal, "_Detail_Mulx2");
  Dress(WornMaterial(_father, "_father"), f_orginal, "_DETAIL_MULX2");
  Dress(WornMaterial(_boy, "_boy"), b_orginal, "_DETAIL_MULX2");
  Dress(WornMaterial(_girl, "_girl"), g_orginal, "_DETAIL_MULX2");
  const family::LevelFacts* level = family::FamilyLevel(level_no);
  const family::DayClothes who = level ? level->dayClothes : family::DayClothes::Nobody;
  if (who == family::DayClothes::Nobody) return;
  Dress(WornMaterial(_mother, "_mother"), m_uniform, "_DETAIL_MULX2");
  if (who == family::DayClothes::Mother) return;
  Dress(WornMaterial(_father, "_father"), f_uniform, "_DETAIL_MULX2");
  if (who == family::DayClothes::MotherAndHusband) return;
  Dress(WornMaterial(_boy, "_boy"), b_uniform, "_DETAIL_MULX2");
  Dress(WornMaterial(_girl, "_girl"), g_uniform, "_DETAIL_MULX2");
}

// ---------------------------------------------------------------- play

void Game_Controller::Game_Start() {
  Hide(StartCamera);
  Hide(ObjectivePanel);
  Flash();
  Timer::GameStarted = true;
  Show(Player);
  Show(PlayerCamera);
  SetWalkingControls(true);
  PlaceAt(*Player, *Player_Positions[level_no]);
  PlayClick();
  GlobalScripts::GameStarted = true;
  GlobalScripts::timeOver = false;
  ShowGameUI(true);
  SetUpLevel();
  ShowMusicUnlessOff();
  ads::ReportLevelStart(MenuChoices::Level_No);
}

void Game_Controller::SetUpLevel() {
  const family::LevelFacts* level = family::FamilyLevel(level_no);
  if (!level) return;
  if (level->hidesDummyMom) Hide(DummyPlayer);
  if (level->showsParkedCar) Show(DummyCar);
  SetObjective(level->objective);
  switch (level->startAs) {
    case family::StartAs::Mother:
      break;
    case family::StartAs::Son:
      Hide(DummyBoy);
      // The mother is hidden before Player is reassigned; afterwards the same call would hide the
      // son. From then on washing, doors and picking act on him through Player.
      Hide(Player);
      Hide(PlayerCamera);
      Player = playerJhon;
      Show(playerJhon);
      Show(PlayerCameraJhon);
      PlaceAt(*playerJhon, *Player_Positions[level_no]);
      break;
    case family::StartAs::MotherInCar:
      Show(Levels[level_no]);
      Hide(timelineParent[0]);
      PlayState(Named("Jhon"), "Idle");
      PlayState(Named("Jerry"), "Idle");
      ShowSchoolBags();
      // Hides the figure, camera and walking controls that Game_Start has just shown, so it must
      // run after them.
      CarActive();
      break;
  }
}

// Every holder of held objects in the scene shows its school bag.
void Game_Controller::ShowSchoolBags() {
  engine::ForEachActiveObject([](engine::GameObject& go) {
    // Objects without a holder give an empty loop, and holders without a school bag are passed
    // over.
    for (Hand_objects* holder : go.GetComponents<Hand_objects>())
      if (holder->SchoolBag) holder->SchoolBag->SetActive(true);
    return true;
  });
}

void Game_Controller::SetObjective(const std::string& text) {
  // Goes through the published character component, which must therefore exist before SetUpLevel
  // runs.
  Character_Controller::instance->SetObjective(text);
}

void Game_Controller::Flash() {
  Show(EmptyPanel);
}

// Child 0 of "TextPanel" is the hint bubble; its text sits inside it.
void Game_Controller::ShowHint(const std::string& text) {
  // Reached through its parent, since Named finds active objects only and the bubble may still be
  // hidden. "TextPanel" itself has to be active.
  engine::GameObject& bubble = Named("TextPanel").transform().GetChild(0).gameObject();
  bubble.SetActive(true);
  family::SetTextInside(bubble, text);
}

void Game_Controller::ShowGameUI(bool on) {
  for (const ObjectRef& hud : GameUI) Show(hud, on);
}

void Game_Controller::ShowMusicUnlessOff() {
  // Leaves the source as it is when music is off, so it is no substitute for hiding it.
  if (!MenuChoices::IsMusicOff) Show(MusicSource);
}

void Game_Controller::PlayClick() {
  ClickSound->Play();
}

// ---------------------------------------------------------------- completion and failure

// Only finishing the highest unlocked level opens the next one, and never past the last.
// Coins won are saved in the same commit, so neither is kept without the other; both are read
// from the store inside it. True once saved.
bool Game_Controller::UnlockNextLevel(int coinsWon) const {
  return coins::Earn(coinsWon, [](engine::Prefs::Transaction& t) {
    const std::string& key = PlayerPrefKeys::UnlockFamilyLevelKey;
    const int unlocked = t.GetInt(key);
    if (MenuChoices::Level_No == unlocked && unlocked <= kHighestUnlockable)
      t.SetInt(key, unlocked + 1);
  });
}

// A level play is completed once: a second call pays nothing and opens no
// second complete panel.
void Game_Controller::LevelCompleted() {
  if (completed_) return;
  completed_ = true;
  LevelWon();
  // The complete panel shows the coins only when they were kept.
  rewardKept_ = UnlockNextLevel(kCompletionCoins);
  engine::EventStream::Emit("story", {{"level", level_no}, {"outcome", "won"}});
  Show(LevelCompMsg);
  GlobalScripts::GameStarted = false;
  ShowGameUI(false);
  StartSequence("CompletePanel", CompletePanel());
}

engine::Sequence Game_Controller::CompletePanel() {
  co_await WaitForSeconds{2};
  Hide(LevelCompMsg);
  Hide(Car);
  const int level = MenuChoices::Level_No;
  if (level <= kLastLevel) {
    if (StoreReviewDue(level)) ads::RequestReview();
    Show(CompletedPanel);
  }
  if (level == 9)
    Show(MissionCompletedMsg);
  else if (rewardKept_)
    Show(CoinsImage);
  Hide(MusicSource);
  ads::RequestInterstitial();
  ShowBannerAds();
  ads::ReportLevelComplete(level);
}

void Game_Controller::LevelWon() {
  if (won_) return;
  won_ = true;
  if (isfailed) WithdrawFailure();
  Timer::GameStarted = false;
  if (Timer::timemanager) Hide(Timer::timemanager->HurryupSound);
}

// The last step landed just after the time ran out (a hit on its way, a bay
// filling in the same frame): the win stands and the time-up's panels go.
void Game_Controller::WithdrawFailure() {
  isfailed = false;
  StopSequence("Failed_Panel");
  Hide(LevelfailMsg);
  Hide(watchvideoPanel);
  Hide(FailedPanel);
  if (Timer::timemanager) Hide(Timer::timemanager->TimeupPanel);
}

// A won level cannot fail any more. A car being driven is put out of sight
// with the panels and comes back with CONTINUE.
void Game_Controller::LevelFailed() {
  if (won_) return;
  isfailed = true;
  engine::EventStream::Emit("story", {{"level", level_no}, {"outcome", "lost: time is up"}});
  if (isCarActive) PutCarAway();
  LevelFailedSound->Play();
  if (Timer::timemanager) Hide(Timer::timemanager->HurryupSound);
  Show(LevelfailMsg);
  GlobalScripts::GameStarted = false;
  ShowGameUI(false);
  StartSequence("Failed_Panel", Failed_Panel());
}

engine::Sequence Game_Controller::Failed_Panel() {
  co_await WaitForSeconds{0.003f};
  Hide(Car);
  Hide(LevelfailMsg);
  // resumeTime is the number of continues allowed. With a value of 1 the first failure offers the
  // video; Level_Resumed then raises totalresume to 1, and the next failure shows the final panel.
  Show(totalresume < resumeTime ? watchvideoPanel : FailedPanel);
  Hide(MusicSource);
  ads::RequestInterstitial();
  ShowBannerAds();
  ads::ReportLevelFail(MenuChoices::Level_No);
}

void Game_Controller::Level_Resumed() {
  isfailed = false;
  ++totalresume;
  engine::Time::setTimeScale(1);
  ShowMusicUnlessOff();
  Hide(LevelfailMsg);
  Hide(watchvideoPanel);
  GlobalScripts::GameStarted = true;
  ShowGameUI(true);
  Timer& timer = *Timer::timemanager;
  if (timer.time <= 1 && Timer::timeup) {
    timer.Refill(kContinueSeconds);
    GlobalScripts::timeOver = false;
  }
  // The car the time-up found her driving comes back where it stood, ready
  // to drive, however she got in; on foot its controls stay away.
  if (carAway_)
    BringCarBack();
  else
    Hide(CarController);
  HideBannerAds();
}

// The car and its controls are shown with a dynamic body while driven.
void Game_Controller::SetCarDriven(bool driven) {
  Show(Car, driven);
  // A kinematic body is not moved by gravity or forces, so the parked car keeps its place. A car
  // without a Rigidbody is just shown or hidden.
  if (auto* body = Car->GetComponent<engine::Rigidbody>()) body->isKinematic = !driven;
  Show(CarController, driven);
}

bool Game_Controller::Paused() const {
  return Active(PausePanel);
}

bool Game_Controller::CarHeld() const {
  return Paused() || isfailed;
}

// Out of sight with a frozen body, standing still; what its controls and
// body were is kept for the way back. A car already away stays as it was kept.
void Game_Controller::PutCarAway() {
  if (carAway_) return;
  auto* body = Car->GetComponent<engine::Rigidbody>();
  carAway_ = PutAwayCar{Active(CarController), body && body->isKinematic};
  if (body) {
    body->velocity = engine::vec3::zero;
    body->angularVelocity = engine::vec3::zero;
    body->isKinematic = true;
  }
  Hide(Car);
  Hide(CarController);
}

void Game_Controller::BringCarBack() {
  if (!carAway_) return;
  const PutAwayCar kept = *carAway_;
  carAway_.reset();
  Show(Car);
  if (auto* body = Car->GetComponent<engine::Rigidbody>()) body->isKinematic = kept.kinematic;
  Show(CarController, kept.controls);
}

// ---------------------------------------------------------------- pause and settings

// The time scale stays as it is: the story's own sequences go on behind the
// panel, but the walker, the action buttons, the car and the on-screen
// controls take no input and move nothing. The car goes out of sight before
// the music stops (a hidden car gives the music back).
void Game_Controller::Pause() {
  Show(PausePanel);
  KeepWalkingControls();
  if (isCarActive) PutCarAway();
  Hide(MusicSource);
  PlayClick();
  ads::RequestInterstitial();
  ShowBannerAds();
}

// Everything comes back as the pause found it (or as the story moved it
// meanwhile): the car where it stood, ready to drive, and the music unless she
// drives (a shown car silences it).
void Game_Controller::Resume() {
  engine::Time::setTimeScale(1);
  Hide(PausePanel);
  ShowMusicUnlessOff();
  if (!isfailed) BringCarBack();
  KeepWalkingControls();
  PlayClick();
  HideBannerAds();
}

void Game_Controller::Sound() {
  // The choice is kept in MenuChoices, where Awake reads it, so it still holds after the level is
  // reloaded.
  MenuChoices::IsSoundOff = !MenuChoices::IsSoundOff;
  Show(SoundSource, !MenuChoices::IsSoundOff);
  PlayClick();
}

void Game_Controller::Music() {
  MenuChoices::IsMusicOff = !MenuChoices::IsMusicOff;
  Show(MusicSource, !MenuChoices::IsMusicOff);
  PlayClick();
}

// ---------------------------------------------------------------- leaving the level

void Game_Controller::Restart() {
  engine::SceneManager& scenes = engine::SceneManager::get();
  // Level_No is left alone, so the reloaded scene starts the same level again.
  scenes.LoadScene(scenes.GetActiveScene().buildIndex());
  PlayClick();
  HideBannerAds();
}

void Game_Controller::Home() {
  // Normal speed is restored before the delayed loading steps are started.
  engine::Time::setTimeScale(1);
  StartLoading("AdLoad", &Game_Controller::AdLoad);
  HideBannerAds();
}

void Game_Controller::AdLoad() {
  ads::RequestInterstitial();
  StartSequence("LoadingPanelAs", LoadingPanelAs("MainMenu"));
}

void Game_Controller::NextLevel() {
  engine::Time::setTimeScale(1);
  if (level_no >= kLastLevel) {
    Home();
  } else {
    // Must come before Level_No is raised, because UnlockNextLevel compares the two. After winning
    // level 2 the stored value is already 3, so this call does nothing; with the lines swapped, 3
    // would equal 3 and level 4 would open unplayed.
    UnlockNextLevel();
    ++MenuChoices::Level_No;
    StartLoading("NextLevelAds", &Game_Controller::NextLevelAds);
  }
  HideBannerAds();
}

void Game_Controller::NextLevelAds() {
  ads::RequestInterstitial();
  StartSequence("LoadingPanelAs", LoadingPanelAs("GamePlayChnageovu"));
}

// The loading panel goes up at once; the interstitial and the load follow a moment later.
void Game_Controller::StartLoading(const char* scheduledName, void (Game_Controller::*next)()) {
  Show(panelloading);
  // The member pointer is copied into the callback, so Home and NextLevel share this path and
  // differ only in the step that follows.
  Schedule(scheduledName, 0.2f, [this, next] { (this->*next)(); });
}

engine::Sequence Game_Controller::LoadingPanelAs(std::string GamePlaySceneName) {
  // Not a coroutine itself: it returns the shared loading sequence. The name is taken by value and
  // moved on, so nothing refers to the caller's temporary string.
  return LoadingPanelSequence(std::move(GamePlaySceneName), kGameplayLoading,
                              {loadingimg, lodingslider, lodingtext});
}

// ---------------------------------------------------------------- skipping a level by video

void Game_Controller::SkipLvl_BtnMethod() {
  // Both answers to the offer set the scale back to 1; another way out of the panel would have to
  // do so too.
  engine::Time::setTimeScale(kSkipOfferTimeScale);
  Show(LevelSkipPanel);
  PlayClick();
  ShowBannerAds();
}

void Game_Controller::Skipvl_NoBtn_Method() {
  engine::Time::setTimeScale(1);
  Hide(LevelSkipPanel);
  HideBannerAds();
}

void Game_Controller::SkipLevel_YesBtn() {
  engine::Time::setTimeScale(1);
  // The purpose is written before the ad is requested, so it is in place when a reward arrives.
  // The level is not skipped here: that waits for the RewardGranted handler connected in Awake.
  engine::Prefs::instance().SetString(store_keys::WatchVideoKey, store_keys::VideoForSkipLevel);
  HideBannerAds();
  ads::RequestRewardedInterstitial();
}

void Game_Controller::NextAfterSkipLevel() {
  engine::Time::setTimeScale(1);
  if (level_no < kLastLevel) {
    // Same order as in NextLevel: unlock first, then raise Level_No. No coins are passed, so a
    // skipped level pays nothing.
    UnlockNextLevel();
    ++MenuChoices::Level_No;
    Show(panelloading);
    engine::SceneManager& scenes = engine::SceneManager::get();
    scenes.LoadScene(scenes.GetActiveScene().buildIndex());
  } else {
    Home();
  }
  Hide(LevelSkipPanel);
}

// ---------------------------------------------------------------- banner pair

void Game_Controller::ShowBannerAds() {
  ads::ShowLargeBanner();
}

void Game_Controller::HideBannerAds() {
  // Asks for the small banner, not for none, so callers should still expect a banner on screen.
  ads::ShowSmallBanner();
}

// ---------------------------------------------------------------- in-level actions

void Game_Controller::CarActive() {
  Flash();
  Hide(Player);
  Hide(PlayerCamera);
  SetWalkingControls(false);
  DriveCar();
}

void Game_Controller::DriveCar() {
  Hide(DummyCar);
  Show(CarCamera);
  isCarActive = true;
  if (!CarHeld()) return SetCarDriven(true);
  PutCarAway();
  carAway_ = PutAwayCar{.controls = true, .kinematic = false};
}

// ---------------------------------------------------------------- the walking controls

void Game_Controller::SetWalkingControls(bool on) {
  walkingWanted_ = on;
  walkingHeld_ = WalkingControlsHeld();
  PlayerCanvas->setEnabled(on && !walkingHeld_);
}

void Game_Controller::HoldWalkingControls(engine::Behaviour& holder, bool held) {
  std::erase_if(controlHolders_, [&holder](const engine::Ref<engine::Behaviour>& h) {
    return !h || h.get() == &holder;
  });
  if (held) controlHolders_.emplace_back(&holder);
  KeepWalkingControls();
}

bool Game_Controller::ScreenTaken() const {
  const bool holder = std::ranges::any_of(
      controlHolders_, [](const engine::Ref<engine::Behaviour>& h) { return bool(h); });
  return holder || Active(StartCamera);
}

bool Game_Controller::WalkingControlsHeld() const {
  return Paused() || ScreenTaken();
}

// Code that switches the canvas itself is heard too: outside a hold the
// canvas says what the story wants; inside one, switching it on is kept for
// when the hold ends.
void Game_Controller::KeepWalkingControls() {
  if (!PlayerCanvas) return;
  engine::Canvas& canvas = *PlayerCanvas;
  if (!walkingHeld_ || canvas.enabled()) walkingWanted_ = canvas.enabled();
  walkingHeld_ = WalkingControlsHeld();
  canvas.setEnabled(walkingWanted_ && !walkingHeld_);
}

// ---------------------------------------------------------------- in-level actions

void Game_Controller::Fire_Btn() {
  Flash();
  PlaceAt(*StartCamera, Named("CamPosFire"));
  PlaceAt(*Player, Named("CookingPos"));
  Show(StartCamera);
  Hide(PlayerCamera);
  SetWalkingControls(false);
  StartSequence("fireOn", fireOn());
  PlayState(*Player, "Pick");
}

// The walking controls stay off until the food is cooked.
engine::Sequence Game_Controller::fireOn() {
  // Counted from the button press, the fire appears at 2 s, the bowl at 4 s, and the follow camera
  // returns with the cooking button at 6 s.
  co_await WaitForSeconds{2};
  Show(Fire);
  co_await WaitForSeconds{2};
  Show(soup_bowl);
  co_await WaitForSeconds{2};
  Flash();
  Hide(StartCamera);
  Show(PlayerCamera);
  Show(Character_Controller::instance->CookingBtn);
  ShowHint(kCookingHint);
}

void Game_Controller::WashMouth() {
  const family::LevelFacts* level = family::FamilyLevel(level_no);
  const family::WashSpot spot = level ? level->wash : family::WashSpot::None;
  // Levels 3 to 6 name no wash spot, so there the call neither moves the figure nor plays the
  // animation.
  if (spot == family::WashSpot::None) return;
  if (spot == family::WashSpot::Sink)
    PlaceAt(*Player, *washposition);
  else
    PlaceAt(*Player, Named("HandWashPosition_Jhon"));
  PlayState(*Player, "Wash");
}

// Every door side that is listening opens; each knows which side the mother stands on.
void Game_Controller::Door_open() {
  OpenAllDoors().Emit();
  PlayState(*Player, "DoorOpen");
}

engine::Signal<>& Game_Controller::OpenAllDoors() {
  // Built on first use and shared by all callers, so a door can connect before any controller has
  // awoken.
  static engine::Signal<> signal;
  return signal;
}

// The press whose hit will empty the bar is the level's last step: the clock
// stops there, not when the hit lands a second later.
void Game_Controller::snakeAttack() {
  PlaceAt(*Player, Named("MotherPos2"));
  PlayState(*Player, "Hit_Attack");
  ++snakeHitsOnTheWay_;
  if (snakeHealthBar->fillAmount - kSnakeHit * snakeHitsOnTheWay_ <= 0) LevelWon();
  Schedule("snakehealthcheck", 1.f, [this] { snakehealthcheck(); });
}

// Four hits empty a full bar; only the hit that empties it wins the level, so
// a check that lands after the bar is already empty does not win it twice.
void Game_Controller::snakehealthcheck() {
  if (snakeHitsOnTheWay_ > 0) --snakeHitsOnTheWay_;
  engine::Image& bar = *snakeHealthBar;
  if (bar.fillAmount <= 0) return;
  bar.fillAmount = bar.fillAmount - kSnakeHit;
  if (bar.fillAmount > 0) return;
  LevelWon();
  SetWalkingControls(false);
  Hide(AttackBtn);
  Schedule("LevelCompleted", 1.5f, [this] { LevelCompleted(); });
}

void Game_Controller::PlayCutsceneL6() {
  LevelWon();
  Show(L6_FinishCutsceneObject);
  StartSequence("finishCutsceneL6", finishCutsceneL6());
}

engine::Sequence Game_Controller::finishCutsceneL6() {
  // Waits for the cutscene's own length, so changing the timeline needs no change here. The
  // completed panel follows two seconds later through CompletePanel.
  co_await WaitForSeconds{L6_FinishTimelineObject->duration};
  LevelCompleted();
}

void Game_Controller::Pick() {
  faceWhatTheStepTakes();
  PlayState(*Player, "Pick");
}

// The pick's hand reaches only what is in front of her, and a player who
// walked onto the spot from the side faces along the counter: she turns to
// what the story has her take here first.
void Game_Controller::faceWhatTheStepTakes() {
  const StoryChain* chain = StoryChain::instance.get();
  if (!chain || chain->current() >= static_cast<int>(chain->steps().size())) return;
  engine::Transform& figure = Player->transform();
  for (const char* name : chain->steps()[static_cast<std::size_t>(chain->current())].opens) {
    const engine::GameObject* item = chain->Resolve(name);
    if (!item || !item->activeInHierarchy()) continue;
    engine::Vec3 to = item->transform().position() - figure.position();
    to.y = 0;
    if (engine::Magnitude(to) < 1e-3f) return;
    figure.setRotation(engine::Euler(0, std::atan2(to.x, to.z) * engine::kRad2Deg, 0));
    return;
  }
}
