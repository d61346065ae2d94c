/*
 * Plays one shot in a throwaway Bullet world and reports whether the ball scored, how near the
 * goal it came and how many steps it took. The constructor makes the collision shapes once; each
 * run then builds a Scratch world around them from the layout. play drives that world in fixed
 * steps: brake, remove taken one-ups, push velocities in, step, pull them back with drag, read
 * contacts, test for an end. Between steps the velocity arrays in Scratch are the state that
 * counts, and Bullet's own velocities are overwritten from them.
 */
#include "game/arena/ShotSimulator.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.hpp"
#include "game/arena/BallManager.hpp"
#include "game/arena/playerController.hpp"

namespace KaploshotArena {

namespace {

// The match's physics world: how it sorts collision objects into groups,
// when bodies may sleep, and how two materials combine where they meet.
enum Group : int { kStatic = 1, kDynamic = 4, kStaticTrigger = 8, kAllGroups = 31 };
// Bullet pairs two objects only if each one's group is in the other's mask. A dynamic body (4) is
// in both 20 and 22, so it meets walls and goals; static (1) is in neither, so pieces do not pair
// with one another.
constexpr int kStaticMask = kDynamic | 16;
constexpr int kStaticTriggerMask = 2 | kDynamic | 16;
constexpr float kSleepLinear = 0.1f, kSleepAngular = 0.1f;
// A shot is over once everything has come to rest, when no unit has reached
// the ball this long after the release, or when everything runs so slow
// that nothing can carry the ball this far to the goal any more.
constexpr float kRestSpeed = 0.02f;
constexpr float kUntouchedSeconds = 2.5f;
constexpr float kCrawlSpeed = 1.f;
constexpr float kCrawlReach = 4.5f;

// Bullet multiplies the two values by default; here 0.4 against 0.6 gives 0.5 rather than 0.24.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

btVector3 Bt(engine::Vec3 v) {
  return {v.x, v.y, v.z};
}
engine::Vec3 Vec(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btTransform Bt(engine::Vec3 position, engine::Quat rotation) {
  // btQuaternion takes w last.
  return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), Bt(position));
}

// Gives 0 for a frozen axis and 1 for a free one. The y and z flags must be the next two bits
// above xFlag: with xFlag 2 and flags 8 the result is (1, 1, 0).
engine::Vec3 AxisFactor(int flags, int xFlag) {
  return {flags & xFlag ? 0.f : 1.f, flags & (xFlag << 1) ? 0.f : 1.f,
          flags & (xFlag << 2) ? 0.f : 1.f};
}

// User index of a collision object: bodies count up from 0, pieces down from -1.
int PieceIndex(int userIndex) {
  // The mapping is its own inverse: piece 2 is stored as -3, and -(-3) - 1 is 2 again. The offset
  // keeps piece 0 apart from body 0.
  return -userIndex - 1;
}

}  // namespace

// Both lists run parallel to the layout's pieces and bodies. Worlds hold plain pointers to these
// shapes, so they must outlive any Scratch.
struct ShotSimulator::Shapes {
  std::vector<std::unique_ptr<btCollisionShape>> pieces, bodies;
};

// One shot's world, built from nothing so no shot leaves anything behind for
// the next.
struct ShotSimulator::Scratch {
  explicit Scratch(const ShotSimulator& sim) : layout(sim.layout_) {
    btDefaultCollisionConstructionInfo info;
    // A world is built for each run, so these pools stay well under Bullet's default of 4096
    // entries; when one runs out, Bullet allocates from the heap.
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    config = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), &broadphase, &solver,
                                                         config.get());
    dynamics->setForceUpdateAllAabbs(false);
    // These are globals of Bullet, not settings of this world, so they stay in force after the
    // Scratch is gone.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    for (std::size_t i = 0; i < layout.pieces.size(); ++i) addPiece(i, *sim.shapes_->pieces[i]);
    for (std::size_t i = 0; i < layout.bodies.size(); ++i) addBody(i, *sim.shapes_->bodies[i]);
    velocity.assign(layout.bodies.size(), engine::Vec3(0));
    angular.assign(layout.bodies.size(), engine::Vec3(0));
    drag.resize(layout.bodies.size());
    for (std::size_t i = 0; i < layout.bodies.size(); ++i) drag[i] = layout.bodies[i].drag;
  }
  // bodies and pieces are declared after dynamics and so are destroyed before it; taking them out
  // here keeps the world from reaching freed objects in its own destructor. A piece without a
  // broadphase handle was already removed as a taken one-up.
  ~Scratch() {
    for (auto& b : bodies) dynamics->removeRigidBody(b.get());
    for (auto& o : pieces)
      if (o && o->getBroadphaseHandle()) dynamics->removeCollisionObject(o.get());
  }

  void addPiece(std::size_t i, btCollisionShape& shape) {
    const ArenaPiece& p = layout.pieces[i];
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&shape);
    object->setWorldTransform(Bt(p.position, p.rotation));
    object->setUserIndex(-static_cast<int>(i) - 1);
    object->setFriction(p.friction);
    object->setRestitution(p.bounciness);
    // A goal still yields contact manifolds but does not push back, so the ball enters it and
    // readContacts can see that. One-ups are added as solid pieces, so touching one can deflect
    // the unit.
    const bool trigger = p.role == ArenaPiece::Role::Goal;
    if (trigger)
      object->setCollisionFlags(object->getCollisionFlags() |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
    dynamics->addCollisionObject(object.get(), trigger ? kStaticTrigger : kStatic,
                                 trigger ? kStaticTriggerMask : kStaticMask);
    object->forceActivationState(ISLAND_SLEEPING);
    pieces.push_back(std::move(object));
  }

  void addBody(std::size_t i, btCollisionShape& shape) {
    const ArenaBody& b = layout.bodies[i];
    // Bullet treats mass 0 as a static body; the floor keeps the body dynamic. play uses the same
    // floor when it divides the impulse.
    const float mass = std::max(b.mass, 1e-7f);
    btVector3 inertia(0, 0, 0);
    shape.calculateLocalInertia(mass, inertia);
    auto body = std::make_unique<btRigidBody>(mass, nullptr, &shape, inertia);
    body->setUserIndex(static_cast<int>(i));
    body->setDamping(0, 0);  // drag follows the engine's rule, after the step
    body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    // Without this flag addRigidBody would replace the gravity set below with the world's own.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->updateInertiaTensor();
    const btTransform pose = Bt(b.position, b.rotation);
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    body->setFriction(b.friction);
    body->setRestitution(b.bounciness);
    body->setLinearFactor(
        Bt(AxisFactor(b.constraints, engine::RigidbodyConstraints::FreezePositionX)));
    body->setAngularFactor(
        Bt(AxisFactor(b.constraints, engine::RigidbodyConstraints::FreezeRotationX)));
    body->setGravity(Bt(b.useGravity ? layout.gravity : engine::Vec3(0)));
    dynamics->addRigidBody(body.get(), kDynamic, kAllGroups);
    body->forceActivationState(ACTIVE_TAG);
    body->activate(true);
    bodies.push_back(std::move(body));
  }

  // What the components do in the fixed step before the physics step.
  void beforeStep(int ball) {
    // Reads the velocity left by the previous step. The drag is not put back afterwards, so once
    // braked the ball stays braked for the rest of the shot.
    if (ball >= 0 && ballTouched && engine::Magnitude(velocity[ball]) < BallManager::kBrakeSpeed)
      drag[ball] = BallManager::kBrakeDrag;
  }

  // Adds the change, zeroes the frozen axes and writes the result to Bullet. The body is woken
  // only if its velocity differs, so one at rest may stay asleep.
  void pushState(std::size_t i, engine::Vec3 velocityChange) {
    btRigidBody& body = *bodies[i];
    const engine::Vec3 linear = Vec(body.getLinearFactor());
    const engine::Vec3 v = (velocity[i] + velocityChange) * linear;
    if (v != velocity[i]) body.activate(true);
    velocity[i] = v;
    body.setLinearVelocity(Bt(velocity[i]));
    body.setAngularVelocity(Bt(angular[i]));
  }

  void pullState(std::size_t i, float dt) {
    const btRigidBody& body = *bodies[i];
    const float angularDrag = layout.bodies[i].angularDrag;
    // Drag 2 with a step of 0.02 keeps 0.96 of the speed. The clamp matters for large drag: 60
    // would give -0.2 and reverse the motion, so it stops the body instead.
    velocity[i] = Vec(body.getLinearVelocity()) * std::max(0.f, 1 - drag[i] * dt);
    angular[i] = Vec(body.getAngularVelocity()) * std::max(0.f, 1 - angularDrag * dt);
  }

  // Touches of this step: the ball met a unit or entered the goal, a player
  // unit took the one-up.
  void readContacts(int ball) {
    const int n = dispatcher->getNumManifolds();
    for (int m = 0; m < n; ++m) {
      const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
      bool overlapping = false;
      // A manifold can outlive the touch or hold points that are merely close; distance 0 or less
      // means real contact.
      for (int k = 0; k < manifold->getNumContacts(); ++k)
        overlapping = overlapping || manifold->getContactPoint(k).getDistance() <= 0;
      if (!overlapping) continue;
      const int a = manifold->getBody0()->getUserIndex(), b = manifold->getBody1()->getUserIndex();
      // Bullet's order of the two objects says nothing about their roles, so both orders are
      // tried.
      touch(a, b, ball);
      touch(b, a, ball);
    }
  }

  void touch(int self, int other, int ball) {
    // A piece as self is skipped, as the mirrored call handles that pair.
    if (self < 0) return;
    const ArenaBody::Role role = layout.bodies[static_cast<std::size_t>(self)].role;
    if (other >= 0) {
      if (self == ball &&
          layout.bodies[static_cast<std::size_t>(other)].role != ArenaBody::Role::Ball)
        ballTouched = true;
      return;
    }
    const ArenaPiece::Role piece = layout.pieces[static_cast<std::size_t>(PieceIndex(other))].role;
    if (self == ball && piece == ArenaPiece::Role::Goal) goal = true;
    if (role == ArenaBody::Role::Player && piece == ArenaPiece::Role::OneUp)
      takenOneUps.push_back(PieceIndex(other));
  }

  // A one-up switches its collider off when taken; it leaves the world
  // before the next step.
  void removeTakenOneUps() {
    for (int i : takenOneUps) {
      auto& object = pieces[static_cast<std::size_t>(i)];
      // The same one-up can be listed twice in a step, for instance when two units touch it; the
      // handle is null after the first removal. The object stays in pieces so that the indices of
      // the others hold.
      if (object->getBroadphaseHandle()) dynamics->removeCollisionObject(object.get());
    }
    takenOneUps.clear();
  }

  bool slowerThan(float speed) const {
    for (const engine::Vec3& v : velocity)
      if (engine::Magnitude(v) > speed) return false;
    return true;
  }

  const ArenaLayout& layout;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
  std::vector<std::unique_ptr<btCollisionObject>> pieces;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<engine::Vec3> velocity, angular;
  std::vector<float> drag;
  std::vector<int> takenOneUps;
  bool ballTouched = false;
  bool goal = false;
};

ShotSimulator::ShotSimulator(const ArenaLayout& layout, int stepLimit)
    : layout_(layout), stepLimit_(stepLimit), shapes_(std::make_unique<Shapes>()) {
  for (const ArenaPiece& p : layout_.pieces) shapes_->pieces.push_back(engine::MakeShape(p.shape));
  for (const ArenaBody& b : layout_.bodies) {
    // Bodies are simulated as spheres, whereas pieces keep the shape given in the layout.
    engine::ScaledShape sphere;
    sphere.kind = engine::ShapeKind::Sphere;
    sphere.radius = b.radius;
    shapes_->bodies.push_back(engine::MakeShape(sphere));
  }
}

ShotSimulator::~ShotSimulator() = default;

ShotOutcome ShotSimulator::run(const Shot& shot) const {
  return play(shot, nullptr);
}

std::vector<engine::Vec2> ShotSimulator::trace(const Shot& shot) const {
  std::vector<engine::Vec2> path;
  play(shot, &path);
  return path;
}

ShotOutcome ShotSimulator::play(const Shot& shot, std::vector<engine::Vec2>* ballPath) const {
  ShotOutcome out;
  const int ball = layout_.ball();
  // With no ball or an invalid unit index, the default outcome is returned and no world is built.
  if (ball < 0 || shot.unit < 0 || shot.unit >= static_cast<int>(layout_.bodies.size())) return out;
  Scratch s(*this);
  const float dt = layout_.fixedStep;
  const ArenaBody& unit = layout_.bodies[static_cast<std::size_t>(shot.unit)];
  // Impulse over mass is a change of velocity: impulse 6 on mass 2 adds 3. It is given once, in
  // the first step.
  const engine::Vec3 kick =
      playerController::ImpulseFor({shot.drag, 0}) / std::max(unit.mass, 1e-7f);
  const engine::Vec2 goalMiddle = layout_.goalMiddle();
  // With a step of 0.02 this is 125 steps.
  const int untouchedLimit = static_cast<int>(kUntouchedSeconds / dt);
  for (int step = 1; step <= stepLimit_; ++step) {
    s.beforeStep(ball);
    s.removeTakenOneUps();
    for (std::size_t i = 0; i < s.bodies.size(); ++i)
      s.pushState(i, static_cast<int>(i) == shot.unit && step == 1 ? kick : engine::Vec3(0));
    // Zero substeps makes Bullet advance by exactly one step of dt, without splitting or
    // interpolating time.
    s.dynamics->stepSimulation(dt, 0);
    for (std::size_t i = 0; i < s.bodies.size(); ++i) s.pullState(i, dt);
    s.readContacts(ball);
    const engine::Vec3 p =
        Vec(s.bodies[static_cast<std::size_t>(ball)]->getWorldTransform().getOrigin());
    const engine::Vec2 at{p.x, p.y};
    const float toGoal = glm::length(at - goalMiddle);
    out.closestToGoal = std::min(out.closestToGoal, toGoal);
    if (ballPath) ballPath->push_back(at);
    out.steps = step;
    // The tests come after the step, so the kick has already acted by then. For the crawl rule, a
    // ball 5 from the goal with nothing faster than 0.9 ends the shot, while at 4 it plays on
    // until another test or the step limit ends it.
    if (s.goal || s.slowerThan(kRestSpeed) || (!s.ballTouched && step >= untouchedLimit) ||
        (toGoal > kCrawlReach && s.slowerThan(kCrawlSpeed)))
      break;
  }
  out.goal = s.goal;
  return out;
}

// Rounds down and holds back three steps: 4.9 seconds at 0.02 gives 245 - 3 = 242. Very short
// times still give one step, and a step size of zero or less is taken as 0.02.
int StepsWithin(const ArenaLayout& layout, float seconds) {
  const float step = layout.fixedStep > 0 ? layout.fixedStep : 0.02f;
  return std::max(1, static_cast<int>(std::floor(seconds / step)) - 3);
}

}  // namespace KaploshotArena
