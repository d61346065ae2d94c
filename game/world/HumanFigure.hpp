#pragma once
// A person built from the engine's shapes — the mother, the husband, the
// children, their cut-scene dummies and the town's people. When created it
// builds the body once under its "Body" child: hips, spine, neck and head
// (hair, eyes, brows, nose, mouth), shoulders, elbows and hands ("HandL",
// "HandR"), hips, knees and feet, proportioned for its kind and height.
// The torso, sleeves and trousers or dress wear `clothes`, the material the
// level controller dresses the family in, so a change of clothes shows.
//
// Every frame, after the walker and the story have moved it, it poses the
// body from its animator: the base layer's state (sitting, talking, picking,
// washing, cooking, door, attack, waking, falling...), the float "Cooking",
// the carrying layer's weight and the bools "Walk" and "Dead". The legs walk
// at the pace the figure really moves over the ground.

#include <string>
#include <string_view>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "game/world/HumanPose.hpp"
#include "game/world/MotionMeter.hpp"

class HumanFigure final : public engine::Behaviour {
  HOMEDAY_COMPONENT(HumanFigure)
 public:
  static constexpr int kCarryingLayer = 6;
  static constexpr float kFadeSeconds = 0.25f;  // from one state's pose into the next
  static constexpr float kInPlacePace = 1.1f;   // metres per second of a walk that goes nowhere

  BodyKind kind = BodyKind::Woman;
  float height = 0;       // metres; 0 takes the kind's usual height
  float groundLevel = 0;  // local height of the soles below the figure's origin
  engine::MaterialRef clothes;
  engine::MaterialRef legs;  // trousers or tights; empty: the clothes, bare legs under a dress
  engine::Color skin{0.94f, 0.76f, 0.62f};
  engine::Color hair{0.32f, 0.2f, 0.12f};
  engine::Color shoes{0.22f, 0.18f, 0.17f};
  // Objects the body puts into its hands when it is built (held props, the
  // "Hand" collider of pick-ups), keeping their pose relative to the hand.
  engine::List<engine::Ref<engine::GameObject>> inRightHand;
  engine::List<engine::Ref<engine::GameObject>> inLeftHand;

  void Awake() override;
  void LateUpdate() override;
  void reflect(engine::Visitor& v) override;

  const BodyPose& pose() const { return pose_; }
  // A part of the body by its path below "Body", e.g. "Hips/Spine".
  engine::Transform& part(std::string_view path) const;

 private:
  struct Materials {
    engine::MaterialRef clothes, legs, skin, hair, shoes, dark, lips;
  };
  struct Joints {
    engine::Ref<engine::Transform> hips, spine, neck, head, mouth;
    engine::Ref<engine::Transform> shoulderL, shoulderR, elbowL, elbowR, handL, handR;
    engine::Ref<engine::Transform> hipL, hipR, kneeL, kneeR, ankleL, ankleR;
  };

  void build(engine::Transform& body);
  void buildTorso(engine::Transform& hips, const Materials& m);
  void buildHead(engine::Transform& spine, const Materials& m);
  void buildHair(engine::Transform& head, const Materials& m);
  void buildArm(engine::Transform& spine, float side, const Materials& m);
  void buildLeg(engine::Transform& hips, float side, const Materials& m);
  void bind();
  void holdInHands();
  PoseInput read(float dt);
  void walk(PoseInput& in, float dt);
  void apply(const BodyPose& b);

  HumanProportions proportions_{};
  engine::Ref<engine::Transform> body_;
  Joints j_;
  MotionMeter meter_;
  BodyPose pose_, from_;
  std::string state_;
  std::string posture_;  // the last state other than "Talking"
  bool dead_ = false;
  bool posed_ = false;
  float stateTime_ = 0, fade_ = 1, clock_ = 0, deadTime_ = 0;
  float walk_ = 0, phase_ = 0, cooking_ = 0, carrying_ = 0;
};
