#pragma once
// `homeday --headless --stray family N|all [--seeds K]`: plays each level
// once per seed as a player who strays (StrayPlay), prints a table of the
// checks per level and every violation by seed, level and step, and returns
// 1 when there was any.

#include <iosfwd>

#include "app/runner/Capabilities.hpp"

namespace homeday::stray {

// `level` -1: the seven levels.
int RunStray(int level, int seeds, const runner::Capabilities& caps, std::ostream& out);

}  // namespace homeday::stray
