#include "game/world/StraightWalk.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace world {

void WalkStraightTo(engine::GameObject& figure, const engine::GameObject& target, float step) {
  if (engine::Time::timeScale() == 0) return;
  engine::Transform& body = figure.transform();
  const engine::Vec3 goal = target.transform().position();
  body.LookAt(goal);
  if (auto* animator = figure.GetComponent<engine::Animator>()) animator->SetBool("Walk", true);
  body.setPosition(engine::MoveTowards(body.position(), goal, step));
}

}  // namespace world
