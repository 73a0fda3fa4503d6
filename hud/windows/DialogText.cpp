/*
 * Both functions look up the running manager on each call and keep no pointer, and Toast takes its
 * wording from Get.
 */
#include "hud/windows/DialogText.h"

#include "data/ports/INoticeManager.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"

namespace DialogText {

std::string Get(int32_t dialogId) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->GetDialog(dialogId) : std::string();
}

void Toast(int32_t dialogId) {
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get()) notices->Toast(Get(dialogId));
}

}  // namespace DialogText
