#pragma once
// A showcase turntable: places a copy of the chosen item on a display point
// and spins it, and keeps a small coin purse for the carousel selector. The
// purse lives in memory only; it never touches the stored coins.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

class Game_Manager : public engine::Behaviour {
  HOMEDAY_COMPONENT(Game_Manager)
 public:
  int Level = 0;
  engine::Ref<engine::Transform> PosInMainScreen;
  int Coins = 0;
  int CoinsSpent = 0;
  engine::Ref<engine::Transform> ItemSelected;
  bool TurnTable = false;
  float Speed = 10;

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void Update() override;

  void SelectedCharacter(engine::Ref<engine::Transform> Item);
  void Purchase(int amount);
  void ResetPurshase();
  void Children(bool state);
  void ChangeToScene(std::string SceneName);
  void RotateCurrentItem();

 private:
  bool hasChild() const { return transform().childCount() > 0; }
};
