#include "game/services/Register.hpp"

#include "engine/core/Statics.hpp"
#include "engine/scene/ComponentRegistry.hpp"
#include "game/services/AdSetting.hpp"
#include "game/services/AppOpenAdController.hpp"
#include "game/services/AppOpenAds.hpp"
#include "game/services/Cross_promotion.hpp"
#include "game/services/FireBaseHandler.hpp"
#include "game/services/FirebaseNotifications.hpp"
#include "game/services/UMPFORMGgle.hpp"
#include "game/services/YOTAds_Manager.hpp"
#include "game/services/zervadsscript.hpp"

void RegisterServicesComponents(engine::ComponentRegistry& registry) {
  registry.add<YOTAds_Manager>();
  registry.add<AdSetting>();
  registry.add<AppOpenAdController>();
  registry.add<AppOpenAds>();
  registry.add<zervadsscript>();
  registry.add<UMPFORMGgle>();
  registry.add<FireBaseHandler>();
  registry.add<FirebaseNotifications>();
  registry.add<Cross_promotion>();
  engine::Statics::Register("YOTAds_Manager.YotInstance", YOTAds_Manager::YotInstance);
  engine::Statics::Register("YOTAds_Manager._isInitialized", YOTAds_Manager::_isInitialized);
  engine::Statics::Register("YOTAds_Manager.intersAd_No", YOTAds_Manager::intersAd_No);
  engine::Statics::Register("YOTAds_Manager.rewardBasedVideoNo",
                            YOTAds_Manager::rewardBasedVideoNo);
  engine::Statics::Register("YOTAds_Manager.rewardIntersBasedVideoNo",
                            YOTAds_Manager::rewardIntersBasedVideoNo);
  engine::Statics::Register("AppOpenAds.Instance_opnad", AppOpenAds::Instance_opnad);
  engine::Statics::Register("zervadsscript.instance", zervadsscript::instance);
  engine::Statics::Register("FireBaseHandler.fbaseInstance", FireBaseHandler::fbaseInstance);
  engine::Statics::Register("Cross_promotion.instance", Cross_promotion::instance);
}
