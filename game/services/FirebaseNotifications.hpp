#pragma once
// Starts the push-messaging SDK, subscribes the device to one topic and logs
// what arrives (the registration token itself is never logged). The game does
// not act on push messages.

#include <string>

#include "engine/core/Component.hpp"
#include "sdk/core/ServicesApp.hpp"
#include "sdk/push/PushSchedule.hpp"

class FirebaseNotifications : public engine::Behaviour {
  HOMEDAY_COMPONENT(FirebaseNotifications)
 public:
  std::string SubscriptionEventName;
  sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnDependencies(sdk::DependencyStatus status);
  void InitializeFirebaseMessaging();
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const sdk::push::Message& message);

  int tokenHandler_ = 0;
  int messageHandler_ = 0;
};
