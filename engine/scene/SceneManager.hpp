#pragma once
// Loading scenes by name or build index. A load replaces the active scene at
// the end of the frame; a background load builds the scene a little each
// frame, reports progress up to 0.9 and switches once activation is allowed.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/scene/SceneFile.hpp"

namespace engine {

class AsyncOperation {
 public:
  float progress = 0;  // up to 0.9 while loading, 1 once the scene is active
  bool isDone = false;
  bool failed = false;  // the scene file was bad; the current scene stays
  bool allowSceneActivation = true;
};

class SceneManager : public Service {
 public:
  SceneManager();
  ~SceneManager() override;
  static SceneManager& get();

  // Scene names in build order; index 0 is the start scene.
  void setBuildList(std::vector<std::string> names);
  // Reads assets/scenes/build.json: {"scenes": ["Start", ...]}.
  void loadBuildList();
  const std::vector<std::string>& buildList() const { return buildList_; }
  int buildIndexOf(const std::string& name) const;  // -1 when not in the build

  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads and activates now, outside the frame (start-up, tests, the runner).
  // Throws LoadError and keeps the current scene when the file is bad.
  void LoadSceneNow(const std::string& name);

  Scene& GetActiveScene() const { return World::current().activeScene(); }
  // Objects built per frame by a background load.
  void setObjectsPerFrame(std::size_t n) { objectsPerFrame_ = n ? n : 1; }
  int addSceneLoadedListener(std::function<void(const Scene&)> fn);
  void removeSceneLoadedListener(int id);

 private:
  struct Load {
    std::string name;
    int buildIndex;
    std::shared_ptr<AsyncOperation> op;  // null for a plain LoadScene
    std::unique_ptr<SceneBuilder> builder;
    Scene* scene = nullptr;
  };
  std::string nameOf(int buildIndex) const;
  void queue(const std::string& name, std::shared_ptr<AsyncOperation> op);
  void endOfFrame();
  std::vector<Problem> begin(Load& load);
  bool prepare(Load& load, std::size_t budget);  // true when built (or failed)
  void activate(Load& load);
  void fail(Load& load, const std::vector<Problem>& problems);

  std::vector<std::string> buildList_;
  std::vector<std::unique_ptr<Load>> loads_;
  std::map<int, std::function<void(const Scene&)>> listeners_;
  int nextListener_ = 1;
  std::size_t objectsPerFrame_ = 200;
  int systemId_ = 0;
};

}  // namespace engine
