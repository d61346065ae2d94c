/*
 * Keeps one current state and clock per layer and fires the events that the clock passes; no poses
 * are computed. Play, CrossFade, the defaults and a state's "next" all change state through enter,
 * which resets the layer's record and adds to the history. The animation system then drives
 * advance once per frame. Parameters are a separate typed table that doesn't affect which state
 * plays.
 */
#include "engine/anim/Animator.hpp"

#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {

namespace {
// currentState returns a reference, so its "no state" answer needs a string that outlives the
// call.
const std::string kNoState;
const char* TypeName(int type) {
  // Indexed by ParamType's numeric value, so the order must match that enum.
  static const char* names[] = {"bool", "float", "integer", "trigger"};
  return names[type];
}
}  // namespace

void Animator::warn(const std::string& what) const {
  Log::Warning("Animator on '" + gameObject().name + "': " + what);
}

Animator::LayerState& Animator::runtime(int layer) {
  if (runtime_.size() < layers.size()) runtime_.resize(layers.size());
  return runtime_[static_cast<std::size_t>(layer)];
}

// Null when the layer is out of range, has no record yet or has entered no state. The index is
// checked again because the list of states may have shrunk.
const AnimatorState* Animator::stateOf(int layer) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= runtime_.size() || layer >= layers.Length())
    return nullptr;
  const int index = runtime_[static_cast<std::size_t>(layer)].state;
  const auto& states = layers[layer].states;
  return index >= 0 && index < states.Length() ? &states[index] : nullptr;
}

// Layer -1 searches all layers in order and the first match wins. Failure is warned about here, so
// callers just return on -1.
int Animator::layerOf(const std::string& state, int layer) const {
  if (layer >= layers.Length() || layer < -1) {
    warn("no layer " + std::to_string(layer) + " for state '" + state + "'");
    return -1;
  }
  if (layer >= 0) {
    if (layers[layer].find(state)) return layer;
  } else {
    for (int i = 0; i < layers.Length(); ++i)
      if (layers[i].find(state)) return i;
  }
  warn("no state '" + state + "'" + (layer >= 0 ? " in layer " + std::to_string(layer) : ""));
  return -1;
}

void Animator::enter(int layer, const AnimatorState& state, const std::string& how, double time) {
  LayerState& rt = runtime(layer);
  // The index comes from pointer subtraction, so `state` must be an element of this layer's own
  // list, never a copy.
  rt.state = static_cast<int>(&state - layers[layer].states.data());
  rt.time = time;
  // Starting part-way counts earlier events as already fired; starting at 0 leaves those at 0
  // still to fire.
  rt.firedUpTo = time > 0 ? time : kBeforeStart;
  rt.enteredFrame = World::current().time().frameCount;
  history_.push_back({layer, state.name, how, World::current().time().time});
  if (history_.size() > kHistoryLimit) history_.pop_front();
}

// normalizedTime is a fraction of the state's length: 0.25 of a 2 s state starts at 0.5 s. A
// negative value or NaN means no time was given, and then a state already playing keeps its clock.
void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  const int l = layerOf(state, layer);
  if (l < 0) return;
  const AnimatorState& s = *layers[l].find(state);
  const bool keepTime = !(normalizedTime >= 0) && stateOf(l) == &s;
  const double start =
      keepTime ? runtime(l).time : (normalizedTime >= 0 ? normalizedTime * s.length : 0.0);
  const long long entered = runtime(l).enteredFrame;
  const double fired = runtime(l).firedUpTo;
  enter(l, s, "Play", start);
  // enter has just overwritten both values. Without restoring them, a Play repeated every frame
  // would mark the state as newly entered each time and its clock would never move.
  if (keepTime) {
    runtime(l).enteredFrame = entered;
    runtime(l).firedUpTo = fired;
  }
}

void Animator::CrossFade(const std::string& state, float /*duration*/, int layer) {
  // Without poses to blend the fade is instant; the history tells it apart.
  const int l = layerOf(state, layer);
  // Unlike Play, this restarts a state that is already current.
  if (l >= 0) enter(l, *layers[l].find(state), "CrossFade", 0);
}

void Animator::enterDefaults() {
  for (int i = 0; i < layers.Length(); ++i) {
    // A layer that still has a state keeps it; only the others get a default, the named one or
    // else the first in the list.
    if (stateOf(i) || layers[i].states.empty()) continue;
    const AnimatorLayer& l = layers[i];
    const AnimatorState* s = l.defaultState.empty() ? &l.states[0] : l.find(l.defaultState);
    if (!s) {
      warn("no default state '" + l.defaultState + "' in layer " + std::to_string(i));
      continue;
    }
    enter(i, *s, "default", 0);
  }
}

void Animator::OnEnable() {
  // States are kept while the animator is disabled, so a figure shown again
  // goes on with what it was last told to play.
  enterDefaults();
  joinAnimationSystem();
}

void Animator::advance(float deltaTime, long long frame) {
  const double dt = static_cast<double>(deltaTime) * speed;
  for (int i = 0; i < layers.Length(); ++i) advanceLayer(i, dt, frame);
}

void Animator::advanceLayer(int layer, double dt, long long frame) {
  LayerState& rt = runtime(layer);
  const AnimatorState* s = stateOf(layer);
  // A state entered this frame waits for the next one. A speed of zero or less holds the clock
  // still.
  if (!s || rt.enteredFrame == frame || dt <= 0) return;
  double t = rt.time + dt;
  // A looping state passes its events once per round.
  while (s->loop && s->length > 0 && t >= s->length) {
    // With length 2, time 1.9 and a step of 0.3, this fires (1.9, 2]; t becomes 0.2, and the call
    // after the loop fires the new round up to 0.2.
    FireAnimationEvents(s->events, rt.firedUpTo, s->length, *this);
    if (stateOf(layer) != s) return;  // an event played another state
    t -= s->length;
    rt.firedUpTo = kBeforeStart;
  }
  // A looping state has t below its length by now, so only a non-looping one can end. Without a
  // "next", its clock runs on past the end.
  const bool ends = s->length > 0 && !s->next.empty() && t >= s->length;
  FireAnimationEvents(s->events, rt.firedUpTo, ends ? s->length : t, *this);
  // An event that played another state has already set this record, and writing t would spoil the
  // new state's time.
  if (stateOf(layer) != s) return;
  rt.time = t;
  rt.firedUpTo = t;
  if (!ends) return;
  const AnimatorState* next = layers[layer].find(s->next);
  if (!next) {
    warn("no state '" + s->next + "' after '" + s->name + "'");
    return;
  }
  // The overshoot carries over: reaching 2.2 in a 2 s state starts the next at 0.2.
  enter(layer, *next, "next", t - s->length);
  runtime(layer).enteredFrame = -1;  // the rest of this frame counts for it
  // enter counted events before the carried-over time as fired, so they are fired here; one at 0.1
  // would otherwise be lost.
  FireAnimationEvents(next->events, kBeforeStart, runtime(layer).time, *this);
  runtime(layer).firedUpTo = runtime(layer).time;
}

const std::string& Animator::currentState(int layer) const {
  const AnimatorState* s = stateOf(layer);
  return s ? s->name : kNoState;
}

float Animator::timeInState(int layer) const {
  return stateOf(layer) ? static_cast<float>(runtime_[static_cast<std::size_t>(layer)].time) : 0.f;
}

// ---------------------------------------------------------------- parameters

void Animator::setParam(const std::string& name, ParamType type, float value) {
  // The first set fixes a parameter's type. A later set of another type warns and leaves the value
  // alone.
  auto [it, added] = params_.try_emplace(name, Param{type, value});
  if (!added && it->second.type != type) {
    warn("parameter '" + name + "' is a " + TypeName(static_cast<int>(it->second.type)) +
         ", not a " + TypeName(static_cast<int>(type)));
    return;
  }
  it->second.value = value;
}

float Animator::getParam(const std::string& name, ParamType type) const {
  auto it = params_.find(name);
  // An unknown name or a different type reads as 0, without a warning.
  return it != params_.end() && it->second.type == type ? it->second.value : 0.f;
}

void Animator::SetBool(const std::string& name, bool value) {
  setParam(name, ParamType::Bool, value ? 1.f : 0.f);
}
bool Animator::GetBool(const std::string& name) const {
  return getParam(name, ParamType::Bool) != 0;
}
void Animator::SetFloat(const std::string& name, float value) {
  setParam(name, ParamType::Float, value);
}
float Animator::GetFloat(const std::string& name) const {
  return getParam(name, ParamType::Float);
}
void Animator::SetInteger(const std::string& name, int value) {
  // Integers share the float storage, so they are exact only up to 16,777,216 in size.
  setParam(name, ParamType::Int, static_cast<float>(value));
}
int Animator::GetInteger(const std::string& name) const {
  return static_cast<int>(std::lround(getParam(name, ParamType::Int)));
}
void Animator::SetTrigger(const std::string& name) {
  setParam(name, ParamType::Trigger, 1.f);
}
void Animator::ResetTrigger(const std::string& name) {
  setParam(name, ParamType::Trigger, 0.f);
}
bool Animator::IsTriggerSet(const std::string& name) const {
  return getParam(name, ParamType::Trigger) != 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= layers.Length()) {
    warn("no layer " + std::to_string(layer) + " to weight (it has " +
         std::to_string(layers.Length()) + ")");
    return;
  }
  layers[layer].weight = weight;
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layers.Length() ? layers[layer].weight : 0.f;
}

// ---------------------------------------------------------------- reflection

void Animator::reflect(Visitor& v) {
  v.field("avatar", avatar);
  v.field("speed", speed);
  v.field("layers", layers);
  // Operations for buttons and animation events in scene data.
  v.op("Play", [this](const std::vector<Json>& args) -> Json {
    // The layer argument is optional; -1 searches all layers for the state.
    Play(detail::Arg<std::string>(args, 0, "Play"),
         args.size() > 1 ? detail::Arg<int>(args, 1, "Play") : -1);
    return nullptr;
  });
  v.op("SetBool", this, &Animator::SetBool);
  v.op("SetFloat", this, &Animator::SetFloat);
  v.op("SetInteger", this, &Animator::SetInteger);
  v.op("SetTrigger", this, &Animator::SetTrigger);
  v.op("ResetTrigger", this, &Animator::ResetTrigger);
  v.op("SetLayerWeight", this, &Animator::SetLayerWeight);
}

}  // namespace engine
