/*
 * Runs the menu scene as a set of handlers, registered by name in reflect, that mostly switch
 * panel objects on and off. Both ways into a game mode take the same path: show the loading panel,
 * wait 0.2 s, request an interstitial, then start the LoadingPanelAs sequence with a scene name.
 * The sound and music flags live in MenuChoices; Sound and Music write them from the sliders, and
 * Start pushes them back onto the scene's objects. Opening the settings or exit panel asks for the
 * large banner, and closing it asks for the small one.
 */
#include "game/shell/MainMenu.hpp"

#include <exception>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Application.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/AdRequests.hpp"
#include "game/core/Coins.hpp"
#include "game/core/LoadingPanel.hpp"
#include "game/core/StoreKeys.hpp"

engine::Ref<MainMenu> MainMenu::_instance;
// These two are aliases, not copies: a write through either name changes the one variable in
// MenuChoices, so nothing has to be kept in step.
bool& MainMenu::IsMusicOff = MenuChoices::IsMusicOff;
bool& MainMenu::IsSoundOff = MenuChoices::IsSoundOff;
bool MainMenu::NextLevel = false;

namespace {

// A switch's object follows it; its slider shows 1 for on and 0 for off. The
// slider is set silently: its handler would only repeat what is done here.
void ApplySwitch(bool off, const engine::Ref<engine::GameObject>& source,
                 const engine::Ref<engine::Slider>& slider) {
  // Each reference is tested on its own, so a scene that lacks the slider still has its object
  // switched, and the other way round.
  if (source) source->SetActive(!off);
  if (slider) slider->SetValueWithoutNotify(off ? 0.f : 1.f);
}

}  // namespace

void MainMenu::reflect(engine::Visitor& v) {
  v.classField("NextLevel", NextLevel);
  v.classField("IsSoundOff", IsSoundOff);
  v.classField("IsMusicOff", IsMusicOff);
  v.classField("_instance", _instance);
  v.field("ShareGame", ShareGame);
  v.field("rateusLink", rateusLink);
  v.field("MoreGames", MoreGames);
  v.field("PrivacyPolicy", PrivacyPolicy);
  v.field("MainPanel", MainPanel);
  v.field("RewardPanel", RewardPanel);
  v.field("ModeSelectionPanel", ModeSelectionPanel);
  v.field("LevelSelectionPanel", LevelSelectionPanel);
  v.field("SettingPanel", SettingPanel);
  v.field("ExitPanel", ExitPanel);
  v.field("coinsAddedPanel", coinsAddedPanel);
  v.field("Coins", Coins);
  v.field("MusicSource", MusicSource);
  v.field("SoundSource", SoundSource);
  v.field("ClickSound", ClickSound);
  v.field("soundslider", soundslider);
  v.field("musicslider", musicslider);
  v.field("LoadingPanel", LoadingPanel);
  v.field("loadingimg", loadingimg);
  v.field("loadingSlider", loadingSlider);
  v.field("loadingText", loadingText);
  // The name strings are independent of the C++ identifiers, so renaming a method leaves the
  // registered name as it was.
  v.op("Play", this, &MainMenu::Play);
  v.op("Backtomain", this, &MainMenu::Backtomain);
  v.op("FamilyMode", this, &MainMenu::FamilyMode);
  v.op("BacktoMainFromLevel", this, &MainMenu::BacktoMainFromLevel);
  v.op("KaploShotArenaMode", this, &MainMenu::KaploShotArenaMode);
  v.op("ShowAdsKaploArena", this, &MainMenu::ShowAdsKaploArena);
  v.op("GoToGamePlay", this, &MainMenu::GoToGamePlay);
  v.op("AdLoad", this, &MainMenu::AdLoad);
  v.op("SettingOn", this, &MainMenu::SettingOn);
  v.op("SettingCancel", this, &MainMenu::SettingCancel);
  v.op("Exit", this, &MainMenu::Exit);
  v.op("ExitYes", this, &MainMenu::ExitYes);
  v.op("ExitNo", this, &MainMenu::ExitNo);
  v.op("Sound", this, &MainMenu::Sound);
  v.op("Music", this, &MainMenu::Music);
  v.op("MoreGame_Method", this, &MainMenu::MoreGame_Method);
  v.op("RateUS", this, &MainMenu::RateUS);
  v.op("PrivacyPolicy_Method", this, &MainMenu::PrivacyPolicy_Method);
  v.op("earn_coins", this, &MainMenu::earn_coins);
  v.op("ShareGame_Btn_Method", this, &MainMenu::ShareGame_Btn_Method);
  v.op("ShowBannerAds", this, &MainMenu::ShowBannerAds);
  v.op("HideBannerAds", this, &MainMenu::HideBannerAds);
  v.op("SettingControls", this, &MainMenu::SettingControls);
}

// The first-run welcome, once per store; its panel shows only when the coins were kept.
void MainMenu::Awake() {
  _instance = this;
  if (coins::GiveWelcome()) RewardPanel->SetActive(true);
}

void MainMenu::Start() {
  // Time scale and listener pause are static engine state, not part of this scene, so they are set
  // here whatever ran before.
  engine::Time::setTimeScale(1.f);
  engine::AudioListener::pause = false;
  // Done ahead of the banner request, so the switches are applied even if that request throws.
  SettingControls();
  try {
    HideBannerAds();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("MainMenu: the banner request failed: ") + e.what());
  }
}

void MainMenu::Update() {
  // Read afresh from the preferences every frame, so a balance changed elsewhere appears without
  // anyone notifying the menu.
  if (Coins) Coins->text = std::to_string(engine::Prefs::instance().GetInt(store_keys::Coins));
}

void MainMenu::Click() {
  if (ClickSound) ClickSound->Play();
}

void MainMenu::Play() {
  Click();
  MainPanel->SetActive(false);
  ModeSelectionPanel->SetActive(true);
}

void MainMenu::Backtomain() {
  Click();
  ModeSelectionPanel->SetActive(false);
  MainPanel->SetActive(true);
}

void MainMenu::FamilyMode() {
  Click();
  LevelSelectionPanel->SetActive(true);
  ModeSelectionPanel->SetActive(false);
}

// Goes straight back to the main panel, skipping the mode selection that FamilyMode came from.
void MainMenu::BacktoMainFromLevel() {
  Click();
  MainPanel->SetActive(true);
  LevelSelectionPanel->SetActive(false);
}

void MainMenu::KaploShotArenaMode() {
  Click();
  LoadingPanel->SetActive(true);
  // The delay puts the panel on before the ad is requested, instead of doing both in the same
  // call.
  Schedule("ShowAdsKaploArena", 0.2f, [this] { ShowAdsKaploArena(); });
}

void MainMenu::ShowAdsKaploArena() {
  ads::RequestInterstitial();
  StartSequence("LoadingPanelAs", LoadingPanelAs("Init"));
}

void MainMenu::GoToGamePlay() {
  Click();
  LoadingPanel->SetActive(true);
  Schedule("AdLoad", 0.2f, [this] { AdLoad(); });
}

void MainMenu::AdLoad() {
  ads::RequestInterstitial();
  // Differs from ShowAdsKaploArena only in the scene name handed to the sequence.
  StartSequence("LoadingPanelAs", LoadingPanelAs("GamePlayChnageovu"));
}

void MainMenu::SettingOn() {
  SettingPanel->SetActive(true);
  Click();
  ShowBannerAds();
}

void MainMenu::SettingCancel() {
  // SettingOn leaves the main panel as it is; activating it here makes closing end on the main
  // panel whatever was showing.
  MainPanel->SetActive(true);
  SettingPanel->SetActive(false);
  Click();
  HideBannerAds();
}

void MainMenu::Exit() {
  ExitPanel->SetActive(true);
  Click();
  ShowBannerAds();
}

void MainMenu::ExitYes() {
  Click();
  engine::Application::Quit();
  HideBannerAds();
}

void MainMenu::ExitNo() {
  Click();
  MainPanel->SetActive(true);
  ExitPanel->SetActive(false);
  HideBannerAds();
}

void MainMenu::Sound(engine::Ref<engine::Slider> _slider) {
  // Only exactly 0 counts as off: 0 sets the flag and deactivates the object, while 1, or even
  // 0.4, clears it and activates the object.
  IsSoundOff = _slider->value == 0;
  SoundSource->SetActive(!IsSoundOff);
  Click();
}

void MainMenu::Music(engine::Ref<engine::Slider> _slider) {
  IsMusicOff = _slider->value == 0;
  MusicSource->SetActive(!IsMusicOff);
  Click();
}

void MainMenu::MoreGame_Method() {
  Click();
  engine::Application::OpenURL(MoreGames);
}

// Left empty in the scene, the link is the ad manager's store page.
void MainMenu::RateUS() {
  // An empty result opens nothing, but the click below still sounds.
  if (const std::string link = ads::StorePageOr(rateusLink); !link.empty())
    engine::Application::OpenURL(link);
  Click();
}

void MainMenu::PrivacyPolicy_Method() {
  engine::Application::OpenURL(PrivacyPolicy);
  Click();
}

// The reward itself is paid by the ad manager when the video completes.
void MainMenu::earn_coins() {
  // Written before the request, so the purpose of the video is already on record by the time it
  // can complete.
  engine::Prefs::instance().SetString(store_keys::WatchVideoKey, store_keys::VideoForCoins);
  try {
    ads::RequestRewardedVideo();
  } catch (const std::exception& e) {
    // The failure stops here, so the small banner is still requested below.
    engine::Log::Warning(std::string("MainMenu: the rewarded video request failed: ") + e.what());
  }
  HideBannerAds();
}

void MainMenu::ShareGame_Btn_Method() {
  Click();
  ads::ShareGame();
}

void MainMenu::ShowBannerAds() {
  ads::ShowLargeBanner();
}

// Swaps in the small banner rather than clearing banners altogether.
void MainMenu::HideBannerAds() {
  ads::ShowSmallBanner();
}

// The reverse of Sound and Music: stored flags go out to the objects and sliders, and no flag
// changes.
void MainMenu::SettingControls() {
  ApplySwitch(IsSoundOff, SoundSource, soundslider);
  ApplySwitch(IsMusicOff, MusicSource, musicslider);
}

// Not a coroutine itself: it builds the shared loading sequence around this scene's three widgets,
// and nothing is started until the caller passes the result to StartSequence.
engine::Sequence MainMenu::LoadingPanelAs(std::string GamePlaySceneName) {
  return LoadingPanelSequence(std::move(GamePlaySceneName), kMenuLoading,
                              {loadingimg, loadingSlider, loadingText});
}
