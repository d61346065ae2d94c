#pragma once
// The one component through which the game reaches advertising and the other
// outside services. The first manager created publishes itself in YotInstance
// and survives scene loads; later copies destroy themselves. Callers test
// YotInstance before every call and skip the call when it is empty.
//
// For now the requests are recorded (a log line and an "ad" event); the ad
// networks are wired in by the services layer.

#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

class YOTAds_Manager : public engine::Behaviour {
  HOMEDAY_COMPONENT(YOTAds_Manager)
 public:
  static engine::Ref<YOTAds_Manager> YotInstance;

  void Awake() override;
  void reflect(engine::Visitor& v) override;

  void Yot_ShowAppOpnAds();
  void Yot_show_All_InterstialAdCall();
  void ShowBanner(int index);
  void HideBanner(int index);
  void ShowRewardedAd_Admob();
  // The sharing sequence, started on the manager by the main menu.
  engine::Sequence ShareGame();

 private:
  static void Record(std::string_view request, int index = -1);
};
