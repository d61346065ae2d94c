#pragma once
// Records the requests the game makes of the ad manager ("ShowBanner(1)",
// "Yot_ShowAppOpnAds", ...) from the "ad" event channel; the ad networks' own
// events (loaded, shown...) carry no request and are left out.

#include <string>
#include <vector>

#include "engine/core/EventStream.hpp"

namespace game_test {

class AdRequestLog {
 public:
  AdRequestLog()
      : listener_(engine::EventStream::Listen([this](const std::string& event, const auto& fields) {
          if (event == "ad" && fields.contains("request")) lines.push_back(Line(fields));
        })) {}
  ~AdRequestLog() { engine::EventStream::Unlisten(listener_); }
  AdRequestLog(const AdRequestLog&) = delete;
  AdRequestLog& operator=(const AdRequestLog&) = delete;

  std::vector<std::string> lines;

 private:
  static std::string Line(const nlohmann::json& fields) {
    std::string line = fields.at("request").get<std::string>();
    if (fields.contains("index")) line += "(" + std::to_string(fields["index"].get<int>()) + ")";
    return line;
  }
  int listener_;
};

}  // namespace game_test
