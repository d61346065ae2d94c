/*
 * Pins down the order in which behaviours receive their hooks, and what creation, activation,
 * destruction and scene unloading in the middle of a frame do to that order. Probes write
 * "name.Hook" into a shared Journal, and a test compares the joined text after stepping the world,
 * so an extra, missing or misplaced call fails. Callbacks on the probes let a test act from inside
 * a hook. Lines are usually cleared before the step of interest, leaving that step's calls in the
 * comparison.
 */
#include "Fixture.hpp"

namespace engine::testing {
namespace {

// Records every hook with its object's name.
class Probe : public Behaviour {
  HOMEDAY_COMPONENT(Probe)
 public:
  // Must be set before the first hook runs, since the hooks use it unchecked; that is why probes
  // are added to inactive objects.
  Journal* j = nullptr;
  // Runs after the Update line is written, so what it causes appears later in the journal.
  std::function<void(Probe&)> onUpdate;
  void Awake() override { j->add(name() + ".Awake"); }
  void OnEnable() override { j->add(name() + ".OnEnable"); }
  void Start() override { j->add(name() + ".Start"); }
  void Update() override {
    j->add(name() + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { j->add(name() + ".LateUpdate"); }
  void OnDisable() override { j->add(name() + ".OnDisable"); }
  void OnDestroy() override { j->add(name() + ".OnDestroy"); }
};

// Built inactive so the journal is attached before Awake.
Probe* MakeProbe(const std::string& name, Journal& j, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name);
  go->SetActive(false);
  if (parent) go->transform().SetParent(parent, false);
  auto* p = go->AddComponent<Probe>();
  // Activation below calls Awake and OnEnable at once, and both write to the journal.
  p->j = &j;
  go->SetActive(true);
  return p;
}

class LifecycleTest : public WorldTest {};

// A Probe whose Start does something more.
class Starter : public Probe {
  HOMEDAY_COMPONENT(Starter)
 public:
  std::function<void()> onStart;
  void Start() override {
    Probe::Start();
    // Called without a check, so a test must set onStart before the first frame.
    onStart();
  }
};

// Names itself but overrides no hook, which makes it the base for testing a subclass that does.
class Quiet : public Behaviour {
  HOMEDAY_COMPONENT(Quiet)
};
// Overrides hooks without naming itself.
class Loud : public Quiet {
 public:
  int updates = 0, lateUpdates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
};

class Watcher : public Behaviour {
  HOMEDAY_COMPONENT(Watcher)
 public:
  std::function<void()> onDestroy;
  void OnDestroy() override {
    if (onDestroy) onDestroy();
  }
};

TEST_F(LifecycleTest, HooksRunInFrameOrderAndObjectsCreatedMidFrameStartNextFrame) {
  Probe* pa = MakeProbe("A", j);
  MakeProbe("B", j);
  EXPECT_EQ(j.joined(), "A.Awake A.OnEnable B.Awake B.OnEnable");
  j.lines.clear();

  bool spawned = false;
  pa->onUpdate = [&](Probe&) {
    // A's Update runs again in the second frame and would create another C without this flag.
    if (spawned) return;
    spawned = true;
    GameObject* c = GameObject::Create("C");
    c->SetActive(false);
    c->AddComponent<Probe>()->j = &j;
    c->SetActive(true);
  };
  frames(1);
  EXPECT_EQ(j.joined(),
            "A.Start B.Start A.Update C.Awake C.OnEnable B.Update A.LateUpdate B.LateUpdate")
      << "C is created inside A.Update: awoken at once, no Update or LateUpdate before its Start";
  j.lines.clear();
  frames(1);
  EXPECT_EQ(j.joined(),
            "C.Start A.Update B.Update C.Update A.LateUpdate B.LateUpdate C.LateUpdate");
}

TEST_F(LifecycleTest, ActivationCascadesAndDisabledBehavioursGetNoEnable) {
  GameObject* root = GameObject::Create("Root");
  root->SetActive(false);
  GameObject* child = GameObject::Create("Child");
  child->transform().SetParent(&root->transform());
  GameObject* grand = GameObject::Create("Grand");
  grand->transform().SetParent(&child->transform());
  // Under an inactive root, adding the probes calls no hook, so there is time to set the journal
  // and disable one of them.
  for (GameObject* go : {root, child, grand}) go->AddComponent<Probe>()->j = &j;
  // Grand still gets Awake when the root is shown, but no OnEnable.
  grand->GetComponent<Probe>()->setEnabled(false);
  EXPECT_FALSE(grand->activeInHierarchy());
  EXPECT_TRUE(grand->activeSelf());

  root->SetActive(true);
  EXPECT_EQ(j.joined(), "Root.Awake Root.OnEnable Child.Awake Child.OnEnable Grand.Awake");
  j.lines.clear();

  // Grand is hidden along with Child but was not enabled, so it gets no OnDisable.
  child->SetActive(false);
  EXPECT_EQ(j.joined(), "Child.OnDisable");
  EXPECT_FALSE(grand->activeInHierarchy());
  EXPECT_EQ(GameObject::Find("Grand"), nullptr) << "find looks at active objects only";
  EXPECT_EQ(GameObject::Find("Root"), root);
  j.lines.clear();

  grand->GetComponent<Probe>()->setEnabled(true);
  EXPECT_EQ(j.joined(), "") << "enabling under an inactive parent waits for activation";
  // Awake does not come a second time; Grand, enabled in the meantime, now gets its first
  // OnEnable.
  child->SetActive(true);
  EXPECT_EQ(j.joined(), "Child.OnEnable Grand.OnEnable");
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndAndRunsDisableThenDestroy) {
  Probe* p = MakeProbe("P", j);
  MakeProbe("Kid", j, &p->transform());
  frames(1);
  j.lines.clear();
  Ref<GameObject> ref(p->gameObject());
  // Destroying the parent takes Kid along. Both finish the frame's updates, then OnDisable runs
  // for the two of them before the first OnDestroy. After this frame p points to a destroyed
  // component, so the checks use ref and names.
  p->onUpdate = [](Probe& self) { Destroy(&self.gameObject()); };
  frames(1);
  EXPECT_EQ(j.joined(),
            "P.Update Kid.Update P.LateUpdate Kid.LateUpdate P.OnDisable Kid.OnDisable P.OnDestroy "
            "Kid.OnDestroy")
      << "the object lives to the end of the frame";
  EXPECT_FALSE(ref);
  EXPECT_EQ(GameObject::Find("Kid"), nullptr);
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsScaledTime) {
  GameObject* go = GameObject::Create("Later");
  Ref<GameObject> ref(go);
  Destroy(go, 0.5f);
  frames(29);  // 29/60 s < 0.5 s
  EXPECT_TRUE(ref);
  // 31 frames are 0.517 s, past the delay with part of a frame to spare for rounding.
  frames(2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, GuardLogsComponentAndObjectAndTheFrameGoesOn) {
  Probe* bad = MakeProbe("Bad", j);
  MakeProbe("Good", j);
  bad->onUpdate = [](Probe&) {
    Ref<GameObject> empty;
    empty->SetActive(false);  // throws MissingReference
  };
  // Two frames give two errors: the exception neither disables Bad nor keeps Good from its Update.
  frames(2);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Probe on 'Bad'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("Update"), std::string::npos);
  EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "Good.Update"), 2);
}

TEST_F(LifecycleTest, SurvivorsStayWhenTheirSceneIsUnloaded) {
  World& w = World::current();
  Scene& first = w.activeScene();
  GameObject* keep = GameObject::Create("Keep");
  GameObject::Create("Drop");
  DontDestroyOnLoad(*keep);
  Scene& next = w.createScene("Next", 1);
  // Next becomes the active scene before the first one goes, so the world is not left with an
  // unloaded scene as its active one.
  w.setActiveScene(next);
  w.unloadScene(first);
  EXPECT_EQ(GameObject::Find("Drop"), nullptr);
  EXPECT_EQ(GameObject::Find("Keep"), keep);
}

// Enabled during the start pass by another's Start: it was there before the
// pass began and the pass has not reached it, so it starts in the same pass
// and updates in the same frame; one made during the pass waits a frame.
TEST_F(LifecycleTest, BehaviourEnabledByAnEarlierStartStartsInThatPass) {
  GameObject* a = GameObject::Create("A");
  a->SetActive(false);
  auto* starter = a->AddComponent<Starter>();
  starter->j = &j;
  a->SetActive(true);
  Probe* later = MakeProbe("Later", j);
  MakeProbe("Before", j);
  // Later was awoken by MakeProbe but has not started. Showing it again therefore logs OnEnable
  // without Awake, and its Start is still due.
  later->gameObject().SetActive(false);
  starter->onStart = [&] {
    later->gameObject().SetActive(true);
    MakeProbe("Fresh", j);
  };
  j.lines.clear();
  // Later starts ahead of Before although it was enabled last, so its place in the pass comes from
  // creation order. Fresh is awoken during the pass but gets neither Start nor Update in this
  // frame.
  frames(1);
  EXPECT_EQ(j.joined(),
            "A.Start Later.OnEnable Fresh.Awake Fresh.OnEnable Later.Start Before.Start "
            "A.Update Later.Update Before.Update A.LateUpdate Later.LateUpdate Before.LateUpdate");
}

// A subclass that overrides Update without naming itself with
// HOMEDAY_COMPONENT is still updated (its base's answer is not trusted).
TEST_F(LifecycleTest, UnnamedSubclassOverridingAHookIsStillCalled) {
  // Loud takes its component name from Quiet, which overrides neither update hook. An answer
  // worked out for Quiet would leave both counters at 0.
  auto* loud = GameObject::Create("Loud")->AddComponent<Loud>();
  frames(3);
  EXPECT_EQ(loud->updates, 3);
  EXPECT_EQ(loud->lateUpdates, 3);
}

// A scene of many roots unloads in one sweep; while it does, OnDestroy of an
// early root still finds the roots not yet destroyed, and a root destroyed
// by another's OnDestroy goes only once.
TEST_F(LifecycleTest, UnloadingManyRootsSeesTheRestUntilTheirTurn) {
  World& w = World::current();
  Scene& doomed = w.createScene("Doomed", 1);
  std::vector<Watcher*> roots;
  for (int i = 0; i < 200; ++i)
    roots.push_back(w.createObject("R" + std::to_string(i), &doomed)->AddComponent<Watcher>());
  bool sawLast = false;
  int destroyed = 0;
  // The first root's OnDestroy looks for the last root and destroys number 150 ahead of its turn,
  // while the sweep is under way.
  roots[0]->onDestroy = [&] {
    sawLast = GameObject::Find("R199") != nullptr;
    w.destroyImmediate(&roots[150]->gameObject());
  };
  // Roots 1 to 199 count their own destruction, so the total must be 199. If number 150 were
  // destroyed again when the sweep reached it, the count would be 200.
  for (int i = 1; i < 200; ++i) roots[i]->onDestroy = [&] { ++destroyed; };
  w.unloadScene(doomed);
  EXPECT_TRUE(sawLast);
  EXPECT_EQ(destroyed, 199);
  EXPECT_EQ(GameObject::Find("R199"), nullptr);
}

}  // namespace
}  // namespace engine::testing
