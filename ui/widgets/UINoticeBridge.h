#pragma once
// The UI's INoticeManager service, which it hands on to the notice manager (the notice manager
// finds the windows through the UI manager). Put one in the game scene; it installs itself when it
// wakes and uninstalls itself when it goes.
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "ui/services/INoticeManager.h"

class UINoticeBridge : public platform::Component, public INoticeManager {
 public:
  void Notify(const std::string& message, std::function<void()> onClickOk, std::function<void()> onCancel) override;
  void NotifyErrorCode(KDR::DataModels::BaseModels::ErrorCode errorCode, std::function<void()> onClickOk) override;
  void Toast(const std::string& message) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool installedService_ = false;
};
