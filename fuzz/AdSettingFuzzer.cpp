// The advertising configuration as a scene file gives it: the input is the AdSetting
// component's object ({"AdmobApp_Id": ..., "Banner": [...]}); once built, the ids are checked
// and the banner slots set up, as the ad manager does at start-up.

#include <cstdint>
#include <string>

#include "fuzz/FuzzScenes.hpp"
#include "game/services/AdSetting.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PrepareGame();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<engine::Problem> problems;
  engine::Json fields = engine::ParseJsonText(text, "fuzz.json", problems);
  if (!problems.empty() || !fields.is_object()) return 0;
  fields["type"] = "AdSetting";
  const engine::Json scene = {
      {"objects", {{{"name", "YOTAds_Manager"}, {"components", {fields}}}}}};
  fuzz::BuildAndDiscard(scene, false, [](engine::SceneBuilder& builder) {
    if (!builder.problems().empty() || builder.roots().empty()) return;
    if (auto* setting = builder.roots().front()->GetComponent<AdSetting>()) {
      setting->ValidateIDs();
      setting->LoadBanners();
    }
  });
  return 0;
}
