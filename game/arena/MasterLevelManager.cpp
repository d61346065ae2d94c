/*
 * Builds one arena layout per call, by either of two routes. CreateLevelFor looks a level number
 * up in the plan and goes on to CreateLevel for an authored record or to a random generator. An
 * authored record is spawned straight away, with its x values mirrored by alignmentFactor. A
 * random generator calls randomPrologue, makes its draws, queues units with place and ends in
 * spawnPlaced, which lets MendRandomLayout shift opponents before anything is instantiated. Those
 * steps share placed_, which is emptied at the start and again at the end, so they must run in
 * that order.
 */
#include "game/arena/MasterLevelManager.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/Templates.hpp"
#include "game/arena/BallManager.hpp"
#include "game/arena/GlobalGameManager.hpp"
#include "game/arena/playerController.hpp"

namespace KaploshotArena {

engine::Ref<MasterLevelManager> MasterLevelManager::instance;
int MasterLevelManager::alignmentFactor = 1;

namespace {

// Depth shared by the cones and everything spawned. Layouts vary only in x and y, and gravity
// pulls along -z, into the pitch.
constexpr float kPlaneZ = -0.5f;
const engine::Vec3 kPlayerRotation{90, 0, 0};
const engine::Vec3 kOpponentRotation{90, 90, 90};
const engine::Vec3 kAuthoredOpponentRotation{90, 0, 0};
const engine::Vec3 kFlat{0, 0, 0};
const engine::Vec3 kTilted{90, 90, 90};
const engine::Vec3 kOneUpRotation{-90, 90, 90};

float Side() {
  return engine::Random::U() > 0.5f ? 1.f : -1.f;
}

// Half-open range: Indices(1, 4) gives 1, 2, 3. The clamp to 0 matters when from exceeds to, as
// with Indices(1, 0) for an empty list: -1 cast to size_t would ask for a huge list.
engine::List<int> Indices(int from, int to) {
  engine::List<int> out(static_cast<std::size_t>(std::max(0, to - from)));
  std::iota(out.begin(), out.end(), from);
  return out;
}

// The radius a template's sphere collider has at the template's scale.
float TemplateRadius(const engine::Ref<engine::GameObject>& original, float fallback) {
  const auto* sphere = original ? original->GetComponent<engine::SphereCollider>() : nullptr;
  if (!sphere) return fallback;
  const engine::Vec3 scale = glm::abs(original->transform().localScale());
  // Uses the largest axis, so an uneven scale gives the widest radius: 0.5 at scale (1.2, 1, 1)
  // counts as 0.6. The absolute values keep a mirrored template from giving a negative size.
  return std::abs(sphere->radius) * std::max({scale.x, scale.y, scale.z});
}

float Bounciness(const engine::Ref<engine::GameObject>& original) {
  const auto* c = original ? original->GetComponent<engine::Collider>() : nullptr;
  return c ? c->material.bounciness : 0;
}

// Serves log lines and LayoutKind. Both pass 0 to 2, so the default case stands for type 2.
const char* ListName(int levelType) {
  switch (levelType) {
    case 0:
      return "EasyLevelStructure";
    case 1:
      return "NormalLevelStructure";
    default:
      return "HardLevelStructure";
  }
}

}  // namespace

void MasterLevelManager::reflect(engine::Visitor& v) {
  v.classField("alignmentFactor", alignmentFactor);
  v.classField("instance", instance);
  v.field("coneHolder", coneHolder);
  v.field("goalLightHelper", goalLightHelper);
  v.field("ball", ball);
  v.field("player", player);
  v.field("opponent", opponent);
  v.field("oneUp", oneUp);
  v.field("selectedLevelStructure", selectedLevelStructure);
  v.field("EasyLevelStructure", EasyLevelStructure);
  v.field("NormalLevelStructure", NormalLevelStructure);
  v.field("HardLevelStructure", HardLevelStructure);
  v.field("easyLevelsID", easyLevelsID);
  v.field("mediumLevelsID", mediumLevelsID);
  v.field("hardLevelsID", hardLevelsID);
  v.op("CreateLevel", this, &MasterLevelManager::CreateLevel);
  v.op("CreateRandomEasyLevel", this, &MasterLevelManager::CreateRandomEasyLevel);
  v.op("CreateRandomMediumLevel", this, &MasterLevelManager::CreateRandomMediumLevel);
  v.op("CreateRandomSemiHardLevel", this, &MasterLevelManager::CreateRandomSemiHardLevel);
  v.op("CreateRandomHardLevel", this, &MasterLevelManager::CreateRandomHardLevel);
  v.op("CreateRandomSuperHardLevel", this, &MasterLevelManager::CreateRandomSuperHardLevel);
  v.op("CreateRandomInsaneLevel", this, &MasterLevelManager::CreateRandomInsaneLevel);
}

// Sets the shared instance and turns gravity to -z, because the pitch lies in the x-y plane.
void MasterLevelManager::Awake() {
  instance = this;
  engine::Physics::setGravity({0, 0, -9.81f});
}

void MasterLevelManager::Start() {
  // Easy record 0 is the first level and never comes round again.
  easyLevelsID = Indices(1, EasyLevelStructure.Length());
  mediumLevelsID = Indices(0, NormalLevelStructure.Length());
  hardLevelsID = Indices(0, HardLevelStructure.Length());
  Shuffle(easyLevelsID);
  Shuffle(mediumLevelsID);
  Shuffle(hardLevelsID);
  engine::Log::Info("Number of easy levels: " + std::to_string(easyLevelsID.Length()));
  engine::Log::Info("Number of medium levels: " + std::to_string(mediumLevelsID.Length()));
  engine::Log::Info("Number of hard levels: " + std::to_string(hardLevelsID.Length()));
}

// Fisher-Yates shuffle in place: each slot swaps with itself or a later one, so a settled slot is
// not touched again. The draw must leave n out, since arr[n] is past the end.
void MasterLevelManager::Shuffle(engine::List<int>& arr) {
  const int n = arr.Length();
  for (int i = 0; i < n; ++i) std::swap(arr[i], arr[engine::Random::I(i, n)]);
}

// f is 1 or -1 and names the goal end: 1 puts the goal light at x = 14 and the cones at -14, -1
// swaps them. The x scale takes the sign too, so the light is mirrored as well as moved.
void MasterLevelManager::placeEnds(float f) {
  coneHolder->transform().setLocalPosition({-14 * f, 0, kPlaneZ});
  goalLightHelper->transform().setLocalPosition({14 * f, 0, -0.824f});
  goalLightHelper->transform().setLocalScale({4.5f * f, 7, 0.001f});
  coneHolder->SetActive(true);
}

// Needs a set template, since original is dereferenced unchecked. Nothing here removes objects of
// an earlier layout.
void MasterLevelManager::spawn(const engine::Ref<engine::GameObject>& original,
                               const std::string& name, float x, float y, engine::Vec3 euler) {
  engine::GameObject* copy = engine::Instantiate(*original, {x, y, kPlaneZ}, engine::Euler(euler));
  copy->name = name;
}

// Types 0 to 2 select their list first; any other type keeps whatever selectedLevelStructure
// already holds and indexes into that.
void MasterLevelManager::CreateLevel(int levelType, int levelID) {
  if (levelType >= 0 && levelType <= 2) {
    const engine::List<LevelStructure>* lists[] = {&EasyLevelStructure, &NormalLevelStructure,
                                                   &HardLevelStructure};
    selectedLevelStructure = *lists[levelType];
    engine::Log::Info(std::string("selectedLevelStructure: ") + ListName(levelType) + "[" +
                      std::to_string(selectedLevelStructure.Length()) + "]");
  } else {
    engine::Log::Info("selectedLevelStructure: [" +
                      std::to_string(selectedLevelStructure.Length()) + "]");
  }
  // Checked before indexing and before anything changes in the scene: a bad id leaves the ends,
  // alignmentFactor and the units as they were.
  if (levelID < 0 || levelID >= selectedLevelStructure.Length()) {
    engine::Log::Error("MasterLevelManager.CreateLevel: level " + std::to_string(levelID) +
                       " is not in a list of " + std::to_string(selectedLevelStructure.Length()) +
                       " layouts");
    return;
  }
  const LevelStructure& r = selectedLevelStructure[levelID];
  switch (r.LevelAlignment) {
    case Alignment::Left:
      engine::Log::Info("Using Left alignement");
      alignmentFactor = -1;
      break;
    case Alignment::Right:
      engine::Log::Info("Using Right alignement");
      alignmentFactor = 1;
      break;
    case Alignment::Random:
      engine::Log::Info("Using Random alignement");
      alignmentFactor = engine::Random::U() > 0.5f ? 1 : -1;
      break;
  }
  buildRecord(r, static_cast<float>(alignmentFactor));
}

// Mirrors across x only: with f = -1 a ball authored at (5, 2) lands at (-5, 2). Records are
// therefore authored for a goal at the +x end.
void MasterLevelManager::buildRecord(const LevelStructure& r, float f) {
  placeEnds(f);
  spawn(ball, "Ball", r.ballPosition.x * f, r.ballPosition.y, kFlat);
  // A record with fewer positions than units stops at the first missing one.
  auto missing = [](const char* what, int i, int have) {
    engine::Log::Error(std::string("MasterLevelManager: the layout names no position for ") + what +
                       " " + std::to_string(i + 1) + " (it has " + std::to_string(have) + ")");
  };
  // When a position is missing, i equals the number of positions, so it doubles as the count in
  // the message: 3 units with 2 positions logs unit 3 and "it has 2". What was already spawned
  // stays, while the opponents and the one-up are skipped.
  for (int i = 0; i < r.playerUnits; ++i) {
    if (i >= r.playerUnitsPosition.Length()) return missing("player unit", i, i);
    const engine::Vec2 p = r.playerUnitsPosition[i];
    spawn(player, "PlayerUnit_" + std::to_string(i + 1), p.x * f, p.y, kPlayerRotation);
  }
  for (int j = 0; j < r.OpponentUnits; ++j) {
    if (j >= r.OpponentUnitsPosition.Length()) return missing("opponent unit", j, j);
    const engine::Vec2 p = r.OpponentUnitsPosition[j];
    spawn(opponent, "OpponentUnit_" + std::to_string(j + 1), p.x * f, p.y,
          kAuthoredOpponentRotation);
  }
  if (r.oneUp >= 1) spawn(oneUp, "OneUp", r.oneUpPosition.x * f, r.oneUpPosition.y, kOneUpRotation);
}

// Must come first in each generator. The side sign is the first draw, and clearing placed_ keeps
// units of an earlier layout out of this one. The returned sign flips opponents in y, not the goal
// end.
float MasterLevelManager::randomPrologue() {
  const float s = Side();
  placeEnds(1);
  placed_.clear();
  return s;
}

// Only queues the unit. Nothing appears in the scene until spawnPlaced, so the mend can still move
// it.
void MasterLevelManager::place(Placement::Kind kind, const std::string& name, float x, float y,
                               engine::Vec3 euler) {
  placed_.push_back({kind, name, {x, y}, euler});
}

// Sizes and speeds of a shot, from the templates.
LayoutSizes MasterLevelManager::ShotSizes() const {
  // Starts from the defaults in LayoutSizes, so a missing template or collider leaves a usable
  // radius.
  LayoutSizes sizes;
  sizes.player = TemplateRadius(player, sizes.player);
  sizes.ball = TemplateRadius(ball, sizes.ball);
  sizes.opponent = TemplateRadius(opponent, sizes.opponent);
  const auto* unit = player ? player->GetComponent<engine::Rigidbody>() : nullptr;
  const auto* body = ball ? ball->GetComponent<engine::Rigidbody>() : nullptr;
  // Speeds need both rigidbodies. Without either one the default speeds stay, together with the
  // radii measured above.
  if (!unit || !body) return sizes;
  // The floor keeps a zero mass from dividing by zero below.
  const float unitMass = std::max(unit->mass, 1e-7f), ballMass = std::max(body->mass, 1e-7f);
  // Impulse over mass is the speed gained from rest, here for a pull of maxDistance along x.
  sizes.launch =
      engine::Magnitude(playerController::ImpulseFor({GlobalGameManager::maxDistance, 0, 0})) /
      unitMass;
  sizes.unitDrag = unit->drag;
  sizes.ballDrag = body->drag;
  const float bounce = (Bounciness(player) + Bounciness(ball)) / 2;
  // Speed passed to a resting ball in a head-on hit, from conservation of momentum with
  // restitution. With bounce 0.5, unit mass 2 and ball mass 1 it is 1.5 * 2 / 3 = 1, so the ball
  // leaves at the unit's speed.
  sizes.transfer = (1 + bounce) * unitMass / (unitMass + ballMass);
  sizes.brakeSpeed = BallManager::kBrakeSpeed;
  sizes.brakeDrag = BallManager::kBrakeDrag;
  return sizes;
}

// A random layout is built once all its draws are made, after the mend has
// moved any opponent that leaves no way to the ball or from it into the goal.
void MasterLevelManager::spawnPlaced() {
  const LayoutSizes sizes = ShotSizes();
  // Changes placed_ in place, so it has to run before the spawn loop reads the positions.
  for (const std::string& move : MendRandomLayout(placed_, sizes))
    engine::Log::Info("MasterLevelManager: moved " + move + " to open a way");
  for (const Placement& p : placed_) {
    const engine::Ref<engine::GameObject>& original = p.kind == Placement::Kind::Player ? player
                                                      : p.kind == Placement::Kind::Ball ? ball
                                                                                        : opponent;
    spawn(original, p.name, p.at.x, p.at.y, p.euler);
  }
  placed_.clear();
}

void MasterLevelManager::CreateRandomEasyLevel() {
  const float s = randomPrologue();
  using engine::Random;
  // Draws go into named constants first because declarations run in order, whereas the evaluation
  // order of function arguments is unspecified. Drawing inside the place calls could change which
  // number goes to which coordinate.
  const float px = Random::R(-10, -3), py = Random::R(-3, 3);
  const float bx = Random::R(2, 7), by = Random::R(-1, 1);
  const float ox = Random::R(2, 12), oy = Random::R(-3, -5);
  place(Placement::Kind::Player, "PlayerUnit", px, py, kPlayerRotation);
  place(Placement::Kind::Ball, "Ball", bx, by, kFlat);
  place(Placement::Kind::Opponent, "OpponentUnit", ox, s * oy, kOpponentRotation);
  spawnPlaced();
}

// The one opponent stands at x = 13, just in front of the goal light at 14, and only its y varies.
// A draw of -3 gives y = -3 for s = 1 and 3 for s = -1.
void MasterLevelManager::CreateRandomMediumLevel() {
  const float s = randomPrologue();
  using engine::Random;
  const float px = Random::R(-10, -5), py = Random::R(-3.5f, 3.5f);
  const float bx = Random::R(3, 8), by = Random::R(-2, 2);
  const float oy = Random::R(-2, -3.5f);
  place(Placement::Kind::Player, "PlayerUnit", px, py, kPlayerRotation);
  place(Placement::Kind::Ball, "Ball", bx, by, kFlat);
  place(Placement::Kind::Opponent, "OpponentUnit", 13, s * oy, kOpponentRotation);
  spawnPlaced();
}

void MasterLevelManager::CreateRandomSemiHardLevel() {
  const float s = randomPrologue();
  using engine::Random;
  const float px = Random::R(-4.5f, -1), py = Random::R(-1.75f, 1.75f);
  const float bx = Random::R(3.5f, 6.5f), by = Random::R(-0.75f, 0.75f);
  const float ox = Random::R(9, 13), oy = Random::R(-4.5f, -3.5f);
  place(Placement::Kind::Player, "PlayerUnit", px, py, kPlayerRotation);
  place(Placement::Kind::Ball, "Ball", bx, by, kTilted);
  place(Placement::Kind::Opponent, "OpponentUnit", ox, s * oy, kOpponentRotation);
  // Same x, 2.5 closer to the centre line on either side: for oy = -4 the pair stands at y = -4
  // and -1.5 with s = 1, and at 4 and 1.5 with s = -1.
  place(Placement::Kind::Opponent, "OpponentUnit-2", ox, s * oy + 2.5f * s, kOpponentRotation);
  spawnPlaced();
}

void MasterLevelManager::CreateRandomHardLevel() {
  const float s = randomPrologue();
  using engine::Random;
  const float px = Random::R(-11.5f, -4), py = Random::R(-5, 5);
  const float bx = Random::R(3.5f, 5.5f), by = Random::R(-0.75f, 0.75f);
  const float ox = Random::R(8, 13), oy = Random::R(-5, -4.5f);
  const float o3x = Random::R(7, 13), o3y = Random::R(-3, -2);
  place(Placement::Kind::Player, "PlayerUnit", px, py, kPlayerRotation);
  place(Placement::Kind::Ball, "Ball", bx, by, kTilted);
  place(Placement::Kind::Opponent, "OpponentUnit", ox, s * oy, kOpponentRotation);
  place(Placement::Kind::Opponent, "OpponentUnit-2", ox, s * oy + 2.5f * s, kOpponentRotation);
  // The minus sign puts the third opponent across from the pair: with s = 1, o3y = -2.5 gives y =
  // 2.5 while the pair has negative y.
  place(Placement::Kind::Opponent, "OpponentUnit-3", o3x, -s * o3y, kOpponentRotation);
  spawnPlaced();
}

void MasterLevelManager::CreateRandomSuperHardLevel() {
  const float s = randomPrologue();
  using engine::Random;
  // The two player units draw y from opposite signs, so when both are placed they start in
  // different halves of the pitch.
  const float p1x = Random::R(-11.5f, -8), p1y = Random::R(-4, -1);
  const float p2x = Random::R(-6, -4), p2y = Random::R(1, 4);
  const float bx = Random::R(3, 5.5f), by = Random::R(-1.25f, 1.25f);
  const float ox = Random::R(8, 12), oy = Random::R(-5, -4.5f);
  const float o3x = Random::R(7, 13), o3y = Random::R(-3, -2);
  const float o4x = Random::R(-2, 0), o4y = Random::R(-4.5f, -3);
  place(Placement::Kind::Player, "PlayerUnit", p1x, p1y, kPlayerRotation);
  // Placed in about 60% of layouts. Its position is drawn above in either case and the chance is
  // always drawn, so leaving the unit out does not shift later draws.
  if (Random::U() >= 0.4f) place(Placement::Kind::Player, "PlayerUnit", p2x, p2y, kPlayerRotation);
  place(Placement::Kind::Ball, "Ball", bx, by, kTilted);
  place(Placement::Kind::Opponent, "OpponentUnit", ox, s * oy, kOpponentRotation);
  // The side sign shifts x as well as y. With ox = 10 and oy = -5, the pair stands at (10, -5) and
  // (11, -2) for s = 1, but at (10, 5) and (9, 2) for s = -1.
  place(Placement::Kind::Opponent, "OpponentUnit-2", ox + s, s * oy + 3 * s, kOpponentRotation);
  place(Placement::Kind::Opponent, "OpponentUnit-3", o3x, -s * o3y, kOpponentRotation);
  if (Random::U() >= 0.5f)
    place(Placement::Kind::Opponent, "OpponentUnit-4", o4x, s * o4y, kOpponentRotation);
  spawnPlaced();
}

// Follows the super-hard pattern with higher odds: the second player unit comes in about 85% of
// layouts, the fourth opponent in 80% and the fifth in 70%. That makes three to five opponents.
void MasterLevelManager::CreateRandomInsaneLevel() {
  const float s = randomPrologue();
  using engine::Random;
  const float p1x = Random::R(-12, -6), p1y = Random::R(-5, -1);
  const float p2x = Random::R(-12, -6), p2y = Random::R(1, 5);
  const float bx = Random::R(4, 5.5f), by = Random::R(-2.25f, 2.25f);
  const float ox = Random::R(9, 12), oy = Random::R(-5, -4.5f);
  const float o3x = Random::R(7, 9), o3y = Random::R(-3, -2);
  const float o4x = Random::R(-4, 2), o4y = Random::R(-4.5f, -3);
  const float o5x = Random::R(-4, 2), o5y = Random::R(-4.5f, -3);
  place(Placement::Kind::Player, "PlayerUnit", p1x, p1y, kPlayerRotation);
  if (Random::U() >= 0.15f) place(Placement::Kind::Player, "PlayerUnit", p2x, p2y, kPlayerRotation);
  place(Placement::Kind::Ball, "Ball", bx, by, kTilted);
  place(Placement::Kind::Opponent, "OpponentUnit", ox, s * oy, kOpponentRotation);
  place(Placement::Kind::Opponent, "OpponentUnit-2", ox + s, s * oy + 3 * s, kOpponentRotation);
  place(Placement::Kind::Opponent, "OpponentUnit-3", o3x, -s * o3y, kOpponentRotation);
  if (Random::U() >= 0.2f)
    place(Placement::Kind::Opponent, "OpponentUnit-4", o4x, s * o4y, kOpponentRotation);
  // Lands on the other side from the fourth opponent and further out: o5y = -4 gives y = 2 + 4 = 6
  // for s = 1 and -6 for s = -1. The x shift of 3 also follows the sign.
  if (Random::U() >= 0.3f)
    place(Placement::Kind::Opponent, "OpponentUnit-5", o5x + 3 * s, 2 * s - s * o5y,
          kOpponentRotation);
  spawnPlaced();
}

namespace {

// Levels 1 to 35: the hand-authored records (type, index) or a random
// difficulty; from 36 on only the two hardest generators.
struct PlanStep {
  int type;  // 0..2: a record of that list; 3: medium, 4: semi-hard, 5: hard, 6: super-hard, 7:
             // insane
  int id;
};
// Indexed by level - 1, so order is the level order and all 35 entries are needed. Level 3 reads
// {0, 5}, easy record 5; level 9 reads {3, 0}, a random medium layout whose id is ignored.
constexpr PlanStep kPlan[] = {
    {0, 0}, {0, 1}, {0, 5}, {0, 2}, {0, 3}, {0, 6}, {0, 4}, {0, 7}, {3, 0}, {1, 1},  // 1-10
    {1, 0}, {1, 7}, {3, 0}, {3, 0}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {4, 0},  // 11-20
    {2, 0}, {4, 0}, {5, 0}, {2, 1}, {5, 0}, {2, 2}, {2, 3}, {5, 0}, {5, 0}, {5, 0},  // 21-30
    {2, 4}, {5, 0}, {5, 0}, {5, 0}, {2, 5}};                                         // 31-35

// Needs level >= 1, which both callers check, as 0 would read before the table. Level 35 is the
// last table entry, 36 to 50 are super-hard and 51 onwards is insane.
PlanStep PlanFor(int level) {
  if (level > 50) return {7, 0};
  if (level > 35) return {6, 0};
  return kPlan[level - 1];
}

}  // namespace

void MasterLevelManager::CreateLevelFor(int level) {
  if (level < 1) return;
  const PlanStep step = PlanFor(level);
  switch (step.type) {
    case 3:
      return CreateRandomMediumLevel();
    case 4:
      return CreateRandomSemiHardLevel();
    case 5:
      return CreateRandomHardLevel();
    case 6:
      return CreateRandomSuperHardLevel();
    case 7:
      return CreateRandomInsaneLevel();
    // Types 0 to 2 are also CreateLevel's list numbers, so they pass through unchanged.
    default:
      return CreateLevel(step.type, step.id);
  }
}

// Goes through the same PlanFor as CreateLevelFor, so the name matches what that level requests.
// kRandom must keep the order of types 3 to 7: type 5 reads entry 2, "random hard".
std::string MasterLevelManager::LayoutKind(int level) {
  if (level < 1) return "none";
  static const char* const kRandom[] = {"random medium", "random semi-hard", "random hard",
                                        "random super-hard", "random insane"};
  const PlanStep step = PlanFor(level);
  if (step.type >= 3) return kRandom[step.type - 3];
  return std::string(ListName(step.type)) + "[" + std::to_string(step.id) + "]";
}

}  // namespace KaploshotArena
