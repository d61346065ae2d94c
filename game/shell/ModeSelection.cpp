/*
 * Opens the level selection scene behind a loading panel, after asking for an interstitial.
 * KaploShotArenaMode shows the panel and schedules ShowAdsKaploArena, which hands over to
 * ShowAdsFamily, where the request is made and the loading sequence starts.
 */
#include "game/shell/ModeSelection.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/AdRequests.hpp"
#include "game/core/LoadingPanel.hpp"

void ModeSelection::reflect(engine::Visitor& v) {
  v.field("LoadingPanel", LoadingPanel);
  v.field("loadingimg", loadingimg);
  v.field("loadingSlider", loadingSlider);
  v.field("loadingText", loadingText);
  v.op("FamilyMode", this, &ModeSelection::FamilyMode);
  v.op("KaploShotArenaMode", this, &ModeSelection::KaploShotArenaMode);
  v.op("ShowAdsFamily", this, &ModeSelection::ShowAdsFamily);
  v.op("ShowAdsKaploArena", this, &ModeSelection::ShowAdsKaploArena);
}

// The family entry of this pair has no effect; ShowAdsFamily is bound directly.
void ModeSelection::FamilyMode() {}

// Activates the panel before the 0.2 delay, so it is up when the ad is requested. ShowAdsFamily
// does not activate it, so a direct call relies on the panel being shown elsewhere.
void ModeSelection::KaploShotArenaMode() {
  LoadingPanel->SetActive(true);
  Schedule("ShowAdsKaploArena", 0.2f, [this] { ShowAdsKaploArena(); });
}

void ModeSelection::ShowAdsFamily() {
  ads::RequestInterstitial();
  StartSequence("LoadingPanelAs", LoadingPanelAs("LevelSelection"));
}

// Both entries lead to the level selection scene.
void ModeSelection::ShowAdsKaploArena() {
  ShowAdsFamily();
}

// Uses the same kMenuLoading settings as MainMenu, so a change to them affects both.
engine::Sequence ModeSelection::LoadingPanelAs(std::string GamePlaySceneName) {
  return LoadingPanelSequence(std::move(GamePlaySceneName), kMenuLoading,
                              {loadingimg, loadingSlider, loadingText});
}
