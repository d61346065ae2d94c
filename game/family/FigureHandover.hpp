#pragma once
// Says who the player walks now when the story hands control to another
// member of the family (the husband, the son, the daughter): a playable
// rig's copy shows `announcement` in the `notice` banner (which hides itself
// a few seconds later) and, when `objective` is set, writes it into the
// objective line, so the line reads as the new figure's task.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Text;
}

class FigureHandover final : public engine::Behaviour {
  HOMEDAY_COMPONENT(FigureHandover)
 public:
  std::string announcement;
  std::string objective;
  engine::Ref<engine::GameObject> notice;   // shown anew at every handover
  engine::Ref<engine::Text> noticeText;     // the banner's line
  engine::Ref<engine::Text> objectiveLine;  // the HUD objective

  void reflect(engine::Visitor& v) override;
  // Control has passed to this rig.
  void Announce();
};
