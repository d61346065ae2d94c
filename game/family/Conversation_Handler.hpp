#pragma once
// One scripted conversation between two speakers in the dialogue bar (the
// parent of the level controller's dialogText). It starts when its object is
// first shown: each line is typed out (or shown whole), the cut-scene camera
// cuts to the speaker, who plays "Talking", and 4 s after a line is complete
// the next follows. After the last line the conversation hides its own
// object; hiding it gives the main camera back, switches two object lists and
// can complete the level.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/List.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Animator;
}

class Conversation_Handler : public engine::Behaviour {
  HOMEDAY_COMPONENT(Conversation_Handler)
 public:
  static engine::Ref<Conversation_Handler> instance;

  engine::Ref<engine::Animator> ch_1;
  engine::Ref<engine::Animator> ch_2;
  engine::Ref<engine::Transform> ch_1CamPos;
  engine::Ref<engine::Transform> ch_2CamPos;
  engine::Ref<engine::Transform> ch_1TalkPos;
  engine::Ref<engine::Transform> ch_2TalkPos;
  bool istype = false;
  float TimePause = 0;
  engine::List<std::string> Dialogs;
  std::string Complete_Text;
  // The letters of the current line, one UTF-8 sequence each.
  engine::List<std::string> CharText;
  int n = 0;
  bool finalDiscussion = false;
  engine::List<engine::Ref<engine::GameObject>> objects_enable;
  engine::List<engine::Ref<engine::GameObject>> objects_disable;

  void reflect(engine::Visitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  void next_dialog();

 private:
  void ShowDlgBar(const std::string& messege);
  void CutToSpeaker();
  engine::Sequence typeText();
  engine::Sequence nextdialog();
  static void SetMainCamera(bool on);
};
