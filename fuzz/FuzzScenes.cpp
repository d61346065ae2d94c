/*
 * Builds a document into a temporary scene and removes it again, after a setup that runs once per
 * process.
 */
#include "fuzz/FuzzScenes.hpp"

#include "app/Modules.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace fuzz {

void PrepareGame() {
  // The static's initializer runs on the first call only, so later inputs do not register the
  // types again.
  static const bool prepared = [] {
    engine::Log::SetConsole(engine::Log::ConsoleFormat::Off);
    homeday::RegisterModuleComponents(engine::ComponentRegistry::instance());
    return true;
  }();
  (void)prepared;
}

void BuildAndDiscard(const engine::Json& doc, bool asTemplate,
                     const std::function<void(engine::SceneBuilder&)>& built) {
  engine::World& world = engine::World::current();
  engine::Scene& scratch = world.createScene("(fuzz)", -3);
  {
    // This block ends the builder's life before the scene it was given is unloaded.
    engine::SceneBuilder builder("fuzz.json", scratch);
    if (asTemplate)
      builder.addObject(doc);
    else
      builder.addScene(doc);
    builder.buildAll();
    if (built) built(builder);
    builder.discard();
  }
  world.unloadScene(scratch);
}

}  // namespace fuzz
