#pragma once
// A still picture of the arena as the physics world sees it: the fixed
// pieces (walls, posts, the cone group, goal triggers, a one-up) and the
// bodies of the layout (ball, player units, opponent units) with the values
// their rigidbodies and colliders carry. The shot planner simulates shots on
// a copy built from it, so nothing here refers back to scene objects.

#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/ScaledShape.hpp"

namespace engine {
class GameObject;
}

namespace KaploshotArena {

struct ArenaPiece {
  enum class Role {
    Wall,
    Goal,
    OneUp
  };  // Goal: the goal trigger; OneUp: gone once a unit touches it
  Role role = Role::Wall;
  engine::ScaledShape shape;
  engine::Vec3 position{0, 0, 0};
  engine::Quat rotation{1, 0, 0, 0};
  float friction = 0.6f, bounciness = 0;
};

struct ArenaBody {
  enum class Role { Ball, Player, Opponent };
  Role role = Role::Ball;
  std::string name;
  float radius = 0.5f;
  engine::Vec3 position{0, 0, 0};
  engine::Quat rotation{1, 0, 0, 0};
  float mass = 1, drag = 0, angularDrag = 0.05f;
  bool useGravity = true;
  int constraints = 0;
  float friction = 0.6f, bounciness = 0;
};

struct ArenaLayout {
  std::vector<ArenaPiece> pieces;  // in the order the physics world met them
  std::vector<ArenaBody> bodies;   // likewise
  engine::Vec3 gravity{0, 0, 0};
  float fixedStep = 0.02f;
  float maxDragDistance = 3;  // the drag length that gives the most power
  float goalX = 14;           // the goal line, at the +x or -x end

  // Indices into `bodies`.
  std::vector<int> players() const;
  int ball() const;  // -1 when there is none
  // The middle of the goal trigger at the goal end; a little behind the goal
  // line when the layout has none.
  engine::Vec2 goalMiddle() const;
};

// The arena as it stands in the running scene: every enabled collider of an
// active object, with the goal end taken from the goal light. Colliders of
// player units, opponent units and the ball that are not tagged as such
// (a unit shrinking away) are left out. `bodyObjects`, when given, gets the
// scene object of each body.
ArenaLayout ReadArenaLayout(std::vector<engine::GameObject*>* bodyObjects = nullptr);

}  // namespace KaploshotArena
