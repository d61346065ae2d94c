#include "game/shell/Character_Selection.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Coins.hpp"
#include "game/core/Format.hpp"
#include "game/core/StoreKeys.hpp"

int Character_Selection::c_no = 0;
int Character_Selection::lastOwned_ = 0;

namespace {

int StoredCoins() {
  return engine::Prefs::instance().GetInt(store_keys::Coins);
}

const char* OwnershipKey(int model) {
  static constexpr const char* keys[] = {store_keys::Character1, store_keys::Character2,
                                         store_keys::Character3};
  return keys[model - 1];
}

int OwnershipValue(int model) {
  return engine::Prefs::instance().GetInt(OwnershipKey(model));
}

}  // namespace

void Character_Selection::reflect(engine::Visitor& v) {
  v.classField("c_no", c_no, 0, 3);  // the four mother models
  v.field("CharactersPrefebs", CharactersPrefebs);
  v.field("Character_Model", Character_Model);
  v.field("Price1", Price1);
  v.field("Price2", Price2);
  v.field("Price3", Price3);
  v.field("Selectbtn", Selectbtn);
  v.field("BuyBtn", BuyBtn);
  v.field("PurchasePanel", PurchasePanel);
  v.field("PurchaseAlertPanel", PurchaseAlertPanel);
  v.field("LockImage", LockImage);
  v.field("WatchVideopanel", WatchVideopanel);
  v.field("cash", cash);
  v.field("CashRequired", CashRequired);
  v.field("levelSelectionPanel", levelSelectionPanel);
  v.op("NextModleBtn", this, &Character_Selection::NextModleBtn);
  v.op("PreviousModleBtn", this, &Character_Selection::PreviousModleBtn);
  v.op("Select_Character", this, &Character_Selection::Select_Character);
  v.op("Characters_Selected", this, &Character_Selection::Characters_Selected);
  v.op("CharacterCheck", this, &Character_Selection::CharacterCheck);
  v.op("Purchase_Alert", this, &Character_Selection::Purchase_Alert);
  v.op("buy_Characters", this, &Character_Selection::buy_Characters);
  v.op("textoff", this, &Character_Selection::textoff);
}

void Character_Selection::OnEnable() {
  CharactersPrefebs->SetActive(true);
}

// The models may already be gone when the scene unloads.
void Character_Selection::OnDisable() {
  if (CharactersPrefebs) CharactersPrefebs->SetActive(false);
}

void Character_Selection::Start() {
  SetCashText();
  Character_Model[c_no]->SetActive(true);
}

void Character_Selection::Update() {
  SetCashText();
}

void Character_Selection::SetCashText() {
  if (cash) cash->text = std::to_string(StoredCoins());
}

int Character_Selection::Price(int model) const {
  const int prices[] = {Price1, Price2, Price3};
  return prices[model - 1];
}

bool Character_Selection::Owned(int model) {
  return model == 0 || (Buyable(model) && OwnershipValue(model) == 1);
}

// An owned model offers "select" and shows no price: the label is emptied
// every time, so it never keeps the price of the model shown before.
void Character_Selection::ShowOwned() {
  if (Owned(c_no)) lastOwned_ = c_no;
  BuyBtn->SetActive(false);
  Selectbtn->SetActive(true);
  LockImage->SetActive(false);
  CashRequired->text = "";
}

void Character_Selection::ShowNotOwned(int model) {
  BuyBtn->SetActive(true);
  Selectbtn->SetActive(false);
  LockImage->SetActive(true);
  if (Buyable(model)) CashRequired->text = GroupedDigits(Price(model));
}

void Character_Selection::ShowOnly(int model) {
  for (const auto& m : Character_Model) m->SetActive(false);
  Character_Model[model]->SetActive(true);
  c_no = model;
}

void Character_Selection::CharacterCheck() {
  if (Owned(c_no))
    ShowOwned();
  else
    ShowNotOwned(c_no);
}

// c_no dresses the player's figure in the gameplay scene, so a model number
// outside the four models is refused rather than stored.
void Character_Selection::Select_Character(int Character) {
  if (Character < 0 || Character >= Character_Model.Length()) {
    engine::Log::Error("Character_Selection on " + gameObject().name + ": no mother model " +
                       std::to_string(Character) + " (models 0 to " +
                       std::to_string(Character_Model.Length() - 1) + ")");
    return;
  }
  c_no = Character;
  Characters_Selected();
}

void Character_Selection::Characters_Selected() {
  CharactersPrefebs->SetActive(true);
  if (Buyable(c_no) && OwnershipValue(c_no) == 0)
    ShowNotOwned(c_no);
  else
    ShowOwned();
}

void Character_Selection::NextModleBtn() {
  if (PurchasePanel->activeSelf()) PurchasePanel->SetActive(false);
  if (c_no < Character_Model.Length() - 1) {
    StartSequence("NextCharacter", NextCharacter());
    return;
  }
  WrapForward();
}

void Character_Selection::PreviousModleBtn() {
  if (PurchasePanel->activeSelf()) PurchasePanel->SetActive(false);
  if (c_no > 0) {
    StartSequence("PreviousCharacter", PreviousCharacter());
    return;
  }
  WrapBackward();
}

void Character_Selection::WrapForward() {
  ShowOnly(0);
  CharacterCheck();
}

// The backward wrap always lands on model 3, the fourth model.
void Character_Selection::WrapBackward() {
  ShowOnly(3);
  CharacterCheck();
}

// Two taps in one frame start two steps that both wait; the bound is checked again where c_no
// changes, so the second of them wraps instead of stepping past the last model.
engine::Sequence Character_Selection::NextCharacter() {
  co_await engine::WaitForSeconds{0.001f};
  if (c_no >= Character_Model.Length() - 1) {
    WrapForward();
    co_return;
  }
  Character_Model[c_no]->SetActive(false);
  ++c_no;
  Character_Model[c_no]->SetActive(true);
  CharacterCheck();
}

engine::Sequence Character_Selection::PreviousCharacter() {
  Character_Model[c_no]->SetActive(false);
  co_await engine::WaitForSeconds{0.001f};
  if (c_no <= 0) {
    WrapBackward();
    co_return;
  }
  --c_no;
  Character_Model[c_no]->SetActive(true);
  CharacterCheck();
}

void Character_Selection::Purchase_Alert() {
  if (Buyable(c_no) && StoredCoins() >= Price(c_no)) {
    PurchaseAlertPanel->SetActive(true);
    return;
  }
  WatchVideopanel->SetActive(true);
  Schedule("textoff", 3.f, [this] { textoff(); });
}

// A model already owned is not charged for again. The coins and the model
// are saved together: a purchase is kept whole or not at all.
void Character_Selection::buy_Characters() {
  if (!Buyable(c_no)) return;
  const char* key = OwnershipKey(c_no);
  const auto bought = coins::Spend(Price(c_no), [key](engine::Prefs::Transaction& t) {
    if (t.GetInt(key) == 1) return false;
    t.SetInt(key, 1);
    return true;
  });
  if (bought != engine::Prefs::Outcome::Saved) return;
  SetCashText();
  BuyBtn->SetActive(false);
  PurchasePanel->SetActive(true);
  Selectbtn->SetActive(true);
  LockImage->SetActive(false);
  CashRequired->text = "";
  PurchaseAlertPanel->SetActive(false);
  Schedule("textoff", 3.f, [this] { textoff(); });
}

void Character_Selection::WearOwnedModel() {
  if (Owned(c_no)) return;
  engine::Log::Info("mother model " + std::to_string(c_no) + " is not bought: model " +
                    std::to_string(lastOwned_) + " is worn");
  c_no = lastOwned_;
}

// Kept as the end of the purchase and refusal messages; the panels are closed
// by the player.
void Character_Selection::textoff() {}
