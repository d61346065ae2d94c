#pragma once
// What the runner can do beyond the engine core depends on the modules in the
// build: pointer input on UI elements, sliders, keys, the device profile,
// screen capture, animator states, and movers for figures, cars and arena
// units. The app fills this in from the modules it links; a line that needs
// a missing piece fails with a clear message instead of doing nothing.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"

namespace homeday::runner {

enum class PointerAction { Tap, Press, Release };

// A request to move something through the game's own input.
struct MoveRequest {
  engine::GameObject* object = nullptr;       // drag: the unit to drag
  const engine::Transform* target = nullptr;  // walk, drive: where to go
  engine::Vec2 delta{0, 0};                   // drag: world units
  std::function<void()> stepFrame;            // advances the game one frame
};
// Moves and returns true, or returns false when the scene has nothing this
// mover can move (the next mover of the same kind is tried).
using Mover = std::function<bool(const MoveRequest&)>;

struct Capabilities {
  std::function<void(engine::GameObject&, PointerAction)> pointer;
  std::function<void(engine::GameObject&, float)> slider;
  std::function<void(const std::string& key, bool down)> key;
  std::function<void(const std::string& key, const nlohmann::json& value)> profile;
  std::function<void(const std::string& file)> screenshot;
  std::function<nlohmann::json(engine::GameObject&)> animatorState;
  std::vector<Mover> walkers, drivers, draggers;
  // `--autoplay arena N`: plays N arena levels; returns the exit status.
  std::function<int(const std::function<void()>& stepFrame, int levels)> arenaBot;
};

}  // namespace homeday::runner
