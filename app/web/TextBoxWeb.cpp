#include "app/web/TextBoxWeb.hpp"

#include <emscripten.h>

#include "app/web/PageWeb.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Screen.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"

namespace homeday::web {
namespace {

engine::InputField* Focused() {
  return engine::EventSystem::get().focused();
}

}  // namespace

void TextBox::follow() {
  engine::InputField* field = Focused();
  std::optional<engine::ScreenRect> rect;
  if (field)
    if (auto* t = field->gameObject().GetComponent<engine::RectTransform>()) rect = t->screenRect();
  const bool shown = field && rect;
  if (shown == shown_ && (!shown || (field->text == text_ && *rect == rect_))) return;
  shown_ = shown;
  if (!shown) {
    ShowTextBox(false, "", 0, 0, 0, 0);
    return;
  }
  text_ = field->text;
  rect_ = *rect;
  // Fractions of the canvas, from its top left, for the page's box.
  const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  ShowTextBox(true, text_, rect_.min.x / w, 1 - rect_.max.y / h, rect_.size().x / w,
              rect_.size().y / h);
}

}  // namespace homeday::web

extern "C" {

// The page's box changed: the field gets its text as if typed.
EMSCRIPTEN_KEEPALIVE void homeday_web_text(const char* utf8) {
  homeday::web::Guarded("typing in the page's text box", [&] {
    if (auto* field = homeday::web::Focused()) field->SetText(utf8);
  });
}

// Return in the page's box, or the box left: the editing ends.
EMSCRIPTEN_KEEPALIVE void homeday_web_text_done() {
  homeday::web::Guarded("leaving the page's text box", [] {
    if (auto* field = homeday::web::Focused()) field->DeactivateInputField();
  });
}
}
