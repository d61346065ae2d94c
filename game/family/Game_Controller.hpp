#pragma once
// The family-mode level controller. One scene holds all seven story levels;
// the controller shows the one LevelSelectionHandler::Level_No picks, plays
// its intro, hands control to the player from the objective panel, switches
// figures and the car, runs the in-level action buttons, and completes or
// fails the level with its panels, reward, unlock and ad requests.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Texture.hpp"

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
  using Obj = engine::Ref<engine::GameObject>;
  using Objs = engine::List<Obj>;

  static engine::Ref<Game_Controller> instance;
  static bool isfailed;
  static bool isCarActive;

  Obj panelloading;
  engine::Ref<engine::Image> loadingimg;
  engine::Ref<engine::Slider> lodingslider;
  engine::Ref<engine::Text> lodingtext;
  Obj EmptyPanel;
  Obj ObjectivePanel;
  Obj CompletedPanel;
  Obj LevelCompMsg;
  Obj PausePanel;
  Obj FailedPanel;
  Obj LevelfailMsg;
  Obj watchvideoPanel;
  Obj LevelSkipPanel;
  Obj CoinsImage;
  Obj MissionCompletedMsg;
  Obj RateusPanel;
  Obj AlertPanel;
  Objs GameUI;
  engine::Ref<engine::Text> dialogText;
  engine::Ref<engine::Image> snakeHealthBar;
  Obj AttackBtn;
  Obj Player;
  Obj PlayerMother;
  Obj PlayerCamera;
  Obj playerfather;
  Obj PlayerCameraFather;
  Obj playerJhon;
  Obj PlayerCameraJhon;
  Obj playerJerry;
  Obj PlayerCameraJerry;
  engine::Ref<engine::Canvas> PlayerCanvas;
  Obj Car;
  Obj CarCamera;
  Obj CarController;
  Obj DummyPlayer;
  Obj DummyFather;
  Obj DummyBoy;
  Obj DummyGirl;
  Obj StartCamera;
  Obj DummyCar;
  Obj washposition;
  Obj Fire;
  Obj soup_bowl;
  engine::MaterialRef _mother, _father, _boy, _girl;
  engine::TextureRef m_uniform, f_uniform, b_uniform, g_uniform;
  engine::TextureRef m_orginal, f_orginal, b_orginal, g_orginal;
  Objs Player_Positions;
  Objs Cam_Positions;
  Objs Levels;
  Objs timelineParent;
  engine::List<engine::Ref<engine::Cutscene>> timeline;
  Obj L6_FinishCutsceneObject;
  engine::Ref<engine::Cutscene> L6_FinishTimelineObject;
  int level_no = 0;
  int resumeTime = 0;
  int totalresume = 0;
  Obj SoundSource;
  Obj MusicSource;
  engine::Ref<engine::AudioSource> ClickSound;
  engine::Ref<engine::AudioSource> LevelFailedSound;
  // Kept in the scene for the husband's model swap; the controller does not use them.
  Obj FatherModel;
  std::string FatherAvator;
  Obj HandImage;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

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
  void PlayCutsceneL6();
  void Door_open();
  void snakeAttack();
  void snakehealthcheck();
  void Fire_Btn();
  void WashMouth();
  void Pick();
  engine::Sequence LoadingPanelAs(std::string GamePlaySceneName);

 private:
  engine::Sequence StartingAnim();
  engine::Sequence CompletePanel();
  engine::Sequence Failed_Panel();
  engine::Sequence finishCutsceneL6();
  engine::Sequence fireOn();

  void InitIntroView();
  void SetUpLevel();
  void ApplyClothing();
  void UnlockNextLevel(int coinsWon = 0) const;
  void ShowGameUI(bool on);
  void CutTo(const std::string& cameraPosition);
  void ShowMusicUnlessOff();
  void SetCarDriven(bool driven);
  void SetObjective(const std::string& text);
  void ShowHint(const std::string& text);
  void PlayClick();
  void StartLoading(const char* scheduledName, void (Game_Controller::*next)());
};
