#pragma once
// A task trigger: the mother walking in (or the story setting it off) plays
// an animator switch, speaks a few lines into the dialogue panel one every
// 4 s, and switches the objects of the next task; walking out can switch
// another set.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/StoryPorts.hpp"
#include "game/world/PropChores.hpp"

namespace engine {
class Animator;
class Text;
}  // namespace engine

class TriggerAction : public engine::Behaviour, public story::PlayerTriggerable {
  HOMEDAY_COMPONENT(TriggerAction)
 public:
  bool IsAnimated = false;
  engine::Ref<engine::Animator> _animation;
  std::string AnimationName;
  bool IsTriggerObj = false;
  engine::Ref<engine::GameObject> Trigger_Deactive;
  engine::Ref<engine::GameObject> Trig_ActiveObj;
  world::ObjectList Disable_Obj;
  world::ObjectList Enable_Obj;
  engine::Ref<engine::Text> TastText;
  std::string NextTask;
  bool IsExitAction = false;
  world::ObjectList Disable_Objts;
  world::ObjectList Enable_Objts;
  bool Isspeaking = false;
  engine::Ref<engine::GameObject> textPanel;
  engine::List<std::string> speakdialog;

  void reflect(engine::Visitor& v) override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void Player_Triggered() override;
  void startspeak();

 private:
  void playSwitch();
  void switchTaskObjects();

  int n = 0;  // the next dialogue line
};
