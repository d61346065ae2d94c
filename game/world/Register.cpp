/*
 * Tells the engine's component registry about the family-mode world types, one add call per class,
 * from a single function that keeps no state of its own. Each call names its class as a template
 * argument, so the header has to be included here as well. A new component therefore takes two
 * edits in this file: its include and its add line.
 */
#include "game/world/Register.hpp"

#include "engine/scene/ComponentRegistry.hpp"
#include "game/world/AnimalAI.hpp"
#include "game/world/AnimationOnStart.hpp"
#include "game/world/ArrowHighlight.hpp"
#include "game/world/ArrowHighlightk.hpp"
#include "game/world/CarBody.hpp"
#include "game/world/CarDoorSpot.hpp"
#include "game/world/Car_Controller.hpp"
#include "game/world/CatFigure.hpp"
#include "game/world/Child_Anim.hpp"
#include "game/world/Civilain_Handler.hpp"
#include "game/world/CompanionTrigger.hpp"
#include "game/world/Companion_Handler.hpp"
#include "game/world/DestoryObject.hpp"
#include "game/world/Direction_Arroq.hpp"
#include "game/world/DisableObject.hpp"
#include "game/world/Door.hpp"
#include "game/world/DoorOpen_TwoSide.hpp"
#include "game/world/DoorTrigger.hpp"
#include "game/world/Door_Action.hpp"
#include "game/world/DoorsTrigger.hpp"
#include "game/world/DummyCharactor.hpp"
#include "game/world/FillImage.hpp"
#include "game/world/FoodItem.hpp"
#include "game/world/FootStepHigh.hpp"
#include "game/world/FootStepHighlight.hpp"
#include "game/world/HeldInHand.hpp"
#include "game/world/HumanFigure.hpp"
#include "game/world/ITSTyreRotation.hpp"
#include "game/world/ItemRotationScript.hpp"
#include "game/world/Items_Handler.hpp"
#include "game/world/MaterialChangeonTv.hpp"
#include "game/world/NPCFollow.hpp"
#include "game/world/Objects_Handler.hpp"
#include "game/world/PlayerCamRotation.hpp"
#include "game/world/RandomScript.hpp"
#include "game/world/Rotate.hpp"
#include "game/world/SchoolBagPick.hpp"
#include "game/world/SnakeFigure.hpp"
#include "game/world/Snake_Handler.hpp"
#include "game/world/SpritesImageAnimation.hpp"
#include "game/world/Table_Obj.hpp"
#include "game/world/TriggerAction.hpp"
#include "game/world/TyreBlastAnim.hpp"
#include "game/world/Uniformchange.hpp"
#include "game/world/Walk_Handler.hpp"
#include "game/world/WaterSplashing.hpp"
#include "game/world/WrongWayAlert.hpp"
#include "game/world/changercolor.hpp"
#include "game/world/hudckon.hpp"
#include "game/world/objectON.hpp"
#include "game/world/objectOn_Find.hpp"

// A class renamed without its line here stops the build, but a new class left out of the list
// still compiles, so check this function whenever a component is added.
void RegisterWorldComponents(engine::ComponentRegistry& registry) {
  // Its base, world::StraightWalker, has no line of its own: it lacks the HOMEDAY_COMPONENT macro,
  // and its fields are reached through Walk_Handler::reflect, which calls the base version.
  registry.add<Walk_Handler>();
  registry.add<Door_Action>();
  registry.add<DoorOpen_TwoSide>();
  registry.add<Door>();
  registry.add<DoorTrigger>();
  registry.add<DoorsTrigger>();
  registry.add<ArrowHighlight>();
  registry.add<ArrowHighlightk>();
  registry.add<FootStepHigh>();
  registry.add<FootStepHighlight>();
  registry.add<Direction_Arroq>();
  registry.add<changercolor>();
  // Not interchangeable with ItemRotationScript: this one turns per frame about the object's own
  // axes, and its Direct defaults to zero, so it stands still until set. The other turns in
  // physics steps about world up, starting from speed 50.
  registry.add<Rotate>();
  registry.add<ItemRotationScript>();
  registry.add<AnimationOnStart>();
  registry.add<SpritesImageAnimation>();
  registry.add<FillImage>();
  registry.add<MaterialChangeonTv>();
  registry.add<TriggerAction>();
  registry.add<Items_Handler>();
  registry.add<SchoolBagPick>();
  registry.add<Uniformchange>();
  registry.add<Objects_Handler>();
  registry.add<objectON>();
  registry.add<objectOn_Find>();
  registry.add<hudckon>();
  registry.add<Table_Obj>();
  registry.add<FoodItem>();
  registry.add<WaterSplashing>();
  registry.add<DestoryObject>();
  registry.add<DisableObject>();
  // Separate from SnakeFigure below: this one overrides just OnTriggerEnter, while the figure
  // builds and moves the body, and each has its own trigger callback.
  registry.add<Snake_Handler>();
  registry.add<Companion_Handler>();
  registry.add<CompanionTrigger>();
  registry.add<NPCFollow>();
  registry.add<CarDoorSpot>();
  registry.add<HeldInHand>();
  registry.add<Child_Anim>();
  registry.add<AnimalAI>();
  registry.add<DummyCharactor>();
  registry.add<PlayerCamRotation>();
  // Overrides no frame or trigger callback; it is registered for the fields it carries.
  registry.add<RandomScript>();
  registry.add<HumanFigure>();
  registry.add<CatFigure>();
  registry.add<SnakeFigure>();
  registry.add<CarBody>();
  registry.add<Car_Controller>();
  registry.add<TyreBlastAnim>();
  registry.add<WrongWayAlert>();
  registry.add<ITSTyreRotation>();
  registry.add<Civilain_Handler>();
}
