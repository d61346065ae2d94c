/*
 * Edits a line of UTF-8 text while the field has focus. Update feeds typed characters, Backspace
 * and Return into the edit, and both typing and SetText pass through the character limit to
 * changeTo, which stores the text, redraws and then notifies. Focus is recorded twice, here as
 * focused_ and in the event system, and activation and deactivation keep the two in step.
 */
#include "engine/ui/InputField.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

namespace {
bool IsContinuation(char c) {
  // UTF-8 continuation bytes have the form 10xxxxxx. In "é" (C3 A9), A9 & C0 is 80, so only C3
  // counts as a character start.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

int CharacterCount(const std::string& utf8) {
  int count = 0;
  for (char c : utf8)
    if (!IsContinuation(c)) ++count;
  return count;
}

std::string WithoutLastCharacter(const std::string& utf8) {
  std::size_t end = utf8.size();
  while (end > 0 && IsContinuation(utf8[end - 1])) --end;
  // For "aé", three bytes, the loop moves end from 3 to 2, and one more step drops the lead byte,
  // leaving "a".
  return utf8.substr(0, end > 0 ? end - 1 : 0);
}

std::string FirstCharacters(const std::string& utf8, int count) {
  std::size_t end = 0;
  for (int seen = 0; end < utf8.size(); ++end) {
    // Stops at the start of character count + 1, so no character is split: "éab" with a count of 2
    // is cut at byte 3, giving "éa".
    if (!IsContinuation(utf8[end]) && seen++ == count) break;
  }
  return utf8.substr(0, end);
}

void InputField::reflect(Visitor& v) {
  v.field("text", text);
  v.field("interactable", interactable);
  v.field("characterLimit", characterLimit);
  v.field("textComponent", textComponent);
  v.field("placeholder", placeholder);
  v.field("onValueChanged", onValueChanged);
  v.field("onEndEdit", onEndEdit);
  v.op("ActivateInputField", this, &InputField::ActivateInputField);
  v.op("DeactivateInputField", this, &InputField::DeactivateInputField);
  v.op("SetText", [this](const std::vector<Json>& args) -> Json {
    if (args.size() != 1 || !args[0].is_string())
      throw FieldError("SetText: expected one string argument");
    SetText(args[0].get<std::string>());
    return nullptr;
  });
}

void InputField::ActivateInputField() {
  if (!interactable || !isActiveAndEnabled() || focused_) return;
  EventSystem::get().Focus(this);
  focused_ = true;
  focusedAt_ = Time::realtimeSinceStartup();
  refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared first, because Focus(nullptr) calls back into this method; the nested call then
  // returns at once and onEndEdit fires only once.
  focused_ = false;
  // Looked up, not made: a field that loses focus as its world is torn down
  // must not bring up a new event system.
  EventSystem* events = World::current().findService<EventSystem>();
  if (events && events->focused() == this) events->Focus(nullptr);
  refresh();
  onEndEdit.Invoke();
}

void InputField::SetText(const std::string& value) {
  changeTo(characterLimit > 0 ? FirstCharacters(value, characterLimit) : value);
}

void InputField::OnDisable() {
  DeactivateInputField();
}

void InputField::Update() {
  if (focused_) {
    if (!Input::inputString().empty()) type(Input::inputString());
    if (Input::GetKeyDown(KeyCode::Backspace)) erase();
    if (Input::GetKeyDown(KeyCode::Return)) {
      DeactivateInputField();
      return;
    }
  }
  // Runs even when nothing was typed, to blink the caret and pick up a direct change to text.
  refresh();
}

void InputField::type(const std::string& typed) {
  SetText(text + typed);
}

void InputField::erase() {
  if (!text.empty()) changeTo(WithoutLastCharacter(text));
}

void InputField::changeTo(std::string value) {
  // Unchanged text raises no event, as when typing into a field already at its limit.
  if (value == text) return;
  text = std::move(value);
  refresh();
  onValueChanged.Invoke();
}

void InputField::refresh() {
  if (Text* shown = textComponent.get()) shown->text = caretShown() ? text + kCaret : text;
  if (Text* hint = placeholder.get()) hint->setEnabled(text.empty() && !focused_);
}

// On for the first half of every second after the field took focus.
bool InputField::caretShown() const {
  if (!focused_) return false;
  const double since = Time::realtimeSinceStartup() - focusedAt_;
  // With focus taken at 10.0 s, the caret shows at 10.3, is hidden at 10.7 and shows again at
  // 11.2.
  return std::fmod(since, 1.0) < 0.5;
}

}  // namespace engine
