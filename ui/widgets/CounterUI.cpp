#include "ui/widgets/CounterUI.h"

#include <cmath>

#include "core/utils/Numeric.h"
#include "platform/engine/GameObject.h"
#include "ui/UIManager.h"

void CounterUI::SetUp(float countDownTime) {
  // A value that is not a number counts as run out rather than showing garbage.
  remainingTime = std::isnan(countDownTime) ? 0.0f : countDownTime;
  isSetUp = true;
  gameObject().SetActive(true);
  UIManager* manager = UIManager::instance();
  stringBuilder = manager ? &manager->StringBuilder() : nullptr;
}

std::string& CounterUI::Builder() {
  // The manager may have gone since SetUp.
  UIManager* manager = UIManager::instance();
  if (!manager || !stringBuilder || stringBuilder != &manager->StringBuilder()) return ownBuilder_;
  return *stringBuilder;
}

void CounterUI::CountDown() {
  remainingTime = std::floor(remainingTime);
  std::string& text = Builder();
  text.clear();
  if (remainingTime < 1000) {
    if (remainingTime > 0) {
      text += KDR::Numeric::ToText(remainingTime);
    } else {
      text += "0";
      isSetUp = false;
    }
  } else {
    KDR::Numeric::AppendFormat(text, "{0}m", {KDR::Numeric::ToInt32(remainingTime / 60)});
  }
  if (countdownText) countdownText->SetText(text);
}
