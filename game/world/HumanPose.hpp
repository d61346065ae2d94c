#pragma once
// The poses of a person built from primitives: how tall each part is for a
// woman, a man, a boy or a girl, and the joint angles each animator state
// asks for. Angles are Euler degrees on the joint pivots; a limb hangs down
// its pivot's -Y, so a negative X turn swings it forward and a positive Z
// turn swings it to the figure's right.

#include <string>
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/core/Reflect.hpp"

enum class BodyKind { Woman, Man, Boy, Girl };

template <>
struct engine::Codec<BodyKind> {
  static Json write(BodyKind k, const DumpContext&);
  static BodyKind read(const Json& j, LoadContext&);
};

const char* BodyKindName(BodyKind kind);
bool IsChild(BodyKind kind);
bool WearsDress(BodyKind kind);

// Lengths in metres for one figure.
struct HumanProportions {
  float height;
  float hipHeight;  // the hip joints above the soles
  float thigh, shin, ankle;
  float footLength, footWidth;
  float torso;  // hip joints to the shoulder line
  float neck, head;
  float shoulderHalf, hipHalf;
  float chestDepth;
  float upperArm, forearm, hand;
  float armRadius, thighRadius, shinRadius;
};

// `height` 0 or less takes the kind's usual height.
HumanProportions ProportionsOf(BodyKind kind, float height);

struct BodyPose {
  engine::Vec3 hips{0};  // offset of the hip pivot from standing, metres
  engine::Vec3 pelvis{0};
  engine::Vec3 spine{0}, neck{0}, head{0};
  engine::Vec3 shoulderL{0}, shoulderR{0};
  float elbowL = 0, elbowR = 0;  // negative folds the forearm forward
  engine::Vec3 hipL{0}, hipR{0};
  float kneeL = 0, kneeR = 0;  // positive folds the shin back
  float ankleL = 0, ankleR = 0;
  float mouth = 0;  // 0 closed, 1 wide open
};

BodyPose Blend(const BodyPose& a, const BodyPose& b, float t);

// What the pose is made from this frame.
struct PoseInput {
  std::string state;  // the base layer's state
  std::string_view
      posture;          // the last state before "Talking": a figure talks where it lies or sits
  float time = 0;       // seconds in that state
  float clock = 0;      // seconds running on, for breathing and gestures
  float length = 0;     // the state's length, 0 when it has none
  bool dead = false;    // the bool "Dead"
  float deadTime = 0;   // seconds since it was set
  float cooking = 0;    // the float "Cooking"
  float carrying = 0;   // the carrying layer's weight
  float walk = 0;       // 0 standing .. 1 walking
  float walkPhase = 0;  // radians through the stride
  float walkSpeed = 0;  // metres per second, for the swing's size
};

// True for the states whose legs may walk (standing ones).
bool LegsCanWalk(const std::string& state);

BodyPose PoseOf(const PoseInput& in, const HumanProportions& p);
