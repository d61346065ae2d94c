/*
 * Reads settings from the device profile and turns away values of the wrong kind or range. The
 * numeric readers fetch the raw JSON value so that they can check its kind before converting it,
 * and pass a bad one to OutOfRange, which throws; Flag and Text go straight through the typed get.
 * FillCounter holds the only state here, a request count that turns a share into a repeatable
 * pattern.
 */
#include "sdk/core/ProfileSettings.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/DeviceProfile.hpp"

namespace sdk {

namespace {

using engine::DeviceProfile;

[[noreturn]] void OutOfRange(const std::string& key, const char* expected,
                             const nlohmann::json& got) {
  throw engine::ProfileError(DeviceProfile::instance().source() + ": \"" + key + "\": expected " +
                             expected + ", got " + got.dump());
}

}  // namespace

bool NetworkReachable() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool Flag(const std::string& key, bool fallback) {
  return DeviceProfile::instance().get<bool>(key, fallback);
}

std::string Text(const std::string& key, const std::string& fallback) {
  return DeviceProfile::instance().get<std::string>(key, fallback);
}

double Fraction(const std::string& key, double fallback) {
  const auto v = DeviceProfile::instance().get<nlohmann::json>(key, fallback);
  // true and false stand for 1 and 0, so this runs before the number check, which a boolean would
  // fail.
  if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
  if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1)
    OutOfRange(key, "a number from 0 to 1, true or false", v);
  return v.get<double>();
}

int Frames(const std::string& key, int fallback) {
  const auto v = DeviceProfile::instance().get<nlohmann::json>(key, fallback);
  // The upper limit also keeps the value within int, so the conversion below cannot cut it short.
  if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1'000'000)
    OutOfRange(key, "a whole number of frames from 0 to 1000000", v);
  return v.get<int>();
}

int LatencyFrames(const std::string& key, int fallback) {
  try {
    return Frames(key, fallback);
  } catch (const engine::ProfileError& e) {
    engine::Log::Error(std::string("sdk: ") + e.what() + "; using " + std::to_string(fallback));
    return fallback;
  }
}

double Seconds(const std::string& key, double fallback) {
  const auto v = DeviceProfile::instance().get<nlohmann::json>(key, fallback);
  if (!v.is_number() || !(v.get<double>() > 0)) OutOfRange(key, "a number of seconds above 0", v);
  return v.get<double>();
}

long long Count(const std::string& key, long long fallback) {
  const auto v = DeviceProfile::instance().get<nlohmann::json>(key, fallback);
  if (!v.is_number_integer() || v.get<long long>() < 0)
    OutOfRange(key, "a whole number, 0 or more", v);
  return v.get<long long>();
}

double Amount(const std::string& key, double fallback) {
  const auto v = DeviceProfile::instance().get<nlohmann::json>(key, fallback);
  if (!v.is_number() || v.get<double>() < 0) OutOfRange(key, "a number, 0 or more", v);
  return v.get<double>();
}

bool FillCounter::next(double fraction) {
  // Request n fills when ceil(n * f) steps up from ceil((n - 1) * f): exactly
  // round(n * f) of the first n requests fill, the first one included.
  const long long n = ++requests_;
  // Taking off 1e-9 absorbs rounding: 0.1 is stored slightly above a tenth, so 10 * 0.1 could
  // otherwise round up to 2 and fill request 10 instead of 11.
  const auto filled = [fraction](long long k) {
    return std::ceil(static_cast<long double>(k) * fraction - 1e-9L);
  };
  // With 0.25 the totals for 0 to 5 requests are 0, 1, 1, 1, 1, 2, so requests 1 and 5 fill. A
  // share of 0 never fills and a share of 1 always does.
  return filled(n) > filled(n - 1);
}

}  // namespace sdk
