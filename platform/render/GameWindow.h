#pragma once
// A window a person plays in (SDL2): it shows the frames the renderer draws of the running
// context, and turns what the person does into the context's input. The mouse and touches reach
// the UI's event system as pointer presses, moves and releases (the event system makes clicks and
// drags of them), the wheel as scroll, typed text goes to the focused input field (Backspace,
// Enter and Escape edit it), and the rest is kept as this frame's state for the device layer
// above: the primary pointer, the touches, the movement keys (arrows and WASD) held, the keys
// pressed, and the focus lost and regained.
//
//   auto window = platform::GameWindow::Open({"RPG Game", 540, 960}, &error);
//   while (window->PumpEvents()) { engine.Tick(dt); window->Present(engine); }
//
// The screen of the context (platform::Screen) follows the window's size. Main thread only; one
// window per process, as SDL's video keeps one state.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineForward.h"
#include "platform/engine/Vector.h"
#include "platform/render/FrameRenderer.h"

namespace platform {

struct GameWindowOptions {
  std::string title = "RPG Game";
  // Portrait, as the game lays itself out for.
  int width = 540;
  int height = 960;
};

// One finger this frame.
struct WindowTouch {
  enum class Phase : std::int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
  int fingerId = 0;
  Vector2 position;  // pixels, bottom-left origin
  Phase phase = Phase::Began;
};

class GameWindow {
 public:
  // Null, with the reason in `error` when given, when no display (nor SDL's off-screen video
  // driver, chosen by SDL_VIDEODRIVER) can open a window.
  static std::unique_ptr<GameWindow> Open(const GameWindowOptions& options, std::string* error = nullptr);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Drains the window's events into `engine`'s event system and this frame's state. Answers
  // false once the person closed the window.
  bool PumpEvents(Engine& engine);
  // Draws `engine`'s frame and shows it.
  void Present(Engine& engine);
  // The last frame shown, as a PNG file; false with the reason in `error`.
  bool WritePng(const std::string& path, std::string* error = nullptr) const;
  const FrameDrawStats& drawStats() const;
  // The last frame's list, as drawn (empty before the first frame).
  const DrawList& drawList() const;
  // The last frame's pixel (bottom-left origin).
  Color32 PixelAt(int x, int y) const;

  // The screen stays on while the window is shown (the player may only watch).
  void KeepAwake();

  int width() const { return width_; }
  int height() const { return height_; }
  std::uint32_t windowId() const { return windowId_; }
  bool closeRequested() const { return closeRequested_; }

  // Focus: whether the window has it, and its changes during the last pump, oldest first (true:
  // regained).
  bool hasFocus() const { return focused_; }
  const std::vector<bool>& focusChanges() const { return focusChanges_; }

  // The primary pointer: the left mouse button or the first finger.
  bool primaryDown() const { return primaryDown_; }
  bool primaryUp() const { return primaryUp_; }
  bool primaryHeld() const { return primaryHeld_; }
  Vector2 pointerPosition() const { return pointer_; }
  const std::vector<WindowTouch>& touches() const { return touches_; }
  bool hasMouse() const { return true; }
  bool hasTouch() const;

  // The movement keys held (arrows and WASD), each axis -1..1, right and up positive; none while
  // an input field takes the keys.
  Vector2 MoveAxes() const;
  // The keys pressed during the last pump (SDL's key names: "Escape", "B", "I", "M", ...), but
  // for those an input field took.
  const std::vector<std::string>& keysPressed() const { return keysPressed_; }
  // The text being composed by an input method, shown until it is committed; empty without one.
  const std::string& composition() const { return composition_; }

 private:
  struct Impl;
  GameWindow();
  void Resized(int width, int height);

  std::unique_ptr<Impl> impl_;
  int width_ = 0, height_ = 0;
  std::uint32_t windowId_ = 0;
  bool closeRequested_ = false;
  bool focused_ = true;
  std::vector<bool> focusChanges_;
  bool primaryDown_ = false, primaryUp_ = false, primaryHeld_ = false;
  Vector2 pointer_;
  std::vector<WindowTouch> touches_;
  std::vector<std::string> keysPressed_;
  std::string composition_;
};

}  // namespace platform
