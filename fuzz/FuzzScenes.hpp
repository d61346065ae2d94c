#pragma once
// What the scene-file fuzz targets share: the game's component types registered once, and a
// scratch scene that a document is built into and thrown away, as `--validate` does.

#include <functional>

#include "engine/scene/SceneFile.hpp"

namespace fuzz {

// Registers every component type of the game (once) and silences the log.
void PrepareGame();
// Builds `doc` (a scene document, or the one object a template file holds) into a scratch
// scene; `built` sees the builder before everything is discarded.
void BuildAndDiscard(const engine::Json& doc, bool asTemplate,
                     const std::function<void(engine::SceneBuilder&)>& built = {});

}  // namespace fuzz
