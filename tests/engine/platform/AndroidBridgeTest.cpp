/*
 * Drives Android intents through the Java object wrappers and checks what the bridge keeps: the
 * intents that were started, and a log of calls with any error they gave. Control runs from an
 * AndroidJavaObject or AndroidJavaClass into the shared bridge, which adds to its log and also
 * sends game events that the fixture collects. An intent is built, given its action, type and
 * extras, and then passed to startActivity on the player's current activity. Unknown names and
 * wrong types must throw AndroidJavaException.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "PlatformFixture.hpp"
#include "engine/platform/AndroidBridge.hpp"
#include "engine/platform/Application.hpp"

namespace engine::testing {
namespace {

using Json = nlohmann::json;

class AndroidBridgeTest : public PlatformTest {
 protected:
  AndroidJavaClass intentClass{"android.content.Intent"};
  std::string constant(const char* name) { return intentClass.GetStatic<std::string>(name); }
  void start(const AndroidJavaObject& intent) {
    AndroidJavaClass player(AndroidBridge::kPlayerClass);
    player.GetStatic<AndroidJavaObject>("currentActivity").Call("startActivity", intent);
  }
  AndroidBridge& bridge() { return AndroidBridge::get(); }
};

// The menu's text share: action, text extra, type, then the activity starts it.
TEST_F(AndroidBridgeTest, TextShareIsRecordedAndShownAsANotice) {
  AndroidJavaObject intent("android.content.Intent");
  intent.Call("setAction", constant("ACTION_SEND"));
  intent.Call("putExtra", constant("EXTRA_TEXT"),
              "Homeday\nDownload the game on play store at \n x");
  intent.Call("setType", "text/plain");
  start(intent);

  ASSERT_EQ(bridge().startedIntents().size(), 1u);
  EXPECT_EQ(
      bridge().startedIntents()[0],
      (Json{
          {"action", "android.intent.action.SEND"},
          {"type", "text/plain"},
          {"extras",
           {{"android.intent.extra.TEXT", "Homeday\nDownload the game on play store at \n x"}}}}));
  ASSERT_EQ(Application::notices().size(), 1u);
  EXPECT_EQ(Application::notices()[0],
            "Share (text/plain): Homeday\nDownload the game on play store at \n x");

  std::vector<std::string> kinds;
  // Reducing an entry to its kind and member leaves a list that shows the order. A constant is
  // read while the arguments are evaluated, so getStatic ACTION_SEND comes before call setAction.
  for (const auto& e : bridge().log()) kinds.push_back(e.kind + " " + e.member);
  EXPECT_EQ(kinds,
            (std::vector<std::string>{"new <init>", "getStatic ACTION_SEND", "call setAction",
                                      "getStatic EXTRA_TEXT", "call putExtra", "call setType",
                                      "getStatic currentActivity", "call startActivity"}));
  // Adding a bool counts 1 per event named android; the total must equal the log size, one event
  // per entry.
  int androidEvents = 0;
  for (const auto& [name, fields] : events) androidEvents += name == "android";
  EXPECT_EQ(androidEvents, static_cast<int>(bridge().log().size()));
  EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](const auto& e) {
    return e.first == "share" && e.second == bridge().startedIntents()[0];
  }));
}

// The arena's screenshot share attaches the image only when the file exists.
TEST_F(AndroidBridgeTest, ImageShareAttachesAnExistingFile) {
  // The process id keeps test processes running at once from sharing a file.
  const auto shot = std::filesystem::temp_directory_path() /
                    ("homeday-gameshot-" + std::to_string(::getpid()) + ".png");
  for (bool exists : {false, true}) {
    // Removing first makes the false pass start without a file even if an earlier run left one;
    // remove does not fail on a missing path.
    std::filesystem::remove(shot);
    if (exists) std::ofstream(shot) << "png";
    AndroidJavaObject intent("android.content.Intent");
    intent.Call("setAction", constant("ACTION_SEND"));
    intent.Call("setType", "image/*");
    intent.Call("putExtra", constant("EXTRA_SUBJECT"), "Kaplo");
    AndroidJavaObject file("java.io.File", shot.string());
    AndroidJavaObject uri =
        AndroidJavaClass("android.net.Uri").CallStatic<AndroidJavaObject>("fromFile", file);
    EXPECT_EQ(file.Call<bool>("exists"), exists);
    if (file.Call<bool>("exists")) intent.Call("putExtra", constant("EXTRA_STREAM"), uri);
    start(intent);
    // back() picks this pass's intent, as the list grows by one per pass. The subject is put in
    // both passes, so extras holds something even without an image.
    const Json& extras = bridge().startedIntents().back()["extras"];
    EXPECT_EQ(extras.contains("android.intent.extra.STREAM"), exists);
    if (exists) {
      EXPECT_EQ(extras["android.intent.extra.STREAM"]["value"], "file://" + shot.string());
    }
  }
  std::filesystem::remove(shot);
}

TEST_F(AndroidBridgeTest, WhatTheDeviceDoesNotHaveThrowsAndIsRecorded) {
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* message;
  };
  AndroidJavaObject intent("android.content.Intent");
  // The lambdas run later, in the loop, so building the table throws nothing. The intent they
  // share is captured by reference and outlives them.
  const Case cases[] = {
      {"unknown class", [] { AndroidJavaObject("com.example.Nope"); }, "no class com.example.Nope"},
      {"unknown method", [&] { intent.Call("launch"); }, "android.content.Intent.launch"},
      {"unknown static", [&] { constant("EXTRA_NOPE"); }, "EXTRA_NOPE: no such static field"},
      {"wrong arguments", [&] { intent.Call("setType", 3); }, "argument 1 must be a string"},
      {"wrong result type", [&] { intent.Call<int>("getType"); }, "getType gave \"\", not"},
      {"null object", [] { AndroidJavaObject().Call("toString"); }, "on a null object"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what << " did not throw";
    } catch (const AndroidJavaException& e) {
      // message is a fragment, so find looks for it anywhere in the exception text.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
  // Calls the device refused are in the record with what they threw.
  EXPECT_TRUE(std::any_of(bridge().log().begin(), bridge().log().end(), [](const auto& e) {
    return e.member == "launch" && e.error.find("no such method") != std::string::npos;
  }));
  EXPECT_TRUE(bridge().startedIntents().empty());
}

TEST_F(AndroidBridgeTest, FieldsAreKeptPerObject) {
  AndroidJavaObject a("android.content.Intent"), b("android.content.Intent");
  a.Set("flags", 268435456);
  EXPECT_EQ(a.Get<int>("flags"), 268435456);
  // b is of the same class but had no flags set, so the read throws instead of giving a's value or
  // 0.
  EXPECT_THROW(b.Get<int>("flags"), AndroidJavaException);
  intentClass.SetStatic("EXTRA_CUSTOM", std::string("custom"));
  EXPECT_EQ(constant("EXTRA_CUSTOM"), "custom");
  EXPECT_NE(a.id(), b.id());
}

}  // namespace
}  // namespace engine::testing
