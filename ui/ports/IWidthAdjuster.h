#pragma once
// A width adjuster of a view, fitted to the UI manager's main canvas.
namespace platform {
class Canvas;
}

class IWidthAdjuster {
 public:
  virtual ~IWidthAdjuster() = default;
  virtual void Init(platform::Canvas* mainCanvas) = 0;
  virtual void Adjust(platform::Canvas* mainCanvas) = 0;
};
