#pragma once
// The change of clothes: the mother's hand takes the uniform, the flash
// covers the change, the next objective shows and the figure's material
// wears the uniform instead of the night dress.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Texture.hpp"
#include "game/world/PropChores.hpp"

class Uniformchange : public engine::Behaviour {
  HOMEDAY_COMPONENT(Uniformchange)
 public:
  engine::TextureRef NightDress;
  engine::TextureRef Uniform;
  engine::MaterialRef _material;
  std::string next_Task;
  engine::Ref<engine::GameObject>
      PickBtn;  // kept with the scene; the mother's own button is hidden
  world::ObjectList Active_obj;

  void reflect(engine::Visitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;
};
