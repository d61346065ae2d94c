#pragma once
// What the family story asks of the world's props without knowing their
// classes. The props (game/world) implement these next to engine::Behaviour;
// the story (game/family) finds them on a named object with GetComponent<>.

namespace story {

// A task trigger the story can set off as if the player had walked in.
class PlayerTriggerable {
 public:
  virtual ~PlayerTriggerable() = default;
  virtual void Player_Triggered() = 0;
};

// A pick-up item that waits, disabled, until the story offers it (the
// newspaper after its seller's scene); the story enables it.
class OfferedItem {
 public:
  virtual ~OfferedItem() = default;
  virtual void Offer() = 0;
};

}  // namespace story
