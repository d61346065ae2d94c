#pragma once
// Fixture for the services layer: a fresh World and store, the device
// profile back at its defaults, the class-wide fields as at an app start,
// the analytics queue in the test's own folder, and a record of every SDK
// event (channel plus fields) and log line.

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/EventStream.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/DeviceProfile.hpp"
#include "engine/store/DataFolder.hpp"
#include "game/services/AdSetting.hpp"
#include "game/services/AppOpenAdController.hpp"
#include "game/services/AppOpenAds.hpp"
#include "game/services/YOTAds_Manager.hpp"
#include "game/services/zervadsscript.hpp"
#include "game/shell/LevelSelectionHandler.hpp"
#include "tests/game/GameTest.hpp"

namespace services_test {

using engine::GameObject;
using Json = nlohmann::json;

class ServicesTest : public game_test::GameTest {
 protected:
  ServicesTest() {
    engine::DeviceProfile::instance().reset();
    engine::SetDataFolder(dataDir());
    YOTAds_Manager::YotInstance.reset();
    YOTAds_Manager::_isInitialized = false;
    AppOpenAds::Instance_opnad.reset();
    zervadsscript::instance.reset();
    LevelSelectionHandler::instance.reset();
    listener_ = engine::EventStream::Listen([this](const std::string& channel, const Json& fields) {
      Json e = fields;
      e["channel"] = channel;
      events.push_back(e);
    });
  }
  ~ServicesTest() override {
    engine::EventStream::Unlisten(listener_);
    engine::DeviceProfile::instance().reset();
  }

  void profile(const std::string& key, Json value) {
    engine::DeviceProfile::instance().set(key, std::move(value));
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

  // Events of `channel` whose fields include every field of `match`.
  int count(const std::string& channel, const Json& match) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const Json& e) {
      if (e["channel"] != channel) return false;
      for (const auto& [k, v] : match.items())
        if (!e.contains(k) || e[k] != v) return false;
      return true;
    }));
  }
  int logged(const std::string& text) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(text) != std::string::npos;
    }));
  }

  // The ad manager's object as the start scene holds it: the manager, its
  // configuration (three banner slots), the app-open controller and the
  // secondary wrapper, plus the loading panel below it.
  YOTAds_Manager* AddAdManager(bool cacheAllBanners = false) {
    GameObject* go = GameObject::Create("YOTAds_Manager");
    go->SetActive(false);
    panel = GameObject::Create("AdLoadingPanel");
    panel->transform().SetParent(&go->transform(), false);
    panel->SetActive(false);
    auto* ads = go->AddComponent<YOTAds_Manager>();
    setting = go->AddComponent<AdSetting>();
    setting->Interstitial_Id0 = "i0";
    setting->Interstitial_Id1 = "i1";
    setting->Interstitial_Id2 = "i2";
    setting->RewardedAd_Id0 = "r0";
    setting->RewardedAd_Id1 = "r1";
    setting->RewardedAd_Id2 = "r2";
    setting->RewardedInterstitialAd_Id0 = "ri0";
    setting->RewardedInterstitialAd_Id1 = "ri1";
    setting->RewardedInterstitialAd_Id2 = "ri2";
    setting->CacheAllBanners = cacheAllBanners;
    for (const char* id : {"b0", " b1 ", "b2"}) {
      BannerViewController slot;
      slot.Banner_ID = id;
      setting->Banner.push_back(std::move(slot));
    }
    auto* appOpen = go->AddComponent<AppOpenAdController>();
    appOpen->Appopen_id = " ao ";
    zerv = go->AddComponent<zervadsscript>();
    zerv->_androidGameId = "game";
    ads->adSetting = setting;
    ads->AdLoadingPanel = panel;
    ads->DebugLogs = true;
    go->SetActive(true);
    return ads;
  }

  std::vector<Json> events;
  std::vector<std::string> lines;
  AdSetting* setting = nullptr;
  zervadsscript* zerv = nullptr;
  GameObject* panel = nullptr;

 private:
  int listener_ = 0;
  engine::ScopedLogSink lineSink_{
      [this](engine::LogLevel, const std::string& m) { lines.push_back(m); }};
};

}  // namespace services_test
