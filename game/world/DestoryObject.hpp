#pragma once
// A tag filter: whatever walks in with the tag `TagName` is hidden.

#include <string>

#include "engine/core/Component.hpp"

class DestoryObject : public engine::Behaviour {
  HOMEDAY_COMPONENT(DestoryObject)
 public:
  std::string TagName;

  void reflect(engine::Visitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;
};
