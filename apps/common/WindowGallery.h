#pragma once
// Every window of the client, in one table: the batch client's gallery (`-gallery=DIR`) opens each
// in turn with the session's data, writes DIR/<window>.png and closes it, and the layout tests open
// the same windows to check them.
#include <cstddef>
#include <functional>
#include <span>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class BaseView;
class UIManager;

namespace app {

struct GalleryWindow {
  // The window's object under its canvas.
  const char* name;
  // Opens the window with what the session holds (an item of the bag, a mail); null: as its
  // opener does without arguments. Answers the window open, or null when the session has nothing
  // to show in it.
  BaseView* (*open)(UIManager& ui, BaseView& window) = nullptr;
  // Why the window has no layout of its own yet; null once it has. The layout tests report such a
  // window and check the others.
  const char* unlaid = nullptr;
};

std::span<const GalleryWindow> GalleryWindows();

// The window of that name in the scene (a window of the gate or the login canvas), or null.
BaseView* FindGalleryWindow(UIManager& ui, const char* name);

// Opens the gallery's entry `window`: every other window closed first.
BaseView* OpenGalleryWindow(UIManager& ui, const GalleryWindow& window);

// The gallery of a batch client: one window after another, each given a moment to fill and settle,
// drawn into `folder`/<window>.png off screen, then closed. `done` runs when the last is written.
class WindowGallery : public platform::Component {
 public:
  std::string folder;
  std::function<void()> done;
  // Frames a window is given to fill before its picture is taken.
  int settleFrames = 45;
  // Frames a fallen character is given to stand up after the gallery taps its revive.
  static constexpr int kReviveFrames = 900;

  bool Finished() const { return next_ >= GalleryWindows().size() && waiting_ == -1; }
  int written() const { return written_; }

 protected:
  void Update() override;

 private:
  std::size_t next_ = 0;
  // Frames until the open window is drawn; -1 between windows, -2 while the revive settles.
  int waiting_ = -1;
  int written_ = 0;
  int reviveFrames_ = 0;
  int settledAfterRevive_ = 0;
  platform::Ref<BaseView> open_;
};

}  // namespace app
