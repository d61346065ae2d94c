#pragma once
// Game events worth a line in a transcript (analytics events, ad events,
// share notices...). Producers emit; the scenario runner and tests listen.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class EventStream {
 public:
  using Listener = std::function<void(const std::string& event, const nlohmann::json& fields)>;
  static void Emit(const std::string& event,
                   const nlohmann::json& fields = nlohmann::json::object());
  static int Listen(Listener fn);
  static void Unlisten(int id);

 private:
  static std::map<int, Listener>& listeners();
};

}  // namespace engine
