#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/web/PageWeb.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Overlay.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/arena/ArenaBot.hpp"
#include "game/arena/GlobalGameManager.hpp"

// What the browser tests ask of the running game, so that they can touch
// the screen where a player would and check what the game holds. Places
// are fractions of the canvas from its top left.
namespace {

using nlohmann::json;

json Place(engine::Vec2 bottomLeftPixels) {
  const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
  return {{"x", bottomLeftPixels.x / w}, {"y", 1 - bottomLeftPixels.y / h}};
}

// An active object by name: a UI element's centre, else the screen point of
// its position; or a button of the topmost full-screen overlay by label.
json Find(const std::string& name) {
  if (engine::GameObject* go = engine::GameObject::Find(name)) {
    if (auto* rect = go->GetComponent<engine::RectTransform>())
      if (auto r = rect->screenRect()) return Place(r->center());
    if (const engine::Camera* cam = engine::Camera::main())
      return Place(engine::Vec2(cam->WorldToScreenPoint(go->transform().position())));
    return nullptr;
  }
  const engine::Overlays& overlays = engine::Overlays::current();
  if (!overlays.blocking()) return nullptr;
  const auto shown = overlays.shown();
  const engine::Overlay& top = shown.back().second;
  const engine::Vec2 screen(engine::Screen::width(), engine::Screen::height());
  const engine::OverlayLayout layout = engine::LayoutOverlay(top, screen);
  for (std::size_t i = 0; i < top.buttons.size(); ++i)
    if (top.buttons[i].label == name) {
      const engine::Vec4 b = layout.buttons[i];
      return Place({b.x + b.z / 2, b.y + b.w / 2});
    }
  return nullptr;
}

// The topmost full-screen overlay (an ad, the rating card) with the labels
// of the buttons it shows now; null when none is up.
json TopOverlay() {
  const engine::Overlays& overlays = engine::Overlays::current();
  if (!overlays.blocking()) return nullptr;
  const auto shown = overlays.shown();
  const engine::Overlay& top = shown.back().second;
  json labels = json::array();
  for (const auto& button : top.buttons) labels.push_back(button.label);
  return {{"title", top.title}, {"buttons", labels}};
}

json Answer(const json& q) {
  if (q.contains("find")) return Find(q["find"].get<std::string>());
  if (q.contains("overlay")) return TopOverlay();
  if (q.contains("pref")) {
    engine::Prefs& store = engine::Prefs::instance();
    const std::string key = q["pref"].get<std::string>();
    return store.HasKey(key) ? json(store.GetInt(key)) : json(nullptr);
  }
  if (q.contains("scene")) return engine::SceneManager::get().GetActiveScene().name();
  if (q.contains("readOnly")) return engine::Prefs::instance().readOnly();
  if (q.contains("arenaLevel")) return KaploshotArena::GlobalGameManager::level;
  if (q.contains("arenaShot")) {
    auto drag = KaploshotArena::PlanScreenDrag();
    if (!drag) return nullptr;
    return {{"from", Place(drag->from)}, {"to", Place(drag->to)}, {"scores", drag->scores}};
  }
  return nullptr;
}

}  // namespace

// A JSON question ({"find": NAME}, {"overlay": 1}, {"pref": KEY}, {"scene": 1},
// {"readOnly": 1}, {"arenaLevel": 1}, {"arenaShot": 1}); the JSON answer, null when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* homeday_web_probe(const char* question) {
  static std::string answer;
  answer = "null";
  homeday::web::Guarded("answering the page's probe",
                        [&] { answer = Answer(json::parse(question)).dump(); });
  return answer.c_str();
}
