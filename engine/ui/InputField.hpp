#pragma once
// A one-line text input field. A click on it focuses it; a press anywhere
// else, Return, or the field going inactive ends the editing (onEndEdit).
// While focused it takes the characters typed on the keyboard
// (Input::inputString) and Backspace, and shows a caret after the text that
// blinks once a second of real time. Whenever typing changes the text,
// onValueChanged is called; scene data sets the text silently, SetText as
// typing would.
//
// textComponent shows the text (and the caret); placeholder (may be empty)
// shows while the text is empty and the field is not focused.
// characterLimit counts characters, not bytes (0: no limit). Backspace
// removes the last character whole, however many bytes it takes.

#include <string>

#include "engine/core/Binding.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class Text;

class InputField : public Behaviour {
  HOMEDAY_COMPONENT(InputField)
 public:
  static constexpr const char* kCaret = "|";

  std::string text;
  bool interactable = true;
  int characterLimit = 0;
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  Event onValueChanged;
  Event onEndEdit;

  bool isFocused() const { return focused_; }
  // Focus from code, as a click would (a field that is not interactable or
  // not active stays unfocused).
  void ActivateInputField();
  void DeactivateInputField();
  // Clipped to characterLimit; calls onValueChanged when the text changes.
  void SetText(const std::string& value);

  void OnEnable() override { refresh(); }
  void OnDisable() override;
  void Update() override;
  void reflect(Visitor& v) override;

 private:
  void type(const std::string& typed);
  void erase();
  void changeTo(std::string value);
  void refresh();
  bool caretShown() const;

  bool focused_ = false;
  double focusedAt_ = 0;  // real time, for the caret's blink
};

// UTF-8 helpers of the field, public for its tests.
int CharacterCount(const std::string& utf8);
// `utf8` without its last character.
std::string WithoutLastCharacter(const std::string& utf8);
// At most `count` characters of `utf8`.
std::string FirstCharacters(const std::string& utf8, int count);

}  // namespace engine
