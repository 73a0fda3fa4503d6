#pragma once
// A provider of INoticeManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/ports/INoticeManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullNoticeManager : public INoticeManager {
 public:
  void Notify(const std::string& message, std::function<void()> onClickOk, std::function<void()> onCancel) override {}
  void NotifyErrorCode(KDR::DataModels::BaseModels::ErrorCode errorCode, std::function<void()> onClickOk) override {}
  void Toast(const std::string& message) override {}
  void ShowMiddleNotice(const std::string& text) override {}
};

#pragma GCC diagnostic pop
