/*
 * Plays parsed scenario lines in order against the live game, stepping simulated frames as they
 * ask, and closes the transcript with the exit status. run() first names the log texts to count,
 * then gives the lines to execute(), which steps the game itself or passes the work to the action,
 * member and query helpers. playing_ records that a scene has been loaded; the first line that
 * needs a running game loads the start scene if none has been. An exception that reaches run() is
 * reported and ends the run, while a failed expect only adds to failures_ and the next line still
 * runs.
 */
#include "app/runner/Runner.hpp"

#include <cmath>

#include "app/runner/Actions.hpp"
#include "app/runner/Names.hpp"
#include "app/runner/Values.hpp"
#include "engine/core/Binding.hpp"
#include "engine/core/Statics.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/InputInjector.hpp"
#include "engine/input/Screen.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/Prefs.hpp"

namespace homeday::runner {
namespace {

// Lines that prepare the game rather than play it: they may come before the
// start scene is loaded, so the store, profile and screen size are set before
// any Awake.
bool PreparesOnly(Line::Kind kind) {
  // Scene is in the list so that a script which opens with its own `scene` line does not load the
  // start scene first. SetField is not, because it needs a live component to write to.
  return kind == Line::Kind::SetPref || kind == Line::Kind::SetStatic ||
         kind == Line::Kind::Profile || kind == Line::Kind::Screen || kind == Line::Kind::Scene;
}

// Joins the problems of a failed load into one message, "a; b" for two of them, so the single
// error line of the transcript shows them all.
std::string Describe(const engine::LoadError& e) {
  std::string out;
  for (const auto& p : e.problems()) out += (out.empty() ? "" : "; ") + p.str();
  return out;
}

}  // namespace

void StepFrame() {
  engine::World::current().step(kFrameSeconds);
}

// Rounds up, so a wait is not cut short: 0.5 s is 30 frames and 0.51 s (30.6) is 31. The small
// subtraction keeps a quotient that rounding left a hair above a whole number from costing an
// extra frame.
long long FramesFor(double seconds) {
  return static_cast<long long>(std::ceil(seconds / kFrameSeconds - 1e-6));
}

// The runner keeps references to the transcript and the capabilities, so both must outlive it.
// queries_ in turn refers to the runner's own feeds_, where it finds the log counts.
Runner::Runner(Transcript& transcript, const Capabilities& capabilities)
    : transcript_(transcript), capabilities_(capabilities), feeds_(transcript), queries_(feeds_) {}

int Runner::run(const std::vector<Line>& lines) {
  std::vector<std::string> logTexts;
  for (const Line& line : lines)
    if (line.query.kind == Query::Kind::Log) logTexts.push_back(line.query.subject);
  // Must come before the first line is played: from here on log lines are counted for these texts
  // but not kept, so a text named later could not be looked up in what has already gone by.
  feeds_.countLogLines(logTexts);
  for (const Line& line : lines) {
    try {
      // Inside the try, so a missing or broken start scene is reported like a failure of the line
      // that needed it.
      if (!playing_ && !PreparesOnly(line.kind)) startPlay(line);
      execute(line);
    } catch (const std::exception& e) {
      OrderedJson fields;
      if (line.number > 0) fields["line"] = line.number;  // 0: the plain run's own step
      fields["message"] = e.what();
      transcript_.write("error", fields);
      return finish(1);
    }
  }
  return finish(failures_ == 0 ? 0 : 1);
}

// The last line says how the run ended, so a transcript read on its own
// cannot pass a failed run for a good one.
int Runner::finish(int status) {
  transcript_.write("end", OrderedJson{{"status", status}, {"failedExpects", failures_}});
  return status;
}

void Runner::startPlay(const Line&) {
  const auto& build = engine::SceneManager::get().buildList();
  if (build.empty()) throw RunError("no start scene: the build list (scenes/build.json) is empty");
  loadScene(build.front());
}

void Runner::loadScene(const std::string& name) {
  try {
    engine::SceneManager::get().LoadSceneNow(name);
  } catch (const engine::LoadError& e) {
    throw RunError("scene " + name + " could not be loaded: " + Describe(e));
  }
  // Reached only when the load succeeded.
  playing_ = true;
}

// Reads words and values by index without checking their size: ParseScript fills them to suit each
// kind, and lines built in any other way must keep the same layout.
void Runner::execute(const Line& line) {
  switch (line.kind) {
    case Line::Kind::Scene:
      loadScene(line.words[0]);
      // One frame passes after the load, so the next line sees the scene after its first step.
      StepFrame();
      return;
    case Line::Kind::Wait:
      for (long long i = FramesFor(line.seconds); i > 0; --i) StepFrame();
      return;
    case Line::Kind::Frames:
      for (long long i = line.frames; i > 0; --i) StepFrame();
      return;
    case Line::Kind::Until:
      // until() has already written an until-failed line with the last value. The throw adds the
      // error line and stops the run, since later lines would act on a state that was never
      // reached.
      if (!until(line))
        throw RunError("until " + line.query.written + " did not hold within " +
                       OrderedJson(line.seconds).dump() + " s");
      return;
    case Line::Kind::Call:
      return call(line);
    case Line::Kind::Tap:
      return Pointer(ResolveObject(line.words[0]), PointerAction::Tap);
    case Line::Kind::Press:
      return Pointer(ResolveObject(line.words[0]), PointerAction::Press);
    case Line::Kind::Release:
      return Pointer(ResolveObject(line.words[0]), PointerAction::Release);
    case Line::Kind::Slider:
      return MoveSlider(ResolveObject(line.words[0]), line.values[0].get<float>());
    case Line::Kind::Place:
      return place(line);
    case Line::Kind::Walk:
      return move(line, capabilities_.walkers, "walk needs a controlled figure in the scene");
    case Line::Kind::Drive:
      return move(line, capabilities_.drivers, "drive needs a car in the scene");
    case Line::Kind::Drag:
      return move(line, capabilities_.draggers, "drag needs an arena unit in the scene");
    case Line::Kind::Key:
      return Key(line.words[0], line.down);
    case Line::Kind::Type:
      return engine::InputInjector::TypeText(line.words[0]);
    case Line::Kind::Profile:
      return SetProfile(line.words[0], line.values[0]);
    case Line::Kind::SetPref:
      return setPref(line);
    case Line::Kind::SetStatic:
      return setStatic(line);
    case Line::Kind::SetField:
      return setField(line);
    case Line::Kind::Screen:
      return engine::Screen::SetSize(line.width, line.height);
    case Line::Kind::Screenshot:
      return screenshot(line);
    case Line::Kind::Print:
      transcript_.write("query",
                        OrderedJson{{"query", line.query.written},
                                    {"value", OrderedJson(queries_.evaluate(line.query))}});
      return;
    case Line::Kind::Expect:
      return expect(line);
  }
}

// Checks before it steps, so a condition that already holds costs no frame, and the state after
// the last step is still checked. With `max 1` the budget is 60 frames: up to 60 steps and 61
// checks. `max 0` checks once.
bool Runner::until(const Line& line) {
  const long long budget = FramesFor(line.seconds);
  for (long long frame = 0;; ++frame) {
    const nlohmann::json value = queries_.evaluate(line.query);
    if (Matches(value, line.expected, line.tolerance)) return true;
    if (frame >= budget) {
      reportFailure("until-failed", line, value);
      return false;
    }
    StepFrame();
  }
}

void Runner::expect(const Line& line) {
  const nlohmann::json value = queries_.evaluate(line.query);
  if (Matches(value, line.expected, line.tolerance)) return;
  reportFailure("expect-failed", line, value);
  ++failures_;
}

void Runner::reportFailure(const char* event, const Line& line, const nlohmann::json& value) {
  transcript_.write(event, OrderedJson{{"line", line.number},
                                       {"query", line.query.written},
                                       {"expected", OrderedJson(line.expected)},
                                       {"value", OrderedJson(value)}});
}

// Runs the operation the way a button or an animation event would: a failure
// inside the game's code is logged and play goes on; a call the component
// cannot take (no such operation, wrong arguments) is the script's error.
void Runner::call(const Line& line) {
  const MemberPath path = SplitPath(line.words[0]);
  engine::Component& c = FindComponent(path);
  // Starts as true so that an exception thrown by the game's code, which is only logged below, is
  // not then reported as a missing operation.
  bool found = true;
  try {
    found = engine::CallOperation(c, path.member, line.values);
  } catch (const engine::FieldError& e) {
    throw RunError(path.type + "." + path.member + ": " + e.what());
  } catch (const std::exception& e) {
    engine::Log::Error(c.describe() + " " + path.member + ": " + e.what());
  }
  if (!found) throw RunError(path.type + " has no operation '" + path.member + "'");
}

// The transcript names the file as the script wrote it, so runs with
// different data folders print the same lines.
void Runner::screenshot(const Line& line) {
  Screenshot(line.words[0]);
  transcript_.write("screenshot", OrderedJson{{"file", line.words[0]}});
}

// Only position and rotation are taken over from the target.
void Runner::place(const Line& line) {
  engine::Transform& object = ResolveObject(line.words[0]).transform();
  const engine::Transform& target = ResolveObject(line.words[1]).transform();
  object.SetPositionAndRotation(target.position(), target.rotation());
}

// A drag names the object to move and an offset; walk and drive name only the target, and the
// mover finds what to move. Movers are tried in list order until one returns true, and they
// advance the game themselves through stepFrame. An empty list ends in the `need` error, just as
// when every mover declines.
void Runner::move(const Line& line, const std::vector<Mover>& movers, const char* need) {
  MoveRequest request;
  request.stepFrame = StepFrame;
  if (line.kind == Line::Kind::Drag) {
    request.object = &ResolveObject(line.words[0]);
    request.delta = {line.values[0].get<float>(), line.values[1].get<float>()};
  } else {
    request.target = &ResolveObject(line.words[0]).transform();
  }
  for (const Mover& mover : movers)
    if (mover(request)) return;
  throw RunError(need);
}

void Runner::setPref(const Line& line) {
  engine::Prefs& prefs = engine::Prefs::instance();
  const std::string& type = line.words[0];
  const std::string& key = line.words[1];
  const nlohmann::json& v = line.values[0];
  // words[0] is one of the three types the parser lets through, so the last branch stands for
  // "string".
  const bool written = type == "int"     ? prefs.SetInt(key, v.get<int>())
                       : type == "float" ? prefs.SetFloat(key, v.get<float>())
                                         : prefs.SetString(key, v.get<std::string>());
  if (!written) throw RunError("the store did not take " + key);
}

void Runner::setStatic(const Line& line) {
  engine::FieldAccess* f = engine::Statics::Find(line.words[0]);
  if (!f) throw RunError("no class-wide field '" + line.words[0] + "'");
  // Lets the value refer to objects in the game by name, as in "@name".
  engine::LoadContext ctx = ResolvingContext();
  try {
    f->set(line.values[0], ctx);
  } catch (const engine::FieldError& e) {
    throw RunError(line.words[0] + ": " + e.what());
  }
}

void Runner::setField(const Line& line) {
  const MemberPath path = SplitPath(line.words[0]);
  engine::Component& c = FindComponent(path);
  engine::LoadContext ctx = ResolvingContext();
  bool found = false;
  try {
    found = engine::SetField(c, path.member, line.values[0], ctx);
  } catch (const engine::FieldError& e) {
    throw RunError(path.type + "." + std::string(e.what()));
  }
  if (!found) throw RunError(path.type + " has no field '" + path.member + "'");
}

}  // namespace homeday::runner
