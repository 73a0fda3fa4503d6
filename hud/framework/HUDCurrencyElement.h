#pragma once
// The player's amount of one currency, and the reward fly-in: coins fly to the counter's icon and a
// local figure counts up one per coin while the icon pulses; the real figure returns with the last
// coin. The counter hides itself inside a match and, except for gold, at 0.
#include <string>

#include "data/model/CurrencyData.h"
#include "hud/framework/HUDElement.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Tween.h"

class TweenUI;

class HUDCurrencyElement : public HUDElement {
 public:
  static constexpr int kMaxCoins = 15;

  KDR::DataModels::BaseModels::CurrencyID currencyId = KDR::DataModels::BaseModels::CurrencyID::Gold;
  platform::Ref<TweenUI> tweenUI;
  platform::Ref<platform::Text> currentValueText;  // the real figure
  platform::Ref<platform::Text> valueLocalText;    // the figure while coins fly
  platform::Ref<platform::GameObject> coinTemplate;
  platform::Ref<platform::GameObject> iconTarget;  // where the coins fly, and what pulses
  std::string poolName;                            // the pool the coins come from

  KDR::DataModels::BaseModels::CurrencyID CurrencyId() const { return currencyId; }
  TweenUI* TweenUIComponent() const { return tweenUI.get(); }
  platform::GameObject* ParentObject() const { return &gameObject(); }
  platform::Text* CurrentValueText() const { return currentValueText.get(); }
  platform::GameObject* IconTarget() const { return iconTarget.get(); }

  // Coins for a gain of `increase` (at most kMaxCoins) from the figure `currentVal`; a gain below 1
  // changes nothing.
  void SpawnCurrencyAnimation(int32_t currentVal, int32_t increase);
  // The real figure shown, the local one hidden.
  void OnReload();
  void TweenScale();

  int CoinsInFlight() const { return step_; }

 protected:
  void OnInitialize() override;
  void OnRefresh() override;

 private:
  int32_t ReadAmount() const;
  void OnCoinArrived();

  int32_t currentValue_ = 0;
  int step_ = 0;
  platform::Tween iconPulse_;
};
