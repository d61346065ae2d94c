#pragma once
// Component and Behaviour: the pieces a GameObject is made of. Behaviour is
// the base of every game component and carries the hooks the frame loop calls.

#include <functional>
#include <string>
#include <string_view>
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

// Names the component type for the registry, logs and the scenario runner.
#define HOMEDAY_COMPONENT(Type)                   \
 public:                                          \
  static constexpr const char* kTypeName = #Type; \
  const char* typeName() const override {         \
    return kTypeName;                             \
  }                                               \
                                                  \
 private:

class Component : public Object {
 public:
  virtual const char* typeName() const = 0;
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

 protected:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
};

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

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
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  std::size_t worldIndex_ = static_cast<std::size_t>(-1);
  int sequenceCount_ = 0;
  int scheduledCount_ = 0;
};

}  // namespace engine
