#include "game/shell/LevelSelectionHandler.hpp"

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/AdRequests.hpp"
#include "game/core/Coins.hpp"
#include "game/core/Format.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/family/FamilyLevels.hpp"
#include "game/shell/Character_Selection.hpp"
#include "game/shell/MainMenu.hpp"

engine::Ref<LevelSelectionHandler> LevelSelectionHandler::instance;
// A reference, not a copy: writing Level_No here changes MenuChoices::Level_No itself.
int& LevelSelectionHandler::Level_No = MenuChoices::Level_No;

namespace {
int StoredCoins() {
  return engine::Prefs::instance().GetInt(store_keys::Coins);
}

// Coins as the menu shows them: "1,300", and "0" for none.
std::string CoinsText(int coins) {
  return coins == 0 ? "0" : GroupedDigits(coins);
}
}  // namespace

void LevelSelectionHandler::reflect(engine::Visitor& v) {
  v.classField("Level_No", Level_No, 0, family::kFamilyLevelCount - 1);
  v.classField("instance", instance);
  v.field("LevelSelection", LevelSelection);
  v.field("PlayBtn", PlayBtn);
  v.field("Coins", Coins);
  v.field("ButtonClick", ButtonClick);
  v.field("LevelsBtn", LevelsBtn);
  v.field("LevelsPrice", LevelsPrice);
  v.field("lockIndex", lockIndex);
  v.field("HighlightIndex", HighlightIndex);
  v.field("LevelPricePanel", LevelPricePanel);
  v.field("unlockAlertPanel", unlockAlertPanel);
  v.field("GotRewardedPanel", GotRewardedPanel);
  v.field("UnlockPricetext", UnlockPricetext);
  v.field("UnlockAlertText", UnlockAlertText);
  v.op("level_check", this, &LevelSelectionHandler::level_check);
  v.op("Select_Level", this, &LevelSelectionHandler::Select_Level);
  v.op("buy_Level", this, &LevelSelectionHandler::buy_Level);
  v.op("levelPricePnalNoBtnClick", this, &LevelSelectionHandler::levelPricePnalNoBtnClick);
  v.op("UnlockAlertPnalNoBtnClick", this, &LevelSelectionHandler::UnlockAlertPnalNoBtnClick);
  v.op("GameStart", this, &LevelSelectionHandler::GameStart);
  v.op("ShowBannerAds", this, &LevelSelectionHandler::ShowBannerAds);
  v.op("HideBannerAds", this, &LevelSelectionHandler::HideBannerAds);
}

void LevelSelectionHandler::Awake() {
  instance = this;
  // The signal carries the purpose of the video, and rewards for other purposes are ignored here.
  // The handler just opens the panel; it adds no coins.
  AdRequests::RewardGranted().Connect(*this, [this](const std::string& purpose) {
    if (purpose == store_keys::VideoForCoins && GotRewardedPanel) GotRewardedPanel->SetActive(true);
  });
}

// `unlocked` has not been read yet, so the selection starts at level 0 even
// when later levels are playable.
void LevelSelectionHandler::Start() {
  Level_No = unlocked;
  level_check();
}

// The balance is read from the store each frame, so coins gained or spent elsewhere show up
// without a notification. `unlocked` is not re-read here; that happens in level_check and after a
// purchase.
void LevelSelectionHandler::Update() {
  SetCoinsText();
  HideLocksUpToUnlocked();
}

// lockIndex is a child position shared by all level buttons, so each button needs its lock at the
// same place among its children. Highlight relies on HighlightIndex in the same way.
engine::GameObject& LevelSelectionHandler::Lock(int level) const {
  return LevelsBtn[level]->transform().GetChild(lockIndex).gameObject();
}

engine::GameObject& LevelSelectionHandler::Highlight(int level) const {
  return LevelsBtn[level]->transform().GetChild(HighlightIndex).gameObject();
}

void LevelSelectionHandler::SetCoinsText() {
  if (Coins) Coins->text = std::to_string(StoredCoins());
}

// A stored value outside the level buttons (a damaged store) is reported and
// shown as the nearest level; the store itself is left as it is.
void LevelSelectionHandler::ReadUnlocked() {
  unlocked = engine::Prefs::instance().GetInt(store_keys::UnlockFamilyLevel);
  const int last = LevelsBtn.Length() - 1;
  if (unlocked >= 0 && unlocked <= last) return;
  engine::Log::Error(std::string("LevelSelectionHandler on ") + gameObject().name + ": \"" +
                     store_keys::UnlockFamilyLevel + "\" holds " + std::to_string(unlocked) +
                     ", outside the levels 0 to " + std::to_string(last));
  // With six buttons the valid range is 0 to 5: a stored 9 becomes 5 and a stored -2 becomes 0.
  // Lock and Highlight use the result as an index.
  unlocked = unlocked < 0 ? 0 : last;
}

// The bound is inclusive: an unlocked value of 2 hides the locks of levels 0, 1 and 2. Locks are
// only ever hidden here, never shown again.
void LevelSelectionHandler::HideLocksUpToUnlocked() {
  for (int i = 0; i <= unlocked; ++i) Lock(i).SetActive(false);
}

// A locked day shows its price on its lock (the lock's text, where it has one).
void LevelSelectionHandler::ShowPrices() {
  for (int i = unlocked + 1; i < LevelsBtn.Length() && i < LevelsPrice.Length(); ++i)
    if (auto* label = Lock(i).GetComponentInChildren<engine::Text>(true))
      label->text = CoinsText(LevelsPrice[i]);
}

void LevelSelectionHandler::level_check() {
  ReadUnlocked();
  HideLocksUpToUnlocked();
  ShowPrices();
  Highlight(unlocked).SetActive(true);
}

void LevelSelectionHandler::Select_Level(int L_No) {
  Level_No = L_No;
  lockedlevel = L_No;
  if (L_No > unlocked) {
    PlayBtn->SetActive(false);
    const int price = LevelsPrice[L_No];
    if (StoredCoins() < price) {
      UnlockPricetext->text = "You need " + std::to_string(price) +
                              " coins to unlock this level, watch video to earn 500 coins.";
      LevelPricePanel->SetActive(true);
    } else {
      if (UnlockAlertText)
        UnlockAlertText->text = "Spend " + CoinsText(price) + " coins to unlock day " +
                                std::to_string(L_No + 1) + "? You have " +
                                CoinsText(StoredCoins()) + ".";
      unlockAlertPanel->SetActive(true);
    }
    ShowBannerAds();
  } else {
    PlayBtn->SetActive(true);
    LevelPricePanel->SetActive(false);
  }
  for (int i = 0; i < LevelsBtn.Length(); ++i) Highlight(i).SetActive(false);
  Highlight(L_No).SetActive(true);
  if (ButtonClick) ButtonClick->Play();
}

// Buying level L makes every level up to L playable, skipped ones included,
// for the price of L alone. A level already playable is never bought again:
// that would charge for it and lower the stored unlock. The coins and the
// unlock are saved together: a purchase is kept whole or not at all.
void LevelSelectionHandler::buy_Level() {
  const int level = lockedlevel;
  if (level == Level_No && level > unlocked &&
      coins::Spend(LevelsPrice[level], [level](engine::Prefs::Transaction& t) {
        if (t.GetInt(store_keys::UnlockFamilyLevel) >= level) return false;
        t.SetInt(store_keys::UnlockFamilyLevel, level);
        return true;
      }) == engine::Prefs::Outcome::Saved) {
    Lock(Level_No).SetActive(false);
    SetCoinsText();
    unlockAlertPanel->SetActive(false);
    PlayBtn->SetActive(true);
    ReadUnlocked();
  }
  HideBannerAds();
}

void LevelSelectionHandler::levelPricePnalNoBtnClick() {
  LevelPricePanel->SetActive(false);
  HideBannerAds();
}

void LevelSelectionHandler::UnlockAlertPnalNoBtnClick() {
  unlockAlertPanel->SetActive(false);
  HideBannerAds();
}

// The model on show is the one worn, unless it is not bought yet.
void LevelSelectionHandler::GameStart() {
  if (ButtonClick) ButtonClick->Play();
  Character_Selection::WearOwnedModel();
  MainMenu::_instance->GoToGamePlay();
}

void LevelSelectionHandler::ShowBannerAds() {
  ads::ShowLargeBanner();
}

// Switches to the small banner rather than leaving the screen without one.
void LevelSelectionHandler::HideBannerAds() {
  ads::ShowSmallBanner();
}
