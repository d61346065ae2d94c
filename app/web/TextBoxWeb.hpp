#pragma once
// A phone's keyboard comes up only for a text box of the page: while an input
// field of the game has the focus, the page shows its own box over the
// field's place with the field's text, and what is typed there goes into the
// field as typing would (homeday_web_text); Return or leaving the box ends
// the editing (homeday_web_text_done).

#include <string>

#include "engine/ui/ScreenRect.hpp"

namespace homeday::web {

class TextBox {
 public:
  // Called after every frame: shows, moves or hides the page's box.
  void follow();

 private:
  bool shown_ = false;
  std::string text_;
  engine::ScreenRect rect_;
};

}  // namespace homeday::web
