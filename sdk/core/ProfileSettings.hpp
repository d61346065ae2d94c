#pragma once
// How the SDK stand-ins read their settings from the device profile. Each
// reader returns the fallback when the key is absent and throws
// engine::ProfileError naming the profile and the key when the value is of
// the wrong kind or out of range, so a broken profile fails the one SDK call
// that reads it with a message that says what to fix.

#include <string>

namespace sdk {

// The engine's reachability ("network" key).
bool NetworkReachable();

bool Flag(const std::string& key, bool fallback);
std::string Text(const std::string& key, const std::string& fallback);
// A share of requests: a number from 0 to 1, or true (1) / false (0).
double Fraction(const std::string& key, double fallback);
// A whole number of frames, 0 or more.
int Frames(const std::string& key, int fallback);
// The same, for a latency: a broken value is logged (naming the key) and
// the fallback used, so the call still completes.
int LatencyFrames(const std::string& key, int fallback);
// A duration in seconds, more than 0.
double Seconds(const std::string& key, double fallback);
// A whole number, 0 or more.
long long Count(const std::string& key, long long fallback);
// Any number, 0 or more (amounts).
double Amount(const std::string& key, double fallback);

// Spreads a fill share evenly over the requests of one kind, without
// randomness: with 0.5 the first request fills, the second does not, the
// third does... so two runs fill exactly the same requests.
class FillCounter {
 public:
  bool next(double fraction);

 private:
  long long requests_ = 0;
};

}  // namespace sdk
