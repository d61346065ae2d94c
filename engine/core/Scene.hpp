#pragma once
// A loaded scene: an ordered list of root objects. Loading from files lives
// in engine/scene; this is only the container the frame loop walks.

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<GameObject*>& roots() const { return roots_; }
  bool isLoaded() const { return loaded_; }

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;
  // While the scene unloads, a root that goes leaves its slot empty; the
  // World sweeps the list once at the end.
  void removeRoot(GameObject& root) {
    if (unloading_) {
      if (unloadCursor_ < roots_.size() && roots_[unloadCursor_] == &root) {
        roots_[unloadCursor_] = nullptr;
        return;
      }
      std::replace(roots_.begin(), roots_.end(), &root, static_cast<GameObject*>(nullptr));
      return;
    }
    std::erase(roots_, &root);
  }

  std::string name_;
  int buildIndex_;
  bool loaded_ = true;
  bool unloading_ = false;
  std::size_t unloadCursor_ = 0;  // the root being destroyed
  std::vector<GameObject*> roots_;
};

}  // namespace engine
