#pragma once
// The mother-model panel: shows the models one at a time, with the price and
// lock of a model not owned yet, and buys models 1 to 3 with coins. The model
// on show is the chosen one (c_no); the choice itself is not persisted.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Text;
}

class Character_Selection : public engine::Behaviour {
  HOMEDAY_COMPONENT(Character_Selection)
 public:
  static int c_no;

  engine::Ref<engine::GameObject> CharactersPrefebs;
  engine::List<engine::Ref<engine::GameObject>> Character_Model;
  int Price1 = 0;
  int Price2 = 0;
  int Price3 = 0;
  engine::Ref<engine::GameObject> Selectbtn;
  engine::Ref<engine::GameObject> BuyBtn;
  engine::Ref<engine::GameObject> PurchasePanel;
  engine::Ref<engine::GameObject> PurchaseAlertPanel;
  engine::Ref<engine::GameObject> LockImage;
  engine::Ref<engine::GameObject> WatchVideopanel;
  engine::Ref<engine::Text> cash;
  engine::Ref<engine::Text> CashRequired;
  engine::Ref<engine::GameObject> levelSelectionPanel;

  void reflect(engine::Visitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  void NextModleBtn();
  void PreviousModleBtn();
  void Select_Character(int Character);
  void Characters_Selected();
  void CharacterCheck();
  void Purchase_Alert();
  void buy_Characters();
  void textoff();
  // START of the level selection: a model on show that is not owned is not worn; the mother
  // wears the owned model shown last instead (model 0 at least).
  static void WearOwnedModel();

 private:
  // The owned model shown last: what the mother wears when START is pressed on a model
  // that is not owned.
  static int lastOwned_;
  static bool Owned(int model);
  engine::Sequence NextCharacter();
  engine::Sequence PreviousCharacter();
  // Models 1 to 3 have a price and an ownership key; model 0 is free.
  static bool Buyable(int model) { return model >= 1 && model <= 3; }
  int Price(int model) const;
  void ShowOwned();
  void ShowNotOwned(int model);
  void ShowOnly(int model);
  void WrapForward();
  void WrapBackward();
  void SetCashText();
};
