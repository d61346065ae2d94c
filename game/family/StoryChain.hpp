#pragma once
// Keeps a family level's story in order. The level's chain of steps (the
// level table, FamilyLevels) names each step's trigger, zone, bay or button;
// none of them is live before the step before it has happened. Objects the
// level shows from the start wait hidden for their step and are shown when
// it comes; objects the story shows itself are left to it, but held back
// should anything show them before their step. A step has happened when its
// marker object, once seen live, is gone (or, for some, when it shows).

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/family/FamilyLevels.hpp"

class StoryChain : public engine::Behaviour {
  HOMEDAY_COMPONENT(StoryChain)
 public:
  static engine::Ref<StoryChain> instance;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;
  // Both: a step shown early by a trigger's reaction is hidden again before
  // the next physics step can let the player into it.
  void FixedUpdate() override;
  void LateUpdate() override;

  // The level's steps (empty for a level without a chain).
  std::span<const family::StoryStep> steps() const { return steps_; }
  // The step now due; steps().size() once the last one has happened.
  int current() const { return current_; }
  // The scene object a step names: the level's own first, then the rest of
  // the scene, inactive ones included; null when the scene has none.
  engine::GameObject* Resolve(std::string_view name) const;

 private:
  struct Gated {
    engine::Ref<engine::GameObject> object;
    int step;           // the first step that names it
    bool held = false;  // hidden by the chain: shown when its step comes
  };
  engine::GameObject* Find(std::string_view name, int step) const;  // throws naming it
  void gate(std::string_view name, int step);
  void advance();
  bool happened(int step);
  void holdAhead();

  std::span<const family::StoryStep> steps_;
  std::vector<Gated> gated_;
  std::vector<engine::Ref<engine::GameObject>> markers_;  // per step: what marks it done
  std::vector<bool> seenLive_;
  engine::Ref<engine::GameObject> level_;
  int current_ = 0;
};
