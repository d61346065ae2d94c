/*
 * Offers three delayed actions to scene wiring by name. A call runs through a small adapter that
 * creates the matching sequence and hands it to StartSequence, so the caller never waits for the
 * delay.
 */
#include "game/world/Table_Obj.hpp"

#include <stdexcept>

#include "engine/core/Reflect.hpp"
#include "game/core/GlobalScripts.hpp"
#include "game/family/Game_Controller.hpp"

namespace {
// The reference is taken by value so that it lives in the coroutine across the wait.
engine::Sequence ShowAfterASecond(engine::Ref<engine::GameObject> object) {
  co_await engine::WaitForSeconds{1};
  object->SetActive(true);
}
}  // namespace

void Table_Obj::reflect(engine::Visitor& v) {
  v.field("Pickbtn", Pickbtn);
  v.field("keyboard", keyboard);
  v.field("book", book);
  // Scene wiring calls each sequence by its name; the call starts it.
  auto starts = [this](const char* name, engine::Sequence (Table_Obj::*sequence)()) {
    // Name and method are captured by value, since the parameters of starts are gone when the call
    // comes.
    return [this, name, sequence](const std::vector<engine::Json>&) -> engine::Json {
      StartSequence(name, (this->*sequence)());
      return nullptr;
    };
  };
  v.op("keyboard_On", starts("keyboard_On", &Table_Obj::keyboard_On));
  v.op("book_On", starts("book_On", &Table_Obj::book_On));
  v.op("Level_Completed", starts("Level_Completed", &Table_Obj::Level_Completed));
}

engine::Sequence Table_Obj::keyboard_On() {
  return ShowAfterASecond(keyboard);
}

engine::Sequence Table_Obj::book_On() {
  return ShowAfterASecond(book);
}

// The level stops counting at once; the completion follows 2 s later.
engine::Sequence Table_Obj::Level_Completed() {
  GlobalScripts::GameStarted = false;
  co_await engine::WaitForSeconds{2};
  // Looked up after the wait, so the controller current at that moment is used.
  Game_Controller* controller = Game_Controller::instance.get();
  if (!controller) throw std::runtime_error("there is no level controller to complete the level");
  controller->LevelCompleted();
}
