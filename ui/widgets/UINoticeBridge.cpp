#include "ui/widgets/UINoticeBridge.h"

#include "events/IngameNotifyManager.h"
#include "ui/services/UIServices.h"

void UINoticeBridge::Notify(const std::string& message, std::function<void()> onClickOk,
                            std::function<void()> onCancel) {
  IngameNotifyManager* m = IngameNotifyManager::instance();
  if (!m) return;
  if (!onClickOk && !onCancel) return m->Notify(message);
  // Exactly the buttons that have an action.
  m->Notify(message, std::move(onClickOk), std::move(onCancel), nullptr);
}

void UINoticeBridge::NotifyErrorCode(KDR::DataModels::BaseModels::ErrorCode errorCode,
                                     std::function<void()> onClickOk) {
  if (IngameNotifyManager* m = IngameNotifyManager::instance()) m->Notify(errorCode, std::move(onClickOk));
}

void UINoticeBridge::Toast(const std::string& message) {
  if (IngameNotifyManager* m = IngameNotifyManager::instance()) m->OnToastView(message);
}

void UINoticeBridge::Awake() {
  UIServices& services = UIServices::Current();
  if (!services.notices) {
    services.notices = this;
    installedService_ = true;
  }
}

void UINoticeBridge::OnDestroy() {
  UIServices& services = UIServices::Current();
  if (installedService_ && services.notices == this) services.notices = nullptr;
  installedService_ = false;
}
