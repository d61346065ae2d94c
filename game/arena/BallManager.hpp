#pragma once
// The ball: kept on the pitch plane, braked as the attempt goes on, spun for
// show when a unit hits it, and the one that reports a goal.

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Rigidbody;
}

namespace KaploshotArena {

class BallManager : public engine::Behaviour {
  HOMEDAY_COMPONENT(BallManager)
 public:
  // Once a unit has touched it, a ball slower than kBrakeSpeed gets kBrakeDrag.
  static constexpr float kBrakeSpeed = 2.5f, kBrakeDrag = 2;

  int rotationSpeed = 12;  // degrees per frame at the start of the show spin
  engine::Ref<engine::GameObject> trail, shadow, gameController;
  bool isUntouched = true;
  engine::AudioClipRef ballHitPost;
  engine::Vec3 shootCollisionPoint{0, 0, 0};
  float ballSpeed = 0;
  bool frFlag = false;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override { manageBallFriction(); }
  void LateUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

  void manageBallFriction();
  engine::Sequence scaleAnimator(int dir);
  void playSfx(const engine::AudioClipRef& _clip);

 private:
  engine::Sequence fakeRotation();
  engine::Ref<engine::Rigidbody> body_;
  bool leaving_ = false;  // shrinking away: the attempt is over for this ball
};

}  // namespace KaploshotArena
