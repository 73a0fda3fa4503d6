#pragma once
// The UI's INoticeManager service, which it hands on to the notice manager (the notice manager
// finds the windows through the UI manager). Put one in the game scene; it binds itself when it
// wakes, unless another notice service is bound, and unbinds itself when it goes.
#include <optional>
#include <string>
#include <string_view>

#include "data/ports/INoticeManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"

class UINoticeBridge : public platform::Component, public INoticeManager {
 public:
  void Notify(const std::string& message, std::function<void()> onClickOk, std::function<void()> onCancel) override;
  void NotifyErrorCode(KDR::DataModels::BaseModels::ErrorCode errorCode, std::function<void()> onClickOk) override;
  void Toast(const std::string& message) override;
  void ShowMiddleNotice(const std::string& text) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::optional<platform::ServiceBinding<INoticeManager>> binding_;
};
