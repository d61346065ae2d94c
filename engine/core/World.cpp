#include "engine/core/World.hpp"

#include <algorithm>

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

std::vector<RefBase> BehaviourRefs(const GameObject& go) {
  std::vector<RefBase> refs;
  for (const auto& c : go.components())
    if (dynamic_cast<Behaviour*>(c.get())) refs.push_back({c->slot(), c->generation()});
  return refs;
}

}  // namespace

World::World() {
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
  persistentScene_ = scenes_.back().get();
  scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
  activeScene_ = scenes_.back().get();
}

World::~World() {
  teardown();
}

void World::teardown() {
  if (destroyingWorld_) return;
  destroyingWorld_ = true;
  for (auto& scene : scenes_) unloadScene(*scene);
  for (auto& r : sequences_)
    if (r->handle) r->handle.destroy();
  sequences_.clear();
  services_.clear();
}

World& World::current() {
  auto& w = CurrentWorld();
  if (!w) w = std::make_unique<World>();
  return *w;
}

void World::Reset() {
  auto& w = CurrentWorld();
  // Torn down while still current, so OnDestroy and service destructors that
  // ask for World::current() reach the dying world, not a new one.
  if (w) w->teardown();
  w = std::make_unique<World>();
}

// ---------------------------------------------------------------- scenes

Scene& World::createScene(std::string name, int buildIndex) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
  return *scenes_.back();
}

void World::unloadScene(Scene& scene) {
  std::vector<RefBase> roots;
  for (GameObject* root : scene.roots_) roots.push_back({root->slot(), root->generation()});
  for (const RefBase& r : roots)
    if (auto* root = static_cast<GameObject*>(r.object())) destroyObjectNow(*root);
  scene.loaded_ = false;
  if (&scene == persistentScene_ || destroyingWorld_) return;
  if (activeScene_ == &scene) {
    activeScene_ = nullptr;
    for (auto& s : scenes_)
      if (s.get() != &scene && s.get() != persistentScene_) activeScene_ = s.get();
  }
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
  if (root.scene_ == &scene) return;
  if (root.scene_) std::erase(root.scene_->roots_, &root);
  root.scene_ = &scene;
  scene.roots_.push_back(&root);
}

void World::visitActive(const std::function<bool(GameObject&)>& fn) const {
  std::function<bool(GameObject&)> walk = [&](GameObject& go) {
    if (!go.activeInHierarchy_) return true;
    if (!fn(go)) return false;
    for (Transform* child : go.transform().children())
      if (!walk(child->gameObject())) return false;
    return true;
  };
  for (Scene* scene : loadedScenes())
    for (GameObject* root : scene->roots_)
      if (!walk(*root)) return;
}

// ---------------------------------------------------------------- objects

GameObject* World::createObject(std::string name, Scene* scene, bool staged) {
  std::unique_ptr<GameObject> go(new GameObject());
  GameObject* raw = go.get();
  raw->name = std::move(name);
  raw->staged_ = staged;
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
  std::vector<std::pair<RefBase, bool>> changed;
  std::function<void(GameObject&, bool)> settle = [&](GameObject& go, bool above) {
    const bool now = above && go.activeSelf_ && !go.staged_;
    if (now != go.activeInHierarchy_) {
      go.activeInHierarchy_ = now;
      changed.push_back({{go.slot(), go.generation()}, now});
    }
    for (Transform* child : go.transform().children()) settle(child->gameObject(), now);
  };
  settle(root, parentActive);
  for (const auto& [ref, active] : changed) {
    auto* go = static_cast<GameObject*>(ref.object());
    if (!go || go->activeInHierarchy_ != active) continue;
    if (active)
      activateComponents(*go);
    else
      deactivateComponents(*go);
  }
}

void World::activateComponents(GameObject& go) {
  for (const RefBase& ref : BehaviourRefs(go)) {
    auto* b = static_cast<Behaviour*>(ref.object());
    if (b && go.activeInHierarchy_) awakeAndEnable(*b);
  }
}

void World::deactivateComponents(GameObject& go) {
  for (const RefBase& ref : BehaviourRefs(go)) {
    auto* b = static_cast<Behaviour*>(ref.object());
    if (!b) continue;
    disable(*b);
    if (b->sequenceCount_) stopSequences(*b, {}, true);
  }
}

void World::awakeAndEnable(Behaviour& b) {
  if (!b.awoken_) {
    b.awoken_ = true;
    guarded(&b, "Awake", [&] { b.Awake(); });
  }
  if (b.enabled_ && !b.enableCalled_ && b.gameObject_->activeInHierarchy_) {
    b.enableCalled_ = true;
    guarded(&b, "OnEnable", [&] { b.OnEnable(); });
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
  b->worldIndex_ = behaviours_.size();
  behaviours_.push_back(b);
  unstarted_.push_back(b);
  if (c.gameObject_->activeInHierarchy_) awakeAndEnable(*b);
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
  if (delay > 0) {
    pendingDestroys_.push_back({{object->slot(), object->generation()}, time_.time + delay});
    return;
  }
  object->destroyRequested_ = true;
  pendingDestroys_.push_back({{object->slot(), object->generation()}, time_.time});
}

void World::destroyImmediate(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object))
    destroyObjectNow(*go);
  else if (auto* c = dynamic_cast<Component*>(object))
    destroyComponentNow(*c);
}

void World::forgetBehaviour(Behaviour& b) {
  if (b.sequenceCount_) stopSequences(b, {}, true);
  if (b.scheduledCount_) cancelScheduled(b, {}, true);
  if (b.worldIndex_ < behaviours_.size() && behaviours_[b.worldIndex_] == &b) {
    behaviours_[b.worldIndex_] = nullptr;
    ++deadBehaviours_;
  }
  std::erase(unstarted_, &b);
}

void World::destroyObjectNow(GameObject& root) {
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  std::vector<RefBase> refs;
  for (GameObject* go : subtree) {
    go->destroyRequested_ = true;
    for (const RefBase& r : BehaviourRefs(*go)) refs.push_back(r);
  }
  for (const RefBase& r : refs)
    if (auto* b = static_cast<Behaviour*>(r.object())) disable(*b);
  for (const RefBase& r : refs) {
    auto* b = static_cast<Behaviour*>(r.object());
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
    if (index + 1 != objects_.size()) {
      objects_[index] = std::move(objects_.back());
      objects_[index]->storageIndex_ = index;
    }
    objects_.pop_back();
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
  if (pendingDestroys_.empty()) return;
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  for (const auto& p : pendingDestroys_) (p.due <= time_.time ? due : later).push_back(p);
  pendingDestroys_ = std::move(later);
  for (const auto& p : due) {
    Object* o = p.target.object();
    if (!o) continue;
    o->destroyRequested_ = true;
    destroyImmediate(o);
  }
}

// ---------------------------------------------------------------- frame

int World::addSystem(Phase phase, std::function<void()> fn, int order) {
  const int id = nextSystemId_++;
  systems_.push_back({id, phase, order, std::move(fn)});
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
      fn();
    } catch (const std::exception& e) {
      Log::Error(std::string("engine system failed: ") + e.what());
    }
  }
}

template <class Hook>
void World::dispatch(Hook hook, const char* what) {
  // Index loop: behaviours added meanwhile are appended and not yet started.
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->enableCalled_) guarded(b, what, [&] { (b->*hook)(); });
  }
}

void World::runStarts() {
  if (unstarted_.empty()) return;
  std::vector<RefBase> pending;
  for (Behaviour* b : unstarted_) pending.push_back({b->slot(), b->generation()});
  unstarted_.clear();
  for (const RefBase& r : pending) {
    auto* b = static_cast<Behaviour*>(r.object());
    if (!b || b->started_) continue;
    if (!b->enableCalled_) {
      unstarted_.push_back(b);  // starts when it is first enabled and active
      continue;
    }
    b->started_ = true;
    guarded(b, "Start", [&] { b->Start(); });
  }
}

void World::runFixedSteps() {
  time_.fixedAccumulator += time_.deltaTime;
  while (time_.fixedAccumulator + 1e-9 >= time_.fixedDeltaTime) {
    time_.fixedAccumulator -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    dispatch(&Behaviour::FixedUpdate, "FixedUpdate");
    runSystems(Phase::FixedStep);
    resumeSequences(WaitKind::FixedStep);
    time_.inFixedStep = false;
  }
}

void World::step(double frameSeconds) {
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = static_cast<float>(frameSeconds);
  t.unscaledTime += frameSeconds;
  t.deltaTime = std::min(static_cast<float>(frameSeconds), t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  runFixedSteps();
  runSystems(Phase::Input);
  runStarts();
  dispatch(&Behaviour::Update, "Update");
  runSystems(Phase::AfterUpdate);
  runScheduled();
  resumeSequences(WaitKind::None, WaitKind::NextFrame, WaitKind::ScaledTime, WaitKind::RealTime,
                  WaitKind::Until);
  dispatch(&Behaviour::LateUpdate, "LateUpdate");
  runSystems(Phase::LateUpdate);
  runSystems(Phase::Render);
  resumeSequences(WaitKind::EndOfFrame);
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
  auto call = std::make_unique<detail::ScheduledCall>();
  call->owner = &owner;
  call->name = std::move(name);
  call->due = time_.time + std::max(delay, 0.f);
  call->interval = interval;
  call->fn = std::move(fn);
  scheduled_.push_back(std::move(call));
  ++owner.scheduledCount_;
}

void World::cancelScheduled(const Behaviour& owner, std::string_view name, bool all) {
  for (auto& c : scheduled_) {
    if (c->cancelled || c->owner != &owner || (!all && c->name != name)) continue;
    c->cancelled = true;
    --c->owner->scheduledCount_;
  }
}

bool World::isScheduled(const Behaviour& owner, std::string_view name) const {
  return std::any_of(scheduled_.begin(), scheduled_.end(), [&](const auto& c) {
    return !c->cancelled && c->owner == &owner && c->name == name;
  });
}

void World::runScheduled() {
  std::vector<detail::ScheduledCall*> due;
  for (auto& c : scheduled_)
    if (!c->cancelled && c->due <= time_.time) due.push_back(c.get());
  std::stable_sort(due.begin(), due.end(),
                   [](const auto* a, const auto* b) { return a->due < b->due; });
  for (detail::ScheduledCall* c : due) {
    if (c->cancelled) continue;  // cancelled by an earlier call this frame
    if (c->interval < 0) {
      c->cancelled = true;
      --c->owner->scheduledCount_;
    } else {
      c->due += c->interval;
    }
    const auto fn = c->fn;
    guarded(c->owner, c->name.c_str(), fn);
  }
}

// ---------------------------------------------------------------- sequences

void World::startSequence(Behaviour& owner, std::string name, Sequence sequence) {
  Sequence::Handle h = sequence.release();
  if (!h) return;
  if (!owner.gameObject_ || !owner.gameObject_->activeInHierarchy_ || destroyingWorld_) {
    Log::Error("sequence '" + name + "' could not start: " + owner.describe() + " is inactive");
    h.destroy();
    return;
  }
  auto rec = std::make_unique<detail::SequenceRecord>();
  rec->handle = h;
  rec->owner = &owner;
  rec->name = std::move(name);
  h.promise().record = rec.get();
  detail::SequenceRecord* r = rec.get();
  sequences_.push_back(std::move(rec));
  ++owner.sequenceCount_;
  resume(*r);
}

detail::SequenceRecord* World::startChild(Behaviour* owner, Sequence::Handle h) {
  auto rec = std::make_unique<detail::SequenceRecord>();
  rec->handle = h;
  rec->owner = owner;
  h.promise().record = rec.get();
  detail::SequenceRecord* r = rec.get();
  sequences_.push_back(std::move(rec));
  if (owner) ++owner->sequenceCount_;
  resume(*r);
  return r->finished ? nullptr : r;
}

void World::resume(detail::SequenceRecord& r) {
  auto& p = r.handle.promise();
  p.wait = WaitKind::None;
  r.handle.resume();
  r.yieldTick = tick_;
  r.yieldFrame = time_.frameCount;
  if (r.finished) return;  // stopped from inside its own step
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& e) {
      reportFailure(r.owner, ("sequence " + r.name).c_str(), e.what());
    } catch (...) {
      reportFailure(r.owner, ("sequence " + r.name).c_str(), "unknown exception");
    }
    finishSequence(r);
  } else if (r.handle.done()) {
    finishSequence(r);
  }
}

void World::finishSequence(detail::SequenceRecord& r) {
  if (r.finished) return;
  r.finished = true;
  if (r.owner) --r.owner->sequenceCount_;
  if (detail::SequenceRecord* parent = r.parent; parent && !parent->finished) {
    auto& pp = parent->handle.promise();
    pp.child = nullptr;
    pp.wait = WaitKind::None;  // resumes at the next frame's sequence pass
  }
  // A stopped parent takes the child it waits for with it.
  auto& p = r.handle.promise();
  if (p.wait == WaitKind::Child && p.child) {
    p.child->parent = nullptr;
    finishSequence(*p.child);
  }
}

bool World::ready(const detail::SequenceRecord& r) const {
  const auto& p = r.handle.promise();
  const bool laterFrame = r.yieldFrame < time_.frameCount;
  switch (p.wait) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      return laterFrame;
    case WaitKind::ScaledTime:
      return laterFrame && time_.time >= p.until;
    case WaitKind::RealTime:
      return laterFrame && time_.unscaledTime >= p.until;
    case WaitKind::Until:
      return laterFrame;  // the predicate is checked by the caller
    case WaitKind::EndOfFrame:
    case WaitKind::FixedStep:
      return r.yieldTick < tick_;
    case WaitKind::Child:
      return false;
  }
  return false;
}

void World::resumeSequences(WaitKind a, WaitKind b, WaitKind c, WaitKind d, WaitKind e) {
  ++tick_;
  const std::size_t n = sequences_.size();  // ones started meanwhile already ran
  for (std::size_t i = 0; i < n; ++i) {
    detail::SequenceRecord& r = *sequences_[i];
    if (r.finished) continue;
    const WaitKind w = r.handle.promise().wait;
    if (w != a && w != b && w != c && w != d && w != e) continue;
    if (!ready(r)) continue;
    if (w == WaitKind::Until) {
      bool holds = false;
      guarded(r.owner, ("sequence " + r.name).c_str(),
              [&] { holds = r.handle.promise().predicate(); });
      if (!holds) continue;
    }
    resume(r);
  }
}

void World::stopSequences(const Behaviour& owner, std::string_view name, bool all) {
  for (auto& r : sequences_)
    if (!r->finished && r->owner == &owner && (all || r->name == name)) finishSequence(*r);
}

bool World::isSequenceRunning(const Behaviour& owner, std::string_view name) const {
  return std::any_of(sequences_.begin(), sequences_.end(), [&](const auto& r) {
    return !r->finished && r->owner == &owner && r->name == name;
  });
}

std::size_t World::runningSequenceCount() const {
  return static_cast<std::size_t>(std::count_if(sequences_.begin(), sequences_.end(),
                                                [](const auto& r) { return !r->finished; }));
}

void World::compact() {
  std::erase_if(sequences_, [](const auto& r) {
    if (!r->finished) return false;
    r->handle.destroy();
    return true;
  });
  std::erase_if(scheduled_, [](const auto& c) { return c->cancelled; });
  // Compacted once a quarter of the slots are empty, so a frame does not
  // scan the list just to find out.
  if (deadBehaviours_ * 4 > behaviours_.size()) {
    std::erase(behaviours_, nullptr);
    deadBehaviours_ = 0;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->worldIndex_ = i;
  }
}

}  // namespace engine
