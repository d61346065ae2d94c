#pragma once
// Push messaging: subscribe the device to topics, get the registration token
// and the messages the network sends.
//
// Device profile (see sdk/README.md):
//   "network"             offline: subscriptions fail, messages wait
//   "push.messages"       the messages to send (see PushSchedule.hpp)
//   "push.token"          the registration token (default: derived from the app identifier)
//   "push.latencyFrames"  frames until a subscription completes or the token
//                         arrives (default 5)
// A message is delivered once, when it is due, the device is online, a
// message handler is attached and (for a topic message) the topic is
// subscribed. Changing "push.messages" at run time schedules the new list;
// ids already delivered are not delivered again. Handlers are called on the
// SDK's worker thread. Calls and results appear on the "push" event channel;
// the token itself never does (it is what lets anyone push to this device).

#include <functional>
#include <optional>
#include <string>

#include "sdk/push/PushSchedule.hpp"

namespace sdk::push {

class Messaging {
 public:
  using Subscribed = std::function<void(const std::optional<std::string>& error)>;

  // Topic names: 1 to 900 of A-Z a-z 0-9 - _ . ~ %, optionally after "/topics/".
  static void SubscribeAsync(const std::string& topic, Subscribed onDone = nullptr);
  // Each handler gets the token once it is known. Both return the id
  // RemoveHandler takes.
  static int TokenReceived(std::function<void(const std::string& token)> handler);
  static int MessageReceived(std::function<void(const Message& message)> handler);
  static void RemoveHandler(int id);
};

}  // namespace sdk::push
