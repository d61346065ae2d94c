#pragma once
// Routes the pointer to the UI. At the input phase of each frame every
// touch (the mouse reads as touch 0, see Input) is hit-tested against the
// canvases: the topmost raycast target under it is hit, and the press goes
// to the nearest object at or above it that handles pointers (a Button,
// Slider, InputField or PointerEvents). Down goes there when the finger
// touches, up when it lifts, and a click when it lifts over the same object.
// Sliders follow the finger while it stays down. A click focuses an input
// field; a press on anything else ends its editing.
//
// Raycast targets are enabled Images and Texts with raycastTarget set, and
// objects with an enabled Button, Slider, InputField or PointerEvents but no
// Image or Text. Inactive objects, disabled components and disabled canvases are
// never hit. Canvases with a higher sortingOrder are above, then later
// canvases in scene order; inside a canvas, children above their parent and
// later siblings above earlier ones.
//
// The scenario runner presses elements through the same routing: Click,
// PointerDown and PointerUp press at the centre of the element's rectangle
// with a pointer of their own, so a covered element is not reached, exactly
// as a player's finger would not reach it.

#include <map>

#include "engine/core/World.hpp"

namespace engine {

class InputField;

class EventSystem : public Service {
 public:
  // The pointer id of presses made by Click/PointerDown/PointerUp.
  static constexpr int kScriptedPointer = -100;

  struct Press {
    GameObject* hit = nullptr;       // the topmost raycast target at the point
    GameObject* receiver = nullptr;  // the object that handled it (hit or above)
    // The element asked for (or something inside it) was hit.
    bool reached = false;
  };

  EventSystem();
  static EventSystem& get() { return World::current().service<EventSystem>(); }

  Press Click(GameObject& element);
  Press PointerDown(GameObject& element);
  Press PointerUp(GameObject& element);

  // The topmost raycast target at a screen point, or null.
  GameObject* RaycastTarget(Vec2 screenPoint) const;
  // Some pointer is holding `object` down.
  bool IsHeld(const GameObject& object) const;

  // The input field taking the keyboard, if any; Focus moves the focus,
  // ending the editing of the field that had it.
  InputField* focused() const;
  void Focus(InputField* field);

 private:
  void routeTouches();
  GameObject* press(int pointer, Vec2 at);
  void drag(int pointer, Vec2 at);
  void release(int pointer, Vec2 at);
  Press scripted(GameObject& element, bool down, bool up);

  void blurUnless(const GameObject* receiver);

  std::map<int, Ref<GameObject>> held_;  // pointer -> the object its press went to
  Ref<InputField> focused_;
};

}  // namespace engine
