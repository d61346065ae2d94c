#include "app/stray/StrayPlay.hpp"

#include <algorithm>
#include <cmath>

#include "app/runner/Actions.hpp"
#include "app/runner/Names.hpp"
#include "app/runner/Runner.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/InputInjector.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/core/GlobalScripts.hpp"
#include "game/core/MenuChoices.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/family/Game_Controller.hpp"
#include "game/family/StoryChain.hpp"
#include "game/family/Timer.hpp"
#include "kits/character/ThirdPersonController.hpp"

namespace homeday::stray {
namespace {

using family::StepAct;

constexpr int kFps = 60;
constexpr int kCompletionPay = 500;
// Tries at a step on foot before it counts as having no way forward.
constexpr int kAttempts = 4;
// A figure that covers less than this in a second of walking is stuck.
constexpr float kStuckMetres = 0.05f;
// A waypoint this near counts as reached once the figure gets no nearer.
constexpr float kCloseEnough = 0.4f;
// A car that covers less than this in kStuckCarSeconds is stuck.
constexpr float kStuckCarMetres = 0.5f;
constexpr int kStuckCarSeconds = 6;
// How far a figure or the car may drift behind the pause panel (settling).
constexpr float kPausedDrift = 0.02f;
// The action buttons a player could try behind the pause panel.
constexpr const char* kActionButtons[] = {"WashButton", "HandWashButton", "PickButton",
                                          "FireButton", "DoorButton",     "AttackBtn",
                                          "CookingBtn"};

float Planar(engine::Vec3 d) {
  return std::sqrt(d.x * d.x + d.z * d.z);
}

engine::GameObject* Find(const char* name) {
  return engine::GameObject::Find(name);
}

bool Active(const engine::GameObject* object) {
  return object && object->activeInHierarchy();
}

bool Active(const char* name) {
  return Active(Find(name));
}

Game_Controller& Level() {
  return *Game_Controller::instance;
}

// The footprint of the trigger box on `object`, when it has one.
const engine::BoxCollider* TriggerBox(const engine::GameObject& object) {
  const auto* box = object.GetComponent<engine::BoxCollider>();
  return box && box->isTrigger ? box : nullptr;
}

// How far round a trigger's box the figure's capsule already touches it.
constexpr float kReach = 0.5f;

bool Inside(const engine::GameObject& trigger, engine::Vec3 point, float margin = 0) {
  const engine::BoxCollider* box = TriggerBox(trigger);
  if (!box) return false;
  const engine::Vec3 local = trigger.transform().InverseTransformPoint(point) - box->center;
  return std::abs(local.x) <= box->size.x * 0.5f + margin &&
         std::abs(local.z) <= box->size.z * 0.5f + margin;
}

engine::Vec3 Middle(const engine::GameObject& object) {
  const engine::BoxCollider* box = object.GetComponent<engine::BoxCollider>();
  return box ? object.transform().TransformPoint(box->center) : object.transform().position();
}

// Strays stay within a short walk: the town's far side is not worth the clock.
constexpr float kStrayReach = 25;

bool Near(const engine::GameObject* target, const engine::GameObject& figure) {
  if (!target) return false;
  return engine::Magnitude(Middle(*target) - figure.transform().position()) < kStrayReach;
}

// A spot a step beyond the trigger's box, on the side of `from`: leaving
// the box and coming back is a fresh entry.
engine::Vec3 OutsideOf(const engine::GameObject& trigger, engine::Vec3 from) {
  const engine::Vec3 middle = Middle(trigger);
  engine::Vec3 away = from - middle;
  away.y = 0;
  const float length = engine::Magnitude(away);
  away = length > 1e-3f ? away / length : engine::Vec3(0, 0, -1);
  const engine::BoxCollider* box = TriggerBox(trigger);
  const float reach = box ? std::max(box->size.x, box->size.z) * 0.5f : 0;
  return engine::Vec3(middle.x, from.y, middle.z) + away * (reach + 1.2f);
}

void TriggersBelow(const engine::Transform& t, std::vector<engine::GameObject*>& out) {
  engine::GameObject& object = t.gameObject();
  if (!object.activeInHierarchy()) return;
  if (const auto* box = TriggerBox(object); box && box->enabled()) out.push_back(&object);
  for (const engine::Transform* child : t.children()) TriggersBelow(*child, out);
}

}  // namespace

StrayPlay::StrayPlay(int level, unsigned seed, const runner::Capabilities& caps, Tally& tally)
    : level_(level), seed_(seed), caps_(caps), tally_(tally), rng_(seed * 7919u + level) {}

void StrayPlay::Run() {
  ++tally_.plays;
  try {
    start();
    const int count = static_cast<int>(chain_->steps().size());
    for (step_ = 0; step_ < count; ++step_) {
      wander(step_);
      if (step_ == count - 1) lowClock(step_);
      if (!happened(step_)) performStep(step_);  // a stray may have made it already
    }
    finish();
  } catch (const Abort&) {
  } catch (const std::exception& e) {
    note(tally_.noWayForward, step_, e.what());
  }
  for (const char* key : {"w", "s", "a", "d"}) engine::InputInjector::KeyUp(key);
  if (lastDone_ && payments_ != 1)
    note(tally_.badPayments, step_, std::to_string(payments_) + " payments of +500");
}

// ---------------------------------------------------------------- the level's start and end

void StrayPlay::start() {
  engine::Random::Seed(seed_);
  MenuChoices::Level_No = level_;
  engine::Prefs::instance().SetInt("Reviewed", 1);  // a rated game: no rating panel to dismiss
  engine::SceneManager::get().LoadSceneNow("GamePlayChnageovu");
  runner::StepFrame();
  chain_ = StoryChain::instance.get();
  if (!chain_ || chain_->steps().empty()) stuck(0, "the level has no story chain");
  coins_ = engine::Prefs::instance().GetInt(store_keys::Coins);
  planner_.emplace();
  if (!waitUntil([] { return Active("ObjectivePanel") || Active("SkipIntroButton"); }, 60))
    stuck(0, "the intro did not offer its start");
  if (rng_() % 2 && Active("SkipIntroButton")) tap("SkipIntroButton");
  if (!waitUntil([] { return Active("ObjectivePanel"); }, 60)) stuck(0, "no objective panel");
  if (!tap("StartButton")) stuck(0, "the start button took no tap");
  waitUntil([] { return !Active("DialogueBar"); }, 40);
}

void StrayPlay::finish() {
  lastDone_ = true;
  const bool done = waitUntil(
      [] {
        if (Active("RateusPanel"))
          runner::Pointer(runner::ResolveObject("RateLaterButton"), runner::PointerAction::Tap);
        return Active(Level().CompletedPanel.get());
      },
      30);
  if (done)
    ++tally_.finished;
  else
    stuck(step_ - 1, "the complete panel did not open");
}

// ---------------------------------------------------------------- the chain's steps

void StrayPlay::performStep(int k) {
  const family::StoryStep& step = chain_->steps()[k];
  engine::GameObject* at = chain_->Resolve(step.at);
  if (!at) stuck(k, "the scene has no such object");
  switch (step.act) {
    case StepAct::Enter:
    case StepAct::Board:
      return enter(k, *at);
    case StepAct::Press:
      return press(k, *at);
    case StepAct::Park:
      return park(k, *at);
    case StepAct::Hold:
      return hold(k, *at);
    case StepAct::Tap:
      return tapSteps(k, *at);
  }
}

// Into the trigger; a trigger that does not take her (the 2 s guard of the
// trigger before) is left and entered again, as a player would.
void StrayPlay::enter(int k, engine::GameObject& target) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (!waitUntil([&] { return Active(&target) && controllable(); }, 45))
      stuck(k, Active(&target) ? "the player got no control back" : "its trigger never went live");
    const engine::Vec3 outside = OutsideOf(target, walker()->transform().position());
    // A walk cut short (a scene of the step before took the controls, the
    // player became another figure) is walked again.
    if (!walkInto(target, 60)) continue;
    if (waitUntil([&] { return happened(k); }, 1.5f)) return waitForStep(k, 0, "");
    // A trigger whose scene took the controls ends it first.
    if (!controllable() && waitUntil([&] { return happened(k); }, 15)) return waitForStep(k, 0, "");
    walkTo(outside, nullptr, 20);
    waitSeconds(attempt == 0 ? 0.5f : 2.5f);
  }
  stuck(k, "walking in and out again never made it happen");
}

void StrayPlay::press(int k, engine::GameObject& zone) {
  const family::StoryStep& step = chain_->steps()[k];
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (!waitUntil([&] { return Active(&zone) && controllable(); }, 45))
      stuck(k, "its zone never went live");
    // To the zone's middle, where its button reaches what it acts on.
    if (!walkTo(Middle(zone), nullptr, 60) && !walkInto(zone, 60)) continue;
    if (!waitUntil([&] { return Active(step.control); }, 5)) continue;
    if (!tap(step.control)) stuck(k, std::string("its button ") + step.control + " took no tap");
    return waitForStep(k, 10, "pressing its button did not make it happen");
  }
  stuck(k, "no way on foot into its zone, or its button did not show");
}

void StrayPlay::park(int k, engine::GameObject& bay) {
  if (!waitUntil([&] { return Active(&bay) && drivable(); }, 60))
    stuck(k, Active(&bay) ? "the car cannot be driven" : "its bay was never painted");
  // A drive that got stuck (traffic, a kerb) is planned again from where the car stands.
  for (int attempt = 0;; ++attempt) {
    try {
      drive(bay.transform());
      break;
    } catch (const runner::RunError& e) {
      if (attempt == 2) stuck(k, e.what());
      backUp(attempt);
    }
  }
  waitForStep(k, 6, "the car stood in the bay and nothing happened");
}

void StrayPlay::hold(int k, engine::GameObject& button) {
  if (!waitUntil([&] { return Active(&button); }, 20)) stuck(k, "its button never showed");
  runner::Pointer(button, runner::PointerAction::Press);
  waitForStep(k, 10, "holding its button did not finish it");
}

void StrayPlay::tapSteps(int k, engine::GameObject& button) {
  const int taps = chain_->steps()[k].taps;
  for (int i = 0; i < taps; ++i) {
    if (!waitUntil([&] { return Active(&button); }, 20)) stuck(k, "its button never showed");
    runner::Pointer(button, runner::PointerAction::Tap);
    waitSeconds(1.2f);
  }
  waitForStep(k, 5, "the taps did not finish it");
}

void StrayPlay::waitForStep(int k, float seconds, const char* what) {
  if (!waitUntil([&] { return happened(k); }, seconds)) stuck(k, what);
  if (k + 1 == static_cast<int>(chain_->steps().size())) lastDone_ = true;
}

// The last step's trigger may stay where it is: the level's closing is what
// shows it happened (the game is no longer played, and not for a failure).
bool StrayPlay::happened(int k) const {
  if (chain_->current() > k) return true;
  return k == lastStep() && chain_->current() == k && !GlobalScripts::GameStarted &&
         !Game_Controller::isfailed && Game_Controller::instance;
}

int StrayPlay::lastStep() const {
  return static_cast<int>(chain_->steps().size()) - 1;
}

// ---------------------------------------------------------------- straying

// A few strays, in a seeded order: other live triggers and items, the
// places of steps still to come, the car, the pause panel, idling.
void StrayPlay::wander(int k) {
  const int strays = static_cast<int>(rng_() % 4);
  for (int i = 0; i < strays; ++i) {
    if (!strayAllowed(30)) return;
    const int kind = static_cast<int>(rng_() % 5);
    if (kind == 3) {
      pauseAndPress();
      continue;
    }
    if (kind == 4) {
      waitSeconds(1 + static_cast<float>(rng_() % 5));
      continue;
    }
    if (!waitUntil([this] { return controllable(); }, 3)) continue;
    engine::GameObject* target = nullptr;
    if (kind == 0) {
      std::vector<engine::GameObject*> live;
      if (Level().Levels[level_]) TriggersBelow(Level().Levels[level_]->transform(), live);
      if (engine::GameObject* town = Find("Town")) TriggersBelow(town->transform(), live);
      std::erase_if(live, [&](engine::GameObject* t) { return t->name == chain_->steps()[k].at; });
      if (!live.empty()) target = live[rng_() % live.size()];
    } else if (kind == 1) {
      const int ahead = static_cast<int>(chain_->steps().size()) - k - 1;
      if (ahead > 0) target = chain_->Resolve(chain_->steps()[k + 1 + rng_() % ahead].at);
    } else if (Active(Level().DummyCar.get())) {
      target = Level().DummyCar.get();
    }
    if (!Near(target, *walker())) continue;
    // In a live zone, an item within reach is taken (the book in level 2).
    if (walkTo(Middle(*target), TriggerBox(*target) ? target : nullptr, 25) && kind == 0 &&
        Active("PickButton"))
      tap("PickButton");
    if (happened(k)) return;  // the stray was the step itself: on to the next
  }
}

// Behind the pause panel nothing may move or act: keys are held, the
// walking stick and the action buttons are tried.
void StrayPlay::pauseAndPress() {
  // Paused while she walks or drives: a scene that moves figures itself is not the player.
  if (!Active("PauseButton") || !GlobalScripts::GameStarted || !(controllable() || drivable()))
    return;
  Game_Controller& gc = Level();
  const engine::Ref<engine::GameObject> who = gc.Player, car = gc.Car;
  const engine::Vec3 figureAt = who ? who->transform().position() : engine::Vec3(0);
  const engine::Vec3 carAt = car ? car->transform().position() : engine::Vec3(0);
  if (!tap("PauseButton") || !Active(gc.PausePanel.get())) return;
  engine::InputInjector::KeyDown("w");
  for (int i = 0; i < kFps; ++i) frame();
  engine::InputInjector::KeyUp("w");
  std::vector<std::string> acted;
  for (const char* name : kActionButtons)
    if (Active(name) && tap(name)) acted.push_back(name);
  if (Active("Joystick") && tap("Joystick")) acted.push_back("the walking stick");
  for (int i = 0; i < kFps / 2; ++i) frame();
  const float moved = who ? engine::Magnitude(who->transform().position() - figureAt) : 0;
  const float drove = car ? engine::Magnitude(car->transform().position() - carAt) : 0;
  std::string what;
  if (moved > kPausedDrift) what += "the figure moved " + std::to_string(moved) + " m; ";
  if (drove > kPausedDrift) what += "the car moved " + std::to_string(drove) + " m; ";
  for (const std::string& a : acted) what += a + " took a tap; ";
  if (!what.empty()) note(tally_.movedWhilePaused, step_, "behind the pause panel " + what);
  if (!tap("ResumeButton")) stuck(step_, "the pause panel's RESUME took no tap");
}

// Before the last step the player lets the clock run down to a few seconds.
void StrayPlay::lowClock(int k) {
  const family::StoryStep& step = chain_->steps()[k];
  if (rng_() % 3 != 0) return;
  const float spare = 3 + static_cast<float>(rng_() % 5);
  if (step.act == StepAct::Enter) {
    engine::GameObject* target = chain_->Resolve(step.at);
    if (!target || !waitUntil([&] { return Active(target) && controllable(); }, 45)) return;
    engine::GameObject& figure = *walker();
    const engine::Vec3 goal = Middle(*target);
    const std::vector<engine::Vec3> way =
        planner_->Plan(figure.transform(), figure.transform().position(), goal);
    if (way.size() < 2) return;
    walkTo(way[way.size() - 2], nullptr, 60);  // one leg short of it
    waitUntil([&] { return timeLeft() <= spare + 4; }, 600);
  } else if (step.act == StepAct::Tap) {
    waitUntil([&] { return timeLeft() <= spare + 1.2f * step.taps; }, 600);
  }
}

// ---------------------------------------------------------------- moving

bool StrayPlay::walkInto(engine::GameObject& target, float seconds) {
  return walkTo(Middle(target), TriggerBox(target) ? &target : nullptr, seconds);
}

// Walks the planned legs through the kit's controller, one frame at a time;
// ends inside `trigger` when one is given (or when walking made the step
// due happen), and gives up when the figure is stuck, loses the controls
// (unless a trigger she reached took them) or the time runs out.
bool StrayPlay::walkTo(engine::Vec3 goal, const engine::GameObject* trigger, float seconds) {
  engine::GameObject* figure = walker();
  auto* mover = figure ? figure->GetComponent<kits::ThirdPersonController>() : nullptr;
  if (!mover || !controllable()) return false;
  if (plannedAt_ != chain_->current()) {
    planner_->Forget();
    plannedAt_ = chain_->current();
  }
  const std::vector<engine::Vec3> way =
      planner_->Plan(figure->transform(), figure->transform().position(), goal);
  if (way.empty()) return false;
  Walk walk{engine::Ref<engine::GameObject>(figure), mover, trigger, chain_->current(),
            static_cast<int>(seconds * kFps)};
  for (const engine::Vec3& point : way) {
    const Leg leg = walkLeg(walk, point);
    if (leg != Leg::Walked) return leg == Leg::Arrived;
  }
  return !trigger || Inside(*trigger, walk.who->transform().position());
}

StrayPlay::Leg StrayPlay::walkLeg(Walk& walk, engine::Vec3 point) {
  engine::Vec3 last = walk.who->transform().position();
  for (int still = 0;;) {
    if (!walk.who) return Leg::Failed;
    const engine::Vec3 at = walk.who->transform().position();
    if (walk.trigger && Inside(*walk.trigger, at)) return Leg::Arrived;
    if (chain_->current() > walk.due) return Leg::Arrived;
    if (!controllable())
      return walk.trigger && Inside(*walk.trigger, at, kReach) ? Leg::Arrived : Leg::Failed;
    if (walker() != walk.who.get() || --walk.frames < 0) return Leg::Failed;
    if (walk.mover->StepToward(point)) return Leg::Walked;
    frame();
    if (!walk.who) return Leg::Failed;
    const engine::Vec3 now = walk.who->transform().position();
    if (engine::Magnitude(now - last) >= kStuckMetres) {
      last = now;
      still = 0;
    } else if (++still > kFps / 4 && Planar(now - point) < kCloseEnough) {
      return Leg::Walked;  // pressed against a chair or a figure a hand's breadth short of it
    } else if (still > kFps) {
      return Leg::Failed;
    }
  }
}

// What a player does when the car is stuck: reverse out, turning one way
// and then, if that did not free it, the other.
void StrayPlay::backUp(int attempt) {
  const char* steer = attempt % 2 == 0 ? "a" : "d";
  engine::InputInjector::KeyDown("s");
  engine::InputInjector::KeyDown(steer);
  waitSeconds(2.5f);
  engine::InputInjector::KeyUp(steer);
  engine::InputInjector::KeyUp("s");
  waitSeconds(0.5f);
}

bool StrayPlay::tap(const char* name) {
  engine::GameObject* object = Find(name);
  if (!object) return false;
  try {
    runner::Pointer(*object, runner::PointerAction::Tap);
    return true;
  } catch (const runner::RunError&) {
    return false;
  }
}

void StrayPlay::drive(const engine::Transform& target) {
  runner::MoveRequest request;
  request.target = &target;
  // A car that stands for seconds on end is stuck (a traffic jam, a kerb):
  // the drive is given up here rather than after the mover's three minutes.
  engine::Vec3 last = Level().Car ? Level().Car->transform().position() : engine::Vec3(0);
  int still = 0;
  request.stepFrame = [&, this] {
    frame();
    const engine::Vec3 now = Level().Car ? Level().Car->transform().position() : last;
    if (engine::Magnitude(now - last) > kStuckCarMetres) {
      last = now;
      still = 0;
    } else if (++still > kStuckCarSeconds * kFps) {
      throw runner::RunError("the car stood still for " + std::to_string(kStuckCarSeconds) +
                             " s on its way");
    }
  };
  for (const runner::Mover& driver : caps_.drivers)
    if (driver(request)) return;
  stuck(step_, "there is no car to drive");
}

// ---------------------------------------------------------------- watching

void StrayPlay::frame() {
  runner::StepFrame();
  const int coins = engine::Prefs::instance().GetInt(store_keys::Coins);
  if (coins - coins_ >= kCompletionPay) {
    payments_ += (coins - coins_) / kCompletionPay;
    if (chain_->current() < lastStep() && !earlyNoted_) {
      earlyNoted_ = true;
      note(tally_.earlyCompletions, step_, "the level paid out before its last step");
    }
  }
  coins_ = coins;
  if (!lastDone_ && happened(lastStep())) lastDone_ = true;
  if (!Timer::timeup || timeUpNoted_) return;
  timeUpNoted_ = true;
  if (lastDone_) {
    note(tally_.timeUpAfterLast, step_, "time ran out after the last step");
    return;
  }
  stuck(step_, "time ran out before the chain's last step");
}

void StrayPlay::waitSeconds(float seconds) {
  for (int i = static_cast<int>(seconds * kFps); i > 0; --i) frame();
}

template <class Pred>
bool StrayPlay::waitUntil(Pred pred, float seconds) {
  for (int i = static_cast<int>(seconds * kFps); i >= 0; --i) {
    if (pred()) return true;
    if (i > 0) frame();
  }
  return false;
}

engine::GameObject* StrayPlay::walker() const {
  return Game_Controller::instance ? Level().Player.get() : nullptr;
}

bool StrayPlay::controllable() const {
  const engine::GameObject* figure = walker();
  if (!Active(figure) || Active(Level().PausePanel.get())) return false;
  const engine::Canvas* canvas = Level().PlayerCanvas.get();
  const auto* mover = figure->GetComponent<kits::ThirdPersonController>();
  return canvas && canvas->enabled() && mover && mover->isActiveAndEnabled();
}

bool StrayPlay::drivable() const {
  const engine::GameObject* car = Level().Car.get();
  if (!Active(car) || !Active(Level().CarController.get())) return false;
  const auto* body = car->GetComponent<engine::Rigidbody>();
  return !body || !body->isKinematic;
}

float StrayPlay::timeLeft() const {
  return Timer::timemanager ? Timer::timemanager->time : 0;
}

// Straying stops while the time left is not twice what the rest might need.
bool StrayPlay::strayAllowed(float cost) const {
  const int allowance = Timer::timemanager && level_ < Timer::timemanager->LevelsTime.Length()
                            ? static_cast<int>(Timer::timemanager->LevelsTime[level_])
                            : 0;
  return timeLeft() - cost > allowance * 0.5f;
}

std::string StrayPlay::stepName(int k) const {
  const int count = chain_ ? static_cast<int>(chain_->steps().size()) : 0;
  if (k < 0 || k >= count) return "step " + std::to_string(k);
  return "step " + std::to_string(k) + " (" + chain_->steps()[k].at + ")";
}

void StrayPlay::note(int& counter, int k, const std::string& what) {
  ++counter;
  tally_.violations.push_back("seed " + std::to_string(seed_) + ", level " +
                              std::to_string(level_) + ", " + stepName(k) + ": " + what);
}

void StrayPlay::stuck(int k, const std::string& what) {
  note(tally_.noWayForward, k, what);
  throw Abort{};
}

}  // namespace homeday::stray
