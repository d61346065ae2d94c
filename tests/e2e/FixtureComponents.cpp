/*
 * Gives the fixture components their behaviour: each reflect hands the visitor an object's fields
 * and operations under fixed names, and the frame updates and physics callbacks change those same
 * fields. RegisterFixtureComponents makes the types known to the registry and publishes the two
 * class-wide fields, which no reflect lists because they belong to no single object. Most
 * operations leave their trace outside the component as well, in the log, the store, the event
 * stream or a scene load.
 */
#include "tests/e2e/FixtureComponents.hpp"

#include <stdexcept>

#include "engine/core/EventStream.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Statics.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/platform/Application.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/Prefs.hpp"

namespace homeday::fixture {

int Counter::total = 0;
bool Countdown::timeup = false;

void Counter::reflect(engine::Visitor& v) {
  v.field("count", count);
  v.field("rate", rate);
  v.field("progress", progress);
  v.field("title", title);
  v.field("panel", panel);
  v.op("Add", this, &Counter::Add);
  v.op("Save", this, &Counter::Save);
  v.op("Report", this, &Counter::Report);
  v.op("Announce", this, &Counter::Announce);
  v.op("ShowPanel", this, &Counter::ShowPanel);
  v.op("Broken", this, &Counter::Broken);
  v.op("Switch", this, &Counter::Switch);
}

// A bonus from the store, so a scenario can show that `set pref` before play
// is seen by the first scene.
void Counter::Start() {
  // Added, not assigned: a count of 5 and a bonus of 3 start at 8. The bonus does not go into
  // total.
  count += engine::Prefs::instance().GetInt("Start bonus");
}
void Counter::Update() {
  progress += rate * engine::Time::deltaTime();
}

void Counter::Add(int n) {
  // A negative n lowers both. With a bonus of 3, Add(2) leaves count at 5 but raises total by only
  // 2.
  count += n;
  total += n;
}
void Counter::Save() {
  // Start reads a different key, so a saved count is not added back by the next Start.
  engine::Prefs::instance().SetInt("Count", count);
}
void Counter::Report() {
  engine::EventStream::Emit("analytics", {{"name", "counted"}, {"count", count}});
}
void Counter::Announce(std::string text) {
  engine::Log::Info(title + ": " + text);
}
void Counter::ShowPanel(bool on) {
  panel->SetActive(on);
}
void Counter::Broken() {
  throw std::runtime_error("the counter broke");
}
void Counter::Switch(std::string scene) {
  engine::SceneManager::get().LoadScene(scene);
}

void Countdown::reflect(engine::Visitor& v) {
  v.field("seconds", seconds);
  v.field("next", next);
}

void Countdown::Update() {
  // Keeps the end from firing twice. With 0.05 s left and frames of 0.02 s, seconds goes 0.03,
  // 0.01, -0.01; the third frame fires and later ones return here. A countdown that begins at 0
  // never fires.
  if (seconds <= 0) return;
  seconds -= engine::Time::deltaTime();
  if (seconds > 0) return;
  timeup = true;
  engine::Log::Warning("Time's up");
  // An empty next leaves the current scene running; the flag and the warning still happen.
  if (!next.empty()) engine::SceneManager::get().LoadScene(next);
}

void PhysicsProbe::reflect(engine::Visitor& v) {
  v.field("triggerEnters", triggerEnters);
  v.field("triggerExits", triggerExits);
  v.field("collisions", collisions);
  v.field("lastOther", lastOther);
  v.field("contactPoint", contactPoint);
  v.field("contactNormal", contactNormal);
}

void PhysicsProbe::OnTriggerEnter(engine::Collider& other) {
  ++triggerEnters;
  // Enter, exit and collision all overwrite this, so it names the latest of the three.
  lastOther = other.gameObject().name;
  engine::Log::Info(gameObject().name + ": trigger enter " + lastOther);
}

void PhysicsProbe::OnTriggerExit(engine::Collider& other) {
  ++triggerExits;
  lastOther = other.gameObject().name;
  engine::Log::Info(gameObject().name + ": trigger exit " + lastOther);
}

void PhysicsProbe::OnCollisionEnter(const engine::Collision& collision) {
  ++collisions;
  lastOther = collision.gameObject->name;
  contactPoint = collision.contacts[0].point;
  contactNormal = collision.contacts[0].normal;
  engine::Log::Info(gameObject().name + ": collision with " + lastOther);
}

void Marks::reflect(engine::Visitor& v) {
  v.field("marks", marks);
  v.op("Mark", this, &Marks::Mark);
}

void Marks::Mark(std::string text) {
  // Logged before the push, because the move leaves text with unspecified content.
  engine::Log::Info(gameObject().name + ": mark " + text);
  marks.push_back(std::move(text));
}

void DeviceProbe::reflect(engine::Visitor& v) {
  v.op("reachable", [](const std::vector<nlohmann::json>&) -> nlohmann::json {
    // Asked anew on each call; whatever is not NotReachable counts as true.
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
  });
}

void RegisterFixtureComponents(engine::ComponentRegistry& registry) {
  registry.add<Counter>();
  registry.add<Countdown>();
  registry.add<PhysicsProbe>();
  registry.add<Marks>();
  registry.add<DeviceProbe>();
  engine::Statics::Register("Counter.total", Counter::total);
  engine::Statics::Register("Countdown.timeup", Countdown::timeup);
}

}  // namespace homeday::fixture
