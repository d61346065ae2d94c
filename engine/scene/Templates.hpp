#pragma once
// Object templates (assets/templates/<Name>.json) and copying objects.
// A template's original is built once, kept staged (never live) and cloned.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/scene/SceneFile.hpp"

namespace engine {

class Templates : public Service {
 public:
  Templates();
  static Templates& get();
  // The original of a template; throws LoadError when its file is bad (read once: a template
  // that failed fails again with the same problems), nests templates deeper than
  // kMaxTemplateDepth or makes more than kMaxObjects objects.
  GameObject& original(const std::string& name);
  // How many objects a copy of the (built) template makes.
  std::size_t objectCount(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  struct Original {
    GameObject* root;
    std::size_t objects;
  };
  Scene* holder_;
  std::map<std::string, Original> originals_;
  std::map<std::string, std::vector<Problem>> failed_;
  std::vector<std::string> loading_;  // guards against templates that include themselves
};

// Copies `original` and its children with every scene-set field; references
// to objects inside the copied hierarchy point into the copy. The copy is
// staged: call World::unstage() (Instantiate does) to make it live.
GameObject* CloneStaged(const GameObject& original, Scene& scene,
                        std::unordered_map<std::uint32_t, Object*>& remap);

GameObject* Instantiate(const GameObject& original);
GameObject* Instantiate(const GameObject& original, Vec3 position, const Quat& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Transform* parent,
                        bool worldPositionStays = false);
GameObject* InstantiateTemplate(const std::string& name, Vec3 position, const Quat& rotation,
                                Transform* parent = nullptr);

}  // namespace engine
