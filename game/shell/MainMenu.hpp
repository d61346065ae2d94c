#pragma once
// The hub of the "MainMenu" scene: switches between its panels, keeps the coin
// read-out current, holds the sound and music switches the gameplay scenes
// obey for the rest of the run, grants the first-run coins and starts the two
// game modes behind the loading panel.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "game/core/MenuChoices.hpp"

namespace engine {
class AudioSource;
class Image;
class Slider;
class Text;
}  // namespace engine

class MainMenu : public engine::Behaviour {
  HOMEDAY_COMPONENT(MainMenu)
 public:
  static engine::Ref<MainMenu> _instance;
  // Not persisted: false at every app start, kept across scene changes
  // (MenuChoices holds them for the gameplay scenes).
  static bool& IsMusicOff;
  static bool& IsSoundOff;
  static bool NextLevel;

  std::string ShareGame;
  std::string rateusLink;  // empty: the ad manager's store page
  std::string MoreGames;
  std::string PrivacyPolicy;
  engine::Ref<engine::GameObject> MainPanel;
  engine::Ref<engine::GameObject> RewardPanel;
  engine::Ref<engine::GameObject> ModeSelectionPanel;
  engine::Ref<engine::GameObject> LevelSelectionPanel;
  engine::Ref<engine::GameObject> SettingPanel;
  engine::Ref<engine::GameObject> ExitPanel;
  engine::Ref<engine::GameObject> coinsAddedPanel;
  engine::Ref<engine::Text> Coins;
  engine::Ref<engine::GameObject> MusicSource;
  engine::Ref<engine::GameObject> SoundSource;
  engine::Ref<engine::AudioSource> ClickSound;
  engine::Ref<engine::Slider> soundslider;
  engine::Ref<engine::Slider> musicslider;
  engine::Ref<engine::GameObject> LoadingPanel;
  engine::Ref<engine::Image> loadingimg;
  engine::Ref<engine::Slider> loadingSlider;
  engine::Ref<engine::Text> loadingText;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void Play();
  void Backtomain();
  void FamilyMode();
  void BacktoMainFromLevel();
  void KaploShotArenaMode();
  void ShowAdsKaploArena();
  void GoToGamePlay();
  void AdLoad();
  void SettingOn();
  void SettingCancel();
  void Exit();
  void ExitYes();
  void ExitNo();
  void Sound(engine::Ref<engine::Slider> _slider);
  void Music(engine::Ref<engine::Slider> _slider);
  void MoreGame_Method();
  void RateUS();
  void PrivacyPolicy_Method();
  void earn_coins();
  void ShareGame_Btn_Method();
  void ShowBannerAds();
  void HideBannerAds();
  void SettingControls();
  engine::Sequence LoadingPanelAs(std::string GamePlaySceneName);

 private:
  void Click();
};
