#pragma once
// The snake of the garden fight, built from the engine's shapes under its
// "Body" child: a head with eyes and a flicking tongue, and a banded body of
// segments that taper to the tail. Every frame a wave runs down the body so
// it slithers where it lies. Its animator's "Hit" state (played when the
// cane touches it, or by the scene) rears the head up and back; "Dead"
// leaves it stretched out and still.

#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

class SnakeFigure final : public engine::Behaviour {
  HOMEDAY_COMPONENT(SnakeFigure)
 public:
  static constexpr const char* kHitState = "Hit";
  static constexpr const char* kDeadState = "Dead";
  static constexpr const char* kCaneName = "cane";
  static constexpr float kHitSeconds = 0.6f;  // a hit without an animator
  static constexpr float kShortest = 0.3f;    // metres

  float length = 1.6f;  // metres from the snout to the tail
  int segments = 16;
  float thickness = 0.09f;
  engine::Color skin{0.42f, 0.6f, 0.3f};
  engine::Color bands{0.22f, 0.34f, 0.16f};
  float groundLevel = 0;

  void Awake() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void reflect(engine::Visitor& v) override;

  // How far the head is raised by a hit, 0..1.
  float rearing() const { return rear_; }

 private:
  void build(engine::Transform& body);
  float thicknessAt(int segment) const;
  float spacing() const { return length / static_cast<float>(segments); }
  // The body's sideways offset at distance s behind the head.
  float wave(float s) const;

  std::vector<engine::Ref<engine::Transform>> parts_;  // the head first
  engine::Ref<engine::Transform> tongue_;
  float clock_ = 0, amplitude_ = 1, rear_ = 0, hitClock_ = -1;
};
