#pragma once
// The messages the device profile has the network send: "push.messages", a
// list of objects
//   {"id": "welcome", "topic": "news", "from": "/topics/news", "afterFrames": 120,
//    "title": "...", "body": "...", "data": {"key": "text"}}
// All fields are optional: id defaults to "message-<index>", from to the
// topic ("/topics/<topic>") or "homeday", afterFrames to 0.

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sdk::push {

struct Message {
  std::string MessageId;
  std::string From;
  std::string Title;
  std::string Body;
  std::map<std::string, std::string> Data;
};

struct ScheduledMessage {
  Message message;
  std::string topic;  // empty: sent to this device directly
  long long afterFrames = 0;
};

// Throws engine::ProfileError naming the profile, "push.messages" and the
// entry's index when the list is not as described.
std::vector<ScheduledMessage> ParseSchedule(const nlohmann::json& list, const std::string& source);

}  // namespace sdk::push
