// Scenario scripts as the runner parses them before a run.

#include <cstdint>
#include <string>

#include "app/runner/Script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    homeday::runner::ParseScript(text, "fuzz.scenario");
  } catch (const homeday::runner::ScriptError&) {
    // A malformed line is the expected answer to most inputs.
  }
  return 0;
}
