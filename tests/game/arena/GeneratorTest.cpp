/*
 * Checks the level generator by letting it place template objects on the pitch and reading them
 * back through their tags. Levels come either from the hand-made record lists, picked by type and
 * index, or from random layouts that depend on the seed of the shared random generator. Many tests
 * therefore seed, draw ahead to learn what the generator will draw, and seed again with the same
 * value before creating. The fixture's build() does a whole round of seeding, creating, capturing
 * and clearing, so two ways of making a level can be compared exactly. Objects must be cleared
 * between rounds, while the cones, the light and the static mirror sign carry over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/Templates.hpp"
#include "tests/game/arena/ArenaFixture.hpp"

namespace {

using arena_test::ArenaTest;
using engine::GameObject;
using engine::Vec2;
using KaploshotArena::Alignment;
using KaploshotArena::LevelStructure;
using KaploshotArena::MasterLevelManager;

// The unit counts are taken from the position lists, so a record is consistent unless a test
// changes it afterwards. The one-up position is fixed, since the tests look at how many there are
// and not where.
LevelStructure Record(Alignment a, Vec2 ball, std::vector<Vec2> players,
                      std::vector<Vec2> opponents = {}, int oneUp = 0) {
  LevelStructure r;
  r.LevelAlignment = a;
  r.ballPosition = ball;
  r.playerUnits = static_cast<int>(players.size());
  r.OpponentUnits = static_cast<int>(opponents.size());
  r.oneUp = oneUp;
  r.oneUpPosition = {2, 3};
  r.playerUnitsPosition.assign(players.begin(), players.end());
  r.OpponentUnitsPosition.assign(opponents.begin(), opponents.end());
  return r;
}

// What a layout put on the pitch: name and position of every created object.
using Layout = std::vector<std::tuple<std::string, float, float, float>>;

// A generator with the game's templates, a cone group and a goal light.
class GeneratorTest : public ArenaTest {
 protected:
  GeneratorTest() {
    cones = GameObject::Create("Cones");
    // Starts inactive so that a test can see CreateLevel switch the cones on.
    cones->SetActive(false);
    light = GameObject::Create("Light");
    gen = GameObject::Create("Generator")->AddComponent<MasterLevelManager>();
    gen->coneHolder = cones;
    gen->goalLightHelper = light;
    // The generator's template fields are filled by hand here, as no scene is loaded. This must
    // happen before a test creates a level.
    auto& templates = engine::Templates::get();
    gen->ball = &templates.original("ArenaBall");
    gen->player = &templates.original("ArenaPlayerUnit");
    gen->opponent = &templates.original("ArenaOpponentUnit");
    gen->oneUp = &templates.original("ArenaOneUp");
  }
  // Objects are listed tag by tag in a fixed order, so equal layouts give equal vectors and can be
  // compared with ==, positions included to the last bit.
  static Layout Created() {
    Layout out;
    for (const char* tag : {"ball", "Player", "Opponent", "1Up"})
      for (GameObject* go : Tagged(tag)) {
        const engine::Vec3 p = go->transform().position();
        out.emplace_back(go->name, p.x, p.y, p.z);
      }
    return out;
  }
  static int Count(const char* tag) { return static_cast<int>(Tagged(tag).size()); }
  // The frame after the Destroy calls lets the next round start from an empty pitch. The first
  // such frame also runs the generator's Start. Cones and light are not touched, as they belong to
  // the fixture.
  void clear() {
    for (const char* tag : {"ball", "Player", "Opponent", "1Up"})
      for (GameObject* go : Tagged(tag)) engine::Destroy(go);
    step();
  }
  // The layout is captured before clearing. Seeding at the beginning of each call makes the result
  // independent of draws made by earlier rounds or by the frame in clear().
  Layout build(std::uint64_t seed, const std::function<void()>& create) {
    engine::Random::Seed(seed);
    create();
    Layout l = Created();
    clear();
    return l;
  }

  GameObject* cones;
  GameObject* light;
  MasterLevelManager* gen;
};

TEST_F(GeneratorTest, AlignmentMirrorsXAndMovesTheEnds) {
  gen->EasyLevelStructure = {Record(Alignment::Left, {5, 2}, {{-6, 1}}),
                             Record(Alignment::Right, {5, 2}, {{-6, 1}}),
                             Record(Alignment::Random, {5, 2}, {{-6, 1}})};
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    for (int id : {0, 1, 2}) {
      engine::Random::Seed(seed);
      const float u = engine::Random::U();
      // The expected sign is -1 for Left and 1 for Right. For Random it follows the first draw:
      // above 0.5 gives 1, otherwise -1. Seeding again below hands the same draw to CreateLevel.
      const float f = id == 0 ? -1.f : id == 1 ? 1.f : (u > 0.5f ? 1.f : -1.f);
      engine::Random::Seed(seed);
      gen->CreateLevel(0, id);
      SCOPED_TRACE("seed " + std::to_string(seed) + " record " + std::to_string(id));
      EXPECT_EQ(MasterLevelManager::alignmentFactor, static_cast<int>(f));
      const engine::Vec3 ball = GameObject::Find("Ball")->transform().position();
      // Mirroring changes x and leaves y and z alone: for Left, the ball at (5, 2) goes to (-5, 2)
      // and the unit at -6 goes to 6.
      EXPECT_EQ(ball, engine::Vec3(5 * f, 2, -0.5f));
      EXPECT_EQ(GameObject::Find("PlayerUnit_1")->transform().position().x, -6 * f);
      EXPECT_TRUE(cones->activeSelf());
      EXPECT_EQ(cones->transform().localPosition(), engine::Vec3(-14 * f, 0, -0.5f));
      // The goal light and the cones stand at opposite ends, 14 units from the middle, and swap
      // with the sign. The light's x scale turns negative along with it.
      EXPECT_EQ(light->transform().localPosition(), engine::Vec3(14 * f, 0, -0.824f));
      EXPECT_EQ(light->transform().localScale(), engine::Vec3(4.5f * f, 7, 0.001f));
      clear();
    }
  }
}

TEST_F(GeneratorTest, RandomLayoutPutsTheGoalBackAtPlusXAndKeepsTheMirrorSign) {
  // A Left record first moves the goal to -14 and sets the sign to -1, so the checks below can
  // tell a reset from a value that was right all along.
  gen->EasyLevelStructure = {Record(Alignment::Left, {5, 2}, {{-6, 1}})};
  gen->CreateLevel(0, 0);
  clear();
  gen->CreateRandomMediumLevel();
  EXPECT_EQ(light->transform().localPosition().x, 14);
  EXPECT_EQ(light->transform().localScale().x, 4.5f);
  EXPECT_EQ(cones->transform().localPosition().x, -14);
  // The sign is static and random layouts do not write it. Code reading it after a random level
  // sees the sign of the last record, even though the goal is back at plus x.
  EXPECT_EQ(MasterLevelManager::alignmentFactor, -1);
}

TEST_F(GeneratorTest, RecordsNameTheirUnitsFromOneAndMakeAtMostOneOneUp) {
  // Pairs of the record's oneUp value and the number of objects expected: any positive value makes
  // one, zero or less makes none.
  const std::pair<int, int> cases[] = {{3, 1}, {1, 1}, {0, 0}, {-2, 0}};
  for (auto [oneUp, expected] : cases) {
    gen->NormalLevelStructure = {
        Record(Alignment::Right, {1, 0}, {{-6, 1}, {-6, -1}}, {{6, 2}}, oneUp)};
    // The second call shows that numbering starts again at 1. A counter that ran on would create
    // PlayerUnit_3.
    for (int call = 0; call < 2; ++call) {
      gen->CreateLevel(1, 0);
      EXPECT_EQ(Count("1Up"), expected) << "oneUp " << oneUp;
      EXPECT_TRUE(GameObject::Find("PlayerUnit_1") && GameObject::Find("PlayerUnit_2"));
      EXPECT_TRUE(GameObject::Find("OpponentUnit_1"));
      EXPECT_FALSE(GameObject::Find("PlayerUnit_3"));
      clear();
    }
  }
}

TEST_F(GeneratorTest, ABrokenRecordStopsAtTheFirstMissingEntryWithAnError) {
  LevelStructure r = Record(Alignment::Right, {1, 0}, {{-6, 1}}, {{6, 2}});
  // The record now claims three player units but has one position. The ball and unit 1 are made,
  // unit 2 has no entry, and creation ends there, before the opponents.
  r.playerUnits = 3;
  gen->HardLevelStructure = {r};
  gen->CreateLevel(2, 0);
  EXPECT_TRUE(GameObject::Find("Ball"));
  EXPECT_TRUE(GameObject::Find("PlayerUnit_1"));
  EXPECT_EQ(Count("Player"), 1);
  EXPECT_EQ(Count("Opponent"), 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("player unit 2"), std::string::npos) << errors[0];
  clear();

  // Index 4 is outside the list of one record. Nothing is placed, not even a ball, and one more
  // error is logged.
  gen->CreateLevel(2, 4);
  EXPECT_EQ(Created().size(), 0u);
  EXPECT_EQ(errors.size(), 2u);
}

TEST_F(GeneratorTest, OtherLevelTypesKeepTheListSelectedBefore) {
  gen->EasyLevelStructure = {Record(Alignment::Right, {1, 0}, {{-6, 1}})};
  gen->NormalLevelStructure = {Record(Alignment::Right, {2, 0}, {{-6, 1}})};
  gen->CreateLevel(1, 0);
  clear();
  // Type 7 selects no list, so the one chosen by type 1 stays in use. The ball tells them apart: x
  // is 2 in the normal record and 1 in the easy one.
  gen->CreateLevel(7, 0);
  EXPECT_EQ(GameObject::Find("Ball")->transform().position().x, 2);
}

// One difficulty: the member function that builds it and the smallest and largest unit counts it
// may produce, both ends included.
struct RandomCase {
  const char* name;
  void (MasterLevelManager::*create)();
  int minPlayers, maxPlayers, minOpponents, maxOpponents;
};

TEST_F(GeneratorTest, RandomLayoutsStayInTheirRangesAndMirrorOpponentsBySide) {
  const RandomCase cases[] = {
      {"easy", &MasterLevelManager::CreateRandomEasyLevel, 1, 1, 1, 1},
      {"medium", &MasterLevelManager::CreateRandomMediumLevel, 1, 1, 1, 1},
      {"semi-hard", &MasterLevelManager::CreateRandomSemiHardLevel, 1, 1, 2, 2},
      {"hard", &MasterLevelManager::CreateRandomHardLevel, 1, 1, 3, 3},
      {"super-hard", &MasterLevelManager::CreateRandomSuperHardLevel, 1, 2, 3, 4},
      {"insane", &MasterLevelManager::CreateRandomInsaneLevel, 1, 2, 3, 5}};
  for (const RandomCase& c : cases) {
    // Indexed by unit count, so the sizes must be one more than the largest maximum in the table:
    // 2 players and 5 opponents. The ASSERT checks on the counts come before the increments and
    // keep the indices in range.
    int seenPlayers[3] = {0, 0, 0}, seenOpponents[6] = {0, 0, 0, 0, 0, 0};
    for (std::uint64_t seed = 0; seed < 60; ++seed) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      engine::Random::Seed(seed);
      // The first draw after seeding picks the side. It is read here and given back by seeding
      // again, so that the opponent check below knows the sign.
      const float s = engine::Random::U() > 0.5f ? 1.f : -1.f;
      engine::Random::Seed(seed);
      (gen->*c.create)();
      const int players = Count("Player"), opponents = Count("Opponent");
      ASSERT_GE(players, c.minPlayers);
      ASSERT_LE(players, c.maxPlayers);
      ASSERT_GE(opponents, c.minOpponents);
      ASSERT_LE(opponents, c.maxOpponents);
      ++seenPlayers[players];
      ++seenOpponents[opponents];
      EXPECT_EQ(Count("1Up"), 0);
      const float ballX = Ball().transform().position().x;
      for (auto& [name, x, y, z] : Created()) {
        EXPECT_EQ(z, -0.5f) << name;
        EXPECT_TRUE(x >= -12 && x <= 13 && y >= -6.5f && y <= 6.5f)
            << name << " " << x << ", " << y;
      }
      for (GameObject* unit : Tagged("Player")) {
        EXPECT_LT(unit->transform().position().x, 0);
        // A player unit has to stand behind the ball, on the side away from the goal at plus x.
        EXPECT_LT(unit->transform().position().x, ballX);
      }
      // The first opponent sits on the side opposite the sign: its y is s times a negative draw.
      EXPECT_LT(GameObject::Find("OpponentUnit")->transform().position().y * s, 0);
      EXPECT_EQ(light->transform().localPosition().x, 14);
      clear();
    }
    // Every count the difficulty allows comes up.
    for (int n = c.minPlayers; n <= c.maxPlayers; ++n) EXPECT_GT(seenPlayers[n], 0) << c.name;
    for (int n = c.minOpponents; n <= c.maxOpponents; ++n) EXPECT_GT(seenOpponents[n], 0) << c.name;
  }
}

TEST_F(GeneratorTest, TheMendMovesUnitsButLeavesTheDrawsAsTheyWere) {
  // The draw count is fixed per difficulty, however many units come up: an insane layout takes 18
  // draws whether it has three opponents or five.
  struct Case {
    void (MasterLevelManager::*create)();
    int draws;  // the side sign, the R draws and the U draws of the creation order
  };
  const Case cases[] = {{&MasterLevelManager::CreateRandomEasyLevel, 7},
                        {&MasterLevelManager::CreateRandomMediumLevel, 6},
                        {&MasterLevelManager::CreateRandomSemiHardLevel, 7},
                        {&MasterLevelManager::CreateRandomHardLevel, 9},
                        {&MasterLevelManager::CreateRandomSuperHardLevel, 15},
                        {&MasterLevelManager::CreateRandomInsaneLevel, 18}};
  int mends = 0;
  // Counts the log lines the generator writes when it moves a unit, recognised by their beginning
  // and end. Without such a count, the test could pass on seeds where no unit was ever moved.
  engine::ScopedLogSink mendLog([&](engine::LogLevel, const std::string& line) {
    if (line.starts_with("MasterLevelManager: moved ") && line.ends_with(" to open a way")) ++mends;
  });
  for (const Case& c : cases) {
    for (std::uint64_t seed = 0; seed < 60; ++seed) {
      engine::Random::Seed(seed);
      // Skips as many draws as the creation should use and notes the one after them. If moving a
      // unit drew a number too, the draw following the creation would differ, and so would what
      // comes later under the same seed.
      for (int i = 0; i < c.draws; ++i) engine::Random::U();
      const float next = engine::Random::U();
      engine::Random::Seed(seed);
      (gen->*c.create)();
      EXPECT_EQ(engine::Random::U(), next) << c.draws << " draws, seed " << seed;
      clear();
    }
  }
  EXPECT_GT(mends, 0);  // the seeds include layouts that needed a way opened
}

TEST_F(GeneratorTest, ShuffleIsAPermutationAndTheIndexListsLeaveOutEasyRecordZero) {
  for (std::uint64_t seed = 0; seed < 20; ++seed) {
    engine::Random::Seed(seed);
    engine::List<int> a = {0, 1, 2, 3, 4, 5, 6};
    MasterLevelManager::Shuffle(a);
    // Compared after sorting, so the check is that no entry is lost or doubled, whatever order the
    // shuffle leaves.
    std::vector<int> sorted(a.begin(), a.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  }
  engine::List<int> empty;
  MasterLevelManager::Shuffle(empty);
  EXPECT_TRUE(empty.empty());

  // The records must be in place before the first frame, because Start takes the number of indices
  // from the list sizes. Eight easy records give 1 to 7, five normal ones give five indices, and
  // the empty hard list gives none.
  gen->EasyLevelStructure.assign(8, Record(Alignment::Right, {1, 0}, {{-6, 1}}));
  gen->NormalLevelStructure.assign(5, Record(Alignment::Right, {1, 0}, {{-6, 1}}));
  step();  // Start builds the lists
  std::vector<int> easy(gen->easyLevelsID.begin(), gen->easyLevelsID.end());
  std::sort(easy.begin(), easy.end());
  EXPECT_EQ(easy, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(gen->mediumLevelsID.Length(), 5);
  EXPECT_EQ(gen->hardLevelsID.Length(), 0);
}

TEST_F(GeneratorTest, TheLevelPlanPicksOneLayoutPerLevelNumber) {
  // Records told apart by where they put the ball.
  auto list = [](int type, int count) {
    engine::List<LevelStructure> out;
    for (int i = 0; i < count; ++i)
      out.push_back(Record(Alignment::Right, {1, type * 10.f + i}, {{-6, 1}}));
    return out;
  };
  gen->EasyLevelStructure = list(0, 8);
  gen->NormalLevelStructure = list(1, 8);
  gen->HardLevelStructure = list(2, 6);
  using M = MasterLevelManager;
  // Both helpers return a function to be run later inside build(), after seeding. Type, id and
  // member pointer are captured by copy because the helper's parameters are gone by then.
  auto record = [this](int type, int id) { return [=, this] { gen->CreateLevel(type, id); }; };
  auto random = [this](void (M::*create)()) { return [=, this] { (gen->*create)(); }; };
  // Level number against the call that should build it. The listed record levels use each of the 8
  // easy, 8 normal and 6 hard records once. For the long random stretches the table holds the
  // edges, such as 36 and 50 for super-hard and 51 for insane.
  const std::vector<std::pair<int, std::function<void()>>> plan = {
      {1, record(0, 0)},
      {2, record(0, 1)},
      {3, record(0, 5)},
      {4, record(0, 2)},
      {5, record(0, 3)},
      {6, record(0, 6)},
      {7, record(0, 4)},
      {8, record(0, 7)},
      {9, random(&M::CreateRandomMediumLevel)},
      {10, record(1, 1)},
      {11, record(1, 0)},
      {12, record(1, 7)},
      {13, random(&M::CreateRandomMediumLevel)},
      {14, random(&M::CreateRandomMediumLevel)},
      {15, record(1, 2)},
      {16, record(1, 3)},
      {17, record(1, 4)},
      {18, record(1, 5)},
      {19, record(1, 6)},
      {20, random(&M::CreateRandomSemiHardLevel)},
      {21, record(2, 0)},
      {22, random(&M::CreateRandomSemiHardLevel)},
      {23, random(&M::CreateRandomHardLevel)},
      {24, record(2, 1)},
      {25, random(&M::CreateRandomHardLevel)},
      {26, record(2, 2)},
      {27, record(2, 3)},
      {28, random(&M::CreateRandomHardLevel)},
      {30, random(&M::CreateRandomHardLevel)},
      {31, record(2, 4)},
      {34, random(&M::CreateRandomHardLevel)},
      {35, record(2, 5)},
      {36, random(&M::CreateRandomSuperHardLevel)},
      {50, random(&M::CreateRandomSuperHardLevel)},
      {51, random(&M::CreateRandomInsaneLevel)},
      {400, random(&M::CreateRandomInsaneLevel)}};
  for (const auto& [level, expected] : plan) {
    for (std::uint64_t seed : {3u, 8u}) {
      // Both layouts are built from the same seed, so a random level matches only if
      // CreateLevelFor uses no draws of its own before calling the creator.
      const Layout planned = build(seed, [&, level = level] { gen->CreateLevelFor(level); });
      // Two empty layouts would compare equal, so this guards the comparison below.
      EXPECT_FALSE(planned.empty()) << "level " << level;
      EXPECT_EQ(planned, build(seed, expected)) << "level " << level;
    }
  }
  // Levels count from 1; zero and negative numbers place nothing.
  for (int level : {0, -3}) EXPECT_TRUE(build(1, [&] { gen->CreateLevelFor(level); }).empty());
}

}  // namespace
