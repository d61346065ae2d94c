/*
 * Ties one SDL window to the renderer, the input layer and screen captures. Open builds the
 * context first and the renderer on top of it, then registers the window as the frame source; the
 * destructor undoes this in reverse. Each pumpEvents call drains SDL's queue through handle, which
 * turns positions into drawable pixels with y up and passes them to InputInjector or to a blocking
 * overlay. Frames are drawn with drawFrame and shown by a separate present.
 */
#include "engine/render/gl/GameWindow.hpp"

#include <optional>

#include "engine/core/Log.hpp"
#include "engine/input/InputInjector.hpp"
#include "engine/input/Screen.hpp"
#include "engine/render/Overlay.hpp"

namespace engine::gl {
namespace {

// Letters, digits and function keys are mapped by distance from the first of their run, so KeyCode
// must keep each run contiguous: SDLK_c becomes KeyCode::A + 2. A key not listed gives nullopt and
// is ignored by handle.
std::optional<KeyCode> KeyOf(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      return std::nullopt;
  }
}

// SDL's buttons 1 (left), 3 (right), 2 (middle) are the game's 0, 1, 2.
int ButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      // pointerButton drops negative values, which keeps its index within the three entries of
      // buttonInGame_.
      return -1;
  }
}

Vec2 ScreenSize() {
  return {float(Screen::width()), float(Screen::height())};
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowSettings& settings, std::string& error) {
  auto font = Renderer::BakeFont();
  auto context = GlContext::Create(settings, error);
  if (!context) return nullptr;
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<GameWindow> w(new GameWindow);
  w->context_ = std::move(context);
  try {
    w->renderer_ = std::make_unique<Renderer>(w->context_->gles(), font.get());
  } catch (const std::exception& e) {
    // Returning here destroys the half-built window; its destructor copes because resetting an
    // empty renderer_ does nothing.
    error = e.what();
    return nullptr;
  }
  SDL_GL_SetSwapInterval(0);  // the loop paces frames itself
  w->syncScreen();
  // This hands out a plain pointer. It stays valid when the unique_ptr is moved, and the
  // destructor withdraws it.
  ScreenCapture::SetFrameSource(w.get());
  Log::Info("window: " + w->context_->describe());
  return w;
}

GameWindow::~GameWindow() {
  ScreenCapture::SetFrameSource(nullptr);
  // The renderer's GL objects can only be deleted with their context current, so the context must
  // outlive renderer_.
  if (context_) context_->makeCurrent();
  renderer_.reset();
}

void GameWindow::syncScreen() {
  const glm::ivec2 size = context_->drawableSize();
  // A zero size is ignored so that Screen keeps its last usable dimensions, and an unchanged size
  // does not call SetSize again.
  if (size.x > 0 && size.y > 0 && (size.x != Screen::width() || size.y != Screen::height()))
    Screen::SetSize(size.x, size.y);
}

// SDL reports the mouse in window units, which differ from drawable pixels on high-density
// displays. With a 640x360 window and a 1280x720 drawable, (100, 50) becomes (200, 620).
Vec2 GameWindow::toPixels(int x, int y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(context_->window(), &ww, &wh);
  const glm::ivec2 d = context_->drawableSize();
  const float sx = float(d.x) / float(std::max(ww, 1)), sy = float(d.y) / float(std::max(wh, 1));
  // SDL counts from the top; the game from the bottom.
  return {x * sx, d.y - y * sy};
}

bool GameWindow::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  return open_;
}

void GameWindow::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      open_ = false;
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncScreen();
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped, so a held key gives one KeyDown; repeated characters still arrive
      // through SDL_TEXTINPUT.
      if (e.key.repeat) return;
      if (auto key = KeyOf(e.key.keysym.sym))
        e.type == SDL_KEYDOWN ? InputInjector::KeyDown(*key) : InputInjector::KeyUp(*key);
      return;
    case SDL_TEXTINPUT:
      InputInjector::TypeText(e.text.text);
      return;
    case SDL_MOUSEMOTION:
      // SDL also synthesises mouse events from touches. Skipping them keeps a finger, already
      // handled by finger(), from being counted twice.
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        InputInjector::PointerMove(toPixels(e.motion.x, e.motion.y));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID)
        pointerButton(e.button, e.type == SDL_MOUSEBUTTONDOWN);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(e.tfinger);
      return;
    default:
      return;
  }
}

void GameWindow::pointerButton(const SDL_MouseButtonEvent& e, bool down) {
  const int button = ButtonOf(e.button);
  if (button < 0) return;
  const Vec2 at = toPixels(e.x, e.y);
  // The pointer moves first, so the press or release happens at the place of the click.
  InputInjector::PointerMove(at);
  Overlays& overlays = Overlays::current();
  if (down) {
    // While a full-screen overlay is up it takes the pointer.
    buttonInGame_[button] = !overlays.blocking();
    if (buttonInGame_[button]) InputInjector::PointerDown(button);
    return;
  }
  // The release follows its press, not the overlay's present state. If an overlay opens while a
  // button is held, the game still gets PointerUp and the button does not stick; a left press
  // taken by an overlay becomes a click on release.
  if (buttonInGame_[button]) {
    buttonInGame_[button] = false;
    InputInjector::PointerUp(button);
  } else if (button == 0) {
    overlays.ClickAt(at, ScreenSize());
  }
}

void GameWindow::finger(const SDL_TouchFingerEvent& e) {
  const glm::ivec2 d = context_->drawableSize();
  // Finger positions run from 0 to 1 from the top, so e.y 0.25 on a drawable 720 high gives 540.
  const Vec2 at(e.x * d.x, (1 - e.y) * d.y);
  const int id = static_cast<int>(e.fingerId);
  Overlays& overlays = Overlays::current();
  if (overlays.blocking() && e.type != SDL_FINGERMOTION) {
    if (e.type == SDL_FINGERUP) overlays.ClickAt(at, ScreenSize());
    // Ending the touch here too releases a finger that was already down when the overlay appeared.
    InputInjector::TouchEnd(id);
    return;
  }
  if (e.type == SDL_FINGERDOWN)
    InputInjector::TouchBegin(id, at);
  else if (e.type == SDL_FINGERMOTION)
    InputInjector::TouchMove(id, at);
  else
    InputInjector::TouchEnd(id);
}

void GameWindow::drawFrame() {
  context_->makeCurrent();
  // Framebuffer 0 is the window's own, whichever one was bound before.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  renderer_->draw({Screen::width(), Screen::height()});
}

void GameWindow::present() {
  context_->swap();
}

void GameWindow::setTitle(const std::string& title) {
  SDL_SetWindowTitle(context_->window(), title.c_str());
}

// Draws afresh because the back buffer's contents are undefined after a swap. The new frame is
// read back but not presented.
bool GameWindow::grab(Bitmap& out, std::string&) {
  drawFrame();
  out = renderer_->read({Screen::width(), Screen::height()});
  return true;
}

}  // namespace engine::gl
