#pragma once
// A child walking to the car. While the class-wide IsMove is set every
// walker of the scene steps straight towards its target; the first to reach
// the dummy car boards them all: the real car takes its place, the car
// camera and controls come on, and the mother drives on. A walker with a
// `dropOff` shown in the scene (the school door of the level that drops the
// children at school) walks there instead: the same children are sent to the
// car in one level and into the school in another.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/world/StraightWalk.hpp"

class Walk_Handler : public world::StraightWalker {
  HOMEDAY_COMPONENT(Walk_Handler)
 public:
  static engine::Ref<Walk_Handler> instace;
  static bool IsMove;
  engine::Ref<engine::GameObject> dropOff;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  const engine::GameObject& goal() const;
  void board();
};
