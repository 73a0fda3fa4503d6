/*
 * Writes the power number into a label that it looks up on first use and then keeps.
 */
#include "items/ui/PowerUI.h"

#include "core/utils/Numeric.h"

void PowerUI::UpdateMyPower(float power) {
  // The nearest host wins: the assigned one, this object, its parents, then its children.
  if (!powerText.get()) {
    UIElementHost* host = uIElementHost.get();
    if (!host) host = GetComponent<UIElementHost>();
    if (!host) host = GetComponentInParent<UIElementHost>();
    if (!host) {
      auto found = GetComponentsInChildren<UIElementHost>(true);
      if (!found.empty()) host = found.front();
    }
    if (host) {
      uIElementHost = host;
      powerText = host->FindRichText(UIElementType::Power);
    }
  }
  if (platform::RichText* text = powerText.get()) text->SetText(KDR::Numeric::FormatF(power, 1));
}
