#pragma once
// Lines that act through the engine's own input paths and services: pointer
// presses routed by the UI event system, sliders moved as the player would,
// keys, device-profile changes and screen captures. Each throws RunError
// with what went wrong.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.hpp"

namespace homeday::runner {

enum class PointerAction { Tap, Press, Release };

// Fails when the event system's hit test does not reach `element` (another
// element covers it, or nothing there takes the pointer).
void Pointer(engine::GameObject& element, PointerAction action);
void MoveSlider(engine::GameObject& object, float value);
void Key(const std::string& key, bool down);
void SetProfile(const std::string& key, const nlohmann::json& value);
// A relative `file` is written inside the data folder (a name that climbs
// out of it is refused); an absolute one is written where the script says.
void Screenshot(const std::string& file);

}  // namespace homeday::runner
