#include "hud/windows/WalletPinPrompt.h"

#include "events/ports/IUIManager.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/IPinWindow.h"

namespace WalletPinPrompt {

void Open(BaseView& sender, std::function<void()> onSuccess) {
  if (UIManager* manager = sender.uiManager.get()) {
    manager->CheckPin(std::move(onSuccess));
    return;
  }
  // A view that was never started by a UI manager still reaches the PIN window by its port.
  IUIManager* ui = platform::Service<IUIManager>::Get();
  IPinWindow* pin = ui ? ui->FindViewWith<IPinWindow>() : nullptr;
  if (!pin) return;
  pin->SetPendingSuccess(std::move(onSuccess));
  if (auto* view = dynamic_cast<BaseView*>(pin)) view->Load();
}

}  // namespace WalletPinPrompt
