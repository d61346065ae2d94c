/*
 * Gives a component access to its object's data and passes a behaviour's requests on to the
 * current World. The accessors read through gameObject_, which is null until
 * GameObject::AddComponent sets it, so they cannot be used in a component's constructor. For
 * sequences and scheduled calls the behaviour passes itself as the owner.
 */
#include "engine/core/Component.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace engine {

Transform& Component::transform() const {
  return gameObject_->transform();
}
const std::string& Component::name() const {
  return gameObject_->name;
}
const std::string& Component::tag() const {
  return gameObject_->tag;
}
bool Component::CompareTag(std::string_view t) const {
  return gameObject_->tag == t;
}

std::string Component::describe() const {
  return std::string(typeName()) + " on '" + (gameObject_ ? gameObject_->name : "?") + "'";
}

Behaviour::~Behaviour() {
  behaviour_ = false;  // what is left is being destroyed as a Component
}

// An unchanged value returns early, so the World hears of real switches only, and by then the flag
// has its new value.
void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  World::current().onBehaviourEnabledChanged(*this);
}

// A component not yet attached to an object counts as inactive.
bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Behaviour::StartSequence(std::string name, Sequence sequence) {
  World::current().startSequence(*this, std::move(name), std::move(sequence));
}
void Behaviour::StartSequence(Sequence sequence) {
  StartSequence({}, std::move(sequence));
}
void Behaviour::StopSequence(std::string_view name) {
  World::current().stopSequences(*this, name, false);
}
void Behaviour::StopAllSequences() {
  World::current().stopSequences(*this, {}, true);
}
bool Behaviour::IsSequenceRunning(std::string_view name) const {
  return World::current().isSequenceRunning(*this, name);
}

void Behaviour::Schedule(std::string name, float delay, std::function<void()> fn) {
  World::current().schedule(*this, std::move(name), delay, -1.f, std::move(fn));
}
void Behaviour::ScheduleRepeating(std::string name, float delay, float interval,
                                  std::function<void()> fn) {
  // A negative interval would mark the call as one-time, so it is raised to zero: -2 becomes 0 and
  // the call still repeats.
  World::current().schedule(*this, std::move(name), delay, std::max(interval, 0.f), std::move(fn));
}
void Behaviour::CancelScheduled(std::string_view name) {
  World::current().cancelScheduled(*this, name, false);
}
void Behaviour::CancelAllScheduled() {
  World::current().cancelScheduled(*this, {}, true);
}
bool Behaviour::IsScheduled(std::string_view name) const {
  return World::current().isScheduled(*this, name);
}

}  // namespace engine
