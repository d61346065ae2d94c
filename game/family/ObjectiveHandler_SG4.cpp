/*
 * Steps through one level's objectives, with Progress as the index of the current one.
 * InitObjeiveMech has to come first: it shows objective 0 and sets Started, without which Update
 * leaves the fade standing. After that, Progressed or the last EnemyKilled of a Kill objective
 * moves the index at once and raises the fade flags, and Update swaps the scene objects some
 * frames later. Hints run apart from all this, on scheduled calls.
 */
#include "game/family/ObjectiveHandler_SG4.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GlobalScripts.hpp"

engine::Ref<ObjectiveHandler_SG4> ObjectiveHandler_SG4::instance;

void ObjectiveHandler_SG4::reflect(engine::Visitor& v) {
  v.classField("instance", instance);
  v.field("AllObjectives", AllObjectives);
  v.field("toFade", toFade);
  v.field("currentLevel", currentLevel);
  v.field("Started", Started);
  v.field("malestretcher", malestretcher);
  v.field("Progress", Progress);
  v.field("Enemies", Enemies);
  v.field("enemytext", enemytext);
  v.field("lastcheckpointtext", lastcheckpointtext);
  v.field("fading", fading);
  v.field("fadeIn", fadeIn);
  v.field("fadeOut", fadeOut);
  v.op("InitObjeiveMech", this, &ObjectiveHandler_SG4::InitObjeiveMech);
  v.op("Progressed", this, &ObjectiveHandler_SG4::Progressed);
  v.op("EnemyKilled", this, &ObjectiveHandler_SG4::EnemyKilled);
  v.op("checklastobjective", this, &ObjectiveHandler_SG4::checklastobjective);
  // A control may give no text: the hint box then shows empty.
  v.op("settextontext", [this](const std::vector<engine::Json>& args) -> engine::Json {
    settextontext(args.empty() || !args[0].is_string() ? "" : args[0].get<std::string>());
    return nullptr;
  });
  v.op("on_highlightedtext", this, &ObjectiveHandler_SG4::on_highlightedtext);
  v.op("off_highlightedtext", this, &ObjectiveHandler_SG4::off_highlightedtext);
}

void ObjectiveHandler_SG4::Awake() {
  instance = this;
}

void ObjectiveHandler_SG4::Start() {
  // InitObjeiveMech has to run after this, or Started is cleared again. The level stored in the
  // scene is replaced too.
  Started = false;
  currentLevel = GlobalScripts::CurrLevelIndex;
}

const engine::List<Objective>& ObjectiveHandler_SG4::Objectives() const {
  return AllObjectives[currentLevel].All;
}

void ObjectiveHandler_SG4::InitObjeiveMech() {
  Started = true;
  Progress = 0;
  // The level needs at least one objective, since the first is taken without a length check.
  Begin(Objectives()[0]);
}

// Shows the objective's objects; a Kill objective counts them as its enemies.
void ObjectiveHandler_SG4::Begin(const Objective& objective) {
  if (objective.type == ObjectiveTypes::Kill) Enemies = objective.AsociatedObjects.Length();
  for (const AssociatedObject& o : objective.AsociatedObjects) o.AObject->SetActive(true);
}

void ObjectiveHandler_SG4::Progressed() {
  Advance();
}

void ObjectiveHandler_SG4::EnemyKilled() {
  if (Objectives()[Progress].type != ObjectiveTypes::Kill) return;
  // With three associated objects Enemies runs 3, 2, 1, 0, and the third call advances. Calls made
  // during other types of objective are not counted.
  --Enemies;
  if (Enemies <= 0) Advance();
}

// After the last objective the checklist stays as it is: no fade, no event.
void ObjectiveHandler_SG4::Advance() {
  ++Progress;
  level_caseScenerio();
  // With three objectives, the step from 2 to 3 returns here, so the last one's objects stay shown
  // even if marked DisableOnNext.
  if (Progress >= Objectives().Length()) return;
  toFade->gameObject().SetActive(true);
  fading = true;
  fadeIn = true;
  fadeOut = false;
}

void ObjectiveHandler_SG4::level_caseScenerio() {
  if (currentLevel == 0) engine::Log::Info("Current " + std::to_string(Progress));
}

// Covering takes a second from clear; the objects swap while the screen is covered.
void ObjectiveHandler_SG4::Update() {
  if (!Started || !fading) return;
  engine::Color color = toFade->color;
  const float dt = engine::Time::deltaTime();
  if (fadeIn) {
    // Full alpha and the swap fall in separate updates: at 0.4 per frame alpha goes 0.4, 0.8, 1,
    // and the fourth update swaps.
    if (color.a < 1) {
      color.a = std::min(1.f, color.a + dt);
    } else {
      fadeIn = false;
      fadeOut = true;
      SwapObjects();
    }
  } else if (fadeOut) {
    if (color.a > 0) {
      color.a = std::max(0.f, color.a - dt);
    } else {
      fading = fadeIn = fadeOut = false;
      toFade->gameObject().SetActive(false);
    }
  }
  toFade->color = color;
}

void ObjectiveHandler_SG4::SwapObjects() {
  const engine::List<Objective>& all = Objectives();
  // Progress has already moved on, so the outgoing objective is one behind it. Hiding before Begin
  // leaves an object that belongs to both objectives visible.
  for (const AssociatedObject& o : all[Progress - 1].AsociatedObjects)
    if (o.DisableOnNext) o.AObject->SetActive(false);
  Begin(all[Progress]);
}

void ObjectiveHandler_SG4::checklastobjective(std::string text) {
  Hint(text, 3.f, 15.f);
}

void ObjectiveHandler_SG4::settextontext(std::string settext) {
  Hint(settext, 0.1f, 5.f);
}

// Each request schedules its own hide, so an earlier hint's hide can cut a later one short.
void ObjectiveHandler_SG4::Hint(const std::string& text, float showAfter, float hideAfter) {
  // The text changes at once, even in a box still up from an earlier hint. Both delays start now,
  // so 3 and 15 keep the box up for 12.
  lastcheckpointtext->text = text;
  Schedule("on_highlightedtext", showAfter, [this] { on_highlightedtext(); });
  Schedule("off_highlightedtext", hideAfter, [this] { off_highlightedtext(); });
}

void ObjectiveHandler_SG4::on_highlightedtext() {
  SetHighlight(true);
}

void ObjectiveHandler_SG4::off_highlightedtext() {
  SetHighlight(false);
}

// The highlight box is the hint text's parent.
void ObjectiveHandler_SG4::SetHighlight(bool on) {
  // A text without a parent is toggled itself.
  engine::Transform* box = lastcheckpointtext->transform().parent();
  (box ? box->gameObject() : lastcheckpointtext->gameObject()).SetActive(on);
}
