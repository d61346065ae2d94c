#pragma once
// A loaded scene: an ordered list of root objects. Loading from files lives
// in engine/scene; this is only the container the frame loop walks.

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
  std::string name_;
  int buildIndex_;
  bool loaded_ = true;
  std::vector<GameObject*> roots_;
};

}  // namespace engine
