/*
 * Simulates push messaging on top of the dispatcher: subscriptions and tokens complete after a
 * latency, and scheduled messages go out from a check made every frame. State, a service of the
 * current World, keeps the handlers, subscribed topics, parsed schedule and delivered ids that the
 * static Messaging calls share. A successful subscription adds to the topic set, which deliverDue
 * consults along with the handlers, the network and each message's delay. Callbacks run on the
 * worker with their own copies of the data.
 */
#include "sdk/push/Messaging.hpp"

#include <cctype>
#include <cstdio>
#include <map>
#include <set>

#include "engine/core/EventStream.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/DeviceProfile.hpp"
#include "sdk/core/Dispatcher.hpp"
#include "sdk/core/ProfileSettings.hpp"

namespace sdk::push {

namespace {

void Emit(const char* what, const std::string& name, nlohmann::json extra = {}) {
  nlohmann::json fields = {{what, name}};
  // The default extra is null, not an empty object, and update accepts only objects, so calls
  // without extra fields skip the merge.
  if (extra.is_object()) fields.update(extra);
  engine::EventStream::Emit("push", fields);
}

int Latency() {
  return LatencyFrames("push.latencyFrames", 5);
}

std::string Token() {
  // The same device gets the same token in every run: an FNV-1a hash of the
  // app identifier stands in for the network's registration.
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : engine::Application::identifier()) h = (h ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return Text("push.token", std::string("device-") + hex);
}

// Why `topic` cannot be subscribed to, or empty.
std::string TopicProblem(const std::string& topic) {
  // The prefix is 8 characters long: "/topics/news" is checked as "news", and "/topics/" alone
  // counts as empty. The length limit applies to what is left.
  const std::string name = topic.rfind("/topics/", 0) == 0 ? topic.substr(8) : topic;
  if (name.empty()) return "the topic name is empty";
  if (name.size() > 900) return "the topic name is longer than 900 characters";
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) &&
        std::string("-_.~%").find(c) == std::string::npos)
      return "the topic name holds a character other than A-Z a-z 0-9 - _ . ~ %";
  return {};
}

class State final : public engine::Service {
 public:
  static State& current() { return engine::World::current().service<State>(); }

  State() {
    reload();
    listener_ = engine::DeviceProfile::instance().listen(
        [this](const std::string& key, const nlohmann::json&) {
          // A change to any key starting with "push" reloads, push.token included, and so restarts
          // the delay of messages not yet delivered.
          if (key.rfind("push", 0) == 0) reload();
        });
    Dispatcher::current().everyFrame([this] { deliverDue(); });
  }
  ~State() override { engine::DeviceProfile::instance().unlisten(listener_); }

  std::map<int, std::function<void(const std::string&)>> tokenHandlers;
  std::map<int, std::function<void(const Message&)>> messageHandlers;
  std::set<std::string> topics;
  int nextHandler = 1;

 private:
  void reload() {
    const auto& profile = engine::DeviceProfile::instance();
    try {
      schedule_ =
          ParseSchedule(profile.get<nlohmann::json>("push.messages", nullptr), profile.source());
    } catch (const engine::ProfileError& e) {
      engine::Log::Error(std::string("sdk push: ") + e.what() + "; no messages are sent");
      schedule_.clear();
    }
    start_ = Dispatcher::current().frame();
  }

  void deliverDue() {
    // Returning here marks nothing as delivered, so overdue messages go out once there is a
    // handler and a network.
    if (messageHandlers.empty() || !NetworkReachable()) return;
    for (const auto& s : schedule_) {
      const auto& m = s.message;
      // With start_ at frame 300 and afterFrames 120, frame 419 still skips the message and frame
      // 420 lets it through.
      if (delivered_.count(m.MessageId) || Dispatcher::current().frame() - start_ < s.afterFrames)
        continue;
      // topics holds names without the "/topics/" prefix, so a schedule entry has to name its
      // topic the same way to match.
      if (!s.topic.empty() && !topics.count(s.topic)) continue;
      // The mark covers all handlers together: one attached later does not get this message, and a
      // second entry with the same id is skipped.
      delivered_.insert(m.MessageId);
      Emit("event", "message", {{"id", m.MessageId}, {"from", m.From}, {"topic", s.topic}});
      for (const auto& entry : messageHandlers) {
        const auto& handler = entry.second;  // a copy goes to the worker
        Dispatcher::current().deliver(Delivery::Worker, [handler, m] { handler(m); });
      }
    }
  }

  std::vector<ScheduledMessage> schedule_;
  std::set<std::string> delivered_;
  long long start_ = 0;
  int listener_ = 0;
};

}  // namespace

void Messaging::SubscribeAsync(const std::string& topic, Subscribed onDone) {
  Emit("call", "subscribe", {{"topic", topic}});
  Dispatcher::current().after(Latency(), [topic, onDone] {
    // The name and the network are judged after the latency, so even a malformed topic is reported
    // through onDone and not at the call.
    std::string problem = TopicProblem(topic);
    if (problem.empty() && !NetworkReachable()) problem = "no network connection";
    const std::string name = topic.rfind("/topics/", 0) == 0 ? topic.substr(8) : topic;
    if (problem.empty()) {
      State::current().topics.insert(name);
      Emit("event", "subscribed", {{"topic", name}});
    } else {
      Emit("event", "subscribeFailed", {{"topic", topic}, {"error", problem}});
    }
    if (!onDone) return;
    const auto error = problem.empty() ? std::nullopt : std::optional<std::string>(problem);
    Dispatcher::current().deliver(Delivery::Worker, [onDone, error] { onDone(error); });
  });
}

int Messaging::TokenReceived(std::function<void(const std::string& token)> handler) {
  auto& state = State::current();
  const int id = state.nextHandler++;
  state.tokenHandlers[id] = handler;
  // The callback captures the id, not the handler, so RemoveHandler during the wait cancels the
  // token.
  Dispatcher::current().after(Latency(), [id] {
    auto& live = State::current();
    const auto it = live.tokenHandlers.find(id);
    if (it == live.tokenHandlers.end()) return;
    std::string token;
    try {
      token = Token();
    } catch (const engine::ProfileError& e) {
      engine::Log::Error(std::string("sdk push: ") + e.what());
      return;
    }
    Emit("event", "token", {{"length", token.size()}});
    Dispatcher::current().deliver(Delivery::Worker,
                                  [handler = it->second, token] { handler(token); });
  });
  return id;
}

int Messaging::MessageReceived(std::function<void(const Message& message)> handler) {
  auto& state = State::current();
  const int id = state.nextHandler++;
  state.messageHandlers[id] = std::move(handler);
  return id;
}

void Messaging::RemoveHandler(int id) {
  auto& state = State::current();
  // Both kinds of handler draw ids from one counter, so an id is in one map at most and an unknown
  // id changes nothing. Calls already handed to the worker hold a copy of the handler and still
  // run.
  state.tokenHandlers.erase(id);
  state.messageHandlers.erase(id);
}

}  // namespace sdk::push
