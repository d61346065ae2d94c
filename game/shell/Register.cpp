/*
 * Adds the component types of the start-up, menu and selection scenes to a registry that the
 * caller owns. The registry is only borrowed for the length of the call.
 */
#include "game/shell/Register.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/shell/Character_Selection.hpp"
#include "game/shell/Game_Manager.hpp"
#include "game/shell/LevelSelectionHandler.hpp"
#include "game/shell/MainMenu.hpp"
#include "game/shell/ModeSelection.hpp"
#include "game/shell/PanelToggle.hpp"
#include "game/shell/RateUsPrompt.hpp"
#include "game/shell/RateUs_Panel.hpp"
#include "game/shell/SelectorItem.hpp"
#include "game/shell/SelectorManager.hpp"
#include "game/shell/SplashLoading.hpp"
#include "game/shell/SplashScreen.hpp"

// A component type added to the shell needs its own line here to enter the registry through this
// call.
void RegisterShellComponents(engine::ComponentRegistry& registry) {
  registry.add<SplashLoading>();
  registry.add<SplashScreen>();
  registry.add<MainMenu>();
  registry.add<ModeSelection>();
  registry.add<RateUs_Panel>();
  registry.add<RateUsPrompt>();
  registry.add<LevelSelectionHandler>();
  registry.add<Character_Selection>();
  registry.add<Game_Manager>();
  registry.add<SelectorManager>();
  registry.add<SelectorItem>();
  registry.add<PanelToggle>();
}
