/*
 * Passes toasts, notices, confirmations and error codes to whichever notice service is present,
 * looked up afresh on each call. Each sender tries the IngameNotifyManager instance first and
 * returns after using it, so the port is reached only without one and no text is shown twice.
 */
#include "clans/BuildingNotices.h"

#include "data/ports/INoticeManager.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"

namespace BuildingNotices {

void Toast(const std::string& text) {
  if (IngameNotifyManager* manager = IngameNotifyManager::Instance()) return manager->OnToastView(text);
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get()) notices->Toast(text);
}

void Notice(const std::string& text) {
  if (IngameNotifyManager* manager = IngameNotifyManager::Instance()) return manager->Notify(text);
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get()) notices->Notify(text, nullptr, nullptr);
}

// onOk is moved in two places, but the first branch returns, so a moved-from callback is never
// passed on. The empty lambda stands for the cancel action.
void Confirm(const std::string& text, std::function<void()> onOk) {
  if (IngameNotifyManager* manager = IngameNotifyManager::Instance())
    return manager->Notify(
        text, std::move(onOk), [] {}, nullptr);
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get()) notices->Notify(text, std::move(onOk), [] {});
}

// The code is handed over as it is; finding the words for it is left to the receiver.
void NoticeError(KDR::DataModels::BaseModels::ErrorCode code) {
  if (IngameNotifyManager* manager = IngameNotifyManager::Instance()) return manager->Notify(code);
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get()) notices->NotifyErrorCode(code, nullptr);
}

std::string Dialog(int32_t id) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->GetDialog(id) : std::string();
}

}  // namespace BuildingNotices
