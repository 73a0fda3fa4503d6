/*
 * Shows an engine's frames in an SDL window and turns SDL's events into input. Open starts video,
 * makes the window and, through Resized, an off-screen frame with its renderer; a change of size
 * replaces those two together. PumpEvents drains the event queue, feeding the UI's event system
 * and the focused input field and refreshing the pointer, touch and key state that callers read.
 * It then hands the window's size to Screen, so a Present that follows draws with that input and
 * size. The window's height is shared by drawing and input, because SDL counts y from the top and
 * the engine from the bottom.
 */
#include "platform/render/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RenderTarget.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Screen.h"

namespace platform {

namespace {

// The frame is drawn off screen by the software renderer, then copied to the window's own
// surface: the same pixels a screenshot writes, on any video driver (a display, Xvfb or SDL's
// off-screen one).
class WindowTarget : public RenderTarget {
 public:
  // Owns the frame but only borrows the window, which must outlive this target.
  WindowTarget(SDL_Window* window, std::unique_ptr<OffscreenTarget> frame)
      : window_(window), frame_(std::move(frame)) {}
  SDL_Renderer* renderer() const override { return frame_->renderer(); }
  int width() const override { return frame_->width(); }
  int height() const override { return frame_->height(); }
  void Present() override {
    // Asked for on each Present, since SDL invalidates a window's surface when the window is
    // resized.
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!screen) return;  // minimised, or the driver has none this moment: the next frame shows
    // The blit does not scale: if the window and the frame differ in size for a moment, only the
    // part common to both is copied.
    SDL_BlitSurface(frame_->Pixels(), nullptr, screen, nullptr);
    SDL_UpdateWindowSurface(window_);
  }
  SDL_Surface* Pixels() override { return frame_->Pixels(); }

 private:
  SDL_Window* window_;
  std::unique_ptr<OffscreenTarget> frame_;
};

// The keys MoveAxes reads; only these are entered in `held`.
bool IsMovementKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT:
    case SDLK_RIGHT:
    case SDLK_UP:
    case SDLK_DOWN:
    case SDLK_a:
    case SDLK_d:
    case SDLK_w:
    case SDLK_s: return true;
    default: return false;
  }
}

// The focused input field of the context, or null.
InputField* FocusedField() {
  EventSystem* events = EventSystem::Instance();
  GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
  return field && field->isFocused() ? field : nullptr;
}

}  // namespace

struct GameWindow::Impl {
  SDL_Window* window = nullptr;
  std::unique_ptr<FrameRenderer> renderer;
  // Gives drawStats() something to refer to while there is no renderer.
  FrameDrawStats noStats;
  // SDL's finger ids (any 64-bit number) as the event system's pointer ids: 0 and up, in order.
  std::map<SDL_FingerID, int> fingers;
  std::map<int, Vector2> fingerAt;
  // Whether SDL text input is on, as PumpEvents last set it; false matches the stop at the end of
  // Open.
  bool textInput = false;
  std::map<SDL_Keycode, bool> held;

  // The renderer's target points at the window, so it goes first, and video is shut down last. An
  // Impl is made only after video has started, so this quit balances that start, also when Open
  // fails halfway.
  ~Impl() {
    renderer.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // Gives a new finger the lowest number not in use: with 0, 1 and 2 down, lifting 1 makes the
  // next finger 1 again. A finger keeps its number until its up event erases it.
  int FingerPointer(SDL_FingerID id) {
    auto it = fingers.find(id);
    if (it != fingers.end()) return it->second;
    int next = 0;
    for (;; ++next) {
      bool used = false;
      for (const auto& [sdl, pointer] : fingers) used = used || pointer == next;
      if (!used) break;
    }
    fingers[id] = next;
    return next;
  }
};

GameWindow::GameWindow() : impl_(std::make_unique<Impl>()) {}
GameWindow::~GameWindow() = default;

std::unique_ptr<GameWindow> GameWindow::Open(const GameWindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<GameWindow> {
    if (error) *error = why;
    return nullptr;
  };
  if (options.width < 1 || options.height < 1 || options.width > 16384 || options.height > 16384)
    return fail("the window must be 1 to 16384 pixels each way");
  // A touch is not also a mouse click, nor a click a touch: each arrives once.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display: ") + SDL_GetError());
  // SDL falls back on drivers that show nothing; a person gets them only by asking for one.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string chosen = driver ? driver : "";
  if ((chosen == "offscreen" || chosen == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    // No GameWindow exists yet whose destructor would do this, so video is stopped by hand.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("no display");
  }
  std::unique_ptr<GameWindow> window(new GameWindow());
  window->impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           options.width, options.height, SDL_WINDOW_RESIZABLE);
  if (!window->impl_->window) return fail(std::string("no window: ") + SDL_GetError());
  window->windowId_ = SDL_GetWindowID(window->impl_->window);
  int w = options.width, h = options.height;
  // The window system may grant another size than the one asked for, and the frame must match the
  // real one.
  SDL_GetWindowSize(window->impl_->window, &w, &h);
  window->Resized(w, h);
  // Resized only logs a failure, so a missing renderer is the sign that the first frame could not
  // be made.
  if (!window->impl_->renderer) return fail(std::string("no picture for the window: ") + SDL_GetError());
  SDL_StopTextInput();  // until a field takes the keys
  return window;
}

// Builds the new frame before letting go of the old one: if that fails, the old size and renderer
// stay in use together. An empty size is ignored, and an unchanged one too once a renderer exists.
void GameWindow::Resized(int width, int height) {
  if (width < 1 || height < 1) return;
  if (width == width_ && height == height_ && impl_->renderer) return;
  std::string why;
  auto frame = OffscreenTarget::Create(width, height, why);
  if (!frame) {
    Debug::LogWarning("[GameWindow] The window's new size cannot be drawn: " + why);
    return;
  }
  width_ = width;
  height_ = height;
  // The old renderer goes with its list and counts, so references taken earlier from drawStats()
  // or drawList() end here.
  impl_->renderer = FrameRenderer::CreateFor(std::make_unique<WindowTarget>(impl_->window, std::move(frame)));
}

void GameWindow::KeepAwake() { SDL_DisableScreenSaver(); }

bool GameWindow::hasTouch() const { return SDL_GetNumTouchDevices() > 0; }

// Each axis is -1, 0 or 1. Opposite keys cancel, so Left with D gives x = 0, and a diagonal is (1,
// 1), not shortened to length 1. While an input field has the focus the keys are text and move
// nothing.
Vector2 GameWindow::MoveAxes() const {
  if (FocusedField()) return {};
  auto down = [this](SDL_Keycode a, SDL_Keycode b) {
    auto held = [this](SDL_Keycode k) {
      auto it = impl_->held.find(k);
      return it != impl_->held.end() && it->second;
    };
    return held(a) || held(b);
  };
  Vector2 axes;
  axes.x = (down(SDLK_RIGHT, SDLK_d) ? 1.0f : 0.0f) - (down(SDLK_LEFT, SDLK_a) ? 1.0f : 0.0f);
  axes.y = (down(SDLK_UP, SDLK_w) ? 1.0f : 0.0f) - (down(SDLK_DOWN, SDLK_s) ? 1.0f : 0.0f);
  return axes;
}

// Returns false once closing has been requested, though the rest of the queue is still handled in
// that call. The scope makes `engine` the current context for the event system and field lookups
// below.
bool GameWindow::PumpEvents(Engine& engine) {
  EngineScope scope(engine);
  // These lists and the down and up flags describe one pump only; held keys, the held button and
  // the focus carry over.
  focusChanges_.clear();
  keysPressed_.clear();
  primaryDown_ = primaryUp_ = false;
  // Last frame's ended touches are gone; the rest stand still until they move.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const WindowTouch& t) {
                                  return t.phase == WindowTouch::Phase::Ended ||
                                         t.phase == WindowTouch::Phase::Canceled;
                                }),
                 touches_.end());
  for (WindowTouch& t : touches_) t.phase = WindowTouch::Phase::Stationary;

  // Flips y to count from the bottom: in a window 1920 high, SDL's y = 100 becomes 1820. It reads
  // the height at each call, so events after a resize in the same pump use the new one.
  auto screenPoint = [this](float x, float y) { return Vector2{x, static_cast<float>(height_) - y}; };
  // Finds the finger's entry or adds one; the reference holds only until `touches_` next grows.
  auto touch = [this](int id) -> WindowTouch& {
    for (WindowTouch& t : touches_)
      if (t.fingerId == id) return t;
    touches_.push_back(WindowTouch{id, {}, WindowTouch::Phase::Began});
    return touches_.back();
  };

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    EventSystem* events = EventSystem::Instance();
    switch (e.type) {
      case SDL_QUIT: closeRequested_ = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != windowId_) break;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resized(e.window.data1, e.window.data2);
        if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) ||
            (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_)) {
          focused_ = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          focusChanges_.push_back(focused_);
          // Keys released while away never arrive.
          if (!focused_) impl_->held.clear();
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Mouse events SDL makes from touches carry this id; the finger cases below handle those
        // touches themselves.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const Vector2 at = screenPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        const PointerButton button = e.button.button == SDL_BUTTON_RIGHT    ? PointerButton::Right
                                     : e.button.button == SDL_BUTTON_MIDDLE ? PointerButton::Middle
                                                                            : PointerButton::Left;
        if (button == PointerButton::Left) {
          pointer_ = at;
          const bool down = e.type == SDL_MOUSEBUTTONDOWN;
          (down ? primaryDown_ : primaryUp_) = true;
          // A click pressed and released within one pump sets both the down and the up flag and
          // leaves this false.
          primaryHeld_ = down;
        }
        // The mouse is pointer -1 to the UI, which keeps it apart from the fingers, numbered from
        // 0.
        if (!events) break;
        // Right and middle presses reach the UI too; only a left one clicks a button.
        if (e.type == SDL_MOUSEBUTTONDOWN)
          events->PointerDown(at, -1, button);
        else
          events->PointerUp(at, -1);
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        pointer_ = screenPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        if (events) events->PointerMove(pointer_, -1);
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID || !events) break;
        // With flipped ("natural") scrolling SDL reports the opposite sign; this turns it back, so
        // a flipped -1 scrolls as 1.
        const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        events->Scroll(pointer_, Vector2{e.wheel.preciseX * sign, e.wheel.preciseY * sign}, -1);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const int id = impl_->FingerPointer(e.tfinger.fingerId);
        // SDL gives finger positions as fractions of the window: (0.5, 0.25) in 1080 x 1920 is x =
        // 540 and 480 from the top, so y = 1440.
        const Vector2 at =
            screenPoint(e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_));
        WindowTouch& t = touch(id);
        t.position = at;
        // Finger 0 also plays the primary pointer, as the left mouse button does. If it lifts
        // while finger 1 stays down, the next finger to land becomes 0 and takes over that part.
        const bool first = id == 0;
        if (e.type == SDL_FINGERDOWN) {
          t.phase = WindowTouch::Phase::Began;
          if (first) pointer_ = at, primaryDown_ = true, primaryHeld_ = true;
          if (events) events->PointerDown(at, id);
        } else if (e.type == SDL_FINGERMOTION) {
          // A touch that lands and moves within one pump stays Began, so its start is not lost to
          // the reader.
          if (t.phase != WindowTouch::Phase::Began) t.phase = WindowTouch::Phase::Moved;
          if (first) pointer_ = at;
          if (events) events->PointerMove(at, id);
        } else {
          t.phase = WindowTouch::Phase::Ended;
          // Frees the number for the next finger; the entry in `touches_` stays as Ended until the
          // next pump drops it.
          impl_->fingers.erase(e.tfinger.fingerId);
          if (first) pointer_ = at, primaryUp_ = true, primaryHeld_ = false;
          if (events) events->PointerUp(at, id);
        }
        break;
      }
      case SDL_TEXTEDITING: composition_ = e.edit.text; break;
      case SDL_TEXTINPUT:
        // The finished text takes the place of the composition shown so far, and is dropped if no
        // field has the focus.
        composition_.clear();
        if (InputField* field = FocusedField()) field->TypeText(e.text.text);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const SDL_Keycode key = e.key.keysym.sym;
        const bool down = e.type == SDL_KEYDOWN;
        // Recorded even while a field has the focus, so a key released during typing does not
        // count as held once the field lets go.
        if (IsMovementKey(key)) impl_->held[key] = down;
        if (!down) break;
        if (InputField* field = FocusedField()) {
          // The field takes its editing keys; its characters come as text.
          if (key == SDLK_BACKSPACE) field->TypeText("\b");
          if (key == SDLK_RETURN || key == SDLK_KP_ENTER) field->TypeText("\n");
          if (key == SDLK_ESCAPE) field->CancelEdit();
          if (key == SDLK_TAB) field->DeactivateInputField();
          break;
        }
        // Tested after the field's branch: a held Backspace goes on deleting in a field, while a
        // held key enters `keysPressed_` just once.
        if (e.key.repeat) break;
        if (const char* name = SDL_GetKeyName(key); name && *name) keysPressed_.emplace_back(name);
        break;
      }
      default: break;
    }
  }
  // The keyboard gives text only while a field takes it, so that typing does not bring up an
  // input method over the game.
  const bool wantText = FocusedField() != nullptr;
  if (wantText != impl_->textInput) {
    impl_->textInput = wantText;
    if (wantText) {
      // The input method's candidates show by the field.
      if (const RectTransform* rect = FocusedField()->gameObject().GetComponent<RectTransform>()) {
        const auto c = rect->GetWorldCorners();
        // SDL wants the top-left corner, counted from the top. With a height of 1920 and a field
        // from y = 240 to 300, the area starts at 1620 and is 60 high.
        SDL_Rect area{static_cast<int>(c[0].x), height_ - static_cast<int>(c[2].y), static_cast<int>(c[2].x - c[0].x),
                      static_cast<int>(c[2].y - c[0].y)};
        SDL_SetTextInputRect(&area);
      }
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
  // Compared at each pump, not set in Resized, so the size from Open reaches Screen as well. A
  // square window counts as portrait.
  if (Screen::width() != width_ || Screen::height() != height_) Screen::SetResolution(width_, height_);
  const Screen::Orientation orientation =
      height_ >= width_ ? Screen::Orientation::Portrait : Screen::Orientation::LandscapeLeft;
  if (Screen::orientation() != orientation) Screen::SetOrientation(orientation);
  return !closeRequested_;
}

void GameWindow::Present(Engine& engine) {
  if (impl_->renderer) impl_->renderer->Draw(engine);
}

bool GameWindow::WritePng(const std::string& path, std::string* error) const {
  if (!impl_->renderer) {
    if (error) *error = "nothing was drawn";
    return false;
  }
  return impl_->renderer->WritePng(path, error);
}

const FrameDrawStats& GameWindow::drawStats() const {
  return impl_->renderer ? impl_->renderer->stats() : impl_->noStats;
}

const DrawList& GameWindow::drawList() const {
  // Static, so the reference returned without a renderer stays valid after the call.
  static const DrawList kNothing;
  return impl_->renderer ? impl_->renderer->drawList() : kNothing;
}

Color32 GameWindow::PixelAt(int x, int y) const {
  return impl_->renderer ? impl_->renderer->PixelAt(x, y) : Color32{0, 0, 0, 0};
}

}  // namespace platform
