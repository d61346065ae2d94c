#pragma once
// A thing a figure holds (the newspaper, a school bag, the book, the cane):
// when it is first shown it goes into the right or left hand of its figure
// (the active HumanFigure among its parent's children, where a rig carries
// one model per look the menu offers, else the one above it), keeping its own local
// pose, now relative to the hand. From then on it swings with the hand
// instead of floating in front of the body.

#include <string>

#include "engine/core/Component.hpp"

class HeldInHand final : public engine::Behaviour {
  HOMEDAY_COMPONENT(HeldInHand)
 public:
  bool leftHand = false;

  void reflect(engine::Visitor& v) override;
  void OnEnable() override;

  // Whether it is in a figure's hand yet.
  bool inHand() const;
};
