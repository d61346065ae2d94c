/*
 * Filters and formats the ad layer's text. AdLog asks the live manager at each call, so a change
 * of DebugLogs takes effect with the next message.
 */
#include "game/services/AdText.hpp"

#include <cctype>

#include "game/services/YOTAds_Manager.hpp"

namespace services {

void AdLog(Shown shown, engine::LogLevel level, std::string_view message) {
  if (shown == Shown::Debug) {
    // With no live manager, Debug messages are dropped.
    const YOTAds_Manager* ads = YOTAds_Manager::YotInstance.get();
    if (!ads || !ads->DebugLogs) return;
  }
  engine::Log::Write(level, message);
}

std::string PaidText(std::string_view pattern, long long value, std::string_view currency) {
  std::string out(pattern);
  auto put = [&out](std::string_view mark, std::string_view with) {
    // Replaces the first occurrence only; a pattern without the mark stays as it is.
    if (const auto at = out.find(mark); at != std::string::npos) out.replace(at, mark.size(), with);
  };
  put("{0}", std::to_string(value));
  put("{1}", currency);
  return out;
}

std::string Trimmed(std::string_view text) {
  // The cast is needed because isspace is undefined for negative char values.
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace services
