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
  DisableMainCamera();
  stepToTarget();
  switchObjects();
}
