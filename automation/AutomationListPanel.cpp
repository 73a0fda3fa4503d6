/*
 * Stores the shop callbacks, hands the four draft actions to the action bar, and shows notices
 * whose buttons run the stored buy confirmation. InitializeCallbacks has to run before a notice
 * button has anything to confirm. Event icons are fetched by name through the asset manager.
 */
#include "automation/AutomationListPanel.h"

#include <utility>

#include "data/rules/SeasonEventNames.h"
#include "events/IngameNotifyManager.h"
#include "platform/engine/Service.h"
#include "ui/ports/IAssetManager.h"

void AutomationListPanel::InitializeCallbacks(std::function<void(int32_t)> onNavigationToShop,
                                              std::function<void()> onConfirm, std::function<void()> enableAll,
                                              std::function<void()> disableAll, std::function<void()> save,
                                              std::function<void()> discard) {
  OnNavigationToShop = std::move(onNavigationToShop);
  OnClickComfirmInBuyNavigation = std::move(onConfirm);
  if (AutomationActionButtons* bar = actionButtons.get())
    bar->AddEventToButtons(std::move(enableAll), std::move(disableAll), std::move(save), std::move(discard));
}

void AutomationListPanel::NotifyTwoButtons(int32_t dialog) {
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  if (!notices) return;
  // Reads OnClickComfirmInBuyNavigation when a button is pressed, so a callback replaced while the
  // notice is open is the one that runs.
  const std::function<void()> confirm = [this] {
    if (OnClickComfirmInBuyNavigation) OnClickComfirmInBuyNavigation();
  };
  notices->Notify(dialog, confirm, confirm);
}

void AutomationListPanel::NotifyOk(int32_t dialog) {
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  if (!notices) return;
  notices->Notify(dialog, [this] {
    if (OnClickComfirmInBuyNavigation) OnClickComfirmInBuyNavigation();
  });
}

void AutomationListPanel::LoadEventIcon(platform::Image* image, const std::string& suffix) {
  IAssetManager* assets = platform::Service<IAssetManager>::Get();
  if (!assets || !image) return;
  std::string name = SeasonEventNames::Current();
  name += suffix;
  // The sprite may arrive after this call has returned, so the callback holds a Ref and tests it
  // again instead of keeping the raw pointer.
  platform::Ref<platform::Image> target(image);
  assets->LoadSprite(name, [target](platform::SpriteRef sprite) {
    if (sprite && target) target->SetSprite(sprite);
  });
}
