#pragma once
// Fixture for the shell's components: fixture objects built in code, the
// class-wide menu state reset as at an app start, and a record of the ad
// manager's requests.

#include <string>
#include <vector>

#include "engine/core/EventStream.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/YOTAds_Manager.hpp"
#include "game/shell/Character_Selection.hpp"
#include "game/shell/LevelSelectionHandler.hpp"
#include "game/shell/MainMenu.hpp"
#include "tests/game/AdRequestLog.hpp"
#include "tests/game/FixtureObjects.hpp"
#include "tests/game/GameTest.hpp"

namespace shell_test {

using engine::GameObject;

class ShellTest : public game_test::GameTest {
 protected:
  ShellTest() {
    MainMenu::IsSoundOff = false;
    MainMenu::IsMusicOff = false;
    LevelSelectionHandler::Level_No = 6;
    Character_Selection::c_no = 0;
  }

  // An object below `parent` (or a root), optionally inactive.
  static GameObject* Obj(const std::string& name, GameObject* parent = nullptr,
                         bool active = true) {
    return game_test::Obj(name, parent, active);
  }
  static engine::Text* Label(const std::string& name, GameObject* parent = nullptr) {
    return game_test::Label(name, parent);
  }
  YOTAds_Manager* AddAdManager() { return Obj("YOTAds_Manager")->AddComponent<YOTAds_Manager>(); }

  game_test::AdRequestLog adLog;
  std::vector<std::string>& adRequests = adLog.lines;
};

}  // namespace shell_test
