#include "engine/core/World.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/Assert.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

// Not destroyed at exit: components' OnDestroy may use statics that are gone
// by then. The app empties the world itself (World::Reset) before it returns.
std::unique_ptr<World>& CurrentWorld() {
  static auto* world = new std::unique_ptr<World>();
  return *world;
}

// The subtree of `root`, parents before children.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}

// Adds handles to the object's behaviours to `refs`.
void BehaviourRefs(const GameObject& go, std::vector<RefBase>& refs) {
  // Handles, not pointers: the callers run callbacks between one entry and the next, and a
  // behaviour destroyed by then resolves to null. Only behaviours are listed, which is what makes
  // the callers' static_cast to Behaviour valid.
  for (const auto& c : go.components())
    if (c->asBehaviour()) refs.push_back({c->slot(), c->generation()});
}

}  // namespace

World::World() {
  // An ordinary scene is active from the start, so createObject has a scene to fall back on when
  // it is given none.
  detail::MarkMainThread();
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
  persistentScene_ = scenes_.back().get();
  scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
  activeScene_ = scenes_.back().get();
}

World::~World() {
  teardown();
}

void World::teardown() {
  // Reset() tears the world down first and its destructor comes here again; the flag makes the
  // second call do nothing.
  if (destroyingWorld_) return;
  destroyingWorld_ = true;
  // With destroyingWorld_ set, unloadScene returns before it erases from scenes_, which this loop
  // is walking. Services go last, so OnDisable and OnDestroy code can still use them.
  for (auto& scene : scenes_) unloadScene(*scene);
  sequencer_.destroyAll();
  services_.clear();
}

World& World::current() {
  auto& w = CurrentWorld();
  if (!w) {
    w = std::make_unique<World>();
    Time::current_ = &w->time_;
  }
  return *w;
}

void World::Reset() {
  auto& w = CurrentWorld();
  // Torn down while still current, so OnDestroy and service destructors that
  // ask for World::current() reach the dying world, not a new one.
  if (w) w->teardown();
  w = std::make_unique<World>();
  Time::current_ = &w->time_;
}

// ---------------------------------------------------------------- scenes

Scene& World::createScene(std::string name, int buildIndex) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
  return *scenes_.back();
}

void World::unloadScene(Scene& scene) {
  // Roots leave their slot empty while the scene unloads and the list is
  // swept once at the end, so unloading costs what the scene holds.
  scene.unloading_ = true;
  // The roots it has now; objects that OnDestroy code makes are not part of it.
  const std::size_t n = scene.roots_.size();
  for (std::size_t i = 0; i < n; ++i) {
    scene.unloadCursor_ = i;
    if (GameObject* root = scene.roots_[i]) destroyObjectNow(*root);
  }
  scene.unloading_ = false;
  std::erase(scene.roots_, nullptr);
  scene.loaded_ = false;
  // The persistent scene is emptied but stays in scenes_, so persistentScene_ remains valid.
  if (&scene == persistentScene_ || destroyingWorld_) return;
  if (activeScene_ == &scene) {
    activeScene_ = nullptr;
    // There is no break, so the last scene that qualifies wins: with the persistent scene, A, B
    // and C in the list, unloading an active B makes C active.
    for (auto& s : scenes_)
      if (s.get() != &scene && s.get() != persistentScene_) activeScene_ = s.get();
  }
  // This frees the Scene, so `scene` must not be used below. If it was the active one and no other
  // ordinary scene was left, activeScene_ is null here and a new empty scene takes its place.
  std::erase_if(scenes_, [&](const auto& s) { return s.get() == &scene; });
  if (!activeScene_) activeScene_ = &createScene("Untitled", -1);
}

std::vector<Scene*> World::loadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_)
    if (s.get() != persistentScene_) out.push_back(s.get());
  out.push_back(persistentScene_);
  return out;
}

void World::moveToScene(GameObject& root, Scene& scene) {
  if (root.transform().parent()) {
    Log::Warning("only root objects can change scene; '" + root.name + "' has a parent");
    return;
  }
  // Without this check a root moved to the scene it is already in would be taken out and put back
  // at the end, changing the order of the roots.
  if (root.scene_ == &scene) return;
  if (root.scene_) root.scene_->removeRoot(root);
  root.scene_ = &scene;
  scene.roots_.push_back(&root);
}

namespace {
// Returns false only when `fn` asked to stop, and that answer passes up through every level to end
// the whole visit. An inactive object returns true: its subtree is skipped, but its siblings are
// still visited.
bool VisitActive(GameObject& go, const std::function<bool(GameObject&)>& fn) {
  if (!go.activeInHierarchy()) return true;
  if (!fn(go)) return false;
  for (Transform* child : go.transform().children())
    if (!VisitActive(child->gameObject(), fn)) return false;
  return true;
}
}  // namespace

// The order of loadedScenes(), without building the list: finds run every
// frame.
void World::visitActive(const std::function<bool(GameObject&)>& fn) const {
  auto visitScene = [&](const Scene& scene) {
    // A slot is null while its scene is unloading. The loop holds iterators into roots_, so `fn`
    // must not create root objects or move them between scenes.
    for (GameObject* root : scene.roots_)
      if (root && !VisitActive(*root, fn)) return false;
    return true;
  };
  for (const auto& s : scenes_)
    if (s.get() != persistentScene_ && !visitScene(*s)) return;
  visitScene(*persistentScene_);
}

// ---------------------------------------------------------------- objects

GameObject* World::createObject(std::string name, Scene* scene, bool staged) {
  std::unique_ptr<GameObject> go(new GameObject());
  GameObject* raw = go.get();
  raw->name = std::move(name);
  raw->staged_ = staged;
  // Must match the object's position in objects_; destroyObjectNow uses it to remove the object
  // without a search.
  raw->storageIndex_ = objects_.size();
  objects_.push_back(std::move(go));
  auto transform = std::make_unique<Transform>();
  raw->transform_ = transform.get();
  transform->gameObject_ = raw;
  raw->components_.push_back(std::move(transform));
  scene = scene ? scene : activeScene_;
  raw->scene_ = scene;
  scene->roots_.push_back(raw);
  refreshActive(*raw);
  return raw;
}

void World::unstage(GameObject& root) {
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  // Clear the flag on the whole subtree before the single refresh, so the first Awake to run finds
  // the rest of the subtree already settled.
  for (GameObject* go : subtree) go->staged_ = false;
  refreshActive(root);
}

void World::refreshActive(GameObject& go) {
  Transform* parent = go.transform().parent();
  refreshActive(go, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void World::refreshActive(GameObject& root, bool parentActive) {
  // First settle every flag of the subtree, then run the callbacks, so a
  // component's Awake already sees its children active.
  const ScratchPool<std::pair<RefBase, bool>>::Lease changed(activeChanges_);
  settleActive(root, parentActive, *changed);
  for (const auto& [ref, active] : *changed) {
    auto* go = static_cast<GameObject*>(ref.object());
    // An earlier callback may have destroyed this object or switched it back. If a parent's Awake
    // deactivates child B, a nested refresh handles B at once; the outer list still holds (B,
    // true), which no longer matches B's flag and is skipped.
    if (!go || go->activeInHierarchy_ != active) continue;
    if (active)
      activateComponents(*go);
    else
      deactivateComponents(*go);
  }
}

void World::settleActive(GameObject& go, bool parentActive,
                         std::vector<std::pair<RefBase, bool>>& changed) {
  const bool now = parentActive && go.activeSelf_ && !go.staged_;
  if (now != go.activeInHierarchy_) {
    go.activeInHierarchy_ = now;
    changed.push_back({{go.slot(), go.generation()}, now});
  }
  // Goes on below an object whose own flag did not change, because a child attached since the last
  // refresh may still differ from its parent.
  for (Transform* child : go.transform().children())
    settleActive(child->gameObject(), now, changed);
}

void World::activateComponents(GameObject& go) {
  const ScratchPool<RefBase>::Lease refs(behaviourRefs_);
  BehaviourRefs(go, *refs);
  for (const RefBase& ref : *refs) {
    auto* b = static_cast<Behaviour*>(ref.object());
    // An Awake may deactivate the object, and then the remaining behaviours wait for its next
    // activation. `b` is tested first because a callback may also destroy `go`; its behaviours go
    // with it, so `go` is not read then.
    if (b && go.activeInHierarchy_) awakeAndEnable(*b);
  }
}

void World::deactivateComponents(GameObject& go) {
  const ScratchPool<RefBase>::Lease refs(behaviourRefs_);
  BehaviourRefs(go, *refs);
  for (const RefBase& ref : *refs) {
    auto* b = static_cast<Behaviour*>(ref.object());
    if (!b) continue;
    disable(*b);
    // Deactivating the object stops its sequences, while disabling just the component
    // (onBehaviourEnabledChanged) does not. Scheduled calls survive both and are cancelled in
    // forgetBehaviour.
    if (b->sequenceCount_) stopSequences(*b, {}, true);
  }
}

void World::awakeAndEnable(Behaviour& b) {
  // Awake runs once, even for a disabled component, as long as its object is active. The flag is
  // set before the call so that a nested activation cannot run it again.
  if (!b.awoken_) {
    b.awoken_ = true;
    guarded(&b, "Awake", [&] { b.Awake(); });
  }
  // Checked after Awake, which may have disabled the behaviour or deactivated its object.
  // enableCalled_ pairs each OnEnable with one OnDisable.
  if (b.enabled_ && !b.enableCalled_ && b.gameObject_->activeInHierarchy_) {
    b.enableCalled_ = true;
    queueStart(b);
    guarded(&b, "OnEnable", [&] { b.OnEnable(); });
  }
}

// Start runs once, at the first start pass after the behaviour is enabled
// and active. One enabled while a pass is under way starts in that pass when
// it was registered before the pass began and the pass has not reached it.
void World::queueStart(Behaviour& b) {
  if (b.started_ || b.startQueued_) return;
  b.startQueued_ = true;
  const StartEntry entry{b.serial_, {b.slot(), b.generation()}};
  if (inStartPass_ && b.serial_ < startPassLimit_ && b.serial_ > startCursor_) {
    startPass_.push_back(entry);
    std::push_heap(startPass_.begin(), startPass_.end(), LaterStart);
  } else {
    // Behaviours destroyed before any start pass (a tool building scene after
    // scene without a frame) would be kept queued for nothing: the queue lets
    // them go before it grows.
    if (startQueue_.size() == startQueue_.capacity())
      std::erase_if(startQueue_, [](const StartEntry& e) { return !e.behaviour.object(); });
    startQueue_.push_back(entry);
  }
}

void World::disable(Behaviour& b) {
  if (!b.enableCalled_) return;
  b.enableCalled_ = false;
  guarded(&b, "OnDisable", [&] { b.OnDisable(); });
}

void World::onComponentAdded(Component& c) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b) return;
  // The serial and the hook slots must be set before awakeAndEnable, which may queue the behaviour
  // for Start by its serial.
  b->serial_ = nextBehaviourSerial_++;
  addToHookLists(*b);
  if (c.gameObject_->activeInHierarchy_) awakeAndEnable(*b);
}

void World::addToHookLists(Behaviour& b) {
  b.hooks_ = b.hooks();
  for (unsigned h = 0; h < kHookCount; ++h) {
    if (!(b.hooks_ & (1u << h))) continue;
    b.hookIndex_[h] = static_cast<std::uint32_t>(hookLists_[h].size());
    hookLists_[h].push_back(&b);
  }
}

void World::removeFromHookLists(Behaviour& b) {
  for (unsigned h = 0; h < kHookCount; ++h) {
    if (!(b.hooks_ & (1u << h))) continue;
    // Emptied, not erased: dispatch may be walking this list by index, and erasing would shift
    // later behaviours and make their hookIndex_ wrong. compact() closes the gaps.
    hookLists_[h][b.hookIndex_[h]] = nullptr;
    ++deadInHookList_[h];
  }
  b.hooks_ = 0;
}

void World::onBehaviourEnabledChanged(Behaviour& b) {
  if (b.enabled_) {
    if (b.gameObject_->activeInHierarchy_) awakeAndEnable(b);
  } else {
    disable(b);
  }
}

void World::destroy(Object* object, float delay) {
  if (!object) return;
  // A negative delay counts as zero. Without a delay the object is marked at once but lives until
  // runDeferredDestroys, near the end of the frame.
  const double due = time_.time + (delay > 0 ? delay : 0);
  if (delay <= 0) object->destroyRequested_ = true;
  // Holds the earliest due time, so most frames can skip the scan: with 12 pending, a new request
  // due at 10.5 lowers it to 10.5. When nothing is pending the old value means nothing and is
  // overwritten.
  if (pendingDestroys_.empty() || due < nextDestroyDue_) nextDestroyDue_ = due;
  pendingDestroys_.push_back({{object->slot(), object->generation()}, due});
}

void World::destroyImmediate(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object))
    destroyObjectNow(*go);
  else if (auto* c = dynamic_cast<Component*>(object))
    destroyComponentNow(*c);
}

// Costs what the behaviour owns: its own sequences and calls, its slots in
// the hook lists. A start-queue entry reads empty once it is gone.
void World::forgetBehaviour(Behaviour& b) {
  // Runs after OnDestroy, so sequences and calls that OnDestroy itself started are ended too.
  if (b.sequenceCount_) stopSequences(b, {}, true);
  if (b.scheduledCount_) cancelScheduled(b, {}, true);
  removeFromHookLists(b);
}

void World::destroyObjectNow(GameObject& root) {
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  std::vector<RefBase> refs;
  for (GameObject* go : subtree) {
    go->destroyRequested_ = true;
    BehaviourRefs(*go, refs);
  }
  // Each stage finishes for the whole subtree before the next begins, so OnDisable and OnDestroy
  // code can still reach the other objects in it. Handles are resolved again at each stage because
  // a callback may destroy a component.
  for (const RefBase& r : refs)
    if (auto* b = static_cast<Behaviour*>(r.object())) disable(*b);
  for (const RefBase& r : refs) {
    auto* b = static_cast<Behaviour*>(r.object());
    // OnDestroy is owed only to behaviours whose Awake ran; those of staged or never activated
    // objects get neither.
    if (b && b->awoken_) guarded(b, "OnDestroy", [&] { b->OnDestroy(); });
  }
  for (const RefBase& r : refs)
    if (auto* b = static_cast<Behaviour*>(r.object())) forgetBehaviour(*b);
  root.transform().detachFromParent();
  root.scene_ = nullptr;
  // Children before parents, so no transform outlives its parent pointer.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* go = *it;
    const std::size_t index = go->storageIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    // The last object fills the gap: freeing index 1 of 5 moves the object at 4 to 1 and updates
    // its storageIndex_. When the freed object is itself the last, its slot is already null and
    // must not be read through.
    if (index + 1 != objects_.size()) {
      objects_[index] = std::move(objects_.back());
      objects_[index]->storageIndex_ = index;
    }
    objects_.pop_back();
    // The children came earlier in this reverse walk and are gone, so these pointers are dropped
    // first. The components then go while `owned` still keeps their GameObject alive.
    go->transform_->children_.clear();
    go->components_.clear();
  }
}

void World::destroyComponentNow(Component& c) {
  GameObject& go = c.gameObject();
  if (&c == go.transform_) {
    Log::Error("the Transform of '" + go.name + "' cannot be destroyed");
    return;
  }
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    disable(*b);
    if (b->awoken_) guarded(b, "OnDestroy", [&] { b->OnDestroy(); });
    forgetBehaviour(*b);
  }
  std::erase_if(go.components_, [&](const auto& p) { return p.get() == &c; });
}

void World::runDeferredDestroys() {
  if (pendingDestroys_.empty() || nextDestroyDue_ > time_.time) return;
  dueDestroys_.clear();
  nextDestroyDue_ = std::numeric_limits<double>::infinity();
  // Sorts out the due entries before destroying anything, as OnDestroy may call destroy() and grow
  // pendingDestroys_. At time 5 with entries due at 3, 7 and 9, the first moves out and
  // nextDestroyDue_ becomes 7.
  std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) {
    if (p.due <= time_.time) {
      dueDestroys_.push_back(p);
      return true;
    }
    nextDestroyDue_ = std::min(nextDestroyDue_, p.due);
    return false;
  });
  // Destroys asked for meanwhile wait in pendingDestroys_ for a later frame.
  for (const auto& p : dueDestroys_) {
    Object* o = p.target.object();
    // Null when the target has already gone, for example together with a parent destroyed earlier
    // in this loop.
    if (!o) continue;
    o->destroyRequested_ = true;
    destroyImmediate(o);
  }
}

// ---------------------------------------------------------------- frame

int World::addSystem(Phase phase, std::function<void()> fn, int order) {
  const int id = nextSystemId_++;
  systems_.push_back(
      {id, phase, order, std::make_shared<const std::function<void()>>(std::move(fn))});
  // The sort is stable, so systems of equal order run as they were added: orders 0, 0, -1 run
  // third, first, second. Phases are mixed in the list and runSystems picks out its own.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const System& a, const System& b) { return a.order < b.order; });
  return id;
}

void World::removeSystem(int id) {
  std::erase_if(systems_, [&](const System& s) { return s.id == id; });
}

void World::runSystems(Phase phase) {
  for (std::size_t i = 0; i < systems_.size(); ++i) {
    if (systems_[i].phase != phase) continue;
    const auto fn = systems_[i].fn;  // a system may add or remove systems
    try {
      (*fn)();
    } catch (const std::exception& e) {
      Log::Error(std::string("engine system failed: ") + e.what());
    }
  }
}

// The flags are read at each behaviour's turn, so one that was disabled earlier in the same pass
// is skipped. compact() must not run during this loop, since it moves entries to other indices.
template <class F>
void World::dispatch(Hook hook, F call, const char* what) {
  // Index loop: behaviours added meanwhile are appended and not yet started.
  // Behaviours live all over the heap; asking for the one a few places ahead
  // hides most of the wait for memory.
  constexpr std::size_t kAhead = 8;
  const auto& list = hookLists_[static_cast<unsigned>(hook)];
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i + kAhead < list.size()) __builtin_prefetch(list[i + kAhead]);
    Behaviour* b = list[i];
    if (b && b->started_ && b->enableCalled_) guarded(b, what, [&] { call(*b); });
  }
}

bool World::LaterStart(const StartEntry& a, const StartEntry& b) {
  // The comparison is reversed because the standard heap functions keep the largest element on
  // top, and the smallest serial must start first.
  return a.serial > b.serial;
}

void World::runStarts() {
  if (startQueue_.empty()) return;
  // startPass_ was drained by the previous pass, so the swap leaves an empty queue for behaviours
  // enabled while this one runs.
  startPass_.swap(startQueue_);
  startQueue_.clear();
  std::make_heap(startPass_.begin(), startPass_.end(), LaterStart);
  startPassLimit_ = nextBehaviourSerial_;
  inStartPass_ = true;
  while (!startPass_.empty()) {
    std::pop_heap(startPass_.begin(), startPass_.end(), LaterStart);
    const StartEntry entry = startPass_.back();
    startPass_.pop_back();
    auto* b = static_cast<Behaviour*>(entry.behaviour.object());
    if (!b) continue;
    // Cleared before the checks below, so a behaviour skipped here can be queued again when it is
    // next enabled.
    b->startQueued_ = false;
    startCursor_ = entry.serial;
    // Disabled again before its turn: it is queued when next enabled.
    if (b->started_ || !b->enableCalled_) continue;
    b->started_ = true;
    guarded(b, "Start", [&] { b->Start(); });
  }
  inStartPass_ = false;
  startCursor_ = 0;
}

void World::runFixedSteps() {
  time_.fixedAccumulator += time_.deltaTime;
  // Time left over carries to the next frame: a deltaTime of 0.05 with steps of 0.02 runs two
  // steps and keeps 0.01. The small tolerance stops rounding from delaying a step that is due.
  // fixedDeltaTime must be above zero, or the loop would not end.
  while (time_.fixedAccumulator + 1e-9 >= time_.fixedDeltaTime) {
    time_.fixedAccumulator -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    dispatch(
        Hook::FixedUpdate, [](Behaviour& b) { b.FixedUpdate(); }, "FixedUpdate");
    runSystems(Phase::FixedStep);
    sequencer_.runFixedStep();
    time_.inFixedStep = false;
  }
}

void World::step(double frameSeconds) {
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = static_cast<float>(frameSeconds);
  t.unscaledTime += frameSeconds;
  // The cap comes before the scale: a 0.5 s frame with a maximum of 0.1 and a scale of 2 gives
  // 0.2, while unscaledTime moves by the full 0.5.
  t.deltaTime = std::min(static_cast<float>(frameSeconds), t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  // Runs before runStarts, so a behaviour gets its first FixedUpdate in the frame after its Start
  // at the earliest.
  runFixedSteps();
  runSystems(Phase::Input);
  runStarts();
  dispatch(
      Hook::Update, [](Behaviour& b) { b.Update(); }, "Update");
  runSystems(Phase::AfterUpdate);
  calls_.runDue(time_.time);
  sequencer_.runFramePass();
  dispatch(
      Hook::LateUpdate, [](Behaviour& b) { b.LateUpdate(); }, "LateUpdate");
  runSystems(Phase::LateUpdate);
  runSystems(Phase::Render);
  sequencer_.runEndOfFrame();
  // Destroys come before compact(), so the hook slots they empty count in this frame's sweep.
  runDeferredDestroys();
  compact();
  runSystems(Phase::EndOfFrame);
}

void World::reportFailure(const Component* c, const char* what, const char* message) {
  std::string where = c ? c->describe() : std::string("engine");
  Log::Error(where + ": " + what + ": " + message);
}

// ---------------------------------------------------------------- scheduled calls

void World::schedule(Behaviour& owner, std::string name, float delay, float interval,
                     std::function<void()> fn) {
  // Due times use the scaled clock, so scheduled calls stand still while timeScale is zero.
  calls_.schedule(owner, std::move(name), time_.time + std::max(delay, 0.f), interval,
                  std::move(fn));
}

void World::cancelScheduled(const Behaviour& owner, std::string_view name, bool all) {
  calls_.cancel(owner, name, all);
}

bool World::isScheduled(const Behaviour& owner, std::string_view name) const {
  return calls_.isScheduled(owner, name);
}

// ---------------------------------------------------------------- sequences

void World::startSequence(Behaviour& owner, std::string name, Sequence sequence) {
  // release() hands the coroutine over to this function, so it must either reach the sequencer or
  // be destroyed here. The owner's object has to be active; the owner itself may be disabled.
  Sequence::Handle h = sequence.release();
  if (!h) return;
  if (!owner.gameObject_ || !owner.gameObject_->activeInHierarchy_ || destroyingWorld_) {
    Log::Error("sequence '" + name + "' could not start: " + owner.describe() + " is inactive");
    h.destroy();
    return;
  }
  sequencer_.start(owner, std::move(name), h);
}

detail::SequenceRecord* World::startChild(Behaviour* owner, Sequence::Handle h) {
  return sequencer_.startChild(owner, h);
}

void World::stopSequences(const Behaviour& owner, std::string_view name, bool all) {
  sequencer_.stop(owner, name, all);
}

bool World::isSequenceRunning(const Behaviour& owner, std::string_view name) const {
  return sequencer_.isRunning(owner, name);
}

std::size_t World::runningSequenceCount() const {
  return sequencer_.runningCount();
}

void World::compact() {
  sequencer_.releaseFinished();
  calls_.releaseCancelled();
  // Swept once a quarter of the slots are empty, so a frame does not scan
  // the lists just to find out.
  for (unsigned h = 0; h < kHookCount; ++h) {
    auto& list = hookLists_[h];
    // Of 100 slots, 25 empty ones are left alone and 26 trigger the sweep. An empty list is
    // skipped as well.
    if (deadInHookList_[h] * 4 <= list.size()) continue;
    std::erase(list, nullptr);
    deadInHookList_[h] = 0;
    // Positions have shifted, and removeFromHookLists clears slots by hookIndex_; a stale index
    // would empty another behaviour's slot.
    for (std::size_t i = 0; i < list.size(); ++i)
      list[i]->hookIndex_[h] = static_cast<std::uint32_t>(i);
  }
}

}  // namespace engine
