/*
 * Assembles a car from primitive shapes and swings its left front door. Awake finds or creates the
 * chassis, builds the parts if they are not there yet and looks up the door; Start collects the
 * animators that can ask for it to open; LateUpdate eases it towards the angle they call for. The
 * size fields are read while building, so changing them later does not reshape a finished body.
 */
#include "game/world/CarBody.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/world/FigureParts.hpp"

using engine::Primitive;
using engine::Transform;
using engine::Vec3;
using figure::Shape;

namespace {
constexpr float kClearance = 0.18f;  // the body's underside above the road
constexpr float kTyreWidth = 0.22f;
}  // namespace

void CarBody::reflect(engine::Visitor& v) {
  v.field("paint", paint);
  v.field("length", length);
  v.field("width", width);
  v.field("height", height);
  v.field("wheelRadius", wheelRadius);
  v.field("groundLevel", groundLevel);
}

void CarBody::Awake() {
  bool built = false;
  Transform& body = figure::BodyOf(transform(), groundLevel, "Chassis", &built);
  // Building onto an existing body would double its shapes.
  if (!built) build(body);
  // Looked up whether or not the body was just built, because LateUpdate turns this door every
  // frame.
  leftDoor_ = &figure::Find(body, "DoorL");
}

void CarBody::Start() {
  // The get-out cut-scene sets the bool on an animator of the car's own.
  doorAnimators_.clear();
  for (engine::Animator* a : gameObject().GetComponentsInChildren<engine::Animator>(true))
    doorAnimators_.push_back(a);
}

// One animator with the bool set is enough. Empty references are passed over, and a car without
// animators keeps its door shut.
bool CarBody::leftDoorOpen() const {
  for (const auto& a : doorAnimators_)
    if (a && a->GetBool(kLeftDoorBool)) return true;
  return false;
}

void CarBody::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  // Closes a share of the remaining gap each frame, so the door slows as it nears its goal,
  // opening or closing. With a share of 0.1, a shut door would go to 6.5 degrees and then to
  // 12.35.
  doorAngle_ +=
      ((leftDoorOpen() ? kDoorOpenDegrees : 0.f) - doorAngle_) * figure::Approach(dt, 0.2f);
  leftDoor_->setLocalEulerAngles({0, doorAngle_, 0});
}

void CarBody::build(Transform& body) {
  const auto coat = paint ? paint : figure::Paint({0.85f, 0.2f, 0.22f});
  const auto glass = figure::Paint({0.16f, 0.22f, 0.3f});
  const auto trim = figure::Paint({0.55f, 0.57f, 0.6f});
  const float lower = 0.42f * height;  // the painted body up to the window line
  // The cabin takes the height that is left, so the roof ends at the set height: 0.18 + 0.609 +
  // 0.661 = 1.45 by default. A height of about 0.31 or less leaves no cabin.
  const float cabinHeight = height - kClearance - lower;
  const float cabinLength = 0.52f * length;
  // Set behind the middle, so the bonnet is longer than the boot: 1.17 against 0.702 at the
  // default length.
  const float cabinZ = -0.06f * length;
  const float waist = kClearance + lower;
  // The wheels stand a little proud of the body, as a car's do.
  Shape(body, "Chassis", Primitive::Cube, {0, kClearance + lower / 2, 0},
        {0.92f * width, lower, length}, coat);
  Shape(body, "Cabin", Primitive::Cube, {0, waist + cabinHeight / 2, cabinZ},
        {0.82f * width, cabinHeight, cabinLength}, coat);
  // The glass is centred 0.005 outside the cabin's face, so its surface does not share a plane
  // with the paint.
  Shape(body, "Windshield", Primitive::Cube,
        {0, waist + 0.48f * cabinHeight, cabinZ + cabinLength / 2 + 0.005f},
        {0.74f * width, 0.72f * cabinHeight, 0.02f}, glass);
  Shape(body, "RearWindow", Primitive::Cube,
        {0, waist + 0.5f * cabinHeight, cabinZ - cabinLength / 2 - 0.005f},
        {0.72f * width, 0.62f * cabinHeight, 0.02f}, glass);
  for (float side : {-1.f, 1.f}) {
    const char* s = side < 0 ? "L" : "R";
    const float x = side * (0.41f * width + 0.005f);
    // The front door hangs on its front edge and carries its window.
    const float doorLength = 0.46f * cabinLength;
    // The panel and window lie at negative Z from this pivot, which puts the hinge at their front
    // end. Awake finds the left door by this name, so the two must match.
    Transform& door =
        figure::Pivot(body, std::string("Door") + s,
                      {side * (0.46f * width + 0.015f), 0, cabinZ + 0.47f * cabinLength});
    Shape(door, "Panel", Primitive::Cube, {0, kClearance + 0.55f * lower, -doorLength / 2},
          {0.03f, 0.8f * lower, doorLength}, coat);
    // The cabin is narrower than the lower body, so the window is moved back inwards from the
    // pivot, to the same x as the back window.
    Shape(door, "Window", Primitive::Cube,
          {-side * (0.05f * width + 0.01f), waist + 0.5f * cabinHeight, -doorLength / 2 - 0.02f},
          {0.02f, 0.65f * cabinHeight, 0.9f * doorLength}, glass);
    Shape(body, std::string("BackWindow") + s, Primitive::Cube,
          {x, waist + 0.5f * cabinHeight, cabinZ - 0.25f * cabinLength},
          {0.02f, 0.65f * cabinHeight, 0.38f * cabinLength}, glass);
    Shape(body, std::string("Mirror") + s, Primitive::Cube,
          {side * (0.46f * width + 0.06f), waist + 0.08f, cabinZ + 0.5f * cabinLength},
          {0.12f, 0.08f, 0.06f}, coat);
  }
  // The bumpers reach 0.02 into the body, which leaves no gap at either end.
  for (float end : {1.f, -1.f})
    Shape(body, end > 0 ? "BumperF" : "BumperR", Primitive::Cube,
          {0, kClearance + 0.1f, end * (length / 2 + 0.04f)}, {0.94f * width, 0.17f, 0.12f}, trim);
  buildLights(body, length / 2, -length / 2, kClearance + 0.7f * lower);
  buildWheels(body);
}

void CarBody::buildLights(Transform& body, float front, float back, float y) {
  const auto lamp = figure::Paint({1, 0.97f, 0.8f});
  const auto red = figure::Paint({0.85f, 0.08f, 0.08f});
  Shape(body, "Grille", Primitive::Cube, {0, y - 0.06f, front + 0.01f},
        {0.4f * width, 0.14f, 0.02f}, figure::Paint({0.12f, 0.12f, 0.13f}));
  for (float side : {-1.f, 1.f}) {
    const char* s = side < 0 ? "L" : "R";
    // The inset is fixed, so a headlight 0.3 wide ends 0.05 short of the body's side at any car
    // width.
    const float x = side * (0.46f * width - 0.2f);
    Shape(body, std::string("Headlight") + s, Primitive::Cube, {x, y, front + 0.01f},
          {0.3f, 0.13f, 0.03f}, lamp);
    Shape(body, std::string("TailLight") + s, Primitive::Cube, {x, y, back - 0.01f},
          {0.28f, 0.12f, 0.03f}, red);
  }
}

void CarBody::buildWheels(Transform& body) {
  const auto rubber = figure::Paint({0.1f, 0.1f, 0.1f});
  const auto hub = figure::Paint({0.75f, 0.76f, 0.78f});
  // Each axle sits 0.72 in from its end of the car: at the default length, z is 1.23 and -1.23.
  const float axle = 0.5f * length - 0.72f;
  for (int i = 0; i < 4; ++i) {
    // Even indices go left and the first two go to the front, giving FL, FR, RL, RR. The order of
    // kWheelNames must match this.
    const float x = (i % 2 == 0 ? -1.f : 1.f) * (0.46f * width + 0.02f);
    const float z = i < 2 ? axle : -axle;
    // Raising the pivot by the wheel's radius makes the tyre touch the ground at the body's height
    // 0.
    Transform& wheel = figure::Pivot(body, kWheelNames[i], {x, wheelRadius, z});
    // A cylinder stands along Y; turned onto X it rolls about the axle.
    Shape(wheel, "Tyre", Primitive::Cylinder, {0, 0, 0},
          {2 * wheelRadius, kTyreWidth / 2, 2 * wheelRadius}, rubber, {0, 0, 90});
    // Slightly longer than the tyre, so the hub's ends show on both sides.
    Shape(wheel, "Hub", Primitive::Cylinder, {0, 0, 0},
          {1.1f * wheelRadius, kTyreWidth / 2 + 0.01f, 1.1f * wheelRadius}, hub, {0, 0, 90});
  }
}
