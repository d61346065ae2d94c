#pragma once
// The running game: objects, scenes, time, the frame loop, timed sequences and
// scheduled calls. There is one current World; tests start a fresh one.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/CallScheduler.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/ScratchPool.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/Sequencer.hpp"
#include "engine/core/Time.hpp"

namespace engine {

// Where in the frame an engine system runs (see World::step).
enum class Phase {
  FixedStep,    // after the FixedUpdates of each fixed step (physics)
  Input,        // before Start/Update
  AfterUpdate,  // after Updates, before scheduled calls and sequences
                // (animation)
  LateUpdate,   // after the LateUpdates
  Render,       // drawing, before end-of-frame sequences
  EndOfFrame,   // after deferred destroys (scene switches)
};

// Base for engine services (physics world, audio, UI...) that live as long as
// the World and hook themselves into the frame.
class Service {
 public:
  virtual ~Service() = default;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& current();
  // Throws everything away and starts an empty world (tests, restarts).
  static void Reset();

  // ---- scenes
  Scene& activeScene() { return *activeScene_; }
  Scene& persistentScene() { return *persistentScene_; }
  Scene& createScene(std::string name, int buildIndex);
  void setActiveScene(Scene& scene) { activeScene_ = &scene; }
  // Destroys every object of the scene now (their OnDisable/OnDestroy run).
  void unloadScene(Scene& scene);
  std::vector<Scene*> loadedScenes() const;

  // ---- objects
  // Staged objects are built (components added, fields set) but get no
  // Awake/OnEnable until Unstage(); a loader discards them on error.
  GameObject* createObject(std::string name, Scene* scene = nullptr, bool staged = false);
  void unstage(GameObject& root);
  void destroy(Object* object, float delay);
  void destroyImmediate(Object* object);
  void moveToScene(GameObject& root, Scene& scene);
  void visitActive(const std::function<bool(GameObject&)>& fn) const;

  // ---- frame
  // Runs one frame of `frameSeconds` real (or simulated) time.
  void step(double frameSeconds);
  TimeState& time() { return time_; }
  int addSystem(Phase phase, std::function<void()> fn, int order = 0);
  void removeSystem(int id);
  template <class S>
  S& service() {
    auto it = services_.find(typeid(S));
    if (it == services_.end()) it = services_.emplace(typeid(S), std::make_unique<S>()).first;
    return static_cast<S&>(*it->second);
  }
  template <class S>
  S* findService() const {
    auto it = services_.find(typeid(S));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  // Runs `fn`; an exception is logged at error level naming the component and
  // its object, and the frame goes on.
  template <class F>
  void guarded(const Component* c, const char* what, F&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      reportFailure(c, what, e.what());
    } catch (...) {
      reportFailure(c, what, "unknown exception");
    }
  }

  // ---- sequences and scheduled calls (used through Behaviour)
  void startSequence(Behaviour& owner, std::string name, Sequence sequence);
  detail::SequenceRecord* startChild(Behaviour* owner, Sequence::Handle handle);
  void stopSequences(const Behaviour& owner, std::string_view name, bool all);
  bool isSequenceRunning(const Behaviour& owner, std::string_view name) const;
  std::size_t runningSequenceCount() const;
  void schedule(Behaviour& owner, std::string name, float delay, float interval,
                std::function<void()> fn);
  void cancelScheduled(const Behaviour& owner, std::string_view name, bool all);
  bool isScheduled(const Behaviour& owner, std::string_view name) const;

  // ---- lifecycle plumbing called by GameObject / Behaviour
  void onComponentAdded(Component& c);
  void onBehaviourEnabledChanged(Behaviour& b);
  void refreshActive(GameObject& go);
  // Logs a failure of `c`'s `what` at error level.
  void reportFailure(const Component* c, const char* what, const char* message);

 private:
  struct System {
    int id;
    Phase phase;
    int order;
    std::shared_ptr<const std::function<void()>> fn;  // kept alive while it runs
  };
  struct PendingDestroy {
    RefBase target;
    double due;
  };
  struct StartEntry {
    std::uint64_t serial;
    RefBase behaviour;
  };

  void teardown();
  void refreshActive(GameObject& go, bool parentActive);
  // Settles activeInHierarchy below `go`, parents first, noting each change.
  void settleActive(GameObject& go, bool parentActive,
                    std::vector<std::pair<RefBase, bool>>& changed);
  void activateComponents(GameObject& go);
  void deactivateComponents(GameObject& go);
  void awakeAndEnable(Behaviour& b);
  void disable(Behaviour& b);
  void destroyObjectNow(GameObject& go);
  void destroyComponentNow(Component& c);
  void forgetBehaviour(Behaviour& b);
  void runSystems(Phase phase);
  void runFixedSteps();
  void runStarts();
  static bool LaterStart(const StartEntry& a, const StartEntry& b);
  void queueStart(Behaviour& b);
  template <class F>
  void dispatch(Hook hook, F call, const char* what);
  void addToHookLists(Behaviour& b);
  void removeFromHookLists(Behaviour& b);
  void compact();
  void runDeferredDestroys();

  friend class Behaviour;
  TimeState time_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* persistentScene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> objects_;
  // Per hook, the behaviours whose class overrides it, in registration
  // order; null once destroyed (swept at the end of a frame).
  std::vector<Behaviour*> hookLists_[kListedHooks];
  std::size_t deadInHookList_[kListedHooks] = {};
  std::uint64_t nextBehaviourSerial_ = 1;
  // Behaviours enabled since the last start pass that have not started.
  std::vector<StartEntry> startQueue_;
  std::vector<StartEntry> startPass_;  // the pass under way, a heap by serial
  std::uint64_t startPassLimit_ = 0;   // registered before this pass began
  std::uint64_t startCursor_ = 0;
  bool inStartPass_ = false;
  Sequencer sequencer_{*this};
  CallScheduler calls_{*this};
  // Working lists of refreshActive and of the (de)activation it runs, which
  // callbacks re-enter.
  ScratchPool<std::pair<RefBase, bool>> activeChanges_;
  ScratchPool<RefBase> behaviourRefs_;
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<PendingDestroy> dueDestroys_;
  double nextDestroyDue_ = 0;
  std::vector<System> systems_;
  std::map<std::type_index, std::unique_ptr<Service>> services_;
  int nextSystemId_ = 1;
  bool destroyingWorld_ = false;
};

}  // namespace engine
