/*
 * A parsed query is answered from the current state of the game by a switch on its kind. Queries
 * about objects resolve their subject through the naming helpers, then read a reflected member or
 * a typed component; others ask the store, the class-wide fields, the world or the log counters in
 * Feeds. The evaluator keeps nothing between calls, so until can repeat a query after every frame
 * and see fresh values.
 */
#include "app/runner/QueryEvaluator.hpp"

#include "app/runner/Names.hpp"
#include "app/runner/Values.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Statics.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/store/Prefs.hpp"

namespace homeday::runner {
namespace {

using nlohmann::json;

json Pref(const Query& q) {
  const engine::Prefs& prefs = engine::Prefs::instance();
  // A missing key reads as null, which a script can tell apart from a stored 0 or empty string.
  if (!prefs.HasKey(q.subject)) return nullptr;
  if (q.prefType == "int") return prefs.GetInt(q.subject);
  if (q.prefType == "float") return prefs.GetFloat(q.subject);
  return prefs.GetString(q.subject);
}

// The object a query names: an object name, or the target of Component.field.
engine::GameObject& Subject(const Query& q) {
  return ResolveObject(q.subject);
}

// `text` and `fill` read one member of the UI component behind a reference
// field.
json MemberBehind(const Query& q, const std::string& type, const std::string& member) {
  return ReadMember(ComponentOn(Subject(q), type), member);
}

template <class C>
C& ComponentBehind(const Query& q, const char* type) {
  // The lookup goes by the C++ type C; `type` serves only the error message, so the two must be
  // kept in step by the caller.
  engine::GameObject& go = Subject(q);
  C* c = go.GetComponent<C>();
  if (!c) throw RunError("object '" + go.name + "' has no " + type);
  return *c;
}

// The state layer 0 is in; null when it has none.
json AnimatorState(const Query& q) {
  const std::string& state = ComponentBehind<engine::Animator>(q, "Animator").currentState(0);
  return state.empty() ? json(nullptr) : json(state);
}

json Static(const Query& q) {
  engine::FieldAccess* f = engine::Statics::Find(q.subject);
  if (!f) throw RunError("no class-wide field '" + q.subject + "'");
  return f->get(engine::DumpContext{});
}

json Field(const Query& q) {
  const MemberPath path = SplitPath(q.subject);
  return ReadMember(FindComponent(path), path.member);
}

}  // namespace

json QueryEvaluator::evaluate(const Query& q) const {
  switch (q.kind) {
    case Query::Kind::Pref:
      return Stable(Pref(q));
    case Query::Kind::Active:
      // A subject without a dot, or one that names an active object, is answered by the lookup
      // alone: not found means false, not an error. Otherwise the text is read as Component.field
      // and the object behind the field is asked, so an inactive target gives false but an empty
      // field throws.
      if (q.subject.find('.') == std::string::npos || engine::GameObject::Find(q.subject))
        return engine::GameObject::Find(q.subject) != nullptr;
      return FieldTarget(SplitPath(q.subject)).activeInHierarchy();
    case Query::Kind::Text:
      return MemberBehind(q, "Text", "text");
    case Query::Kind::Fill:
      return Stable(MemberBehind(q, "Image", "fillAmount"));
    case Query::Kind::Field:
      return Stable(Field(q));
    case Query::Kind::Static:
      return Stable(Static(q));
    case Query::Kind::TimeScale:
      return Stable(engine::Time::timeScale());
    case Query::Kind::Scene:
      return engine::World::current().activeScene().name();
    case Query::Kind::Time:
      return StableTime(engine::World::current().time().time);
    case Query::Kind::Playing:
      return ComponentBehind<engine::AudioSource>(q, "AudioSource").isPlaying();
    case Query::Kind::State:
      return AnimatorState(q);
    case Query::Kind::Count:
      // An empty result counts as 0 and raises no error.
      return engine::GameObject::FindGameObjectsWithTag(q.subject).size();
    case Query::Kind::Log:
      // This works only for texts already passed to countLogLines; Runner::run collects them
      // before the first line is executed.
      return feeds_.logLinesContaining(q.subject);
  }
  // Every kind that the parser's query table can produce returns inside the switch.
  return nullptr;
}

}  // namespace homeday::runner
