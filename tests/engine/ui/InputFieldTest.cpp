// The text input field: focus by click, typed characters and Backspace from
// the input layer, the caret, the placeholder, and its change and end calls.

#include <algorithm>

#include "UiFixture.hpp"
#include "engine/input/InputInjector.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"

namespace engine::testing {
namespace {

class InputFieldTest : public UiTest {
 protected:
  InputFieldTest() {
    screen = &canvas("Canvas");
    probe = screen->AddComponent<MenuProbe>();
  }
  // A field with its own background, a label for the text and a placeholder.
  InputField& field(const std::string& name, Vec2 at) {
    GameObject& box = element(*screen, name, at, {300, 60});
    box.AddComponent<Image>();
    auto* input = box.AddComponent<InputField>();
    input->textComponent = element(box, "Text", {0, 0}, {280, 50}).AddComponent<Text>();
    input->placeholder = element(box, "Placeholder", {0, 0}, {280, 50}).AddComponent<Text>();
    input->onValueChanged.bindings.push_back({probe, "Changed", {}});
    input->onEndEdit.bindings.push_back({probe, "Play", {7}});
    return *input;
  }
  void type(const std::string& text) {
    InputInjector::TypeText(text);
    frame();
  }
  void key(KeyCode k) {
    InputInjector::KeyDown(k);
    frame();
    InputInjector::KeyUp(k);
    frame();
  }
  const std::string& shown(InputField& f) const { return f.textComponent->text; }

  GameObject* screen = nullptr;
  MenuProbe* probe = nullptr;
};

TEST_F(InputFieldTest, ClickFocusesTypingEditsAndAPressElsewhereEndsTheEditing) {
  InputField& name = field("Name", {0, 100});
  GameObject& elsewhere = element(*screen, "Backdrop", {0, -200}, {300, 60});
  elsewhere.AddComponent<Image>();
  frame();
  type("ignored");  // not focused yet
  EXPECT_EQ(name.text, "");
  EXPECT_TRUE(name.placeholder->enabled());

  ASSERT_TRUE(EventSystem::get().Click(name.gameObject()).reached);
  frame();
  EXPECT_TRUE(name.isFocused());
  EXPECT_FALSE(name.placeholder->enabled());
  type("Ann");
  EXPECT_EQ(name.text, "Ann");
  EXPECT_EQ(shown(name), std::string("Ann") + InputField::kCaret);
  EXPECT_EQ(probe->changes, 1);  // one frame's characters, one change
  key(KeyCode::Backspace);
  EXPECT_EQ(name.text, "An");
  EXPECT_EQ(probe->changes, 2);

  EventSystem::get().Click(elsewhere);
  frame();
  EXPECT_FALSE(name.isFocused());
  EXPECT_EQ(shown(name), "An");
  EXPECT_EQ(probe->plays, std::vector<int>{7});
  type("x");
  EXPECT_EQ(name.text, "An");
}

TEST_F(InputFieldTest, CaretBlinksOnceASecondWhileFocused) {
  InputField& name = field("Name", {0, 0});
  frame();
  name.ActivateInputField();
  std::string seen;
  for (int i = 0; i < 60; ++i) {  // one second, sampled every 1/60 s
    frame();
    seen += shown(name).empty() ? '.' : shown(name) == InputField::kCaret ? '|' : '?';
  }
  EXPECT_EQ(seen.find('?'), std::string::npos) << seen;
  EXPECT_NEAR(std::count(seen.begin(), seen.end(), '|'), 30, 2) << seen;
  name.DeactivateInputField();
  frame();
  EXPECT_EQ(shown(name), "");
}

TEST_F(InputFieldTest, LimitAndBackspaceCountCharactersNotBytes) {
  InputField& name = field("Name", {0, 0});
  name.characterLimit = 4;
  frame();
  name.ActivateInputField();
  type("Zoë");  // the ë takes two bytes
  type("ñandú");
  EXPECT_EQ(name.text, "Zoëñ");
  key(KeyCode::Backspace);
  key(KeyCode::Backspace);
  EXPECT_EQ(name.text, "Zo");
  InputInjector::TypeText("\t\n\x7f");  // control characters are not text
  frame();
  EXPECT_EQ(name.text, "Zo");
  key(KeyCode::Return);
  EXPECT_FALSE(name.isFocused());
  EXPECT_EQ(probe->plays, std::vector<int>{7});
}

TEST_F(InputFieldTest, FocusMovesBetweenFieldsAndSkipsOnesNotInteractable) {
  InputField& first = field("First", {0, 100});
  InputField& second = field("Second", {0, -100});
  second.interactable = false;
  frame();
  EventSystem::get().Click(first.gameObject());
  EventSystem::get().Click(second.gameObject());
  frame();
  EXPECT_FALSE(first.isFocused());  // the press on the other field ended it
  EXPECT_FALSE(second.isFocused());
  second.interactable = true;
  EventSystem::get().Click(first.gameObject());
  EventSystem::get().Click(second.gameObject());
  frame();
  EXPECT_FALSE(first.isFocused());
  EXPECT_TRUE(second.isFocused());
  type("b");
  EXPECT_EQ(first.text, "");
  EXPECT_EQ(second.text, "b");
  second.gameObject().SetActive(false);  // leaving the screen ends the editing
  EXPECT_EQ(EventSystem::get().focused(), nullptr);
}

// The world goes with the field still editing: nothing is left behind.
TEST_F(InputFieldTest, FieldStillFocusedWhenItsWorldEnds) {
  InputField& name = field("Name", {0, 0});
  frame();
  name.ActivateInputField();
  frame();
  World::Reset();
  EXPECT_TRUE(errors.empty());
}

TEST(InputFieldText, CharacterHelpers) {
  EXPECT_EQ(CharacterCount("Zoë"), 3);
  EXPECT_EQ(WithoutLastCharacter("Zoë"), "Zo");
  EXPECT_EQ(WithoutLastCharacter(""), "");
  EXPECT_EQ(FirstCharacters("ñandú", 2), "ña");
  EXPECT_EQ(FirstCharacters("ab", 5), "ab");
}

}  // namespace
}  // namespace engine::testing
