/*
 * Creates, activates, extends and looks up scene objects, with the current World doing the shared
 * work. The searches by name or tag run on ForEachActiveObject, whose callback returns true to go
 * on and false to stop, so inactive objects are not found.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/World.hpp"

namespace engine {

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
  return World::current().createObject(std::move(name));
}

Scene* GameObject::scene() const {
  const GameObject* root = &transform_->root().gameObject();
  return root->scene_;
}

std::string GameObject::describe() const {
  return "'" + name + "'";
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  World::current().refreshActive(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The owner is set and the component stored before the World is told, so code run from there can
  // already reach the object. components_ keeps ownership; the caller gets a plain pointer.
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  World::current().onComponentAdded(*c);
  return c;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
  // Compares the name the component itself reports, so a base class's name does not find a
  // subclass that has its own.
  for (const auto& c : components_)
    if (c->alive() && typeName == c->typeName()) return c.get();
  return nullptr;
}

void ForEachActiveObject(const std::function<bool(GameObject&)>& fn) {
  World::current().visitActive(fn);
}

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  ForEachActiveObject([&](GameObject& go) {
    if (go.name != name) return true;
    found = &go;
    return false;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  ForEachActiveObject([&](GameObject& go) {
    if (go.tag != tag) return true;
    found = &go;
    return false;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  ForEachActiveObject([&](GameObject& go) {
    if (go.tag == tag) out.push_back(&go);
    return true;
  });
  return out;
}

void Destroy(Object* object, float delay) {
  if (object) World::current().destroy(object, delay);
}

void DontDestroyOnLoad(GameObject& object) {
  World& w = World::current();
  // Children take their scene from the root, so the root is what has to move.
  w.moveToScene(object.transform().root().gameObject(), w.persistentScene());
}

}  // namespace engine
