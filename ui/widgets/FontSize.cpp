/*
 * While enabled, the label follows the UI manager's name-hiding state through a subscription that
 * OnDisable ends.
 */
#include "ui/widgets/FontSize.h"

#include "ui/UIManager.h"
#include "ui/ports/IHUDView.h"

void FontSize::OnEnable() {
  // Catches up with a switch made while the label was disabled and not subscribed.
  OnFontSizeZero(UIManager::isFontSizeZero());
  // Zero stands for no subscription, so enabling twice does not subscribe twice.
  if (subscription_ == 0)
    subscription_ = UIManager::OnFontSizeZero().Subscribe([this](bool zero) { OnFontSizeZero(zero); });
}

void FontSize::OnDisable() {
  if (subscription_ != 0) UIManager::OnFontSizeZero().Unsubscribe(subscription_);
  subscription_ = 0;
}

void FontSize::OnFontSizeZero(bool isZero) {
  if (richText) richText->SetFontSize(isZero ? 0.0f : originalSize);
  UIManager* manager = UIManager::instance();
  if (!manager) return;
  if (auto* hud = manager->FindViewWith<IHiddenNameButton>()) hud->OnChangeSpriteHiddenName(isZero);
}

// Call this while names are shown: a hidden rich text has size 0, which would become the size to
// restore.
void FontSize::UpdateOriginalSize() {
  if (richText)
    originalSize = richText->fontSize();
  else if (textLegacy)
    originalSize = textLegacy->fontSize();
}
