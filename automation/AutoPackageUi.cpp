/*
 * Drives one package widget through references that CachingUIElementType looks up in the element
 * host. Init works on those references, so the lookup comes first; Load then switches between the
 * offer to buy and the badge of a held bonus. Missing elements are skipped one by one, so a widget
 * with only some of them still shows the rest.
 */
#include "automation/AutoPackageUi.h"

#include <string>

#include "market/VipStatBoxUIDecorator.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/widgets/BoxUI.h"

namespace {

void Show(platform::CanvasGroup* group, bool shown) {
  if (group) group->gameObject().SetActive(shown);
}

platform::Button* ButtonOf(TabButtonUI* tab) { return tab ? tab->uiButton.get() : nullptr; }

}  // namespace

void AutoPackageUi::Awake() {
  if (!initOnAwake) return;
  CachingUIElementType();
  Init(nullptr);
}

void AutoPackageUi::CachingUIElementType() {
  // A host set beforehand wins over the one on this object; with neither, the references stay as
  // they were.
  UIElementHost* host = uIElementHost ? uIElementHost.get() : gameObject().GetComponent<UIElementHost>();
  if (!host) return;
  uIElementHost = host;
  button = host->FindButtonUI(UIElementType::BuyPrice);
  vip = host->FindText(UIElementType::VIP);
  unlockedByQM = host->FindFadeGroup(UIElementType::UnlockedByQM);
  unlockedByVip = host->FindFadeGroup(UIElementType::UnlockedByVip);
  dependency = host->FindText(UIElementType::Dependency);
  unlockRequire = host->FindSceneObject(UIElementType::Unlock);
  higtlight = host->FindFadeGroup(UIElementType::HightLight);
}

void AutoPackageUi::Init(std::function<void(int32_t itemId)> onClick) {
  Show(unlockedByQM.get(), false);
  Show(unlockedByVip.get(), false);
  if (platform::Text* text = dependency.get()) {
    text->SetText("");
    text->gameObject().SetActive(false);
  }
  if (platform::Button* buy = ButtonOf(button.get())) {
    // Earlier listeners go first, so that repeated setup does not run a callback twice per click;
    // Init without a callback leaves the button with none.
    buy->onClick.RemoveAllListeners();
    // The item is read at the click: the shop box is filled after the widget is set up.
    if (onClick)
      buy->onClick.AddListener([self = platform::Ref<AutoPackageUi>(this), onClick = std::move(onClick)] {
        const AutoPackageUi* widget = self.get();
        const BoxUI* box = widget ? widget->gameObject().GetComponent<BoxUI>() : nullptr;
        if (box) onClick(box->ItemId());
      });
  }
  if (platform::CanvasGroup* glow = higtlight.get()) glow->SetAlpha(0);
}

void AutoPackageUi::ActiveDependency(bool active) {
  // Shows whatever text is there; Init leaves it empty and hidden.
  if (platform::Text* text = dependency.get()) text->gameObject().SetActive(active);
}

void AutoPackageUi::Load(bool dontHavePermission, int32_t vipLevel, bool isUnlockByQM, VipBonusType bonus) {
  vipBonusType = bonus;
  if (TabButtonUI* buy = button.get()) buy->gameObject().SetActive(dontHavePermission);
  if (platform::GameObject* require = unlockRequire.get()) require->SetActive(dontHavePermission);
  // The VIP text is written only while permission is lacking, and both badges go off, since an
  // earlier Load may have left one showing.
  if (dontHavePermission) {
    if (platform::Text* text = vip.get()) text->SetText(std::string("Vip ") + std::to_string(vipLevel));
    Show(unlockedByQM.get(), false);
    Show(unlockedByVip.get(), false);
    return;
  }
  // A held bonus shows one badge or the other, depending on how it was unlocked.
  Show(unlockedByQM.get(), isUnlockByQM);
  Show(unlockedByVip.get(), !isUnlockByQM);
}

void AutoPackageUi::Hightlight(float delay) { VipStatBoxUIDecorator::FadeHighlight(higtlight.get(), delay); }
