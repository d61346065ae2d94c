#include "game/world/Companion_Handler.hpp"

#include "engine/core/Reflect.hpp"
#include "engine/render/Camera.hpp"
#include "game/world/StraightWalk.hpp"

engine::Ref<Companion_Handler> Companion_Handler::instace;
bool Companion_Handler::IsMove = false;

namespace {
void DisableMainCamera() {
  engine::GameObject* main = engine::GameObject::FindWithTag("MainCamera");
  if (!main) return;
  if (auto* camera = main->GetComponent<engine::Camera>()) camera->setEnabled(false);
}
}  // namespace

void Companion_Handler::reflect(engine::Visitor& v) {
  v.field("target", target);
  v.field("Speed", Speed);
  v.field("innercam", innercam);
  v.field("Obj_Active", Obj_Active);
  v.field("ObjectDiactive", ObjectDiactive);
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
  DisableMainCamera();
  world::WalkStraightTo(gameObject(), *target, Speed);
  world::SetAllActive(Obj_Active, true, *this, "Obj_Active");
  world::SetAllActive(ObjectDiactive, false, *this, "ObjectDiactive");
}
