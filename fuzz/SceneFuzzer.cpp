// Scene and template files as the loader reads them. An input whose document is an object
// with "objects" is built as a scene, anything else as a template's one object.

#include <cstdint>
#include <string>

#include "fuzz/FuzzScenes.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PrepareGame();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<engine::Problem> problems;
  const engine::Json doc = engine::ParseJsonText(text, "fuzz.json", problems);
  if (!problems.empty()) return 0;
  fuzz::BuildAndDiscard(doc, !(doc.is_object() && doc.contains("objects")));
  return 0;
}
