#pragma once
// The family-mode level controller. One scene holds all seven story levels;
// the controller shows the one LevelSelectionHandler::Level_No picks, plays
// its intro, hands control to the player from the objective panel, switches
// figures and the car, runs the in-level action buttons, and completes or
// fails the level with its panels, reward, unlock and ad requests.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/Signal.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Texture.hpp"
#include "game/family/FamilyLevels.hpp"

namespace engine {
class AudioSource;
class Canvas;
class Cutscene;
class Image;
class Slider;
class Text;
}  // namespace engine

class Game_Controller : public engine::Behaviour {
  HOMEDAY_COMPONENT(Game_Controller)
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  using ObjectList = engine::List<ObjectRef>;

  static engine::Ref<Game_Controller> instance;
  static bool isfailed;
  static bool isCarActive;

  ObjectRef panelloading;
  engine::Ref<engine::Image> loadingimg;
  engine::Ref<engine::Slider> lodingslider;
  engine::Ref<engine::Text> lodingtext;
  ObjectRef EmptyPanel;
  ObjectRef ObjectivePanel;
  ObjectRef CompletedPanel;
  ObjectRef LevelCompMsg;
  ObjectRef PausePanel;
  ObjectRef FailedPanel;
  ObjectRef LevelfailMsg;
  ObjectRef watchvideoPanel;
  ObjectRef LevelSkipPanel;
  ObjectRef CoinsImage;
  ObjectRef MissionCompletedMsg;
  ObjectRef RateusPanel;
  ObjectRef AlertPanel;
  ObjectList GameUI;
  engine::Ref<engine::Text> dialogText;
  engine::Ref<engine::Image> snakeHealthBar;
  ObjectRef AttackBtn;
  ObjectRef Player;
  ObjectRef PlayerMother;
  ObjectRef PlayerCamera;
  ObjectRef playerfather;
  ObjectRef PlayerCameraFather;
  ObjectRef playerJhon;
  ObjectRef PlayerCameraJhon;
  ObjectRef playerJerry;
  ObjectRef PlayerCameraJerry;
  engine::Ref<engine::Canvas> PlayerCanvas;
  ObjectRef Car;
  ObjectRef CarCamera;
  ObjectRef CarController;
  ObjectRef DummyPlayer;
  ObjectRef DummyFather;
  ObjectRef DummyBoy;
  ObjectRef DummyGirl;
  ObjectRef StartCamera;
  ObjectRef DummyCar;
  ObjectRef washposition;
  ObjectRef Fire;
  ObjectRef soup_bowl;
  engine::MaterialRef _mother, _father, _boy, _girl;
  engine::TextureRef m_uniform, f_uniform, b_uniform, g_uniform;
  engine::TextureRef m_orginal, f_orginal, b_orginal, g_orginal;
  ObjectList Player_Positions;
  ObjectList Cam_Positions;
  ObjectList Levels;
  ObjectList timelineParent;
  engine::List<engine::Ref<engine::Cutscene>> timeline;
  ObjectRef L6_FinishCutsceneObject;
  engine::Ref<engine::Cutscene> L6_FinishTimelineObject;
  int level_no = 0;
  int resumeTime = 0;
  int totalresume = 0;
  ObjectRef SoundSource;
  ObjectRef MusicSource;
  engine::Ref<engine::AudioSource> ClickSound;
  engine::Ref<engine::AudioSource> LevelFailedSound;
  // Kept in the scene for the husband's model swap; the controller does not use them.
  ObjectRef FatherModel;
  std::string FatherAvator;
  ObjectRef HandImage;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void Game_Start();
  void skip();
  void LevelCompleted();
  void LevelFailed();
  void Level_Resumed();
  void Pause();
  void Resume();
  void Sound();
  void Music();
  void Restart();
  void Home();
  void AdLoad();
  void NextLevel();
  void NextLevelAds();
  void SkipLvl_BtnMethod();
  void Skipvl_NoBtn_Method();
  void SkipLevel_YesBtn();
  void NextAfterSkipLevel();
  void ShowBannerAds();
  void HideBannerAds();
  void CarActive();
  // The mother takes the wheel, however she got in (the level start, a car
  // zone, the children boarding): the car, its camera and its controls come
  // up and isCarActive is set. Under the pause panel or a time-up the car
  // waits out of sight and comes back, ready to drive, on RESUME or CONTINUE.
  void DriveCar();
  void PlayCutsceneL6();
  void Door_open();
  // The short transition overlay (EmptyPanel), shown at every camera cut and
  // switch of figure; it hides itself.
  void Flash();
  // Raised by the door button: the door sides connected to it open.
  static engine::Signal<>& OpenAllDoors();
  void snakeAttack();
  void snakehealthcheck();
  void Fire_Btn();
  void WashMouth();
  void Pick();
  engine::Sequence LoadingPanelAs(std::string GamePlaySceneName);

  // The walking controls (PlayerCanvas) are the story's to give and take.
  // The pause panel, a talk, a companion's walk and every cut-scene (the
  // cut-scene camera shown) hold them off meanwhile; they come back as the
  // story last left them once nothing holds them.
  void SetWalkingControls(bool on);
  void HoldWalkingControls(engine::Behaviour& holder, bool held);
  // The pause panel is up: the player's play stands still behind it.
  bool Paused() const;
  // A talk, a cut-scene or a companion has the screen and the player cannot
  // play: the countdown waits for them.
  bool ScreenTaken() const;
  // The level's last step has happened: the countdown stops for good (the
  // closing scene plays on a stopped clock) and a time-up can no longer fail
  // the level. LevelCompleted implies it.
  void LevelWon();

 private:
  void faceWhatTheStepTakes();
  engine::Sequence StartingAnim();
  engine::Sequence CompletePanel();
  engine::Sequence Failed_Panel();
  engine::Sequence finishCutsceneL6();
  engine::Sequence fireOn();

  float PlayIntroCue(family::IntroCue cue, const family::LevelFacts& level);
  void ShowSchoolBags();
  void InitIntroView();
  void SetUpLevel();
  void ApplyClothing();
  bool UnlockNextLevel(int coinsWon = 0) const;
  void ShowGameUI(bool on);
  void CutTo(const std::string& cameraPosition);
  void ShowMusicUnlessOff();
  void SetCarDriven(bool driven);
  bool CarHeld() const;
  void PutCarAway();
  void BringCarBack();
  bool WalkingControlsHeld() const;
  void KeepWalkingControls();
  void WithdrawFailure();
  void SetObjective(const std::string& text);
  void ShowHint(const std::string& text);
  void PlayClick();
  void StartLoading(const char* scheduledName, void (Game_Controller::*next)());

  bool rewardKept_ = false;  // the completion's coins reached the store
  // How a pause or a time-up found the car it put out of sight.
  struct PutAwayCar {
    bool controls;
    bool kinematic;
  };
  std::optional<PutAwayCar> carAway_;
  bool won_ = false;
  bool completed_ = false;
  bool walkingWanted_ = false;  // what the story last asked of the walking controls
  bool walkingHeld_ = false;    // something held them off at the last look
  std::vector<engine::Ref<engine::Behaviour>> controlHolders_;
  int snakeHitsOnTheWay_ = 0;  // ATTACK presses whose hit has not landed yet
};
