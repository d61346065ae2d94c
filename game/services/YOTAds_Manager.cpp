#include "game/services/YOTAds_Manager.hpp"

#include <string>

#include "engine/core/EventStream.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"

engine::Ref<YOTAds_Manager> YOTAds_Manager::YotInstance;

void YOTAds_Manager::Awake() {
  if (!YotInstance) {
    YotInstance = this;
    engine::DontDestroyOnLoad(gameObject());
  } else {
    engine::Destroy(&gameObject());
  }
}

void YOTAds_Manager::reflect(engine::Visitor& v) {
  v.op("Yot_ShowAppOpnAds", this, &YOTAds_Manager::Yot_ShowAppOpnAds);
  v.op("Yot_show_All_InterstialAdCall", this, &YOTAds_Manager::Yot_show_All_InterstialAdCall);
  v.op("ShowBanner", this, &YOTAds_Manager::ShowBanner);
  v.op("HideBanner", this, &YOTAds_Manager::HideBanner);
  v.op("ShowRewardedAd_Admob", this, &YOTAds_Manager::ShowRewardedAd_Admob);
}

// Requests are recorded; the ad networks are wired in by the services layer.
void YOTAds_Manager::Record(std::string_view request, int index) {
  std::string line = "ad request: " + std::string(request);
  nlohmann::json fields = {{"request", request}};
  if (index >= 0) {
    line += "(" + std::to_string(index) + ")";
    fields["index"] = index;
  }
  engine::Log::Info(line);
  engine::EventStream::Emit("ad", fields);
}

void YOTAds_Manager::Yot_ShowAppOpnAds() {
  Record("Yot_ShowAppOpnAds");
}

void YOTAds_Manager::Yot_show_All_InterstialAdCall() {
  Record("Yot_show_All_InterstialAdCall");
}

void YOTAds_Manager::ShowBanner(int index) {
  Record("ShowBanner", index);
}

void YOTAds_Manager::HideBanner(int index) {
  Record("HideBanner", index);
}

void YOTAds_Manager::ShowRewardedAd_Admob() {
  Record("ShowRewardedAd_Admob");
}

engine::Sequence YOTAds_Manager::ShareGame() {
  Record("ShareGame");
  co_return;
}
