#pragma once
// A scene object: name, tag, active flag, a Transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  ~GameObject() override;
  // A new active object at the origin of the active scene.
  static GameObject* Create(std::string name = "GameObject");

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() const { return *transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  Scene* scene() const;
  std::string describe() const override;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = As<T>(c.get()); t && c->alive()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = As<T>(c.get()); t && c->alive()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  Component* GetComponentByTypeName(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Active objects only, scene order, depth first.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  template <class T>
  static T* FindObjectOfType();
  template <class T>
  static std::vector<T*> FindObjectsOfType();

 private:
  friend class World;
  friend class Transform;
  GameObject() = default;
  // dynamic_cast<T*>; a class nothing derives from is told by its type alone,
  // without the walk through the hierarchy (components are looked up by type
  // every frame).
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T>)
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  }
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
      child->gameObject().collectInChildren<T>(out, includeInactive);
  }

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;  // set on roots; children ask their root
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool staged_ = false;  // built by a loader, not yet live
  std::size_t storageIndex_ = 0;
};

// Visits active objects in scene order, depth first; `fn` returns false to stop.
void ForEachActiveObject(const std::function<bool(GameObject&)>& fn);

template <class T>
T* GameObject::FindObjectOfType() {
  T* found = nullptr;
  ForEachActiveObject([&](GameObject& go) {
    for (const auto& c : go.components_) {
      auto* t = dynamic_cast<T*>(c.get());
      if (!t || !c->alive()) continue;
      if constexpr (std::is_base_of_v<Behaviour, T>) {
        if (!t->enabled()) continue;
      }
      found = t;
      return false;
    }
    return true;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType() {
  std::vector<T*> out;
  ForEachActiveObject([&](GameObject& go) {
    for (T* t : go.GetComponents<T>()) out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

// Destroys at the end of the frame, or after `delay` seconds of scaled time.
void Destroy(Object* object, float delay = 0.f);
template <class T>
void Destroy(const Ref<T>& ref, float delay = 0.f) {
  Destroy(static_cast<Object*>(ref.get()), delay);
}
// Moves a root object (or the root of its hierarchy) to the scene that
// survives scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
