#pragma once
// The banner that tells the player when their progress is not kept: once per session when the
// store cannot be written at all (another game owns it, the disk is full, the folder cannot be
// written), and again whenever a save fails. The menu and every gameplay scene carry one (the
// SaveNotice template), so the player learns it wherever the session starts.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Text;
}

class SaveNotice : public engine::Behaviour {
  HOMEDAY_COMPONENT(SaveNotice)
 public:
  engine::Ref<engine::GameObject> Banner;
  engine::Ref<engine::Text> Message;
  float ShowSeconds = 6;  // real time, so a paused game shows it too

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void Update() override;

 private:
  void Tell(const std::string& text);

  float shownFor_ = -1;  // <0: hidden
};
