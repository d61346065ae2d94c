#pragma once
// The rating panel on the family level's completion screen: collects a star
// rating, opens the store page for 4 or 5 stars or shows an alert otherwise,
// and then hands over to the completion panel.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Button;
}

class RateUs_Panel : public engine::Behaviour {
  HOMEDAY_COMPONENT(RateUs_Panel)
 public:
  engine::Ref<engine::Button> submitbtn;
  engine::List<engine::Ref<engine::Button>> starButtons;
  std::string whitestar;
  std::string yellowstar;
  std::string GameLink;  // empty: the ad manager's store page

  void reflect(engine::Visitor& v) override;

  void review(int _stars);
  void submit();
  void Cancel();
  void panelactive();

 private:
  int stars = 0;
};
