#pragma once
// The wallet PIN window (`PinView`).
#include <functional>

class IPinWindow {
 public:
  virtual ~IPinWindow() = default;
  virtual void SetPendingSuccess(std::function<void()> onSuccess) = 0;
};
