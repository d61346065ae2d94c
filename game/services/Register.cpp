/*
 * Enters the advertising and outside-service components in the registry it is given.
 */
#include "game/services/Register.hpp"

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
  // Naming a type here needs its full header above, so a new component takes both an include and
  // an add. BannerViewController is a plain record and has no entry.
  registry.add<YOTAds_Manager>();
  registry.add<AdSetting>();
  registry.add<AppOpenAdController>();
  registry.add<AppOpenAds>();
  registry.add<zervadsscript>();
  registry.add<UMPFORMGgle>();
  registry.add<FireBaseHandler>();
  registry.add<FirebaseNotifications>();
  registry.add<Cross_promotion>();
}
