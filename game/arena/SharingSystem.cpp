/*
 * Turns a tap on a named scene object into an Android share intent. Update polls while canTap is
 * set; touchManager takes the point where a tap ended, drops it if the UI claims it, and casts a
 * ray from the main camera to find what was hit. A hit on the share button clears canTap, and a
 * sequence sets it again two seconds later, so further taps are ignored in between.
 */
#include "game/arena/SharingSystem.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Reflect.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/platform/AndroidBridge.hpp"
#include "engine/platform/AndroidJavaObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ScreenCapture.hpp"
#include "engine/store/DataFolder.hpp"
#include "game/arena/ArenaHelpers.hpp"
#include "game/arena/GlobalGameManager.hpp"
#include "game/core/AdRequests.hpp"

namespace KaploshotArena {

namespace {

constexpr const char* kImageName = "gameshot.png";

// Where this frame's tap ended, if one did: the first finger lifted, or else
// the primary mouse button released.
bool TapPosition(engine::Vec3& where) {
  // A finger still down or moving does not count and falls through to the mouse test. Touch
  // positions are planar, so z is filled with 0.
  if (engine::Input::touchCount() > 0 &&
      engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended) {
    where = engine::Vec3(engine::Input::GetTouch(0).position, 0);
    return true;
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    where = engine::Input::mousePosition();
    return true;
  }
  return false;
}

}  // namespace

void SharingSystem::reflect(engine::Visitor& v) {
  v.field("cameraSfx", cameraSfx);
  v.field("canTap", canTap);
  v.field("gameTitle", gameTitle);
  v.field("storeLink", storeLink);
  v.field("path", path);
  v.field("imageName", imageName);
  v.field("fullPath", fullPath);
}

void SharingSystem::Start() {
  // canTap is a reflected field, so this overrides whatever value it held before the start.
  canTap = true;
}

void SharingSystem::Update() {
  if (canTap) touchManager();
}

void SharingSystem::touchManager() {
  engine::Vec3 where;
  if (!TapPosition(where)) return;
  // A tap on a panel or button (the pause panel over the pitch) stays there.
  if (UiTakesPointAt(where)) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  ray = cam->ScreenPointToRay(where);
  // hitInfo is a member, so it is cleared to keep the collider of an earlier tap from lingering
  // after a miss.
  hitInfo = {};
  if (!engine::Physics::Raycast(ray, hitInfo)) return;
  // The match is on the exact object name, so renaming the object in the scene disconnects the
  // button.
  if (hitInfo.collider && hitInfo.collider->gameObject().name == "Button-Share") onShareTapped();
}

void SharingSystem::onShareTapped() {
  canTap = false;
  StartSequence("reactiveTap", reactiveTap());
  playSfx(cameraSfx);
  StartSequence("captureScreenshot", captureScreenshot());
  ShareImage(fullPath, gameTitle, gameTitle, shareMessage());
}

std::string SharingSystem::shareMessage() const {
  return "OMG! I scored " + std::to_string(GlobalGameManager::level) + " in #" + gameTitle +
         ". Can you beat my score? " + ads::StorePageOr(storeLink);
}

engine::Sequence SharingSystem::reactiveTap() {
  co_await engine::WaitForSeconds{2};
  canTap = true;
}

engine::Sequence SharingSystem::captureScreenshot() {
  engine::Log::Info("Capturing a new shot!... | Level: #" +
                    std::to_string(GlobalGameManager::level));
  co_await engine::WaitForSeconds{1};
  path = engine::DataFolder().string();
  imageName = kImageName;
  // The capture call gets the bare file name while fullPath joins the same name to the data
  // folder, so the two must change together.
  fullPath = path + "/" + imageName;
  engine::ScreenCapture::CaptureScreenshot(imageName);
  co_await engine::WaitForSeconds{1.5f};
  engine::Log::Info("Save Completed!!");
  engine::Log::Info(fullPath);
}

void SharingSystem::ShareImage(const std::string& imageFileName, const std::string& subject,
                               const std::string& title, const std::string& message) {
  const engine::AndroidJavaClass intentClass("android.content.Intent");
  const engine::AndroidJavaObject intent("android.content.Intent");
  // In Java these setters return the Intent itself, hence the object type in the template
  // argument; the result is dropped because the intent is changed in place.
  intent.Call<engine::AndroidJavaObject>("setAction",
                                         intentClass.GetStatic<std::string>("ACTION_SEND"));
  intent.Call<engine::AndroidJavaObject>("setType", "image/*");
  intent.Call<engine::AndroidJavaObject>(
      "putExtra", intentClass.GetStatic<std::string>("EXTRA_SUBJECT"), subject);
  intent.Call<engine::AndroidJavaObject>("putExtra",
                                         intentClass.GetStatic<std::string>("EXTRA_TITLE"), title);
  intent.Call<engine::AndroidJavaObject>("putExtra",
                                         intentClass.GetStatic<std::string>("EXTRA_TEXT"), message);
  const engine::AndroidJavaObject file("java.io.File", imageFileName);
  const engine::AndroidJavaObject uri =
      engine::AndroidJavaClass("android.net.Uri")
          .CallStatic<engine::AndroidJavaObject>("fromFile", file);
  const bool exists = file.Call<bool>("exists");
  engine::Log::Info(std::string("File exist : ") + (exists ? "True" : "False"));
  // The image is attached only when the file exists; otherwise the intent still starts, with
  // subject, title and text alone.
  if (exists)
    intent.Call<engine::AndroidJavaObject>("putExtra",
                                           intentClass.GetStatic<std::string>("EXTRA_STREAM"), uri);
  // startActivity is a method of a Context, so the current activity is fetched from a static field
  // of the player class first.
  const engine::AndroidJavaObject activity =
      engine::AndroidJavaClass(engine::AndroidBridge::kPlayerClass)
          .GetStatic<engine::AndroidJavaObject>("currentActivity");
  activity.Call("startActivity", intent);
}

void SharingSystem::playSfx(const engine::AudioClipRef& _clip) {
  PlayIfIdle(GetComponent<engine::AudioSource>(), _clip);
}

}  // namespace KaploshotArena
