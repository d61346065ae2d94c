#include "game/family/Conversation_Handler.hpp"

#include <stdexcept>

#include "engine/anim/Animator.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "game/family/FamilyScene.hpp"
#include "game/family/Game_Controller.hpp"

engine::Ref<Conversation_Handler> Conversation_Handler::instance;

namespace {

constexpr float kHoldSeconds = 4.f;

// Splits a line into its letters, keeping each multi-byte UTF-8 letter whole.
void SplitLetters(const std::string& line, engine::List<std::string>& letters) {
  letters.clear();  // keeps its room, so a line no longer than before costs no allocation
  for (unsigned char c : line) {
    const bool continuation = (c & 0xC0) == 0x80;
    if (continuation && !letters.empty())
      letters.back() += static_cast<char>(c);
    else
      letters.emplace_back(1, static_cast<char>(c));
  }
}

Game_Controller* Controller() {
  return Game_Controller::instance.get();
}

engine::GameObject& DialogueBar(const Game_Controller& gc) {
  engine::Transform* bar = gc.dialogText->transform().parent();
  if (!bar) throw std::runtime_error("the dialogue text has no bar above it");
  return bar->gameObject();
}

}  // namespace

void Conversation_Handler::reflect(engine::Visitor& v) {
  v.classField("instance", instance);
  v.field("ch_1", ch_1);
  v.field("ch_2", ch_2);
  v.field("ch_1CamPos", ch_1CamPos);
  v.field("ch_2CamPos", ch_2CamPos);
  v.field("ch_1TalkPos", ch_1TalkPos);
  v.field("ch_2TalkPos", ch_2TalkPos);
  v.field("istype", istype);
  v.field("TimePause", TimePause);
  v.field("Dialogs", Dialogs);
  v.field("Complete_Text", Complete_Text);
  v.field("CharText", CharText);
  v.field("n", n);
  v.field("finalDiscussion", finalDiscussion);
  v.field("objects_enable", objects_enable);
  v.field("objects_disable", objects_disable);
  v.op("next_dialog", this, &Conversation_Handler::next_dialog);
}

void Conversation_Handler::Awake() {
  instance = this;
}

void Conversation_Handler::SetMainCamera(bool on) {
  if (engine::GameObject* main = engine::GameObject::FindWithTag("MainCamera"))
    if (auto* camera = main->GetComponent<engine::Camera>()) camera->setEnabled(on);
}

// Takes the screen each time the conversation is shown. While a talk has the
// screen the figure is not the player's: the walking controls are held off
// for its length and come back as the story left them.
void Conversation_Handler::OnEnable() {
  SetMainCamera(false);
  if (Game_Controller* gc = Controller()) {
    family::Show(gc->StartCamera);
    DialogueBar(*gc).SetActive(true);
    gc->HoldWalkingControls(*this, true);
  }
}

void Conversation_Handler::Start() {
  n = 0;
  ShowDlgBar(Dialogs[n]);
}

void Conversation_Handler::ShowDlgBar(const std::string& messege) {
  engine::Time::setTimeScale(1);
  // A line called up early replaces the one being typed.
  StopSequence("typeText");
  StopSequence("nextdialog");
  Game_Controller& gc = *Game_Controller::instance;
  SplitLetters(messege, CharText);
  // The typed text grows to the line letter by letter in room kept from the
  // lines before.
  Complete_Text.clear();
  Complete_Text.reserve(messege.size());
  gc.dialogText->text.clear();
  gc.dialogText->text.reserve(messege.size());
  gc.dialogText->setEnabled(true);
  DialogueBar(gc).SetActive(true);
  if (ch_1CamPos && ch_2CamPos) CutToSpeaker();
  if (istype) {
    StartSequence("typeText", typeText());
  } else {
    gc.dialogText->text = Dialogs[n];
    StartSequence("nextdialog", nextdialog());
  }
}

// Even lines are speaker 1's, odd lines speaker 2's.
void Conversation_Handler::CutToSpeaker() {
  const bool first = n % 2 == 0;
  engine::Animator& speaker = *(first ? ch_1 : ch_2);
  const engine::Transform& cam = *(first ? ch_1CamPos : ch_2CamPos);
  const engine::Transform& talk = *(first ? ch_1TalkPos : ch_2TalkPos);
  Controller()->StartCamera->transform().SetPositionAndRotation(cam.position(), cam.rotation());
  speaker.transform().SetPositionAndRotation(talk.position(), talk.rotation());
  speaker.Play("Talking");
}

// One wait per letter and one after the last, then the line is held.
engine::Sequence Conversation_Handler::typeText() {
  for (int i = 0; i <= CharText.Length(); ++i) {
    if (i < CharText.Length()) {
      Complete_Text += CharText[i];
      Game_Controller::instance->dialogText->text = Complete_Text;
    }
    co_await engine::WaitForSeconds{TimePause};
  }
  StartSequence("nextdialog", nextdialog());
}

engine::Sequence Conversation_Handler::nextdialog() {
  co_await engine::WaitForSeconds{kHoldSeconds};
  next_dialog();
}

void Conversation_Handler::next_dialog() {
  if (n < Dialogs.Length() - 1) {
    ++n;
    ShowDlgBar(Dialogs[n]);
    return;
  }
  Game_Controller& gc = *Game_Controller::instance;
  DialogueBar(gc).SetActive(false);
  family::Hide(gc.StartCamera);
  gameObject().SetActive(false);
}

// Gives the screen back whenever the conversation is hidden. A conversation
// torn down with its scene (a restart, a level change) did not end, so it
// does not complete the level.
void Conversation_Handler::OnDisable() {
  if (!gameObject().alive()) return;
  SetMainCamera(true);
  Game_Controller* gc = Controller();
  if (gc) {
    family::Hide(gc->StartCamera);
    gc->HoldWalkingControls(*this, false);
  }
  if (finalDiscussion && gc) gc->LevelCompleted();
  for (const auto& object : objects_enable) family::Show(object);
  for (const auto& object : objects_disable) family::Hide(object);
}
