#pragma once
// The in-game notice manager (`IngameNotifyManager`, events/) as the windows reach it: modal
// notices, error-code notices, toasts and the HUD's middle line. The UI's notice bridge binds it;
// without one no notice is shown.
#include <cstdint>
#include <functional>
#include <string>

namespace KDR::DataModels::BaseModels {
enum class ErrorCode : int32_t;
}

class INoticeManager {
 public:
  virtual ~INoticeManager() = default;
  // A modal notice; either action may be empty.
  virtual void Notify(const std::string& message, std::function<void()> onClickOk, std::function<void()> onCancel) = 0;
  virtual void NotifyErrorCode(KDR::DataModels::BaseModels::ErrorCode errorCode, std::function<void()> onClickOk) = 0;
  virtual void Toast(const std::string& message) = 0;
  virtual void ShowMiddleNotice(const std::string& text) = 0;
};
