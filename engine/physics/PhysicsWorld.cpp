#include "engine/physics/PhysicsWorld.hpp"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/ScratchPool.hpp"
#include "engine/core/StableSort.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxRayMemo.hpp"
#include "engine/physics/BulletHeap.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/ContactTracker.hpp"
#include "engine/physics/RayHitsMemo.hpp"
#include "engine/physics/RayShapes.hpp"
#include "engine/physics/Records.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/TriggerPairs.hpp"

namespace engine {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::Pose;
using detail::RayHit;

namespace {

btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
Vec3 ToVec(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btTransform ToBt(const Pose& p) {
  return btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w),
                     ToBt(p.position));
}
Pose ToPose(const btTransform& t) {
  const btQuaternion q = t.getRotation();
  return {ToVec(t.getOrigin()), Quat(q.w(), q.x(), q.y(), q.z())};
}

// Collision groups: which kinds of collision objects may pair at all.
enum Group : int {
  kStatic = 1,          // solid colliders without rigidbody
  kMoving = 2,          // kinematic bodies, and solid colliders moved by game code
  kDynamic = 4,         // dynamic bodies
  kStaticTrigger = 8,   // triggers without rigidbody, never moved
  kMovingTrigger = 16,  // triggers of rigidbodies, and triggers moved by game code
  kAllGroups = 31,
};

// Bullet pairs two objects only if each one's mask contains the other's group, so the table has to
// stay symmetric: kStatic lists kDynamic, and kDynamic accepts all groups. Group 0, used for
// bodies without solid parts, pairs with nothing.
int MaskOf(int group) {
  switch (group) {
    case kStatic:
      return kDynamic | kMovingTrigger;
    case kMoving:
      return kDynamic | kStaticTrigger | kMovingTrigger;
    case kStaticTrigger:
      return kMoving | kDynamic | kMovingTrigger;
    case 0:
      return 0;
    default:
      return kAllGroups;
  }
}

bool IsStaticGroup(int group) {
  return group == kStatic || group == kStaticTrigger;
}

// Where two materials meet, both count alike.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

constexpr float kMaxRayDistance = 1e5f;  // "unbounded" rays stop here

// Bullet keeps pools of contact manifolds and pair algorithms, written through
// when made: its default of 4,096 each is 4.5 MB, where the busiest level has
// under 30 pairs at once. Past a pool's end Bullet takes from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;  // compound bodies take one per part
  return info;
}
constexpr float kSleepLinear = 0.1f;   // m/s below which a body may fall asleep
constexpr float kSleepAngular = 0.1f;  // rad/s

// The user index tells which record type the user pointer holds, so both must be set together.
// Gives null for a collider that belongs to no rigidbody.
BodyRecord* BodyOf(const btCollisionObject* o) {
  if (o->getUserIndex() == detail::kBodyOwner) return static_cast<BodyRecord*>(o->getUserPointer());
  return static_cast<ColliderRecord*>(o->getUserPointer())->body;
}

// The collider a contact point or ray hit on `o` belongs to; `child` is the
// compound child index Bullet reports.
ColliderRecord* RecordOf(const btCollisionObject* o, int child) {
  if (o->getUserIndex() == detail::kColliderOwner)
    return static_cast<ColliderRecord*>(o->getUserPointer());
  auto* body = static_cast<BodyRecord*>(o->getUserPointer());
  if (body->parts.empty()) return nullptr;
  // A body using its single part's shape directly has no child index to go by. For a compound,
  // children and `parts` share the same order, so the index serves for both.
  if (!body->compound) return body->parts.front();
  if (child < 0 || static_cast<std::size_t>(child) >= body->parts.size()) return nullptr;
  return body->parts[static_cast<std::size_t>(child)];
}

// Applies the groups, and keeps the colliders of one rigidbody from pairing
// with each other.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    BodyRecord* b0 = BodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    // Null means no rigidbody, and two such objects must not count as parts of the same body;
    // hence the test before the comparison.
    return !b0 || b0 != BodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
  }
};

// Collects the hits of one ray on colliders that take part in queries, into
// a list the world keeps from one cast to the next.
struct RayCollector final : btCollisionWorld::RayResultCallback {
  RayCollector(bool triggers, bool every, std::vector<RayHit>& into)
      : includeTriggers(triggers), all(every), hits(into) {
    hits.clear();
    // Groups are left wide open, so the base class test turns away only objects in group 0; what a
    // query may hit is decided in needsCollision.
    m_collisionFilterGroup = kAllGroups;
    m_collisionFilterMask = kAllGroups;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!RayResultCallback::needsCollision(proxy)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // A body holds solid parts only, as its triggers are separate objects, so includeTriggers has
    // no say here.
    if (o->getUserIndex() == detail::kBodyOwner)
      return !static_cast<const BodyRecord*>(o->getUserPointer())->parts.empty();
    const auto* rec = static_cast<const ColliderRecord*>(o->getUserPointer());
    return rec->collider && (includeTriggers || !rec->trigger);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // For a compound shape Bullet passes the index of the child hit as the triangle index.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* rec = RecordOf(r.m_collisionObject, child);
    if (!rec || !rec->collider) return m_closestHitFraction;
    const btVector3 n =
        normalInWorld ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({r.m_hitFraction, Normalized(ToVec(n)), rec});
    m_collisionObject = r.m_collisionObject;
    // The returned fraction is where Bullet cuts the ray for the rest of the search. Leaving it
    // unchanged keeps the full length, so farther colliders are still reported; returning the
    // hit's own fraction drops what lies behind it.
    if (all) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  bool includeTriggers;
  bool all;
  std::vector<RayHit>& hits;
};

// Walks Bullet's broadphase along the ray, as btCollisionWorld::rayTest
// does, but meets spheres and capsules in closed form and boxes with the
// answers Bullet gave the same ray before; compound bodies are left to
// Bullet's own test.
struct RayWalk final : btBroadphaseRayCallback {
  RayWalk(const btVector3& start, const btVector3& end, RayCollector& into,
          detail::BoxRayMemo& boxes)
      : from(start), to(end), collector(into), boxRays(boxes) {
    fromPose.setIdentity();
    fromPose.setOrigin(from);
    toPose.setIdentity();
    toPose.setOrigin(to);
    const btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (collector.m_closestHitFraction == 0) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!collector.needsCollision(o->getBroadphaseHandle())) return true;
    if (o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      const detail::BoxRayAnswer box = boxRays.cast(from, to, *o);
      if (box.hit) report(o, box.fraction, box.normal);
      return true;
    }
    std::optional<detail::RayEntry> entry;
    if (!detail::RayClosedForm(from, to, *o, entry)) {
      btCollisionWorld::rayTestSingle(fromPose, toPose, o, o->getCollisionShape(),
                                      o->getWorldTransform(), collector);
    } else if (entry) {
      report(o, entry->fraction, entry->normal);
    }
    return true;
  }
  // As Bullet's own test reports a hit: only when nearer than the nearest yet.
  void report(const btCollisionObject* o, btScalar fraction, const btVector3& normal) {
    if (fraction >= collector.m_closestHitFraction) return;
    btCollisionWorld::LocalRayResult r(o, nullptr, normal, fraction);
    collector.addSingleResult(r, true);
  }
  btVector3 from, to;
  btTransform fromPose, toPose;
  RayCollector& collector;
  detail::BoxRayMemo& boxRays;
};

// Whether the walk of `ray` alone reaches the leaf of `proxy`: Bullet's own
// leaf test (a ray through a leaf passes through the nodes above it).
bool Reaches(const RayWalk& ray, const btBroadphaseProxy* proxy) {
  const btDbvtAabbMm& volume = static_cast<const btDbvtProxy*>(proxy)->leaf->volume;
  const btVector3 bounds[2] = {volume.Mins(), volume.Maxs()};
  btScalar entry = 1;
  return btRayAabb2(ray.from, ray.m_rayDirectionInverse, ray.m_signs, bounds, entry, 0,
                    ray.m_lambda_max);
}

// One walk of Bullet's broadphase for parallel rays of one length: it sweeps
// the first ray by a box holding the others' offsets (grown for rounding in
// their directions), and hands each leaf it reaches to every ray whose own
// walk reaches it — in the order of that walk — so each ray meets the same
// colliders in the same order as when cast alone. A single ray walks
// unswept and meets every leaf reached. With `leaves` given, the leaves
// reached are only listed, for rays cast later.
struct ParallelWalk final : btBroadphaseRayCallback {
  ParallelWalk(std::span<RayWalk> parallel, btScalar slack,
               std::vector<const btBroadphaseProxy*>* reached)
      : rays(parallel), leaves(reached) {
    const RayWalk& first = rays.front();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = first.m_rayDirectionInverse[i];
      m_signs[i] = first.m_signs[i];
    }
    m_lambda_max = 0;
    for (const RayWalk& ray : rays) m_lambda_max = std::max(m_lambda_max, ray.m_lambda_max);
    m_lambda_max += slack;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (leaves) {
      leaves->push_back(proxy);
      return true;
    }
    if (rays.size() == 1) return rays.front().process(proxy);
    for (RayWalk& ray : rays)
      if (Reaches(ray, proxy)) ray.process(proxy);
    return true;
  }
  std::span<RayWalk> rays;
  std::vector<const btBroadphaseProxy*>* leaves;
};

// Nearest first; hits at the same distance in collider creation order.
void SortHits(std::vector<RayHit>& hits, std::vector<RayHit>& scratch) {
  StableSort(hits, scratch, [](const RayHit& x, const RayHit& y) {
    return x.fraction < y.fraction ||
           (x.fraction == y.fraction && x.record->serial < y.record->serial);
  });
}

// Expects the y and z flags in the two bits above `xFlag`. With xFlag 1 and flags 5 (binary 101)
// the result is (0, 1, 0): x and z frozen, y free.
Vec3 AxisFactor(int flags, int xFlag) {
  return {flags & xFlag ? 0.f : 1.f, flags & (xFlag << 1) ? 0.f : 1.f,
          flags & (xFlag << 2) ? 0.f : 1.f};
}

void CollectBehaviours(const GameObject& go, std::vector<Ref<Behaviour>>& out) {
  for (const auto& c : go.components())
    if (Behaviour* b = c->asBehaviour()) out.emplace_back(b);
}

}  // namespace

// ---------------------------------------------------------------- state

struct PhysicsWorld::Impl {
  Impl() {
    // Balls on pitches and floors: the closed-form sphere-box test instead of
    // Bullet's general convex one, in both orders.
    sphereBox.m_swapped = false;
    boxSphere.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    stillPairs.install(dispatcher, [this](int a, int b) -> btCollisionAlgorithmCreateFunc* {
      if (a == SPHERE_SHAPE_PROXYTYPE && b == BOX_SHAPE_PROXYTYPE) return &sphereBox;
      if (a == BOX_SHAPE_PROXYTYPE && b == SPHERE_SHAPE_PROXYTYPE) return &boxSphere;
      return config.getCollisionAlgorithmCreateFunc(a, b);
    });
    dynamics.setForceUpdateAllAabbs(false);
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
  }
  ~Impl();

  // structure and poses
  void syncTransforms(bool full);
  void syncMoved();
  void purge();
  void syncCollider(ColliderRecord& rec, bool resolveAll);
  bool unchanged(const ColliderRecord& rec) const;
  void applyMaterial(ColliderRecord& rec);
  BodyRecord* findBody(const Collider& c) const;
  bool ancestryChanged(const ColliderRecord& rec) const;
  void remember(ColliderRecord& rec) const;
  void offsetFrom(const BodyRecord& body, const Transform& t, Pose& pose, Vec3& scale) const;
  static void offsetDown(const Transform& root, const Transform* t, Pose& pose, Vec3& scale);
  void place(ColliderRecord& rec, BodyRecord* body, bool trigger, const ScaledShape& scaled,
             const Pose& pose);
  void unplace(ColliderRecord& rec);
  void reshape(ColliderRecord& rec, const ScaledShape& scaled, const Pose& pose);
  void repose(ColliderRecord& rec, const Pose& pose);
  int groupOf(const ColliderRecord& rec) const;
  void addObject(ColliderRecord& rec);
  void syncBodyShape(BodyRecord& b);
  void rebuildBody(BodyRecord& b);
  void applyMass(BodyRecord& b);
  void syncBodyPose(BodyRecord& b);
  bool bodyMoved(const BodyRecord& b) const;
  void teleport(BodyRecord& b, const Pose& pose);
  void placeFollowers(BodyRecord& b);

  // the step
  void applyBodyState(BodyRecord& b, float dt);
  void applyForces(Rigidbody& rb, btRigidBody& body);
  void moveKinematic(BodyRecord& b, float dt);
  void syncOut(BodyRecord& b, float dt);
  void collectTouches();
  void deliver(const PhysicsEvent& e);
  void notify(Collider& self, const char* what, const std::function<void(Behaviour&)>& call);
  void reportExits(Collider& leaver);

  // Casts parallel rays of one length in one walk of the broadphase, the
  // world brought up to date first; each ray's hits, nearest first, are in
  // `rayHits`. False when the rays cannot be cast (no direction or length).
  // A single ray taking every hit is answered from rayMemo when it can be.
  bool raycast(std::span<const Vec3> origins, Vec3 direction, float maxDistance,
               bool includeTriggers, bool every, float& length);
  void walk(std::span<const Vec3> origins, Vec3 dir, float length, bool includeTriggers, bool every,
            std::vector<const btBroadphaseProxy*>* leaves = nullptr);
  // Ray `i` of the bundle, as raycast would cast it alone, meeting the
  // leaves the bundle's walk listed.
  void castBundled(std::size_t i, float length);
  RaycastHit hitOf(const RayHit& h, Vec3 origin, Vec3 direction, float length) const;

  World* world = nullptr;
  int systemId = 0;
  Vec3 gravity{0, -9.81f, 0};
  btDefaultCollisionConfiguration config{PoolSizes()};
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox, boxSphere;
  btCollisionDispatcher dispatcher{&config};
  detail::TriggerPairs stillPairs;
  // Before the broadphase and the dynamics world, which tell it of the objects they let go.
  detail::RayHitsMemo rayMemo;
  detail::WatchedBroadphase broadphase{rayMemo};
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  std::vector<std::unique_ptr<ColliderRecord>> colliders;  // registration order
  std::vector<std::unique_ptr<BodyRecord>> bodies;         // registration order
  std::vector<ColliderRecord*> fresh;                      // colliders added since the last sync
  std::vector<Ref<Transform>> moved;  // watched transforms stamped since the last sync
  bool purgeNeeded = false;
  unsigned structureVersion = 1;  // rigidbodies came or went
  unsigned resolvedVersion = 0;
  ContactTracker tracker;
  std::vector<ContactTouch> touches;  // of the last step
  // Working lists kept between calls, so steady frames do not go to the heap.
  std::vector<std::vector<RayHit>> rayHits;  // one list per parallel ray
  std::vector<RayHit> rayHitsScratch;
  std::vector<RayCollector> rayCollectors;
  std::vector<RayWalk> rayWalks;
  detail::BoxRayMemo boxRays;
  // The ray bundle begun last: its leaves are listed by one walk when its
  // first ray not answered from memory is cast, and walked again once
  // anything a ray could meet has changed.
  struct Bundle {
    std::vector<Vec3> origins;
    Vec3 direction{0, 0, 0};  // unit length
    float length = 0;
    bool includeTriggers = true;
    bool walked = false;
    std::uint64_t walkedAt = 0;  // rayMemo's change count when walked
    std::vector<const btBroadphaseProxy*> leaves;
  } bundle;
  ScratchPool<Ref<Behaviour>> receivers;
  Collision collisionA, collisionB;  // told to each side of a pair that met
  ScratchPool<ContactTracker::Parting> partings;
};

// The records are declared after `dynamics` and so are destroyed before it; taking their objects
// out first keeps the world from holding pointers to freed ones.
PhysicsWorld::Impl::~Impl() {
  for (auto& b : bodies)
    if (b->body && b->body->isInWorld()) dynamics.removeRigidBody(b->body.get());
  for (auto& c : colliders)
    if (c->object) dynamics.removeCollisionObject(c->object.get());
}

// ---------------------------------------------------------------- colliders

// `full` (each step) looks at every collider, for sizes, materials and the
// trigger flag set by game code; between steps, queries look only at the
// colliders added since and those whose transforms were stamped.
void PhysicsWorld::Impl::syncTransforms(bool full) {
  purge();
  const bool resolveAll = resolvedVersion != structureVersion;
  resolvedVersion = structureVersion;
  Transform::TakeMoved(moved);
  if (full || resolveAll) {
    for (auto& rec : colliders) syncCollider(*rec, resolveAll);
  } else {
    for (ColliderRecord* rec : fresh) syncCollider(*rec, false);
    syncMoved();
  }
  fresh.clear();
  for (auto& b : bodies) {
    syncBodyShape(*b);
    if (full || resolveAll || bodyMoved(*b))
      syncBodyPose(*b);
    else if (b->followersMoved)
      placeFollowers(*b);
  }
  Transform::AdvanceChangeEpoch();
}

void PhysicsWorld::Impl::syncMoved() {
  for (const Ref<Transform>& ref : moved) {
    const Transform* t = ref.get();
    if (!t) continue;
    for (const auto& component : t->gameObject().components())
      if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->record_)
        syncCollider(*c->record_, false);
  }
}

void PhysicsWorld::Impl::purge() {
  if (!purgeNeeded) return;
  purgeNeeded = false;
  std::erase_if(fresh, [](const ColliderRecord* rec) { return !rec->collider; });
  for (auto& rec : colliders)
    if (!rec->collider) unplace(*rec);
  std::erase_if(colliders, [](const auto& rec) { return !rec->collider; });
  for (auto& b : bodies) {
    if (b->rigidbody) continue;
    if (b->body && b->body->isInWorld()) dynamics.removeRigidBody(b->body.get());
    for (ColliderRecord* rec : std::vector(b->parts)) unplace(*rec);
    for (ColliderRecord* rec : std::vector(b->triggers)) unplace(*rec);
  }
  std::erase_if(bodies, [](const auto& b) { return !b->rigidbody; });
}

// The nearest registered rigidbody wins, starting with the collider's own object. A rigidbody
// without a record is passed over and the search goes on upwards.
BodyRecord* PhysicsWorld::Impl::findBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->record_) return rb->record_;
  return nullptr;
}

// Catches reparenting at any level. With three remembered entries, a new topmost parent fails at
// index 3, and a chain cut to two ends with i = 2, which differs from 3.
bool PhysicsWorld::Impl::ancestryChanged(const ColliderRecord& rec) const {
  std::size_t i = 0;
  for (const Transform* t = &rec.collider->transform(); t; t = t->parent(), ++i)
    if (i >= rec.ancestry.size() || rec.ancestry[i] != RefBase{t->slot(), t->generation()})
      return true;
  return i != rec.ancestry.size();
}

void PhysicsWorld::Impl::remember(ColliderRecord& rec) const {
  rec.ancestry.clear();
  for (const Transform* t = &rec.collider->transform(); t; t = t->parent())
    rec.ancestry.push_back({t->slot(), t->generation()});
}

// The collider's pose relative to its body, built from the local values down
// the hierarchy so it does not drift while the body moves.
void PhysicsWorld::Impl::offsetFrom(const BodyRecord& body, const Transform& t, Pose& pose,
                                    Vec3& scale) const {
  const Transform& root = body.rigidbody->transform();
  scale = root.lossyScale();
  pose = {};
  offsetDown(root, &t, pose, scale);
}

// Applies the local values from below `root` down to `t`, the topmost first.
void PhysicsWorld::Impl::offsetDown(const Transform& root, const Transform* t, Pose& pose,
                                    Vec3& scale) {
  if (!t || t == &root) return;
  offsetDown(root, t->parent(), pose, scale);
  // Scale is folded into the offset because a Bullet pose has none. Without rotation, root scale 2
  // and a child at x = 1 with local scale 3 give x = 2 and scale 6; a grandchild at x = 1 then
  // lands at 2 + 6 = 8.
  pose.position += pose.rotation * (scale * t->localPosition());
  pose.rotation = pose.rotation * t->localRotation();
  scale *= t->localScale();
}

// A collider whose transform, shape and material are as they were at its
// last sync: nothing to do. Any change to the transforms above it stamps its
// own, so for a part of a body neither the body it belongs to nor its offset
// from the body can have changed either (rigidbodies that come or go make
// every collider resolve again).
bool PhysicsWorld::Impl::unchanged(const ColliderRecord& rec) const {
  const Collider& c = *rec.collider;
  return rec.placed && rec.transform->changeStamp() <= rec.syncedEpoch &&
         c.isTrigger == rec.trigger && c.material.friction == rec.friction &&
         c.material.bounciness == rec.bounciness && c.scaledShape(rec.scale) == rec.scaled;
}

void PhysicsWorld::Impl::applyMaterial(ColliderRecord& rec) {
  const PhysicsMaterial& m = rec.collider->material;
  rec.friction = m.friction;
  rec.bounciness = m.bounciness;
  // A solid part of a body has no object. Its values are still recorded, so that unchanged() can
  // compare them, and applyBodyState sets the friction and bounciness of the body.
  if (!rec.object) return;
  rec.object->setFriction(m.friction);
  rec.object->setRestitution(m.bounciness);
}

void PhysicsWorld::Impl::syncCollider(ColliderRecord& rec, bool resolveAll) {
  if (!resolveAll && unchanged(rec)) return;
  Collider& c = *rec.collider;
  rec.syncedEpoch = Transform::ChangeEpoch();
  c.transform().watch();
  BodyRecord* body = rec.body;
  if (!rec.placed || resolveAll || ancestryChanged(rec)) {
    body = findBody(c);
    remember(rec);
  }
  Pose pose;
  Vec3 scale;
  if (body) {
    offsetFrom(*body, c.transform(), pose, scale);
  } else {
    pose = {c.transform().position(), c.transform().rotation()};
    scale = c.transform().lossyScale();
  }
  const ScaledShape scaled = c.scaledShape(scale);
  rec.scale = scale;
  pose.position += pose.rotation * scaled.center;
  if (!rec.placed || body != rec.body || c.isTrigger != rec.trigger) {
    unplace(rec);
    place(rec, body, c.isTrigger, scaled, pose);
  } else if (!(scaled == rec.scaled)) {
    reshape(rec, scaled, pose);
  } else if (!(pose == rec.pose)) {
    repose(rec, pose);
  }
  applyMaterial(rec);
}

int PhysicsWorld::Impl::groupOf(const ColliderRecord& rec) const {
  if (rec.body) return kMovingTrigger;  // only triggers of a body have their own object
  if (rec.trigger) return rec.moved ? kMovingTrigger : kStaticTrigger;
  return rec.moved ? kMoving : kStatic;
}

// Bullet fixes group and mask when an object is added, so a change of group means removing the
// object and coming through here again.
void PhysicsWorld::Impl::addObject(ColliderRecord& rec) {
  const int group = groupOf(rec);
  dynamics.addCollisionObject(rec.object.get(), group, MaskOf(group));
  // Fixed geometry sleeps, so Bullet neither refreshes its bounds nor pairs
  // it with sleeping bodies; everything that moves stays awake.
  rec.object->forceActivationState(IsStaticGroup(group) ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
}

void PhysicsWorld::Impl::place(ColliderRecord& rec, BodyRecord* body, bool trigger,
                               const ScaledShape& scaled, const Pose& pose) {
  rec.placed = true;
  rec.body = body;
  rec.trigger = trigger;
  rec.scaled = scaled;
  rec.pose = pose;
  rec.shape = MakeShape(scaled);
  // A solid part gets no collision object of its own; its shape becomes part of the body's shape
  // when syncBodyShape runs later in the same sync.
  if (body && !trigger) {
    body->parts.push_back(&rec);
    body->rebuild = true;
    return;
  }
  rec.object = std::make_unique<btCollisionObject>();
  rec.object->setCollisionShape(rec.shape.get());
  rec.object->setUserPointer(&rec);
  rec.object->setUserIndex(detail::kColliderOwner);
  if (trigger)
    rec.object->setCollisionFlags(rec.object->getCollisionFlags() |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (body) {
    body->triggers.push_back(&rec);
    // A body registered since the last sync has no Bullet body yet. The place set here is
    // provisional in any case, as placeFollowers sets it again once the body is synced.
    const btTransform base = body->body ? body->body->getWorldTransform() : ToBt(body->pose);
    rec.object->setWorldTransform(base * ToBt(pose));
  } else {
    rec.object->setWorldTransform(ToBt(pose));
  }
  addObject(rec);
}

// Does nothing for a record that is not placed, so purge may reach the same collider twice, by its
// own removal and by that of its body. `moved` is kept: a collider once moved by game code still
// counts as moving when placed again.
void PhysicsWorld::Impl::unplace(ColliderRecord& rec) {
  if (!rec.placed) return;
  rec.placed = false;
  if (rec.object) {
    dynamics.removeCollisionObject(rec.object.get());
    rec.object.reset();
  }
  if (BodyRecord* body = rec.body) {
    if (std::erase(body->parts, &rec)) {
      body->rebuild = true;
      body->retired.push_back(std::move(rec.shape));  // the body still points at it
    }
    std::erase(body->triggers, &rec);
  }
  rec.shape.reset();
  rec.body = nullptr;
}

void PhysicsWorld::Impl::reshape(ColliderRecord& rec, const ScaledShape& scaled, const Pose& pose) {
  rec.scaled = scaled;
  rec.pose = pose;
  if (!rec.object) {
    rec.body->retired.push_back(std::move(rec.shape));
    rec.shape = MakeShape(scaled);
    rec.body->rebuild = true;
    return;
  }
  rayMemo.forget(*rec.object);
  if (rec.body)
    rec.body->followersMoved = true;  // placed at the offset by placeFollowers
  else
    rec.object->setWorldTransform(ToBt(pose));
  if (ResizeShape(*rec.shape, scaled)) {
    // A pulsing button's collider changes size every step: its Bullet shape
    // and broadphase entry are kept, and its pairs start afresh as they
    // would for a new object.
    dynamics.updateSingleAabb(rec.object.get());
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(rec.object->getBroadphaseHandle(),
                                                              &dispatcher);
    return;
  }
  dynamics.removeCollisionObject(rec.object.get());
  rec.shape = MakeShape(scaled);
  rec.object->setCollisionShape(rec.shape.get());
  addObject(rec);
}

void PhysicsWorld::Impl::repose(ColliderRecord& rec, const Pose& pose) {
  rec.pose = pose;
  if (rec.body) {
    // Triggers follow in placeFollowers; solid parts move inside the compound.
    if (rec.object)
      rec.body->followersMoved = true;
    else
      (rec.body->compound ? rec.body->offsetsChanged : rec.body->rebuild) = true;
    return;
  }
  rayMemo.forget(*rec.object);
  rec.object->setWorldTransform(ToBt(pose));
  if (rec.moved) {
    dynamics.updateSingleAabb(rec.object.get());
    return;
  }
  // First move by game code: from now on it counts as moving.
  rec.moved = true;
  dynamics.removeCollisionObject(rec.object.get());
  addObject(rec);
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::Impl::syncBodyShape(BodyRecord& b) {
  if (b.rebuild || !b.body || b.kinematic != b.rigidbody->isKinematic) {
    rebuildBody(b);
    return;
  }
  if (!b.offsetsChanged) return;
  b.offsetsChanged = false;
  rayMemo.forget(*b.body);
  auto* compound = static_cast<btCompoundShape*>(b.ownShape.get());
  for (std::size_t i = 0; i < b.parts.size(); ++i)
    compound->updateChildTransform(static_cast<int>(i), ToBt(b.parts[i]->pose),
                                   i + 1 == b.parts.size());
  applyMass(b);
}

void PhysicsWorld::Impl::rebuildBody(BodyRecord& b) {
  if (b.body && b.body->isInWorld()) dynamics.removeRigidBody(b.body.get());
  // Keeps the old compound or empty shape alive until the body points at the new one.
  std::unique_ptr<btCollisionShape> previous = std::move(b.ownShape);
  btCollisionShape* shape = nullptr;
  b.compound = false;
  if (b.parts.empty()) {
    b.ownShape = std::make_unique<btEmptyShape>();
    shape = b.ownShape.get();
  } else if (b.parts.size() == 1 && b.parts.front()->pose == Pose{}) {
    shape = b.parts.front()->shape.get();
  } else {
    auto compound = std::make_unique<btCompoundShape>();
    for (ColliderRecord* part : b.parts)
      compound->addChildShape(ToBt(part->pose), part->shape.get());
    shape = compound.get();
    b.ownShape = std::move(compound);
    b.compound = true;
  }
  if (!b.body) {
    b.body = std::make_unique<btRigidBody>(1.f, nullptr, shape);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(detail::kBodyOwner);
    b.body->setDamping(0, 0);  // drag is applied by the world, by the engine's rule
    b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    // Keeps Bullet from overwriting the body's gravity when it is added to the world;
    // applyBodyState sets it per body, which makes useGravity work.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  } else {
    b.body->setCollisionShape(shape);
  }
  b.kinematic = b.rigidbody->isKinematic;
  // Has to come before addRigidBody, which treats a body according to its static flag at that
  // moment.
  applyMass(b);
  const int group = b.parts.empty() ? 0 : b.kinematic ? kMoving : kDynamic;
  dynamics.addRigidBody(b.body.get(), group, MaskOf(group));
  // Forced, because the ordinary setter does not leave DISABLE_DEACTIVATION: a body that was
  // kinematic would otherwise never fall asleep as a dynamic one.
  b.body->forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  b.body->activate(true);
  // The body now uses the new shapes, so nothing refers to the retired ones any longer.
  b.retired.clear();
  b.rebuild = false;
  b.offsetsChanged = false;
}

void PhysicsWorld::Impl::applyMass(BodyRecord& b) {
  btRigidBody& body = *b.body;
  // Taken before setMassProps, which marks a body of mass 0 as static; writing these flags back at
  // the end undoes that for kinematic bodies.
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    b.mass = 0;
    // Kinematic, not static: Bullet still derives its velocity from its moves.
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
  } else {
    // Bullet reads mass 0 as immovable, so a dynamic body keeps a tiny mass instead. b.mass stores
    // the unclamped value; with the clamped one, a rigidbody of mass 0 would look changed in every
    // step.
    const float mass = std::max(b.rigidbody->mass, 1e-7f);
    // A cube of side 1 has inertia m * (1 + 1) / 12 = m / 6 about each axis, so mass 3 gives 0.5.
    // The empty shape cannot compute an inertia itself.
    btVector3 inertia(mass / 6, mass / 6, mass / 6);  // a unit cube when it has no shape
    if (!b.parts.empty()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    b.mass = b.rigidbody->mass;
  }
  body.setCollisionFlags(flags);
  body.updateInertiaTensor();
}

bool PhysicsWorld::Impl::bodyMoved(const BodyRecord& b) const {
  return b.rigidbody->transform().changeStamp() > b.syncedEpoch;
}

void PhysicsWorld::Impl::syncBodyPose(BodyRecord& b) {
  const Transform& t = b.rigidbody->transform();
  b.syncedEpoch = Transform::ChangeEpoch();
  const Pose now{t.position(), t.rotation()};
  if (!(now == b.pose)) teleport(b, now);
  placeFollowers(b);
}

// Placed by game code: the pose changes, the velocities stay.
void PhysicsWorld::Impl::teleport(BodyRecord& b, const Pose& pose) {
  const btTransform x = ToBt(pose);
  rayMemo.forget(*b.body);
  b.body->setWorldTransform(x);
  b.body->setInterpolationWorldTransform(x);
  if (!b.kinematic) b.body->activate(true);
  dynamics.updateSingleAabb(b.body.get());
  b.pose = pose;
}

void PhysicsWorld::Impl::placeFollowers(BodyRecord& b) {
  b.followersMoved = false;
  for (ColliderRecord* rec : b.triggers) {
    const btTransform x = b.body->getWorldTransform() * ToBt(rec->pose);
    if (!(x == rec->object->getWorldTransform())) rayMemo.forget(*rec->object);
    rec->object->setWorldTransform(x);
    dynamics.updateSingleAabb(rec->object.get());
  }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Impl::applyBodyState(BodyRecord& b, float dt) {
  Rigidbody& rb = *b.rigidbody;
  btRigidBody& body = *b.body;
  // A Bullet body has one friction and one restitution, so the material of the first part stands
  // for all of them.
  if (!b.parts.empty()) {
    body.setFriction(b.parts.front()->collider->material.friction);
    body.setRestitution(b.parts.front()->collider->material.bounciness);
  }
  if (b.kinematic) {
    moveKinematic(b, dt);
    // Forces, impulses and sleep requests made on a kinematic body are dropped here, not saved for
    // when it turns dynamic.
    rb.pending_ = {};
    return;
  }
  if (rb.mass != b.mass) applyMass(b);
  const Vec3 linear = AxisFactor(rb.constraints, RigidbodyConstraints::FreezePositionX);
  const Vec3 angular = AxisFactor(rb.constraints, RigidbodyConstraints::FreezeRotationX);
  body.setLinearFactor(ToBt(linear));
  body.setAngularFactor(ToBt(angular));
  body.setGravity(ToBt(rb.useGravity ? gravity : Vec3(0)));
  Rigidbody::Pending& p = rb.pending_;
  if (p.movePosition || p.moveRotation)
    teleport(b,
             {p.movePosition.value_or(b.pose.position), p.moveRotation.value_or(b.pose.rotation)});
  // The factor also clears any velocity already present on a frozen axis, so game code reads 0
  // there.
  rb.velocity = (rb.velocity + p.velocityChange) * linear;
  rb.angularVelocity = (rb.angularVelocity + p.angularVelocityChange) * angular;
  // Compares with the velocities written back by the last step, so only what game code changed
  // wakes the body. Activating it without this test would restart its sleep timer in every step.
  const bool changed = rb.velocity != b.pulledVelocity ||
                       rb.angularVelocity != b.pulledAngularVelocity || p.force != Vec3(0) ||
                       p.torque != Vec3(0) || p.angularAcceleration != Vec3(0) ||
                       p.torqueImpulse != Vec3(0);
  if (p.sleep) {
    rb.velocity = rb.angularVelocity = Vec3(0);
    body.forceActivationState(ISLAND_SLEEPING);
  } else if (p.wake || changed) {
    body.activate(true);
  }
  body.setLinearVelocity(ToBt(rb.velocity));
  body.setAngularVelocity(ToBt(rb.angularVelocity));
  applyForces(rb, body);
  // Saved before the solver changes it: collision events report the speed of the approach, not the
  // one left after the impact.
  b.stepVelocity = rb.velocity;
  rb.pending_ = {};
  placeFollowers(b);
}

void PhysicsWorld::Impl::applyForces(Rigidbody& rb, btRigidBody& body) {
  const Rigidbody::Pending& p = rb.pending_;
  if (p.force != Vec3(0)) body.applyCentralForce(ToBt(p.force));
  btVector3 torque = ToBt(p.torque);
  if (p.angularAcceleration != Vec3(0)) {
    const btMatrix3x3& r = body.getWorldTransform().getBasis();
    // Turns the acceleration into body space, where the inertia is a plain factor per axis, scales
    // it there and turns the result back to world space.
    torque += r * (body.getLocalInertia() * (r.transpose() * ToBt(p.angularAcceleration)));
  }
  if (!torque.isZero()) body.applyTorque(torque);
  if (p.torqueImpulse != Vec3(0)) body.applyTorqueImpulse(ToBt(p.torqueImpulse));
}

// A kinematic body swept by MovePosition/MoveRotation: Bullet derives its
// velocity from the move, so it pushes what it meets.
void PhysicsWorld::Impl::moveKinematic(BodyRecord& b, float dt) {
  const Rigidbody::Pending& p = b.rigidbody->pending_;
  b.moving = p.movePosition || p.moveRotation;
  b.stepVelocity = Vec3(0);
  if (!b.moving) return;
  const Pose target{p.movePosition.value_or(b.pose.position),
                    p.moveRotation.value_or(b.pose.rotation)};
  b.stepVelocity = (target.position - b.pose.position) / dt;
  rayMemo.forget(*b.body);
  b.body->setWorldTransform(ToBt(target));
  dynamics.updateSingleAabb(b.body.get());
  placeFollowers(b);
}

void PhysicsWorld::Impl::syncOut(BodyRecord& b, float dt) {
  Rigidbody& rb = *b.rigidbody;
  // A kinematic body that was not swept keeps the pose game code gave it, so there is nothing to
  // write back.
  if (b.kinematic && !b.moving) return;
  Transform& t = rb.transform();
  const Pose p = ToPose(b.body->getWorldTransform());
  t.SetPositionAndRotation(p.position, p.rotation);
  // Read back instead of taken from `p`: the transform may round what it is given, and the exact
  // comparison in syncBodyPose would take the difference for a move by game code.
  b.pose = {t.position(), t.rotation()};
  b.moving = false;
  if (b.kinematic) return;
  // Drag 2 at dt 0.02 leaves 0.96 of the velocity. Drag 100 would give 1 - 2 = -1 and reverse the
  // motion, so the factor stops at 0.
  rb.velocity = ToVec(b.body->getLinearVelocity()) * std::max(0.f, 1 - rb.drag * dt);
  rb.angularVelocity = ToVec(b.body->getAngularVelocity()) * std::max(0.f, 1 - rb.angularDrag * dt);
  b.pulledVelocity = rb.velocity;
  b.pulledAngularVelocity = rb.angularVelocity;
}

// Into `touches`, kept between steps so a step with contacts does not go to
// the heap for them.
void PhysicsWorld::Impl::collectTouches() {
  touches.clear();
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      ColliderRecord* r0 = RecordOf(m->getBody0(), pt.m_index0);
      ColliderRecord* r1 = RecordOf(m->getBody1(), pt.m_index1);
      // Skips contacts of colliders that have left but whose objects are still in the manifold.
      if (!r0 || !r1 || !r0->collider || !r1->collider || r0 == r1) continue;
      Vec3 normal = ToVec(pt.m_normalWorldOnB);  // from body 1 towards body 0
      // The tracker needs a < b. Swapping the sides turns the normal as well: for serials 9 and 4
      // with normal (0, 1, 0), a becomes 4 and the normal (0, -1, 0), still pointing towards a.
      if (r0->serial > r1->serial) {
        std::swap(r0, r1);
        normal = -normal;
      }
      ContactTouch t;
      t.a = r0->serial;
      t.b = r1->serial;
      t.colliderA = r0->collider;
      t.colliderB = r1->collider;
      t.trigger = r0->trigger || r1->trigger;
      t.overlapping = pt.getDistance() <= 0;
      t.contact = {ToVec(pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f, normal};
      t.velocityA = r0->body ? r0->body->stepVelocity : Vec3(0);
      t.velocityB = r1->body ? r1->body->stepVelocity : Vec3(0);
      touches.push_back(std::move(t));
    }
  }
}

// ---------------------------------------------------------------- events

// Calls `call` on every Behaviour of the collider's object and of its
// rigidbody's object, each guarded; the list is taken first, so callbacks may
// add, remove, disable or destroy anything.
void PhysicsWorld::Impl::notify(Collider& self, const char* what,
                                const std::function<void(Behaviour&)>& call) {
  // Leased rather than a plain member, because a callback may remove a collider and so enter
  // notify again while this list is being walked.
  const ScratchPool<Ref<Behaviour>>::Lease list(receivers);
  CollectBehaviours(self.gameObject(), *list);
  const BodyRecord* body = self.record_ ? self.record_->body : nullptr;
  // With the rigidbody on the collider's own object, its behaviours would otherwise be called
  // twice.
  if (body && body->rigidbody && &body->rigidbody->gameObject() != &self.gameObject())
    CollectBehaviours(body->rigidbody->gameObject(), *list);
  for (const Ref<Behaviour>& r : *list) {
    Behaviour* b = r.get();
    // Checked right before each call, since an earlier callback may have destroyed or deactivated
    // this one.
    if (!b || !b->alive() || !b->gameObject().activeInHierarchy()) continue;
    world->guarded(b, what, [&] { call(*b); });
  }
}

void PhysicsWorld::Impl::deliver(const PhysicsEvent& e) {
  // A collider that left meanwhile gave its exits when it left.
  auto live = [](const Ref<Collider>& r) { return r && r->record_; };
  auto pairLive = [&] { return live(e.a) && live(e.b); };
  if (!pairLive()) return;
  auto bothWays = [&](const char* what, void (Behaviour::*hook)(Collider&)) {
    notify(*e.a, what, [&](Behaviour& b) {
      if (e.b) (b.*hook)(*e.b);
    });
    if (!pairLive()) return;
    notify(*e.b, what, [&](Behaviour& b) {
      if (e.a) (b.*hook)(*e.a);
    });
  };
  switch (e.kind) {
    case PhysicsEvent::TriggerEnter:
      return bothWays("OnTriggerEnter", &Behaviour::OnTriggerEnter);
    case PhysicsEvent::TriggerStay:
      return bothWays("OnTriggerStay", &Behaviour::OnTriggerStay);
    case PhysicsEvent::TriggerExit:
      return bothWays("OnTriggerExit", &Behaviour::OnTriggerExit);
    case PhysicsEvent::CollisionEnter:
      break;
  }
  // Into the world's two kept collisions, whose contact lists keep their capacity.
  auto collisionWith = [&](Collision& c, Collider& other, Vec3 relative,
                           float sign) -> const Collision& {
    c.gameObject = &other.gameObject();
    c.collider = &other;
    Rigidbody* rb = other.attachedRigidbody();
    c.rigidbody = rb;
    c.transform = rb ? &rb->transform() : &other.transform();
    c.relativeVelocity = relative;
    c.contacts.clear();
    for (const ContactPoint& p : e.contacts) c.contacts.push_back({p.point, p.normal * sign});
    return c;
  };
  const Collision& forA = collisionWith(collisionA, *e.b, e.velocityB - e.velocityA, 1.f);
  notify(*e.a, "OnCollisionEnter", [&](Behaviour& b) { b.OnCollisionEnter(forA); });
  if (!pairLive()) return;
  const Collision& forB = collisionWith(collisionB, *e.a, e.velocityA - e.velocityB, -1.f);
  notify(*e.b, "OnCollisionEnter", [&](Behaviour& b) { b.OnCollisionEnter(forB); });
}

void PhysicsWorld::Impl::reportExits(Collider& leaver) {
  const ScratchPool<ContactTracker::Parting>::Lease list(partings);
  // The pairs are forgotten before any callback runs, so the next update cannot report the same
  // exits again. Only the survivors are notified.
  tracker.forget(leaver.serial(), &*list);
  for (const auto& parting : *list) {
    Collider* survivor = parting.survivor.get();
    if (!survivor || !survivor->record_ || !survivor->alive()) continue;
    notify(*survivor, "OnTriggerExit", [&](Behaviour& b) {
      if (Collider* l = parting.leaver.get()) b.OnTriggerExit(*l);
    });
  }
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Impl::raycast(std::span<const Vec3> origins, Vec3 direction, float maxDistance,
                                 bool includeTriggers, bool every, float& length) {
  const Vec3 dir = Normalized(direction);
  length = std::min(maxDistance, kMaxRayDistance);
  if (origins.empty() || dir == Vec3(0) || !(length > 0)) return false;
  syncTransforms(false);
  if (rayHits.size() < origins.size()) rayHits.resize(origins.size());
  if (!every || origins.size() != 1) {
    walk(origins, dir, length, includeTriggers, every);
    return true;
  }
  const detail::RayKey key{origins.front(), dir, length, includeTriggers};
  if (const std::vector<RayHit>* kept = rayMemo.find(key)) {
    rayHits.front().assign(kept->begin(), kept->end());
    return true;
  }
  walk(origins, dir, length, includeTriggers, every);
  rayMemo.keep(key, rayHits.front());
  return true;
}

void PhysicsWorld::Impl::walk(std::span<const Vec3> origins, Vec3 dir, float length,
                              bool includeTriggers, bool every,
                              std::vector<const btBroadphaseProxy*>* leaves) {
  rayCollectors.clear();
  rayWalks.clear();
  for (std::size_t i = 0; i < origins.size(); ++i)
    rayCollectors.emplace_back(includeTriggers, every, rayHits[i]);
  btVector3 low(0, 0, 0), high(0, 0, 0);
  for (std::size_t i = 0; i < origins.size(); ++i) {
    const btVector3 from = ToBt(origins[i]), to = ToBt(origins[i] + dir * length);
    rayWalks.emplace_back(from, to, rayCollectors[i], boxRays);
    low.setMin(from - rayWalks.front().from);
    high.setMax(from - rayWalks.front().from);
  }
  // The rays' directions differ in their last bits; one ray walks as Bullet's
  // own cast would.
  const btScalar slack = origins.size() == 1 ? 0 : 1e-3f + length * 1e-5f;
  const btVector3 grow(slack, slack, slack);
  ParallelWalk walk(rayWalks, slack, leaves);
  broadphase.rayTest(rayWalks.front().from, rayWalks.front().to, walk, low - grow, high + grow);
  for (RayCollector& collector : rayCollectors) SortHits(collector.hits, rayHitsScratch);
}

void PhysicsWorld::Impl::castBundled(std::size_t i, float length) {
  const Vec3 origin = bundle.origins[i];
  rayCollectors.clear();
  rayCollectors.emplace_back(bundle.includeTriggers, true, rayHits.front());
  RayWalk ray(ToBt(origin), ToBt(origin + bundle.direction * length), rayCollectors.front(),
              boxRays);
  for (const btBroadphaseProxy* proxy : bundle.leaves)
    if (Reaches(ray, proxy)) ray.process(proxy);
  SortHits(rayHits.front(), rayHitsScratch);
}

RaycastHit PhysicsWorld::Impl::hitOf(const RayHit& h, Vec3 origin, Vec3 direction,
                                     float length) const {
  RaycastHit hit;
  // The fraction is relative to the clamped length used for the cast: 0.25 of a 20 m ray is 5 m.
  hit.distance = h.fraction * length;
  hit.point = origin + Normalized(direction) * hit.distance;
  hit.normal = h.normal;
  hit.collider = h.record->collider;
  Rigidbody* rb = h.record->body ? h.record->body->rigidbody : nullptr;
  hit.rigidbody = rb;
  hit.transform = rb ? &rb->transform() : &h.record->collider->transform();
  return hit;
}

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld()
    : impl_([] {
        detail::UseBulletHeap();
        return std::make_unique<Impl>();
      }()) {
  impl_->world = &World::current();
  impl_->systemId =
      impl_->world->addSystem(Phase::FixedStep, [this] { step(Time::fixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
  impl_->world->removeSystem(impl_->systemId);
}

Vec3 PhysicsWorld::gravity() const {
  return impl_->gravity;
}
void PhysicsWorld::setGravity(Vec3 g) {
  impl_->gravity = g;
}

void PhysicsWorld::syncTransforms() {
  impl_->syncTransforms(true);
}

void PhysicsWorld::step(float dt) {
  Impl& s = *impl_;
  s.syncTransforms(true);
  for (auto& b : s.bodies) {
    s.applyBodyState(*b, dt);
    b->stepStart = b->body->getWorldTransform();
  }
  s.dynamics.stepSimulation(dt, 0);
  // Bodies the step moved are met differently by rays from now on.
  for (auto& b : s.bodies)
    if (!(b->body->getWorldTransform() == b->stepStart)) s.rayMemo.forget(*b->body);
  for (auto& b : s.bodies) s.syncOut(*b, dt);
  s.collectTouches();
  for (const PhysicsEvent& e : s.tracker.update(s.touches)) s.deliver(e);
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           bool includeTriggers) {
  return raycastParallel(std::span(&origin, 1), direction, hit, maxDistance, includeTriggers);
}

bool PhysicsWorld::raycastParallel(std::span<const Vec3> origins, Vec3 direction, RaycastHit& hit,
                                   float maxDistance, bool includeTriggers) {
  float length = 0;
  if (!impl_->raycast(origins, direction, maxDistance, includeTriggers, false, length))
    return false;
  bool found = false;
  for (std::size_t i = 0; i < origins.size(); ++i) {
    if (impl_->rayHits[i].empty()) continue;
    const RaycastHit h = impl_->hitOf(impl_->rayHits[i].front(), origins[i], direction, length);
    if (!found || h.distance < hit.distance) hit = h;
    found = true;
  }
  return found;
}

void PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, bool includeTriggers,
                              std::vector<RaycastHit>& hits) {
  hits.clear();
  float length = 0;
  if (!impl_->raycast(std::span(&origin, 1), direction, maxDistance, includeTriggers, true, length))
    return;
  for (const auto& h : impl_->rayHits.front())
    hits.push_back(impl_->hitOf(h, origin, direction, length));
}

void PhysicsWorld::beginRayBundle(std::span<const Vec3> origins, Vec3 direction, float maxDistance,
                                  bool includeTriggers) {
  Impl::Bundle& b = impl_->bundle;
  b.origins.assign(origins.begin(), origins.end());
  b.direction = Normalized(direction);
  b.length = std::min(maxDistance, kMaxRayDistance);
  b.includeTriggers = includeTriggers;
  b.walked = false;
}

void PhysicsWorld::raycastBundled(std::size_t i, float maxDistance, std::vector<RaycastHit>& hits) {
  Impl& s = *impl_;
  Impl::Bundle& b = s.bundle;
  const float length = std::min(maxDistance, kMaxRayDistance);
  if (i >= b.origins.size() || length > b.length) {  // not the bundle's: cast alone
    raycastAll(i < b.origins.size() ? b.origins[i] : Vec3(0), b.direction, maxDistance,
               b.includeTriggers, hits);
    return;
  }
  hits.clear();
  if (b.direction == Vec3(0) || !(length > 0)) return;
  s.syncTransforms(false);
  if (s.rayHits.empty()) s.rayHits.resize(1);
  const detail::RayKey key{b.origins[i], b.direction, length, b.includeTriggers};
  if (const std::vector<RayHit>* kept = s.rayMemo.find(key)) {
    s.rayHits.front().assign(kept->begin(), kept->end());
  } else {
    if (!b.walked || b.walkedAt != s.rayMemo.changes()) {
      if (s.rayHits.size() < b.origins.size()) s.rayHits.resize(b.origins.size());
      b.leaves.clear();
      s.walk(b.origins, b.direction, b.length, b.includeTriggers, true, &b.leaves);
      b.walked = true;
      b.walkedAt = s.rayMemo.changes();
    }
    s.castBundled(i, length);
    s.rayMemo.keep(key, s.rayHits.front());
  }
  for (const auto& h : s.rayHits.front())
    hits.push_back(s.hitOf(h, b.origins[i], b.direction, length));
}

void PhysicsWorld::addCollider(Collider& c) {
  auto rec = std::make_unique<ColliderRecord>();
  rec->collider = &c;
  rec->transform = &c.transform();
  rec->serial = c.serial();
  c.record_ = rec.get();
  impl_->fresh.push_back(rec.get());
  impl_->colliders.push_back(std::move(rec));
}

void PhysicsWorld::removeCollider(Collider& c, bool reportExits) {
  ColliderRecord* rec = c.record_;
  if (!rec) return;
  // Cleared before the exits are reported, so that callbacks and events still to be delivered
  // already see this collider as gone. It also makes a second removal do nothing.
  c.record_ = nullptr;
  rec->collider = nullptr;
  impl_->purgeNeeded = true;
  if (reportExits)
    impl_->reportExits(c);
  else
    impl_->tracker.forget(c.serial(), nullptr);
}

void PhysicsWorld::addRigidbody(Rigidbody& rb) {
  auto rec = std::make_unique<BodyRecord>();
  rec->rigidbody = &rb;
  // Starting from the current velocities keeps those set before registration from counting as a
  // change.
  rec->pulledVelocity = rb.velocity;
  rec->pulledAngularVelocity = rb.angularVelocity;
  rb.record_ = rec.get();
  impl_->bodies.push_back(std::move(rec));
  ++impl_->structureVersion;
}

void PhysicsWorld::removeRigidbody(Rigidbody& rb) {
  BodyRecord* rec = rb.record_;
  if (!rec) return;
  rb.record_ = nullptr;
  rec->rigidbody = nullptr;
  impl_->purgeNeeded = true;
  ++impl_->structureVersion;
}

Rigidbody* PhysicsWorld::attachedRigidbody(const Collider& c) const {
  const ColliderRecord* rec = c.record_;
  if (!rec) return nullptr;
  // A collider added since the last sync has no body assigned yet, so the hierarchy is searched
  // directly.
  const BodyRecord* body = rec->placed ? rec->body : impl_->findBody(c);
  return body ? body->rigidbody : nullptr;
}

bool PhysicsWorld::isSleeping(const Rigidbody& rb) const {
  // False as well for a rigidbody whose Bullet body has not been built yet.
  return rb.record_ && rb.record_->body && !rb.record_->body->isActive();
}

}  // namespace engine
