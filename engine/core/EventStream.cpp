#include "engine/core/EventStream.hpp"

namespace engine {

std::map<int, EventStream::Listener>& EventStream::listeners() {
  static auto* all = new std::map<int, Listener>();  // never freed: emitted from destructors too
  return *all;
}

void EventStream::Emit(const std::string& event, const nlohmann::json& fields) {
  const auto copy = listeners();  // a listener may unlisten
  for (const auto& [id, fn] : copy) fn(event, fields);
}

int EventStream::Listen(Listener fn) {
  static int next = 1;
  listeners()[next] = std::move(fn);
  return next++;
}

void EventStream::Unlisten(int id) {
  listeners().erase(id);
}

}  // namespace engine
