/*
 * Holds the state of keys, mouse buttons, fingers and key axes, and advances it once per frame.
 * beginFrame clears the one-frame flags, applies queued events in order until one has to wait,
 * then moves the axes from the resulting key state. The handlers called by apply ask for that wait
 * by returning false, which also holds back the events behind, so order is kept. The first finger
 * on an empty screen drives mouse button 0 as well, through the same press and release.
 */
#include "engine/input/InputSystem.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"

namespace engine {

// The order is fixed by use: entry 0 is Horizontal and entry 1 Vertical, and each lists negative,
// positive, then the two alternates.
InputSystem::InputSystem()
    : axes_{KeyAxis{KeyCode::A, KeyCode::D, KeyCode::LeftArrow, KeyCode::RightArrow},
            KeyAxis{KeyCode::S, KeyCode::W, KeyCode::DownArrow, KeyCode::UpArrow}} {
  World::current().addSystem(
      Phase::Input, [this] { beginFrame(); }, kPhaseOrder);
}

bool InputSystem::anyHeld() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const Button& b) { return b.held; }) ||
         std::any_of(mouse_.begin(), mouse_.end(), [](const Button& b) { return b.held; });
}

bool InputSystem::anyDown() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const Button& b) { return b.down; }) ||
         std::any_of(mouse_.begin(), mouse_.end(), [](const Button& b) { return b.down; });
}

std::vector<Touch> InputSystem::touches() const {
  std::vector<Touch> out;
  for (const Finger& f : fingers_) {
    const Vec2 delta = f.position - f.atFrameStart;
    const TouchPhase phase = f.ended               ? TouchPhase::Ended
                             : f.began             ? TouchPhase::Began
                             : delta != Vec2(0, 0) ? TouchPhase::Moved
                                                   : TouchPhase::Stationary;
    out.push_back({f.id, f.position, delta, phase});
  }
  // With no finger down, the primary mouse button reads as touch 0.
  if (out.empty() && (mouse_[0].held || mouse_[0].up)) {
    const Vec2 delta = mouseDelta();
    const TouchPhase phase = mouse_[0].down        ? TouchPhase::Began
                             : mouse_[0].up        ? TouchPhase::Ended
                             : delta != Vec2(0, 0) ? TouchPhase::Moved
                                                   : TouchPhase::Stationary;
    out.push_back({0, mousePosition_, delta, phase});
  }
  return out;
}

float InputSystem::axisRaw(int which) const {
  const KeyAxis& a = axes_[which];
  // Either key of a pair counts once: A with the left arrow gives -1, and A with D gives 1 - 1 =
  // 0.
  const bool neg = key(a.negative) || key(a.altNegative);
  const bool pos = key(a.positive) || key(a.altPositive);
  return static_cast<float>(pos) - static_cast<float>(neg);
}

void InputSystem::beginFrame() {
  // A lifted finger stays listed for the rest of its last frame so the game can read Ended; it is
  // dropped here, before new events arrive.
  std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
  for (Finger& f : fingers_) {
    f.began = false;
    f.atFrameStart = f.position;
  }
  for (Button& b : keys_) b.down = b.up = false;
  for (Button& b : mouse_) b.down = b.up = false;
  mouseAtFrameStart_ = mousePosition_;
  inputString_.clear();

  // The first event that returns false stays at the front of the queue. Down, up, down of one key
  // queued together therefore takes three frames, one event in each.
  std::size_t applied = 0;
  while (applied < queue_.size() && apply(queue_[applied])) ++applied;
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));

  // This runs after the queue so that keys pressed this frame already count.
  updateAxes(World::current().time().unscaledDeltaTime);
}

bool InputSystem::apply(const InputEvent& e) {
  using K = InputEvent::Kind;
  switch (e.kind) {
    case K::KeyDown:
      return press(keys_[static_cast<std::size_t>(e.code)]);
    case K::KeyUp:
      return release(keys_[static_cast<std::size_t>(e.code)]);
    case K::PointerMove:
      return movePointer(e.position);
    case K::PointerDown:
      return press(mouse_[static_cast<std::size_t>(e.code)]);
    case K::PointerUp:
      return release(mouse_[static_cast<std::size_t>(e.code)]);
    case K::TouchBegin:
      return beginTouch(e);
    case K::TouchMove:
      return moveTouch(e);
    case K::TouchEnd:
      return endTouch(e);
    case K::Text:
      // Appending joins several text events of one frame in the order they were queued.
      inputString_ += e.text;
      return true;
  }
  return true;
}

bool InputSystem::movePointer(Vec2 position) {
  // A press lands where the pointer was when it went down.
  for (const Button& b : mouse_)
    if (b.down) return false;
  mousePosition_ = position;
  return true;
}

bool InputSystem::press(Button& b) {
  if (b.up) return false;  // released this frame: the new press starts next frame
  // A repeated press of a held button is consumed without raising `down` again.
  if (!b.held) b.held = b.down = true;
  return true;
}

bool InputSystem::release(Button& b) {
  if (b.down) return false;  // pressed this frame: held for this frame at least
  if (b.held) {
    b.held = false;
    b.up = true;
  }
  return true;
}

// The pointer is good only until fingers_ next grows or shrinks; null means no such finger.
InputSystem::Finger* InputSystem::finger(int id) {
  auto it =
      std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
  return it == fingers_.end() ? nullptr : &*it;
}

bool InputSystem::beginTouch(const InputEvent& e) {
  if (Finger* f = finger(e.code)) {
    if (f->ended) return false;  // the same finger lifted this frame: down again next frame
    Log::Warning("input: touch " + std::to_string(e.code) + " began while already down; ignored");
    return true;
  }
  // This has to be worked out before push_back, after which fingers_ is no longer empty. A finger
  // that ended this frame still counts as being on the screen.
  const bool screenEmpty = fingers_.empty() && !mouse_[0].held && !mouse_[0].up;
  // Both positions start equal, so the first frame's delta is zero.
  fingers_.push_back({e.code, e.position, e.position, true, false});
  if (screenEmpty) {
    primaryFinger_ = e.code;
    mousePosition_ = e.position;
    press(mouse_[0]);
  }
  return true;
}

bool InputSystem::moveTouch(const InputEvent& e) {
  Finger* f = finger(e.code);
  if (!f || f->ended) {
    Log::Warning("input: touch " + std::to_string(e.code) + " moved but is not down; ignored");
    return true;
  }
  if (f->began) return false;  // a touch begins where the finger landed
  f->position = e.position;
  if (primaryFinger_ == e.code) mousePosition_ = e.position;
  return true;
}

bool InputSystem::endTouch(const InputEvent& e) {
  Finger* f = finger(e.code);
  if (!f || f->ended) {
    Log::Warning("input: touch " + std::to_string(e.code) + " ended but is not down; ignored");
    return true;
  }
  // The wait gives the game a frame with Began before the one with Ended.
  if (f->began) return false;
  f->ended = true;
  if (primaryFinger_ == e.code) {
    // Other fingers still down do not take over the mouse; the next primary finger needs an empty
    // screen.
    primaryFinger_.reset();
    release(mouse_[0]);
  }
  return true;
}

void InputSystem::updateAxes(float dt) {
  for (std::size_t i = 0; i < axes_.size(); ++i) {
    KeyAxis& a = axes_[i];
    const float target = axisRaw(static_cast<int>(i));
    if (target == 0) {
      // At 60 frames per second a step is 3 / 60 = 0.05, so an axis at 1 needs 20 frames to reach
      // 0.
      a.value = MoveTowards(a.value, 0.f, kAxisGravity * dt);
      continue;
    }
    // The product is negative only when the signs differ: 0.6 with target -1 becomes 0 here, then
    // -0.05 after a 1/60 s step.
    if (a.value * target < 0) a.value = 0;  // snap when turning round
    a.value = MoveTowards(a.value, target, kAxisSensitivity * dt);
  }
}

}  // namespace engine
