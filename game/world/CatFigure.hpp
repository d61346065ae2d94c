#pragma once
// The family's cat, built from the engine's shapes under its "Body" child:
// body, head with ears, eyes, muzzle and nose, four legs with paws and a
// three-part tail. It poses by the clip its legacy animation player plays
// (the pet alternates "Eat" and "Idle_1"): eating stands with the head down
// at the bowl, any other clip sits upright looking about with the tail
// swishing, and moving over the ground walks with diagonal pairs of legs.

#include <string>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "game/world/MotionMeter.hpp"

class CatFigure final : public engine::Behaviour {
  HOMEDAY_COMPONENT(CatFigure)
 public:
  static constexpr const char* kEatClip = "Eat";

  engine::Color fur{0.85f, 0.55f, 0.25f};
  engine::Color markings{0.98f, 0.95f, 0.9f};  // muzzle, chest and paws
  engine::Color eyes{0.35f, 0.6f, 0.2f};
  float groundLevel = 0;

  // Joint angles in degrees and the body's height, metres.
  struct Pose {
    float bodyHeight = 0, bodyPitch = 0;
    float neck = 0, headTurn = 0;
    float frontLegs = 0, hindLegs = 0;  // both pairs' common swing
    float stride = 0;                   // diagonal pairs swing by ± this
    float tailLift = 0, tailWag = 0;
  };
  static Pose Eating(float clock);
  static Pose Sitting(float clock);
  static Pose Walking(float clock, float phase);

  void Awake() override;
  void LateUpdate() override;
  void reflect(engine::Visitor& v) override;
  const Pose& pose() const { return pose_; }
  // True while the pose follows the eating clip.
  bool eating() const { return eating_; }

 private:
  void build(engine::Transform& body);
  void apply(const Pose& p);
  Pose target(float dt);

  engine::Ref<engine::Transform> torso_, neck_, head_;
  engine::Ref<engine::Transform> tail_[3];  // from the rump to the tip
  engine::Ref<engine::Transform> legs_[4];  // FL, FR, RL, RR
  MotionMeter meter_;
  Pose pose_;
  bool eating_ = false;
  float clock_ = 0, phase_ = 0;
};
