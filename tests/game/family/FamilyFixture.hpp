/*
 * Builds a playable family level out of bare objects, so that tests can drive the real controller,
 * countdown and mother without a scene asset. BuildLevel() sets the level number, creates the
 * objects that are looked up by name, fills the controller's and the countdown's fields and shows
 * their hosts last; StartLevel() adds the first frame and the press of the start control. Tests
 * then advance the game with seconds() and read the results from the returned controller, from the
 * objective and timer pointers, from the stored preferences and from the two recorded logs. The
 * pointers belong to the latest level built, so a test that resets the world must build again
 * before it uses them.
 */
#pragma once
// A small family gameplay scene built in code: the level controller with its
// panels, the seven level objects and positions, the cut-scene figures, the
// countdown and the mother's objective line. The class-wide state is reset
// as at an app start, and the ad manager's requests and the log are recorded.

#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/Cutscene.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/EventStream.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/platform/DeviceProfile.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GlobalScripts.hpp"
#include "game/family/Character_Controller.hpp"
#include "game/family/Game_Controller.hpp"
#include "game/family/Timer.hpp"
#include "game/services/YOTAds_Manager.hpp"
#include "game/shell/LevelSelectionHandler.hpp"
#include "game/shell/MainMenu.hpp"
#include "tests/game/AdRequestLog.hpp"
#include "tests/game/FixtureObjects.hpp"
#include "tests/game/GameTest.hpp"

namespace family_test {

using engine::GameObject;

// Object helpers are static because they touch no fixture state. The level builders are not, since
// they also record the objective label and the timer.
class FamilyTest : public game_test::GameTest {
 protected:
  // These are static values that would otherwise carry over from one test to the next. The
  // constructor runs once per test, so a test that loops over several levels has to set again
  // whatever it changes between rounds, such as the network flag.
  FamilyTest() {
    MainMenu::IsSoundOff = false;
    MainMenu::IsMusicOff = false;
    LevelSelectionHandler::Level_No = 0;
    Game_Controller::isCarActive = false;
    GlobalScripts::GameStarted = false;
    GlobalScripts::timeOver = false;
    engine::DeviceProfile::instance().set("network", true);
  }

  // The call inside needs its namespace: without it, the name would find this member again and
  // recurse.
  static GameObject* Obj(const std::string& name, GameObject* parent = nullptr,
                         bool active = true) {
    return game_test::Obj(name, parent, active);
  }
  // Starting hidden is what gives later checks their meaning: if such an object is found active,
  // something in the run has shown it.
  static GameObject* Hidden(const std::string& name, GameObject* parent = nullptr) {
    return Obj(name, parent, false);
  }
  static engine::Text* Label(const std::string& name, GameObject* parent = nullptr) {
    return game_test::Label(name, parent);
  }
  // The animator has no states, so asking it to play one changes nothing that a test could read
  // back. Checks on figures therefore look at position, parent, layer weight or the active and
  // enabled flags.
  static engine::Animator* Figure(const std::string& name, bool active = true) {
    return Obj(name, nullptr, active)->AddComponent<engine::Animator>();
  }
  // The manager is left out of BuildLevel(), so a level runs without ads unless a test asks for
  // them. The tests that do so add it before the level, which has it present from the first frame.
  YOTAds_Manager* AddAdManager() { return Obj("YOTAds_Manager")->AddComponent<YOTAds_Manager>(); }

  // The level controller for `level` with everything its paths touch; its
  // Start runs on the next frame.
  Game_Controller& BuildLevel(int level, int resumeTime = 2, float allowance = 125) {
    // The number has to be in place before the controller's host is shown at the end, since the
    // controller picks its level from it.
    LevelSelectionHandler::Level_No = level;
    // No field is set from these figures or from the position markers below. Their names are the
    // only link to the code that uses them, so renaming one here cuts that link.
    for (const char* name : {"DummyMom", "DummyFather", "Jhon", "Jerry"}) Figure(name);
    for (const char* name : {"CameraSleepPos", "CameraClockPos", "StandupPos", "StandupPosCamera",
                             "MomCookingPos_Cam", "CamPos1", "CamPos2", "CamPos3", "CamPosFire",
                             "CookingPos", "HandWashPosition_Jhon", "MotherPos2"})
      Obj(name);
    Figure("AlarmClock")->setEnabled(false);
    Obj("AlarmClockSound")->AddComponent<engine::AudioSource>()->setEnabled(false);
    GameObject* textPanel = Obj("TextPanel");
    Label("HintText", Hidden("HintBubble", textPanel));

    GameObject* hud = Obj("GameUI");
    objective = Label("ObjectiveLine", hud);
    auto* mother = Figure("Mother")->gameObject().AddComponent<Character_Controller>();
    mother->NextObjective = objective;
    mother->CookingBtn = Hidden("CookingBtn", hud);

    // Fields first, then the hooks: the hosts are shown once everything is set.
    GameObject* host = Hidden("GameController");
    auto& gc = *host->AddComponent<Game_Controller>();
    gc.panelloading = Hidden("LoadingPanel");
    gc.EmptyPanel = Hidden("EmptyPanel");
    gc.ObjectivePanel = Hidden("ObjectivePanel");
    gc.CompletedPanel = Hidden("CompletedPanel");
    gc.LevelCompMsg = Hidden("LevelCompMsg");
    gc.PausePanel = Hidden("PausePanel");
    gc.FailedPanel = Hidden("FailedPanel");
    gc.LevelfailMsg = Hidden("LevelfailMsg");
    // The label is a child of a hidden message. A test that reads it while the message may be
    // hidden has to include inactive children in its search.
    Label("LevelfailText", &*gc.LevelfailMsg);
    gc.watchvideoPanel = Hidden("watchvideoPanel");
    gc.LevelSkipPanel = Hidden("LevelSkipPanel");
    gc.CoinsImage = Hidden("CoinsImage");
    gc.MissionCompletedMsg = Hidden("MissionCompletedMsg");
    gc.GameUI = {Hidden("TimerBox", hud), Hidden("PauseButton", hud)};
    GameObject* bar = Hidden("DialogueBar");
    gc.dialogText = Label("DialogText", bar);
    gc.snakeHealthBar = Obj("SnakeHealth")->AddComponent<engine::Image>();
    gc.AttackBtn = Obj("AttackBtn");
    // Both fields start on the same object. In level 4 Player is moved to playerJhon while
    // PlayerMother stays, so tests that mean the mother should use PlayerMother.
    gc.Player = gc.PlayerMother = &mother->gameObject();
    gc.PlayerCamera = Obj("PlayerCamera");
    // The tag marks this as the main camera, and the conversation tests destroy it to see how a
    // talk runs without one.
    gc.PlayerCamera->tag = "MainCamera";
    gc.PlayerCamera->AddComponent<engine::Camera>();
    gc.playerJhon = Figure("JhonRig", false)->gameObject();
    gc.PlayerCameraJhon = Hidden("PlayerCameraJhon");
    gc.PlayerCanvas = Obj("PlayerControls")->AddComponent<engine::Canvas>();
    gc.Car = Hidden("Car");
    gc.CarCamera = Hidden("CarCamera");
    gc.CarController = Hidden("CarController");
    gc.StartCamera = Obj("StartCamera");
    gc.StartCamera->AddComponent<engine::Camera>();
    gc.DummyCar = Hidden("DummyCar");
    gc.washposition = Obj("WashPosition");
    gc.Fire = Hidden("Fire");
    gc.soup_bowl = Hidden("SoupPot");
    gc._mother = std::make_shared<engine::Material>("mother");
    gc._father = std::make_shared<engine::Material>("father");
    gc._boy = std::make_shared<engine::Material>("boy");
    gc._girl = std::make_shared<engine::Material>("girl");
    gc.m_uniform = engine::Textures::Find("#E76F51");
    gc.f_uniform = engine::Textures::Find("#264653");
    gc.b_uniform = engine::Textures::Find("#F4A261");
    gc.g_uniform = engine::Textures::Find("#E9C46A");
    // The four original outfits share one texture while the four uniforms differ. Comparing a
    // material's texture with its own uniform is therefore enough to tell changed clothes from
    // unchanged ones.
    gc.m_orginal = gc.f_orginal = gc.b_orginal = gc.g_orginal = engine::Textures::Find("#8E9CC9");
    // Seven entries cover level indices 0 to 6. The start positions differ in x, so level 3 starts
    // at (3, 0.85, 2) and a wrong index shows up in a position check.
    for (int i = 0; i < 7; ++i) {
      const std::string n = std::to_string(i);
      gc.Levels.push_back(Hidden("Level" + n));
      gc.Cam_Positions.push_back(Obj("CamStart" + n));
      gc.Player_Positions.push_back(Obj("PlayerStart" + n));
      gc.Player_Positions.back()->transform().setPosition({float(i), 0.85f, 2});
    }
    gc.timelineParent = {Hidden("L5_Intro")};
    gc.timeline = {gc.timelineParent[0]->AddComponent<engine::Cutscene>()};
    gc.timeline[0]->duration = 8;
    gc.resumeTime = resumeTime;
    gc.SoundSource = Obj("SoundSource");
    gc.MusicSource = Obj("MusicSource");
    gc.ClickSound = Obj("ClickSound", &*gc.SoundSource)->AddComponent<engine::AudioSource>();
    gc.LevelFailedSound = Obj("FailSound", &*gc.SoundSource)->AddComponent<engine::AudioSource>();
    for (auto* source : {&*gc.ClickSound, &*gc.LevelFailedSound}) source->playOnAwake = false;

    GameObject* countdown = Hidden("Countdown");
    timer = countdown->AddComponent<Timer>();
    // The allowance is repeated for the seven levels, so a test can shorten the countdown without
    // caring which level it plays.
    timer->LevelsTime = engine::List<float>(7, allowance);
    timer->TimeDisplay = Label("TimeDisplay", hud);
    timer->TimeupPanel = Hidden("TimeupPanel");
    timer->HurryupSound = Hidden("HurryupSound");
    timer->timeupSound = Hidden("timeupSound");
    host->SetActive(true);
    countdown->SetActive(true);
    return gc;
  }

  // Builds the level, runs its start and presses the objective panel's start control.
  Game_Controller& StartLevel(int level, int resumeTime = 2, float allowance = 125) {
    // The frame in between is required: the controller's Start runs there, and Game_Start() builds
    // on what it sets up. The intro is not waited for, so the level is in play one frame after it
    // was built.
    Game_Controller& gc = BuildLevel(level, resumeTime, allowance);
    frames(1);
    gc.Game_Start();
    return gc;
  }

  // Game seconds at the headless frame rate.
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

  int Coins() { return prefs().GetInt("Coins"); }
  int Unlocked() { return prefs().GetInt("UnlockFamilyLevel"); }
  // The whole line has to match, arguments included, whereas Logged() accepts a fragment of a
  // message.
  bool Requested(const std::string& line) const {
    for (const auto& r : adRequests)
      if (r == line) return true;
    return false;
  }
  bool Logged(const std::string& text) const {
    for (const auto& l : logLines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  // Null until BuildLevel() runs, and replaced by each further call.
  engine::Text* objective = nullptr;
  Timer* timer = nullptr;
  game_test::AdRequestLog adLog;
  // A reference to the log's own list, so clearing it empties the log itself. adLog has to stay
  // declared above it, because members are initialised in declaration order.
  std::vector<std::string>& adRequests = adLog.lines;
  std::vector<std::string> logLines;

 private:
  // The sink writes into logLines, so it is declared after that list. Destruction runs in reverse
  // order, which takes the sink away first and leaves no moment when a message could reach a dead
  // vector.
  engine::ScopedLogSink logSink_{
      [this](engine::LogLevel, const std::string& m) { logLines.push_back(m); }};
};

}  // namespace family_test
