#pragma once
// The news window (`NewsGameView`).
class INewsGameWindow {
 public:
  virtual ~INewsGameWindow() = default;
  // Its layout and assets are ready to be shown.
  virtual bool PresentationReady() const = 0;
  // Shows the news session's current load state.
  virtual void RefreshLoadState() = 0;
};
