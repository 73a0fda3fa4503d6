#pragma once
// Joins the notice manager and the UI manager: it is the notice manager's view of the UI (the
// windows found by the interface they implement and their object name, the dialog texts) and the
// UI's INoticeManager service, which it hands on to the notice manager. Put one in the game scene;
// it installs itself when it wakes and uninstalls itself when it goes.
#include <string>
#include <string_view>

#include "events/NoticeViews.h"
#include "platform/engine/GameObject.h"
#include "ui/services/INoticeManager.h"

class UINoticeBridge : public platform::Component, public INoticeUi, public INoticeManager {
 public:
  // ---- INoticeUi
  bool IsAvailable() const override;
  INotificationView* FindNotificationView(std::string_view name) override;
  IToastView* FindToastView(std::string_view name) override;
  INoticeHud* FindHud() override;
  std::string GetDialog(int32_t dialogId) override;

  // ---- INoticeManager
  void Notify(const std::string& message, std::function<void()> onClickOk, std::function<void()> onCancel) override;
  void NotifyErrorCode(KDR::DataModels::BaseModels::ErrorCode errorCode, std::function<void()> onClickOk) override;
  void Toast(const std::string& message) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool installedService_ = false;
};
