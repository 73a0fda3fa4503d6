#pragma once
// The item widget (`ItemUI`) as the UI manager's focus frame sees it: it places the frame's image.
#include "platform/widgets/Image.h"

class IItemUI {
 public:
  virtual ~IItemUI() = default;
  virtual void SetFocus(platform::Image* image) = 0;
};
