#pragma once
// Component and Behaviour: the pieces a GameObject is made of. Behaviour is
// the base of every game component and carries the hooks the frame loop calls.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class GameObject;
class Transform;
class Visitor;
class Collider;
struct Collision;
class Sequence;
class Behaviour;
class Sequencer;
class CallScheduler;
namespace detail {
struct SequenceRecord;
struct ScheduledCall;
}  // namespace detail

// The hooks the engine asks a behaviour's class about. The frame loop keeps a
// list for each of the first kListedHooks (a behaviour is on a list only when
// its class overrides the hook); the physics world tells a trigger or a
// collision only to the behaviours whose class overrides its callback.
enum class Hook : unsigned {
  Update,
  FixedUpdate,
  LateUpdate,
  OnTriggerEnter,
  OnTriggerStay,
  OnTriggerExit,
  OnCollisionEnter
};
inline constexpr unsigned kListedHooks = 3;
inline constexpr unsigned kHookCount = 7;
inline constexpr unsigned kAllHooks = (1u << kHookCount) - 1;
inline constexpr unsigned kListedHookBits = (1u << kListedHooks) - 1;

namespace detail {
// The bit of `hook` when `Member` (a subclass's &S::Hook) is not Behaviour's
// own `Base`, i.e. the subclass or a base of it overrides the hook.
template <class Member, class Base>
constexpr unsigned HookBit(Hook hook) {
  return std::is_same_v<Member, Base> ? 0u : 1u << static_cast<unsigned>(hook);
}
// The hooks `Type` overrides. A subclass that does not name itself with
// HOMEDAY_COMPONENT inherits this answer from its base, so it is only trusted
// for objects of exactly that type; anything else is on every list.
template <class Type, class Overrides>
unsigned HooksOf(const Type* self, Overrides overrides) {
  if constexpr (!std::is_base_of_v<Behaviour, Type>) {
    return 0;
  } else {
    return typeid(*self) == typeid(Type) ? overrides(self) : kAllHooks;
  }
}
}  // namespace detail

// Names the component type for the registry, logs and the scenario runner,
// and tells the engine which hooks it overrides.
#define HOMEDAY_HOOK_BIT(S, name)                                                      \
  ::engine::detail::HookBit<decltype(&S::name), decltype(&::engine::Behaviour::name)>( \
      ::engine::Hook::name)
#define HOMEDAY_COMPONENT(Type)                                                        \
 public:                                                                               \
  static constexpr const char* kTypeName = #Type;                                      \
  const char* typeName() const override {                                              \
    return kTypeName;                                                                  \
  }                                                                                    \
  unsigned hooks() const override {                                                    \
    return ::engine::detail::HooksOf(this, [](const auto* self) {                      \
      using S = std::remove_cv_t<std::remove_pointer_t<decltype(self)>>;               \
      return HOMEDAY_HOOK_BIT(S, Update) | HOMEDAY_HOOK_BIT(S, FixedUpdate) |          \
             HOMEDAY_HOOK_BIT(S, LateUpdate) | HOMEDAY_HOOK_BIT(S, OnTriggerEnter) |   \
             HOMEDAY_HOOK_BIT(S, OnTriggerStay) | HOMEDAY_HOOK_BIT(S, OnTriggerExit) | \
             HOMEDAY_HOOK_BIT(S, OnCollisionEnter);                                    \
    });                                                                                \
  }                                                                                    \
                                                                                       \
 private:

class Component : public Object {
 public:
  virtual const char* typeName() const = 0;
  // Bits of the Hook values this component's class overrides.
  virtual unsigned hooks() const { return 0; }
  // Lists scene-set fields and public operations by their game names.
  virtual void reflect(Visitor&) {}

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  std::string describe() const override;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // This component as a Behaviour, or null: what dynamic_cast would give,
  // for the loops that ask it of every component every frame.
  Behaviour* asBehaviour();

 protected:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;

 private:
  friend class Behaviour;
  bool behaviour_ = false;
};

class Behaviour : public Component {
 public:
  Behaviour() { behaviour_ = true; }
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  // Whether its class overrides `hook` (always true for a class that does not
  // name itself with HOMEDAY_COMPONENT).
  bool handles(Hook hook) const { return hooks_ & (1u << static_cast<unsigned>(hook)); }

  // Hooks, called by the frame loop in the documented order.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}

  // Timed sequences (coroutines) owned by this behaviour.
  void StartSequence(std::string name, Sequence sequence);
  void StartSequence(Sequence sequence);
  void StopSequence(std::string_view name);
  void StopAllSequences();
  bool IsSequenceRunning(std::string_view name) const;

  // Scheduled calls in scaled time; they run while the object is inactive and
  // end when this component is destroyed.
  void Schedule(std::string name, float delay, std::function<void()> fn);
  void ScheduleRepeating(std::string name, float delay, float interval, std::function<void()> fn);
  void CancelScheduled(std::string_view name);
  void CancelAllScheduled();
  bool IsScheduled(std::string_view name) const;

 private:
  friend class World;
  friend class GameObject;
  friend class Sequencer;
  friend class CallScheduler;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;  // waiting in the World's start queue
  unsigned hooks_ = 0;        // its class's hooks; of the listed ones, the lists it is on
  std::uint64_t serial_ = 0;  // registration order: the order hooks and Starts run in
  std::uint32_t hookIndex_[kListedHooks] = {};
  // Its own running sequences and scheduled calls, newest first.
  detail::SequenceRecord* sequences_ = nullptr;
  detail::ScheduledCall* calls_ = nullptr;
  int sequenceCount_ = 0;
  int scheduledCount_ = 0;
};

inline Behaviour* Component::asBehaviour() {
  return behaviour_ ? static_cast<Behaviour*>(this) : nullptr;
}

}  // namespace engine
