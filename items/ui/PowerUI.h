/*
 * Keeps the host and label it found, so later updates can skip the search.
 */
#pragma once
// A power number, one decimal.
#include "platform/engine/Component.h"
#include "platform/widgets/Text.h"
#include "ui/UIElementHost.h"

class PowerUI : public platform::Component {
 public:
  platform::Ref<UIElementHost> uIElementHost;
  platform::Ref<platform::RichText> powerText;

  void UpdateMyPower(float power);
};
