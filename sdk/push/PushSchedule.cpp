/*
 * Turns the profile's JSON list of push messages into ScheduledMessage values, filling in defaults
 * on the way. Entries are checked in order and the first bad one throws with its index, so the
 * caller gets either the complete schedule or none of it. Fields it does not know are ignored.
 */
#include "sdk/push/PushSchedule.hpp"

#include "engine/platform/DeviceProfile.hpp"

namespace sdk::push {

namespace {

std::string Where(const std::string& source, std::size_t index) {
  return source + ": \"push.messages\"[" + std::to_string(index) + "]";
}

std::string TextField(const nlohmann::json& entry, const char* field, const std::string& where) {
  // A missing field reads the same as an empty string, so for id and from both lead to the
  // default.
  if (!entry.contains(field)) return {};
  const auto& v = entry.at(field);
  if (!v.is_string())
    throw engine::ProfileError(where + "." + field + ": expected a string, got " + v.dump());
  return v.get<std::string>();
}

}  // namespace

std::vector<ScheduledMessage> ParseSchedule(const nlohmann::json& list, const std::string& source) {
  // Messaging passes null when the profile has no such key, which means no messages and is not an
  // error.
  if (list.is_null()) return {};
  if (!list.is_array())
    throw engine::ProfileError(source + ": \"push.messages\": expected a list, got " + list.dump());
  std::vector<ScheduledMessage> schedule;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& entry = list[i];
    const std::string where = Where(source, i);
    if (!entry.is_object())
      throw engine::ProfileError(where + ": expected an object, got " + entry.dump());
    ScheduledMessage s;
    s.topic = TextField(entry, "topic", where);
    s.message.MessageId = TextField(entry, "id", where);
    // The default id follows the position: the third entry becomes "message-2". Messaging
    // remembers delivered ids, so moving such an entry can change whether it counts as already
    // sent.
    if (s.message.MessageId.empty()) s.message.MessageId = "message-" + std::to_string(i);
    s.message.From = TextField(entry, "from", where);
    if (s.message.From.empty()) s.message.From = s.topic.empty() ? "homeday" : "/topics/" + s.topic;
    s.message.Title = TextField(entry, "title", where);
    s.message.Body = TextField(entry, "body", where);
    if (entry.contains("afterFrames")) {
      const auto& v = entry.at("afterFrames");
      if (!v.is_number_integer() || v.get<long long>() < 0)
        throw engine::ProfileError(
            where + ".afterFrames: expected a whole number, 0 or more, got " + v.dump());
      s.afterFrames = v.get<long long>();
    }
    if (entry.contains("data")) {
      const auto& data = entry.at("data");
      if (!data.is_object())
        throw engine::ProfileError(where + ".data: expected an object, got " + data.dump());
      // Strings are taken as they are, because dump would wrap them in quotes; other values become
      // their JSON text, so 3 gives "3" and true gives "true".
      for (auto it = data.begin(); it != data.end(); ++it)
        s.message.Data[it.key()] =
            it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
    }
    schedule.push_back(std::move(s));
  }
  return schedule;
}

}  // namespace sdk::push
