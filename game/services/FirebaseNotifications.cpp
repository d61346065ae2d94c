/*
 * Connects the device to push messaging and logs what arrives. Start runs the SDK's dependency
 * check; an Available status leads to the topic subscription and to two handlers, one for tokens
 * and one for messages. Their callbacks hop to the main thread before they touch the component,
 * and OnDestroy removes the handlers again.
 */
#include "game/services/FirebaseNotifications.hpp"

#include <exception>

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Reflect.hpp"
#include "game/services/MainThread.hpp"
#include "sdk/push/Messaging.hpp"

using sdk::push::Messaging;

void FirebaseNotifications::reflect(engine::Visitor& v) {
  v.field("SubscriptionEventName", SubscriptionEventName);
}

void FirebaseNotifications::Awake() {
  services::PrepareMainThreadQueue();
}

void FirebaseNotifications::Start() {
  engine::Ref<FirebaseNotifications> self(this);
  try {
    sdk::ServicesApp::CheckAndFixDependenciesAsync([self](sdk::DependencyStatus status) {
      // The component may be gone by the time the queued function runs, so self is tested there
      // and not when the callback arrives.
      services::OnMainThread([self, status] {
        if (self) self->OnDependencies(status);
      });
    });
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
}

void FirebaseNotifications::OnDestroy() {
  // Zero means the handler was never registered, as when the dependency check failed or had not
  // yet answered.
  if (tokenHandler_) Messaging::RemoveHandler(tokenHandler_);
  if (messageHandler_) Messaging::RemoveHandler(messageHandler_);
}

void FirebaseNotifications::OnDependencies(sdk::DependencyStatus status) {
  dependencyStatus = status;
  if (status != sdk::DependencyStatus::Available) {
    engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                       sdk::DependencyStatusName(status));
    return;
  }
  InitializeFirebaseMessaging();
  sdk::ServicesApp::DefaultInstance();
}

void FirebaseNotifications::InitializeFirebaseMessaging() {
  // The callback captures a copy of the topic and not the component, so a failed subscription is
  // still logged after the component is destroyed.
  const std::string topic = SubscriptionEventName;
  // The game does not wait for the subscription; a failure is only logged.
  Messaging::SubscribeAsync(topic, [topic](const std::optional<std::string>& error) {
    if (error)
      services::OnMainThread([topic, error] {
        engine::Log::Warning("Push topic \"" + topic + "\" could not be subscribed: " + *error);
      });
  });
  engine::Ref<FirebaseNotifications> self(this);
  tokenHandler_ = Messaging::TokenReceived([self](const std::string& token) {
    // The token is captured by value because the queued function can run after the SDK's callback
    // has returned.
    services::OnMainThread([self, token] {
      if (self) self->OnTokenReceived(token);
    });
  });
  messageHandler_ = Messaging::MessageReceived([self](const sdk::push::Message& message) {
    services::OnMainThread([self, message] {
      if (self) self->OnMessageReceived(message);
    });
  });
  engine::Log::Info("Firebase messaging Events are subscribed !");
}

// The token lets anyone push to this device, so it stays out of the log.
void FirebaseNotifications::OnTokenReceived(const std::string&) {
  engine::Log::Info("Received Registration Token");
}

void FirebaseNotifications::OnMessageReceived(const sdk::push::Message& message) {
  engine::Log::Info("Received a new message from : " + message.From);
}
