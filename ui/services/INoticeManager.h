#pragma once
// The in-game notice manager (`IngameNotifyManager`): modal notices, error-code notices and toasts.
#include <functional>
#include <string>

#include "data/records/ErrorCode.h"

class INoticeManager {
 public:
  virtual ~INoticeManager() = default;
  // A modal notice; either action may be empty.
  virtual void Notify(const std::string& message, std::function<void()> onClickOk, std::function<void()> onCancel) = 0;
  virtual void NotifyErrorCode(KDR::DataModels::BaseModels::ErrorCode errorCode, std::function<void()> onClickOk) = 0;
  virtual void Toast(const std::string& message) = 0;
};
