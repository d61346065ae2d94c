#pragma once
// The checklist of a level's objectives. It moves from one objective to the
// next behind a full-screen fade, swapping the objectives' scene objects
// while the screen is covered, and shows a highlighted hint on request.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"
#include "game/family/Objective.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ObjectiveHandler_SG4 : public engine::Behaviour {
  HOMEDAY_COMPONENT(ObjectiveHandler_SG4)
 public:
  static engine::Ref<ObjectiveHandler_SG4> instance;

  engine::List<Level> AllObjectives;
  engine::Ref<engine::Image> toFade;
  int currentLevel = 0;
  bool Started = false;
  engine::Ref<engine::GameObject> malestretcher;
  int Progress = 0;
  int Enemies = 0;
  engine::Ref<engine::Text> enemytext;
  engine::Ref<engine::Text> lastcheckpointtext;
  bool fading = false;
  bool fadeIn = false;
  bool fadeOut = false;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void InitObjeiveMech();
  void Progressed();
  void EnemyKilled();
  void checklastobjective(std::string text);
  void settextontext(std::string settext);
  void on_highlightedtext();
  void off_highlightedtext();

 private:
  void level_caseScenerio();
  void Advance();
  void SwapObjects();
  void Begin(const Objective& objective);
  void Hint(const std::string& text, float showAfter, float hideAfter);
  void SetHighlight(bool on);
  const engine::List<Objective>& Objectives() const;
};
