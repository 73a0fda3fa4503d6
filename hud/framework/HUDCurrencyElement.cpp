/*
 * Shows one currency figure and swaps it for a local one while reward coins fly. Refreshes write
 * the real amount and choose between On and Off; a reward hides that figure, launches pooled coins
 * and lets their arrivals count the local figure up. The number of coins in flight, step_, decides
 * when the real figure comes back. Both figures are separate texts, so a refresh during the flight
 * updates the hidden one without disturbing the count.
 */
#include "hud/framework/HUDCurrencyElement.h"

#include <algorithm>

#include "core/ports/ISoundManager.h"
#include "core/scene/SceneUtilsWidgets.h"
#include "core/utils/Numeric.h"
#include "events/ports/ILocalPlayer.h"
#include "hud/framework/HUDLogger.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "ui/TweenUI.h"
#include "ui/UIManager.h"
#include "ui/ports/IHUDView.h"
#include "ui/widgets/CurrencyUI.h"

using KDR::DataModels::BaseModels::CurrencyID;
using KDR::Numeric::FormatText;
namespace SceneUtils = KDR::Scene::SceneUtils;

namespace {

constexpr std::string_view kCategory = "Currency";

// Any other currency reads as 0 in ReadAmount, and its counter therefore goes Off on refresh.
bool IsShownCurrency(CurrencyID id) {
  return id == CurrencyID::Gold || id == CurrencyID::Diamond || id == CurrencyID::Shard || id == CurrencyID::ArenaCoin;
}

}  // namespace

void HUDCurrencyElement::OnInitialize() {
  elementType = HUDElementType::CurrencyDisplay;
  HUDLogger::Log(kCategory, FormatText("Currency element '{0}' initialized for {1}", elementId, currencyId));
  // Starts with the real figure visible and the local one hidden, however the widget was set up.
  OnReload();
}

int32_t HUDCurrencyElement::ReadAmount() const {
  const ILocalPlayer* player = MyCharacter();
  if (!player || !player->HasCharacterInventory() || !IsShownCurrency(currencyId)) return 0;
  return player->GetCurrency(currencyId);
}

void HUDCurrencyElement::OnRefresh() {
  // Without a character the last figure and state stay as they are.
  if (!MyCharacter()) return;
  const int32_t amount = ReadAmount();
  UIManager* ui = UIManager::instance();
  const IHudWindow* hud = ui ? ui->FindViewWith<IHudWindow>() : nullptr;
  // Gold is exempt from the amount test, so it shows "0", while Diamond at 0 goes Off.
  if ((hud && hud->IsInMatch()) || (currencyId != CurrencyID::Gold && amount < 1)) {
    SetState(HUDElementState::Off);
    return;
  }
  SceneUtils::SetText(currentValueText, amount);
  SetState(HUDElementState::On);
}

void HUDCurrencyElement::SpawnCurrencyAnimation(int32_t currentVal, int32_t increase) {
  // Nothing to count up: hiding the real figure here would leave it hidden, as no coin would arrive.
  if (increase < 1) return;
  currentValue_ = currentVal;
  // The coins stand for the gain but need not equal it: from 100 with a gain of 40, 15 coins count
  // the local figure to 115, and then the real figure replaces it.
  const int coins = std::min<int32_t>(increase, kMaxCoins);
  SceneUtils::SetActive(platform::Ref<platform::Component>(currentValueText.get()), false);
  SceneUtils::SetText(valueLocalText, currentVal);
  SceneUtils::SetActive(platform::Ref<platform::Component>(valueLocalText.get()), true);
  const platform::Vector3 target = iconTarget ? iconTarget->transform().position() : platform::Vector3{};

  int launched = 0;
  platform::ObjectPools& pools = platform::ObjectPools::Current();
  for (int i = 0; i < coins; ++i) {
    // A random offset of up to 0.4 each way keeps the coins from starting on one spot.
    const platform::Vector3 at{platform::Random::Range(-0.4f, 0.4f), platform::Random::Range(-0.4f, 0.4f), 100};
    platform::GameObject* coin = pools.HasPool(poolName) ? pools.Get(poolName, at, &transform()) : nullptr;
    auto* flight = coin ? coin->GetComponent<CurrencyObject>() : nullptr;
    if (!flight) {
      // A pooled object without the flight component cannot report an arrival, so it goes back to
      // the pool and is not counted.
      if (coin) pools.Return(poolName, coin);
      continue;
    }
    // Starts are 0.1 s apart, so the last of 15 coins leaves after 1.4 s. The callback holds a Ref
    // and checks it, as the counter may be gone when the coin lands.
    flight->Init(static_cast<float>(i) * 0.1f, target, [self = platform::Ref<HUDCurrencyElement>(this)] {
      if (HUDCurrencyElement* counter = self.get()) counter->OnCoinArrived();
    });
    ++launched;
  }
  // Only coins that fly count: with none, the real figure comes back at once.
  step_ = launched;
  HUDLogger::Log(kCategory, FormatText("Spawned {0} currency animations for '{1}'", launched, elementId));
  if (launched == 0) OnReload();
}

void HUDCurrencyElement::OnCoinArrived() {
  if (ISoundManager* sound = platform::Service<ISoundManager>::Get()) sound->PlayUISound("CoinCollect", 0);
  platform::GameObject* icon = iconTarget.get();
  // Coins can land faster than the 0.34 s pulse runs. Killing a running pulse and resetting the
  // scale lets the new one grow from normal size instead of from wherever the old one stood.
  if (iconPulse_.IsActive()) {
    iconPulse_.Kill();
    if (icon) icon->transform().SetLocalScale(platform::Vector3::one());
  }
  ++currentValue_;
  SceneUtils::SetText(valueLocalText, currentValue_);
  if (icon) {
    iconPulse_ = platform::Tweens::NewSequence()
                     .Append(platform::Tweens::Scale(&icon->transform(), 1.4f, 0.17f))
                     .Append(platform::Tweens::Scale(&icon->transform(), 1.0f, 0.17f));
    iconPulse_.SetLink(icon);
  }
  // The guard keeps the count from going below zero; the arrival that brings it to 0 restores the
  // real figure.
  if (step_ > 0) --step_;
  if (step_ == 0) OnReload();
}

void HUDCurrencyElement::OnReload() {
  SceneUtils::SetActive(platform::Ref<platform::Component>(currentValueText.get()), true);
  SceneUtils::SetActive(platform::Ref<platform::Component>(valueLocalText.get()), false);
}

void HUDCurrencyElement::TweenScale() {
  if (TweenUI* tween = tweenUI.get()) tween->TweenScale();
}
