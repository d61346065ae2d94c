#pragma once
// The television's set of screen materials; the scene keeps them with the set.

#include "engine/core/Component.hpp"
#include "engine/core/List.hpp"
#include "engine/render/Material.hpp"

class MaterialChangeonTv : public engine::Behaviour {
  HOMEDAY_COMPONENT(MaterialChangeonTv)

  engine::List<engine::MaterialRef> materials;
};
