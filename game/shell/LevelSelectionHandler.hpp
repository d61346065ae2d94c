#pragma once
// The level selection panel: locks, the selection highlight, prices and buying
// of locked levels, and the start button. The chosen level travels to the
// gameplay scene in the class-wide Level_No.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/MenuChoices.hpp"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

class LevelSelectionHandler : public engine::Behaviour {
  HOMEDAY_COMPONENT(LevelSelectionHandler)
 public:
  static engine::Ref<LevelSelectionHandler> instance;
  // The menu choice the gameplay scene reads (MenuChoices::Level_No).
  static int& Level_No;

  engine::Ref<engine::GameObject> LevelSelection;
  engine::Ref<engine::GameObject> PlayBtn;
  engine::Ref<engine::Text> Coins;
  engine::Ref<engine::AudioSource> ButtonClick;
  engine::List<engine::Ref<engine::GameObject>> LevelsBtn;
  engine::List<int> LevelsPrice;
  int lockIndex = 0;
  int HighlightIndex = 0;
  engine::Ref<engine::GameObject> LevelPricePanel;
  engine::Ref<engine::GameObject> unlockAlertPanel;
  engine::Ref<engine::GameObject> GotRewardedPanel;
  engine::Ref<engine::Text> UnlockPricetext;
  // The unlock confirmation's message, which names the day's price (may be unset).
  engine::Ref<engine::Text> UnlockAlertText;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void level_check();
  void Select_Level(int L_No);
  void buy_Level();
  void levelPricePnalNoBtnClick();
  void UnlockAlertPnalNoBtnClick();
  void GameStart();
  void ShowBannerAds();
  void HideBannerAds();

 private:
  void ReadUnlocked();
  void HideLocksUpToUnlocked();
  void ShowPrices();
  engine::GameObject& Lock(int level) const;
  engine::GameObject& Highlight(int level) const;
  void SetCoinsText();

  int unlocked = 0;
  int lockedlevel = 0;
};
