#include "ui/TabButtonUI.h"

#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"
#include "ui/TweenUI.h"

void TabButtonUI::AutoSet() {
  rectArea = GetComponent<platform::RectTransform>();
  uiButton = GetComponent<platform::Button>();
  uiImage = GetComponent<platform::Image>();
  tweenUI = GetComponent<TweenUI>();
  text = GetComponentInChildren<platform::Text>(true);
  blockInteractable = GetComponentInChildren<BlockInteractable>(true);
}
