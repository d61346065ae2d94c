#pragma once
// The arena's level generator: builds one layout per attempt, either from a
// hand-authored LevelStructure or from one of six random generators, and
// knows which of them each level number uses.

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"
#include "game/arena/LayoutMend.hpp"
#include "game/arena/LevelStructure.hpp"

namespace KaploshotArena {

class MasterLevelManager : public engine::Behaviour {
  HOMEDAY_COMPONENT(MasterLevelManager)
 public:
  static engine::Ref<MasterLevelManager> instance;
  static int alignmentFactor;  // mirror sign for x in hand-authored layouts

  engine::Ref<engine::GameObject> coneHolder;
  engine::Ref<engine::GameObject> goalLightHelper;
  engine::Ref<engine::GameObject> ball, player, opponent, oneUp;  // templates
  engine::List<LevelStructure> selectedLevelStructure;
  engine::List<LevelStructure> EasyLevelStructure, NormalLevelStructure, HardLevelStructure;
  engine::List<int> easyLevelsID, mediumLevelsID, hardLevelsID;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;

  static MasterLevelManager* GetInstance() { return instance.get(); }

  void CreateLevel(int levelType, int levelID);
  void CreateRandomEasyLevel();
  void CreateRandomMediumLevel();
  void CreateRandomSemiHardLevel();
  void CreateRandomHardLevel();
  void CreateRandomSuperHardLevel();
  void CreateRandomInsaneLevel();
  static void Shuffle(engine::List<int>& arr);

  // Builds the layout the level plan gives level number `level`; nothing for
  // a number below 1.
  void CreateLevelFor(int level);
  // What the level plan builds for `level`: "NormalLevelStructure[4]",
  // "random insane", or "none" below 1.
  static std::string LayoutKind(int level);

 private:
  // Draws the side sign and puts the goal at the +x end.
  float randomPrologue();
  void placeEnds(float f);
  void spawn(const engine::Ref<engine::GameObject>& original, const std::string& name, float x,
             float y, engine::Vec3 euler);
  void buildRecord(const LevelStructure& r, float f);
  void place(Placement::Kind kind, const std::string& name, float x, float y, engine::Vec3 euler);
  void spawnPlaced();
  LayoutSizes ShotSizes() const;

  std::vector<Placement> placed_;  // the random layout being drawn
};

}  // namespace KaploshotArena
