#pragma once
// A hinged door leaf turned by script, one degree of yaw per step. It opens
// towards targetRotation and closes back to the orientation it started in;
// the leaf must stand at world yaw 0 when closed, since its angle counts from 0.

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

class Door : public engine::Behaviour {
  HOMEDAY_COMPONENT(Door)
 public:
  engine::Quat targetRotation = engine::IdentityQuat();
  engine::Quat ClosedRotation = engine::IdentityQuat();
  float direction = 0;   // +1 or -1: the sense of opening; anything else never moves
  float smoothness = 0;  // seconds per one-degree step

  void reflect(engine::Visitor& v) override;
  void Start() override;

  engine::Sequence Open();
  engine::Sequence Close();

 private:
  // Steps the yaw by `step` degrees while the leaf's quaternion y is on the
  // near side of `bound` (at least it when `whileAtLeast`, else at most it).
  static engine::Sequence Swing(engine::Ref<Door> door, float bound, float step, bool whileAtLeast);
  bool shortOf(float bound, bool whileAtLeast) const;
  void turnBy(float step);

  float x = 0, y = 0, z = 0;
};
