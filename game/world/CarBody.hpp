#pragma once
// The family car's body built from the engine's shapes under its "Body"
// child: the painted lower body and cabin, dark windows all round, bumpers,
// head and tail lights, a grille, and four wheels. Each wheel is a pivot
// object of its own at the wheel's centre with its axle along local X —
// "WheelFL", "WheelFR", "WheelRL", "WheelRR" (front is +Z, left is -X) — so
// a tyre-rotation component can spin it about X or steer it about Y. The
// front doors ("DoorL", "DoorR") hang on their front edges; the left one
// swings open while an animator of the car has the bool "LeftDoorOpen" set,
// as the get-out cut-scene does.

#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"

class CarBody final : public engine::Behaviour {
  HOMEDAY_COMPONENT(CarBody)
 public:
  static constexpr const char* kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  static constexpr const char* kLeftDoorBool = "LeftDoorOpen";
  static constexpr float kDoorOpenDegrees = 65;

  engine::MaterialRef paint;  // empty: a plain red
  float length = 3.9f;
  float width = 1.75f;
  float height = 1.45f;
  float wheelRadius = 0.33f;
  float groundLevel = 0;  // local height of the road under the tyres

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void reflect(engine::Visitor& v) override;
  float leftDoorAngle() const { return doorAngle_; }

 private:
  bool leftDoorOpen() const;
  void build(engine::Transform& body);
  void buildLights(engine::Transform& body, float front, float back, float y);
  void buildWheels(engine::Transform& body);

  engine::Ref<engine::Transform> leftDoor_;
  std::vector<engine::Ref<engine::Animator>> doorAnimators_;
  float doorAngle_ = 0;
};
