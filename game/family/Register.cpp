/*
 * Fills the registry passed in with the family-mode behaviours, one templated add call per
 * component type. A new component of this mode needs both its header among these includes and its
 * own add line below.
 */
#include "game/family/Register.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/family/Character_Controller.hpp"
#include "game/family/Conversation_Handler.hpp"
#include "game/family/FigureHandover.hpp"
#include "game/family/GamePlay_UI_Handler.hpp"
#include "game/family/Game_Controller.hpp"
#include "game/family/Hand_objects.hpp"
#include "game/family/LevelStaging.hpp"
#include "game/family/ObjectiveHandler_SG4.hpp"
#include "game/family/PickUpHand.hpp"
#include "game/family/StoryChain.hpp"
#include "game/family/TimeController.hpp"
#include "game/family/Timer.hpp"

void RegisterFamilyComponents(engine::ComponentRegistry& registry) {
  registry.add<Game_Controller>();
  registry.add<GamePlay_UI_Handler>();
  registry.add<Character_Controller>();
  registry.add<Hand_objects>();
  registry.add<PickUpHand>();
  registry.add<FigureHandover>();
  registry.add<LevelStaging>();
  registry.add<Timer>();
  registry.add<TimeController>();
  registry.add<Conversation_Handler>();
  registry.add<ObjectiveHandler_SG4>();
  registry.add<StoryChain>();
}
