#include "game/world/Companion_Handler.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "game/family/Game_Controller.hpp"
#include "game/world/StraightWalk.hpp"

engine::Ref<Companion_Handler> Companion_Handler::instace;
bool Companion_Handler::IsMove = false;

void Companion_Handler::reflect(engine::Visitor& v) {
  v.classField("IsMove", IsMove);
  v.classField("instace", instace);
  StraightWalker::reflect(v);
  v.field("innercam", innercam);
}

void Companion_Handler::Awake() {
  instace = this;
}

void Companion_Handler::Start() {
  IsMove = false;
}

void Companion_Handler::Update() {
  if (!IsMove) return;
  innercam->SetActive(true);
  takeMainCamera();
  stepTo(*target);
  switchObjects();
  if (atTarget()) arrive();
}

void Companion_Handler::OnDisable() {
  if (!heldCameras_.empty()) giveBackMainCamera();
  if (Game_Controller* level = Game_Controller::instance.get())
    level->HoldWalkingControls(*this, false);
}

// Asked every frame: whichever camera is tagged main at the moment goes off,
// and the walking controls are held with it (nobody walks the mother unseen,
// nor draws the joystick over the companion's view).
void Companion_Handler::takeMainCamera() {
  if (Game_Controller* level = Game_Controller::instance.get())
    level->HoldWalkingControls(*this, true);
  engine::GameObject* main = engine::GameObject::FindWithTag("MainCamera");
  if (!main) return;
  auto* camera = main->GetComponent<engine::Camera>();
  if (!camera) return;
  camera->setEnabled(false);
  if (std::find(heldCameras_.begin(), heldCameras_.end(), camera) == heldCameras_.end())
    heldCameras_.push_back(camera);
}

void Companion_Handler::giveBackMainCamera() {
  if (Game_Controller* level = Game_Controller::instance.get())
    level->HoldWalkingControls(*this, false);
  if (innercam) innercam->SetActive(false);
  for (engine::Ref<engine::Camera>& camera : heldCameras_)
    if (camera) camera->setEnabled(true);
  heldCameras_.clear();
}

// Within a millimetre: a companion placed under a turned parent lands on
// the target up to the rounding of its local position.
bool Companion_Handler::atTarget() const {
  return engine::Magnitude(target->transform().position() - transform().position()) < 1e-3f;
}

// Class-wide like the start: the first companion to arrive stops them all.
void Companion_Handler::arrive() {
  IsMove = false;
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("Walk", false);
  giveBackMainCamera();
}
