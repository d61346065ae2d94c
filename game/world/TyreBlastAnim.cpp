/*
 * Runs the get-out scene as one coroutine started on enable: two timed waits drive the shell's
 * door, then control passes from the dummy camera to the walking mother without a further wait.
 */
#include "game/world/TyreBlastAnim.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/family/FamilyScene.hpp"
#include "game/family/Game_Controller.hpp"

using engine::WaitForSeconds;

namespace {

constexpr float kBeforeDoor = 6.5f;
constexpr float kDoorOpen = 1.5f;

// The door animator sits on the shell's second child.
void LeftDoor(bool open) {
  engine::GameObject& shell = *Game_Controller::instance->DummyCar;
  auto* door = shell.transform().GetChild(1).gameObject().GetComponent<engine::Animator>();
  if (!door) throw std::runtime_error(shell.describe() + ": its second child has no Animator");
  door->SetBool("LeftDoorOpen", open);
}

}  // namespace

void TyreBlastAnim::OnEnable() {
  StartSequence("PlayerActive", PlayerActive());
}

engine::Sequence TyreBlastAnim::PlayerActive() {
  co_await WaitForSeconds{kBeforeDoor};
  LeftDoor(true);
  co_await WaitForSeconds{kDoorOpen};
  LeftDoor(false);
  Game_Controller& gc = *Game_Controller::instance;
  gc.Flash();
  family::Named("DummyCamera").SetActive(false);
  family::Show(gc.Player);
  family::Show(gc.PlayerCamera);
  gc.SetWalkingControls(true);
  // level_no indexes the start points, so it must already hold the current level when the sequence
  // gets here.
  family::PlaceAt(*gc.Player, *gc.Player_Positions[gc.level_no]);
}
