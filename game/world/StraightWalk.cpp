/*
 * Moves a figure one step per call, reading the target's position anew each time so that a moving
 * target is followed.
 */
#include "game/world/StraightWalk.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace world {

void WalkStraightTo(engine::GameObject& figure, const engine::GameObject& target, float step) {
  if (engine::Time::timeScale() == 0) return;
  engine::Transform& body = figure.transform();
  const engine::Vec3 goal = target.transform().position();
  body.LookAt(goal);
  // A figure without an animator still moves; nothing here sets "Walk" back to false.
  if (auto* animator = figure.GetComponent<engine::Animator>()) animator->SetBool("Walk", true);
  body.setPosition(engine::MoveTowards(body.position(), goal, step));
}

void StraightWalker::reflect(engine::Visitor& v) {
  v.field("target", target);
  v.field("Speed", Speed);
  v.field("Obj_Active", Obj_Active);
  v.field("ObjectDiactive", ObjectDiactive);
}

// Hiding runs second, so an object in both lists ends up hidden.
void StraightWalker::switchObjects() const {
  SetAllActive(Obj_Active, true, *this, "Obj_Active");
  SetAllActive(ObjectDiactive, false, *this, "ObjectDiactive");
}

}  // namespace world
