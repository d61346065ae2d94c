/*
 * Queues scene loads and carries them out from one end-of-frame system, in request order.
 * endOfFrame() takes the front Load through prepare(), which parses the file and feeds the
 * builder, then through activate(), which swaps scenes and calls the listeners. Until that swap
 * the new scene sits in the World beside the active one, so a bad file ends in fail() and leaves
 * the active one in place. LoadSceneNow() shares begin() and activate() but skips the queue, and
 * throws where the queued path logs.
 */
#include "engine/scene/SceneManager.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/scene/Assets.hpp"

namespace engine {

SceneManager::SceneManager() {
  systemId_ = World::current().addSystem(Phase::EndOfFrame, [this] { endOfFrame(); });
}

SceneManager::~SceneManager() {
  for (auto& load : loads_)
    if (load->builder) load->builder->discard();
}

SceneManager& SceneManager::get() {
  return World::current().service<SceneManager>();
}

void SceneManager::setBuildList(std::vector<std::string> names) {
  buildList_ = std::move(names);
}

void SceneManager::loadBuildList() {
  std::vector<Problem> problems;
  std::vector<std::string> names =
      ReadBuildList(AssetsFolder() / "scenes" / "build.json", "scenes/build.json", problems);
  if (!problems.empty()) throw LoadError(problems);
  setBuildList(std::move(names));
}

int SceneManager::buildIndexOf(const std::string& name) const {
  auto it = std::find(buildList_.begin(), buildList_.end(), name);
  return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

std::string SceneManager::nameOf(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return {};
  return buildList_[static_cast<std::size_t>(buildIndex)];
}

// The build index is fixed here, at request time, so a later setBuildList() does not change a
// waiting load. A null op marks a plain load, which endOfFrame() builds without a budget.
void SceneManager::queue(const std::string& name, std::shared_ptr<AsyncOperation> op) {
  auto load = std::make_unique<Load>();
  load->name = name;
  load->buildIndex = buildIndexOf(name);
  load->op = std::move(op);
  loads_.push_back(std::move(load));
}

void SceneManager::LoadScene(const std::string& name) {
  queue(name, nullptr);
}

void SceneManager::LoadScene(int buildIndex) {
  const std::string name = nameOf(buildIndex);
  if (name.empty()) {
    Log::Error("scene build index " + std::to_string(buildIndex) + " is not in the build (" +
               std::to_string(buildList_.size()) + " scenes)");
    return;
  }
  LoadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  queue(name, op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  const std::string name = nameOf(buildIndex);
  if (name.empty()) {
    auto op = std::make_shared<AsyncOperation>();
    // The handle comes back already failed and done, so a caller polling isDone stops at once;
    // nothing is queued.
    op->failed = op->isDone = true;
    Log::Error("scene build index " + std::to_string(buildIndex) + " is not in the build");
    return op;
  }
  return LoadSceneAsync(name);
}

void SceneManager::fail(Load& load, const std::vector<Problem>& problems) {
  // The problems may belong to load.builder itself, so they are logged before discard(). Clearing
  // load.scene afterwards tells endOfFrame() to drop this load instead of activating it.
  for (const auto& p : problems) Log::Error(p.str());
  Log::Error("scene \"" + load.name + "\" was not loaded; the current scene stays");
  if (load.builder) load.builder->discard();
  if (load.scene) World::current().unloadScene(*load.scene);
  load.scene = nullptr;
  if (load.op) load.op->failed = load.op->isDone = true;
}

// Reads the file and sets up the builder; on failure nothing is left behind and the problems
// say why.
std::vector<Problem> SceneManager::begin(Load& load) {
  std::vector<Problem> problems;
  const std::string label = "scenes/" + load.name + ".json";
  std::string badName;
  const std::filesystem::path file = AssetFile("scenes", load.name, badName);
  if (file.empty()) return {{label, "", badName}};
  Json doc = ReadJsonFile(file, problems);
  if (!problems.empty()) return problems;
  // The scene is created only once the file has parsed, so the returns above leave scene and
  // builder null.
  load.scene = &World::current().createScene(load.name, load.buildIndex);
  load.builder = std::make_unique<SceneBuilder>(label, *load.scene);
  load.builder->addScene(std::move(doc));
  return problems;
}

bool SceneManager::prepare(Load& load, std::size_t budget) {
  if (!load.builder) {
    if (load.buildIndex < 0 && !buildList_.empty())
      Log::Warning("scene \"" + load.name + "\" is not in the build list");
    if (const auto problems = begin(load); !problems.empty()) {
      fail(load, problems);
      return true;
    }
  }
  bool built = false;
  try {
    built = load.builder->work(budget);
  } catch (const std::exception& e) {
    fail(load, {{"scenes/" + load.name + ".json", "", e.what()}});
    return true;
  }
  // A half-finished build reports 0.45; activate() supplies the last tenth.
  if (load.op) load.op->progress = 0.9f * load.builder->progress();
  if (built && !load.builder->problems().empty()) {
    fail(load, load.builder->problems());
    return true;
  }
  return built;
}

void SceneManager::activate(Load& load) {
  World& world = World::current();
  Scene& old = world.activeScene();
  world.unloadScene(old);
  world.setActiveScene(*load.scene);
  // Runs after setActiveScene(), so code that asks for the active scene during activation gets the
  // new one.
  load.builder->activate();
  if (load.op) {
    load.op->progress = 1.f;
    load.op->isDone = true;
  }
  Log::Info("scene \"" + load.name + "\" loaded");
  // Iterates over a copy so a listener may add or remove listeners; one removed during this loop
  // is still called this time.
  const auto listeners = listeners_;
  for (const auto& [id, fn] : listeners) fn(*load.scene);
}

void SceneManager::endOfFrame() {
  // Loads switch in the order they were asked for; a background load that may
  // not activate yet holds back the ones behind it.
  while (!loads_.empty()) {
    // Each Load has its own heap allocation, so this reference survives a listener queueing more
    // scenes and growing loads_. Such a request is handled by this same loop.
    Load& load = *loads_.front();
    const std::size_t budget = load.op ? objectsPerFrame_ : static_cast<std::size_t>(-1);
    if (!prepare(load, budget)) return;
    if (load.scene) {
      // A held load passes through prepare() again every frame, so work() has to keep returning
      // true after the build is complete.
      if (load.op && !load.op->allowSceneActivation) return;
      activate(load);
    }
    loads_.erase(loads_.begin());
  }
}

void SceneManager::LoadSceneNow(const std::string& name) {
  Load load;
  load.name = name;
  load.buildIndex = buildIndexOf(name);
  if (auto problems = begin(load); !problems.empty()) throw LoadError(std::move(problems));
  std::vector<Problem> problems;
  try {
    load.builder->buildAll();
    problems = load.builder->problems();
  } catch (const std::exception& e) {
    problems.push_back({"scenes/" + name + ".json", "", e.what()});
  }
  if (!problems.empty()) {
    load.builder->discard();
    World::current().unloadScene(*load.scene);
    throw LoadError(problems);
  }
  activate(load);
}

int SceneManager::addSceneLoadedListener(std::function<void(const Scene&)> fn) {
  // Ids only grow, so map order is registration order and a removed id is not handed out again.
  listeners_[nextListener_] = std::move(fn);
  return nextListener_++;
}

void SceneManager::removeSceneLoadedListener(int id) {
  listeners_.erase(id);
}

}  // namespace engine
