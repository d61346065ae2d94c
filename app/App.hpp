#pragma once
// The `homeday` program: option handling, module wiring and the choice
// between the windowed game, a headless run, the scenario runner and the
// scene-file checker.

#include <functional>

#include "engine/scene/ComponentRegistry.hpp"

namespace homeday {

// `extraComponents` lets test builds add fixture component types.
int RunApp(int argc, char** argv,
           const std::function<void(engine::ComponentRegistry&)>& extraComponents = {});

}  // namespace homeday
