#pragma once
// The HUD's small readouts (ping, server clock, map position, clan chat icon, auto-farm icon) and its
// currency counters with the reward fly-in: up to kMaxCoins coins fly to the counter's icon, the
// local figure counts up one per coin while the icon pulses, and the real figure returns with the
// last coin.
#include <cstdint>
#include <string>

#include "data/model/CurrencyData.h"
#include "hud/framework/HUDElementId.h"
#include "platform/engine/GameObject.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Tween.h"

class HUDView;
class TweenUI;

// One currency counter of the HUD.
struct HudCurrencyElement {
  platform::Ref<::TweenUI> TweenUI;
  platform::Ref<platform::GameObject> Parent;      // the whole counter
  platform::Ref<platform::Text> CurrentValueText;  // the real amount
  platform::Ref<platform::Text> ValueLocalText;    // the amount counted up during a fly-in
  platform::Ref<platform::GameObject> Template;    // one flying coin
  platform::Ref<platform::GameObject> Icon;        // the fly-in target
  std::string poolName;                            // the pool of the flying coins
  platform::Ref<platform::Button> Button;
  float tooltipoffset = 16;
  int32_t currentValue = 0;
  int32_t Step = 0;  // coins still to arrive
  platform::Tween tweenHandle;

  void OnReload();
  void Init() {}
};

class HUDReadouts {
 public:
  using CurrencyID = KDR::DataModels::BaseModels::CurrencyID;

  static constexpr int32_t kMaxCoins = 15;
  static constexpr float kCoinDelay = 0.1f;
  static constexpr float kPulseScale = 1.4f;
  static constexpr float kPulseTime = 0.17f;

  explicit HUDReadouts(HUDView& view) : view_(view) { stringBuilder_.reserve(32); }

  HudCurrencyElement goldElement, diamondElement, shardElement, arenaCoinElement;
  platform::Ref<platform::Image> iconAuto, iconGears;

  void DisplayPing();
  void DisplayRegionTime();
  void DisplayGold();
  void DisplayCurrency(int32_t value, HudCurrencyElement& counter, HUDElementId id);
  void UpdateClanChatIcon();
  void DisplayMapPosition();
  void RefreshAutoIcon();
  // "x,y" with each coordinate rounded half to even.
  void UpdatePositionText(float x, float y, platform::Text* text);

  void IncreaseCurrency(int32_t current, int32_t increase, int32_t currencyId);
  HudCurrencyElement* GetHudCurrencyElement(CurrencyID id);
  void SpawnHUDCurrency(HudCurrencyElement& counter, int32_t current, int32_t increase);
  void IncreaseCurrencyLocal(HudCurrencyElement& counter);
  void RefreshCurrencyDisplay() {}
  // The counter's punch after a sale: gold 0.1 s later, shards 0.2 s later.
  void TweenGold();
  void TweenShard();

 private:
  platform::Routine PunchAfter(HudCurrencyElement& counter, float delay);

  HUDView& view_;
  std::string stringBuilder_;
};
