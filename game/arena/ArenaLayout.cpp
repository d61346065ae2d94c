/*
 * Copies the physics state of the running arena into values that can be simulated apart from the
 * scene. ReadArenaLayout walks the enabled colliders: one without a rigidbody can become a fixed
 * piece, and a sphere on its rigidbody's own object can become a body. The order of the bodies
 * matters, because players() and ball() return indices into that list and `bodyObjects` is filled
 * in step with it.
 */
#include "game/arena/ArenaLayout.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/arena/GlobalGameManager.hpp"
#include "game/arena/MasterLevelManager.hpp"

namespace KaploshotArena {

namespace {

bool Tagged(const engine::Collider& c, const char* tag) {
  return c.gameObject().CompareTag(tag);
}

// A collider without rigidbody stands where its transform puts it, its
// centre offset turned with it, as the physics world places it.
void AddPiece(ArenaLayout& layout, const engine::Collider& c) {
  ArenaPiece piece;
  // A trigger is kept only as a goal. A solid collider stays a Wall, the default role, unless it
  // is tagged as a one-up.
  if (c.isTrigger) {
    if (!Tagged(c, "opponentGoalTrigger")) return;  // other volumes push nothing
    piece.role = ArenaPiece::Role::Goal;
  } else if (Tagged(c, "1Up")) {
    piece.role = ArenaPiece::Role::OneUp;
  }
  const engine::Transform& t = c.transform();
  piece.shape = c.scaledShape(t.lossyScale());
  piece.rotation = t.rotation();
  // The centre offset is folded into the position and then zeroed, or it would count twice. A
  // piece at (2, 0, 0) with centre (1, 0, 0), turned 90 degrees about z, ends up at (2, 1, 0).
  piece.position = t.position() + piece.rotation * piece.shape.center;
  piece.shape.center = {0, 0, 0};
  piece.friction = c.material.friction;
  piece.bounciness = c.material.bounciness;
  layout.pieces.push_back(piece);
}

bool AddBody(ArenaLayout& layout, const engine::SphereCollider& c, const engine::Rigidbody& rb) {
  ArenaBody body;
  if (Tagged(c, "ball"))
    body.role = ArenaBody::Role::Ball;
  else if (Tagged(c, "Player"))
    body.role = ArenaBody::Role::Player;
  else if (Tagged(c, "Opponent"))
    body.role = ArenaBody::Role::Opponent;
  else
    return false;  // a unit or ball on its way out
  body.name = c.gameObject().name;
  body.radius = c.scaledShape(rb.transform().lossyScale()).radius;
  body.position = rb.transform().position();
  body.rotation = rb.transform().rotation();
  body.mass = rb.mass;
  body.drag = rb.drag;
  body.angularDrag = rb.angularDrag;
  body.useGravity = rb.useGravity;
  body.constraints = rb.constraints;
  body.friction = c.material.friction;
  body.bounciness = c.material.bounciness;
  layout.bodies.push_back(body);
  // True tells the caller that a body was appended, so that it adds the matching scene object.
  return true;
}

}  // namespace

std::vector<int> ArenaLayout::players() const {
  std::vector<int> out;
  for (std::size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i].role == ArenaBody::Role::Player) out.push_back(static_cast<int>(i));
  return out;
}

int ArenaLayout::ball() const {
  for (std::size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i].role == ArenaBody::Role::Ball) return static_cast<int>(i);
  return -1;
}

engine::Vec2 ArenaLayout::goalMiddle() const {
  // The sign of goalX selects the end. With goalX at 14, a trigger at x = 15 matches and one at
  // -15 does not; without a match the result is (15, 0).
  const float side = goalX >= 0 ? 1.f : -1.f;
  for (const ArenaPiece& p : pieces)
    if (p.role == ArenaPiece::Role::Goal && p.position.x * side > 0)
      return {p.position.x, p.position.y};
  return {goalX + side, 0};
}

ArenaLayout ReadArenaLayout(std::vector<engine::GameObject*>* bodyObjects) {
  std::vector<engine::Collider*> colliders =
      engine::GameObject::FindObjectsOfType<engine::Collider>();
  // Sorting by serial makes the order independent of how the search returned the colliders, so the
  // same objects get the same indices.
  std::sort(colliders.begin(), colliders.end(),
            [](const engine::Collider* a, const engine::Collider* b) {
              return a->serial() < b->serial();
            });
  ArenaLayout layout;
  for (const engine::Collider* c : colliders) {
    if (!c->enabled()) continue;
    const engine::Rigidbody* rb = c->attachedRigidbody();
    if (!rb) {
      AddPiece(layout, *c);
    } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(c);
               sphere && &rb->gameObject() == &c->gameObject()) {
      // AddBody must come first in this condition: an object is recorded only once its body is in
      // the list, which keeps both lists parallel.
      if (AddBody(layout, *sphere, *rb) && bodyObjects) bodyObjects->push_back(&rb->gameObject());
    }
  }
  layout.gravity = engine::Physics::gravity();
  layout.fixedStep = engine::Time::fixedDeltaTime();
  layout.maxDragDistance = GlobalGameManager::maxDistance;
  // Without a generator or its goal light, goalX keeps its default of 14.
  if (const MasterLevelManager* generator = MasterLevelManager::GetInstance();
      generator && generator->goalLightHelper)
    layout.goalX = generator->goalLightHelper->transform().position().x;
  return layout;
}

}  // namespace KaploshotArena
