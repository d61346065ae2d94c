#pragma once
// The ad layer's texts: its messages (many written only when the ad
// manager's DebugLogs switch is set, some at error level), paid-event texts
// and ad ids as configured, trimmed of surrounding blanks.

#include <string>
#include <string_view>

#include "engine/core/Log.hpp"

namespace services {

enum class Shown { Always, Debug };

// Writes `message` when `shown` is Always, or Debug while the live ad
// manager's DebugLogs is set.
void AdLog(Shown shown, engine::LogLevel level, std::string_view message);
inline void AdDebug(std::string_view message) {
  AdLog(Shown::Debug, engine::LogLevel::Info, message);
}

// "Banner view paid {0} {1}." with the value and the currency code.
std::string PaidText(std::string_view pattern, long long value, std::string_view currency);

// `text` without surrounding white space.
std::string Trimmed(std::string_view text);

}  // namespace services
