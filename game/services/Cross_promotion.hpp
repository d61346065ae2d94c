#pragma once
// A button with the icon of one of the promoted games: the icon changes every
// Nextlink_delay seconds, the button hides itself while the device is
// offline, and a tap opens the shown game's link. The button lives on another
// object than this component (hiding it must not stop the loops).

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Image;
class Button;
class Visitor;
}  // namespace engine

// One promoted game, edited in the scene.
struct crosspromotionobjects {
  std::string gameLink;
  std::string gameIcon;  // sprite name
  void reflect(engine::Visitor& v);
};

class Cross_promotion : public engine::Behaviour {
  HOMEDAY_COMPONENT(Cross_promotion)
 public:
  static engine::Ref<Cross_promotion> instance;
  engine::List<crosspromotionobjects> games;
  engine::Ref<engine::Image> promotionIcon;
  engine::Ref<engine::Button> promotionBtn;
  crosspromotionobjects currentGame;
  float Nextlink_delay = 5;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;

  void OnPromotionClick();

 private:
  void PickGame();
  engine::Sequence Connectivity();
  engine::Sequence Rotation();
};
