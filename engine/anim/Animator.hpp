#pragma once
// The animation controller of a figure, door or panel. There is no skeleton
// to pose here: the animator is a state model that records, per layer, the
// state it is in and for how long, and keeps a history of what was played,
// so tests and the scenario runner can see what the figures do. States come
// from scene data (AnimatorLayer); an unknown state is a warning naming the
// object and the state, and changes nothing.

#include <deque>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/AnimatorLayer.hpp"

namespace engine {

class Animator final : public AnimatedBehaviour {
  HOMEDAY_COMPONENT(Animator)
 public:
  std::string avatar;
  float speed = 1;
  List<AnimatorLayer> layers;

  struct Played {
    int layer;
    std::string state;
    std::string how;  // "default", "Play", "CrossFade", "next" (a one-shot ended)
    double time;      // scaled game time when it was entered
  };
  static constexpr std::size_t kHistoryLimit = 256;  // oldest entries are dropped

  // layer -1: the first layer that has the state. normalizedTime < 0 keeps
  // the time when the layer is already in that state, else restarts it.
  void Play(const std::string& state, int layer = -1,
            float normalizedTime = -std::numeric_limits<float>::infinity());
  void CrossFade(const std::string& state, float duration, int layer = -1);

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;

  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;
  int layerCount() const { return layers.Length(); }

  // Empty when the layer has no state (no states, or out of range).
  const std::string& currentState(int layer = 0) const;
  float timeInState(int layer = 0) const;
  const std::deque<Played>& history() const { return history_; }

  void OnEnable() override;
  void advance(float deltaTime, long long frame) override;
  void reflect(Visitor& v) override;

 private:
  enum class ParamType { Bool, Float, Int, Trigger };
  struct Param {
    ParamType type;
    float value;
  };
  struct LayerState {
    int state = -1;  // index into the layer's states
    double time = 0;
    double firedUpTo = kBeforeStart;  // events up to this time have fired
    long long enteredFrame = -1;
  };

  int layerOf(const std::string& state, int layer) const;
  void enter(int layer, const AnimatorState& state, const std::string& how, double time);
  void advanceLayer(int layer, double dt, long long frame);
  void enterDefaults();
  void setParam(const std::string& name, ParamType type, float value);
  float getParam(const std::string& name, ParamType type) const;
  void warn(const std::string& what) const;
  LayerState& runtime(int layer);
  const AnimatorState* stateOf(int layer) const;

  std::vector<LayerState> runtime_;
  std::map<std::string, Param> params_;
  std::deque<Played> history_;
};

}  // namespace engine
