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
    listener_ = engine::EventStream::Listen([this](const std::string& event, const auto& fields) {
      // The menus' requests; the ad networks' own events (loaded, shown...) carry no request.
      if (event == "ad" && fields.contains("request")) adRequests.push_back(AdLine(fields));
    });
  }
  ~ShellTest() override { engine::EventStream::Unlisten(listener_); }

  // An object below `parent` (or a root), optionally inactive.
  static GameObject* Obj(const std::string& name, GameObject* parent = nullptr,
                         bool active = true) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform().SetParent(&parent->transform(), false);
    go->SetActive(active);
    return go;
  }
  static engine::Text* Label(const std::string& name, GameObject* parent = nullptr) {
    return Obj(name, parent)->AddComponent<engine::Text>();
  }
  YOTAds_Manager* AddAdManager() { return Obj("YOTAds_Manager")->AddComponent<YOTAds_Manager>(); }

  std::vector<std::string> adRequests;  // "ShowBanner(1)", "Yot_ShowAppOpnAds", ...

 private:
  static std::string AdLine(const nlohmann::json& fields) {
    std::string line = fields.at("request").get<std::string>();
    if (fields.contains("index")) line += "(" + std::to_string(fields["index"].get<int>()) + ")";
    return line;
  }
  int listener_ = 0;
};

}  // namespace shell_test
