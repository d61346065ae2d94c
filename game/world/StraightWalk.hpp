#pragma once
// The walk of the scripted figures: no path-finding, one straight line to
// one target, a fixed step per frame, and the objects a walk switches.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/world/PropChores.hpp"

namespace world {

// Turns `figure` to face `target`, sets its animator's "Walk" and moves it
// towards the target by at most `step`. Nothing moves while the game is
// paused (time scale 0): the step is per frame, not per second, so it would
// otherwise go on behind the pause panel.
void WalkStraightTo(engine::GameObject& figure, const engine::GameObject& target, float step);

// What the children walking to the car and the companion share: their
// target, their step and the objects their walk shows and hides.
class StraightWalker : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;
  float Speed = 0.005f;  // world units per frame
  ObjectList Obj_Active;
  ObjectList ObjectDiactive;

  void reflect(engine::Visitor& v) override;

 protected:
  void stepTo(const engine::GameObject& goal) { WalkStraightTo(gameObject(), goal, Speed); }
  void switchObjects() const;
};

}  // namespace world
