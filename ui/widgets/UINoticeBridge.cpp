/*
 * Passes each notice on to the IngameNotifyManager instance, looked up anew on every call, so a
 * call made while there is none is dropped and its callbacks never run.
 */
#include "ui/widgets/UINoticeBridge.h"

#include "core/ports/ISoundManager.h"
#include "events/IngameNotifyManager.h"
#include "platform/engine/Service.h"

void UINoticeBridge::Notify(const std::string& message, std::function<void()> onClickOk,
                            std::function<void()> onCancel) {
  IngameNotifyManager* m = IngameNotifyManager::Instance();
  if (!m) return;
  // With one callback set, the other goes on as an empty function.
  if (!onClickOk && !onCancel) return m->Notify(message);
  // Exactly the buttons that have an action.
  m->Notify(message, std::move(onClickOk), std::move(onCancel), nullptr);
}

void UINoticeBridge::NotifyErrorCode(KDR::DataModels::BaseModels::ErrorCode errorCode,
                                     std::function<void()> onClickOk) {
  if (IngameNotifyManager* m = IngameNotifyManager::Instance()) m->Notify(errorCode, std::move(onClickOk));
}

void UINoticeBridge::Toast(const std::string& message) {
  if (IngameNotifyManager* m = IngameNotifyManager::Instance()) m->OnToastView(message);
}

void UINoticeBridge::ShowMiddleNotice(const std::string& text) {
  if (IngameNotifyManager* m = IngameNotifyManager::Instance()) m->OnMiddleNotify(text);
}

void UINoticeBridge::Awake() {
  // When a service is already bound, binding_ stays empty and the reset in OnDestroy leaves that
  // other binding alone.
  if (!platform::Service<INoticeManager>::Get()) binding_.emplace(this);
}

void UINoticeBridge::OnDestroy() { binding_.reset(); }
