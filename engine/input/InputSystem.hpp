#pragma once
// The input state of the current World and the queue InputInjector fills.
// The service applies the queue at Phase::Input, before any Start or Update
// of the frame; Input's static queries read this state.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/input/Touch.hpp"

namespace engine {

struct InputEvent {
  enum class Kind {
    KeyDown,
    KeyUp,
    PointerMove,
    PointerDown,
    PointerUp,
    TouchBegin,
    TouchMove,
    TouchEnd,
    Text
  };
  Kind kind;
  int code = 0;  // key, mouse button or finger id
  Vec2 position{0, 0};
  std::string text;  // Text: the characters typed (UTF-8)
};

// A named axis fed by two pairs of keys, smoothed like a thumb stick.
struct KeyAxis {
  KeyCode negative, positive, altNegative, altPositive;
  float value = 0;
};

class InputSystem : public Service {
 public:
  // Runs before the UI's event routing in the same phase.
  static constexpr int kPhaseOrder = -100;
  static constexpr float kAxisSensitivity = 3;      // units per second towards the pressed way
  static constexpr float kAxisGravity = 3;          // units per second back to 0
  static constexpr float kPointerAxisScale = 0.1f;  // "Mouse X"/"Mouse Y" per pixel

  InputSystem();
  static InputSystem& get() { return World::current().service<InputSystem>(); }

  void queue(const InputEvent& e) { queue_.push_back(e); }
  int pendingCount() const { return static_cast<int>(queue_.size()); }

  bool key(KeyCode k) const { return keys_[index(k)].held; }
  bool keyDown(KeyCode k) const { return keys_[index(k)].down; }
  bool keyUp(KeyCode k) const { return keys_[index(k)].up; }
  bool anyHeld() const;
  bool anyDown() const;
  bool mouse(int b) const { return mouse_[b].held; }
  bool mouseDown(int b) const { return mouse_[b].down; }
  bool mouseUp(int b) const { return mouse_[b].up; }
  Vec2 mousePosition() const { return mousePosition_; }
  Vec2 mouseDelta() const { return mousePosition_ - mouseAtFrameStart_; }
  std::vector<Touch> touches() const;
  // Smoothed and raw values of "Horizontal" (0) and "Vertical" (1).
  float axis(int which) const { return axes_[which].value; }
  float axisRaw(int which) const;
  // The characters typed this frame (UTF-8), in order.
  const std::string& inputString() const { return inputString_; }

 private:
  struct Button {
    bool held = false, down = false, up = false;
  };
  struct Finger {
    int id;
    Vec2 position, atFrameStart;
    bool began = false, ended = false;
  };
  static std::size_t index(KeyCode k) { return static_cast<std::size_t>(k); }
  void beginFrame();
  // False when the event has to wait for the next frame.
  bool apply(const InputEvent& e);
  bool movePointer(Vec2 position);
  bool press(Button& b);
  bool release(Button& b);
  bool beginTouch(const InputEvent& e);
  bool moveTouch(const InputEvent& e);
  bool endTouch(const InputEvent& e);
  Finger* finger(int id);
  void updateAxes(float dt);

  std::vector<InputEvent> queue_;
  std::array<Button, static_cast<std::size_t>(KeyCode::Count)> keys_{};
  std::array<Button, 3> mouse_{};
  Vec2 mousePosition_{0, 0}, mouseAtFrameStart_{0, 0};
  std::vector<Finger> fingers_;
  std::optional<int> primaryFinger_;  // the finger acting as mouse button 0
  std::array<KeyAxis, 2> axes_;
  std::string inputString_;
};

}  // namespace engine
