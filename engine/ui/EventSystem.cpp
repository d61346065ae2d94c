/*
 * Turns touches into calls on the components of UI objects. A beginning touch is hit-tested and
 * the object that will handle it is kept in held_ under the finger's id; moves and the lift go to
 * that kept object wherever the finger is by then, and a second hit test at the lift decides
 * whether it was a click. Scripted presses take the same press and release path under their own
 * pointer id. Callbacks may destroy or disable what is being routed to, so objects and components
 * are held as Refs and looked up again between calls.
 */
#include "engine/ui/EventSystem.hpp"

#include <vector>

#include "engine/input/InputSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiLayout.hpp"

namespace engine {

namespace {
template <class T>
bool HasLive(const GameObject& go) {
  for (T* c : go.GetComponents<T>())
    if (c->enabled()) return true;
  return false;
}

bool HandlesPointer(const GameObject& go) {
  return HasLive<Button>(go) || HasLive<Slider>(go) || HasLive<PointerEvents>(go) ||
         HasLive<InputField>(go);
}

// Once an object has an Image or Text, even a disabled one, its graphics alone decide: a Button
// whose only Image has raycastTarget off is not hit itself, though a child graphic can still lead
// to it through Receiver.
bool IsRaycastTarget(const GameObject& go) {
  const auto images = go.GetComponents<Image>();
  const auto texts = go.GetComponents<Text>();
  if (!images.empty() || !texts.empty()) {
    for (const Image* i : images)
      if (i->enabled() && i->raycastTarget) return true;
    for (const Text* t : texts)
      if (t->enabled() && t->raycastTarget) return true;
    return false;
  }
  return HandlesPointer(go);
}

// The walk starts at the hit object itself, so a press on a label inside a button ends at the
// button. interactable is not looked at here: a button with it off still takes the press, and its
// parents do not get it.
GameObject* Receiver(GameObject* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (HandlesPointer(t->gameObject())) return &t->gameObject();
  return nullptr;
}

// The handlers are collected first: a call may add or remove components.
template <class T>
std::vector<Ref<T>> Handlers(const GameObject& go) {
  std::vector<Ref<T>> out;
  for (T* c : go.GetComponents<T>()) out.emplace_back(c);
  return out;
}

// Each Ref is read again just before its call, so a component that an earlier call destroyed or
// disabled is skipped, and one added meanwhile is not called in this round.
template <class T, class F>
void Each(const GameObject& go, F&& fn) {
  for (const Ref<T>& ref : Handlers<T>(go))
    if (T* c = ref.get(); c && c->isActiveAndEnabled()) fn(*c);
}

bool Inside(const GameObject& hit, const GameObject& element) {
  return &hit == &element || hit.transform().IsChildOf(element.transform());
}
}  // namespace

EventSystem::EventSystem() {
  InputSystem::get();  // the input state is brought up to date before the routing
  World::current().addSystem(Phase::Input, [this] { routeTouches(); });
}

GameObject* EventSystem::RaycastTarget(Vec2 screenPoint) const {
  GameObject* top = nullptr;
  ForEachUiElement([&](GameObject& go, const UiFrame& frame, const Canvas&) {
    // Elements come back to front, so a later match replaces an earlier one and the last left is
    // the topmost.
    if (IsRaycastTarget(go) && frame.screenRect().Contains(screenPoint)) top = &go;
  });
  return top;
}

bool EventSystem::IsHeld(const GameObject& object) const {
  for (const auto& [pointer, ref] : held_)
    if (ref.get() == &object) return true;
  return false;
}

void EventSystem::routeTouches() {
  for (const Touch& t : InputSystem::get().touches()) {
    switch (t.phase) {
      case TouchPhase::Began:
        press(t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
        drag(t.fingerId, t.position);
        break;
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        release(t.fingerId, t.position);
        break;
    }
  }
}

GameObject* EventSystem::press(int pointer, Vec2 at) {
  if (held_.contains(pointer)) release(pointer, at);  // keeps every down paired with an up
  GameObject* hit = RaycastTarget(at);
  GameObject* receiver = Receiver(hit);
  // Stored before any callback runs, so IsHeld is already true inside onPointerDown. A press that
  // no object handles is stored as an empty Ref, which drag and release ignore.
  held_[pointer] = Ref<GameObject>(receiver);
  blurUnless(receiver);
  if (!receiver) return hit;
  const Ref<GameObject> keep(receiver);
  Each<PointerEvents>(*receiver, [](PointerEvents& p) { p.onPointerDown.Invoke(); });
  // onPointerDown may have destroyed the object, so it is looked up again before its sliders are.
  if (GameObject* go = keep.get())
    Each<Slider>(*go, [&](Slider& s) {
      if (s.interactable) s.PressAt(at);
    });
  return hit;
}

void EventSystem::drag(int pointer, Vec2 at) {
  auto it = held_.find(pointer);
  GameObject* receiver = it == held_.end() ? nullptr : it->second.get();
  if (!receiver) return;
  Each<Slider>(*receiver, [&](Slider& s) {
    if (s.interactable) s.DragTo(at);
  });
}

void EventSystem::release(int pointer, Vec2 at) {
  auto it = held_.find(pointer);
  if (it == held_.end()) return;
  // The Ref is copied and the entry erased before any callback, so this pointer no longer counts
  // in IsHeld during onPointerUp, and a callback that changes held_ cannot upset the iterator.
  const Ref<GameObject> receiver = it->second;
  held_.erase(it);
  if (!receiver) return;
  Each<PointerEvents>(*receiver, [](PointerEvents& p) { p.onPointerUp.Invoke(); });
  // A click needs the release over the object that took the press.
  if (!receiver || Receiver(RaycastTarget(at)) != receiver.get()) return;
  // One pass over the behaviours, so clicks follow the order GetComponents gives rather than going
  // type by type.
  for (const auto& c : Handlers<Behaviour>(*receiver)) {
    Behaviour* b = c.get();
    if (!b || !b->isActiveAndEnabled()) continue;
    if (auto* p = dynamic_cast<PointerEvents*>(b)) p->onPointerClick.Invoke();
    if (auto* button = dynamic_cast<Button*>(b); button && button->interactable)
      button->onClick.Invoke();
    if (auto* field = dynamic_cast<InputField*>(b)) field->ActivateInputField();
  }
}

InputField* EventSystem::focused() const {
  return focused_.get();
}

void EventSystem::Focus(InputField* field) {
  InputField* previous = focused_.get();
  // The new field is stored before the old one ends its editing, so code run by that ending
  // already sees the new focus.
  focused_ = field;
  if (previous && previous != field) previous->DeactivateInputField();
}

// A press on the focused field itself keeps it editing.
void EventSystem::blurUnless(const GameObject* receiver) {
  InputField* field = focused_.get();
  // A null receiver, from a press on empty space, matches no field and so ends the editing too.
  if (field && &field->gameObject() != receiver) field->DeactivateInputField();
}

EventSystem::Press EventSystem::scripted(GameObject& element, bool down, bool up) {
  if (!element.activeInHierarchy()) {
    Log::Warning("EventSystem: " + element.describe() + " is not active; nothing pressed");
    return {};
  }
  const auto frame = FrameOf(element);
  if (!frame) {
    Log::Warning("EventSystem: " + element.describe() +
                 " is not on a shown canvas; nothing pressed");
    return {};
  }
  const Vec2 at = frame->screenRect().center();
  Press result;
  result.hit = RaycastTarget(at);
  result.receiver = Receiver(result.hit);
  // Hitting a label inside a button counts as reaching the button, but hitting the button does not
  // count as reaching the label. A miss only warns: the press still goes to whatever was hit.
  result.reached = result.hit && Inside(*result.hit, element);
  if (!result.reached)
    Log::Warning("EventSystem: the press at the centre of " + element.describe() + " hit " +
                 (result.hit ? result.hit->describe() : std::string("nothing")));
  if (down) press(kScriptedPointer, at);
  if (up) release(kScriptedPointer, at);
  return result;
}

EventSystem::Press EventSystem::Click(GameObject& element) {
  return scripted(element, true, true);
}
EventSystem::Press EventSystem::PointerDown(GameObject& element) {
  return scripted(element, true, false);
}
// Does nothing to the element without an earlier PointerDown, since release finds no entry for the
// scripted pointer. The centre is worked out anew, so an element that moved in between is released
// at its new place.
EventSystem::Press EventSystem::PointerUp(GameObject& element) {
  return scripted(element, false, true);
}

}  // namespace engine
