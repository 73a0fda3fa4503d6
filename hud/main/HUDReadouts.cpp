/*
 * Writes the HUD's small texts and icons from the session, the data hub, the network time and the
 * local player, and runs the coin fly-in of the currency counters. Ping, region time and position
 * build their text in one shared buffer, so each clears it first and sets the widget's text only
 * when it differs. In a fly-in, IncreaseCurrency picks the counter, SpawnHUDCurrency launches
 * pooled coins and leaves the number in flight in Step, and each landing calls
 * IncreaseCurrencyLocal, which lowers Step until OnReload ends the count. Whole counters are shown
 * and hidden through HUDView.
 */
#include "hud/main/HUDReadouts.h"

#include <algorithm>

#include "core/ports/ISoundManager.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "events/ports/ISession.h"
#include "hud/framework/HUDInfoElement.h"
#include "hud/main/HUDView.h"
#include "hud/widgets/HUDFeatureSupport.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkTime.h"
#include "ui/KDRCoroutines.h"
#include "ui/TweenUI.h"
#include "ui/widgets/CurrencyUI.h"

using KDR::DataModels::BaseModels::CurrencyID;
using KDR::Numeric::AppendD;

namespace {

using hudfeature::LocalPlayer;

// Compares with activeSelf first, so repeated calls with the same state cost no SetActive. An
// empty reference is ignored.
void Show(const platform::Ref<platform::Text>& text, bool on) {
  if (platform::Text* t = text.get(); t && t->gameObject().activeSelf() != on) t->gameObject().SetActive(on);
}

void Write(const platform::Ref<platform::Text>& text, int32_t value) {
  if (platform::Text* t = text.get()) t->SetText(KDR::Numeric::FormatD(value));
}

}  // namespace

// The two texts take turns: this state shows the real amount, and SpawnHUDCurrency swaps them for
// the length of a fly-in.
void HudCurrencyElement::OnReload() {
  Show(CurrentValueText, true);
  Show(ValueLocalText, false);
}

void HUDReadouts::DisplayPing() {
  UIElementHost* host = view_.Host();
  platform::Text* text = host ? host->FindText(UIElementType::Ping) : nullptr;
  if (!text) return;
  const HUDInfoElement::PingReading reading = HUDInfoElement::ReadPing(platform::NetworkTime::rtt());
  stringBuilder_.clear();
  AppendD(stringBuilder_, reading.shownMs);
  stringBuilder_ += "ms";
  if (text->text() != stringBuilder_) text->SetText(stringBuilder_);
  // The colour is set on every call, even when the text is unchanged, because it is not part of
  // the comparison above.
  text->SetColor(reading.color);
}

void HUDReadouts::DisplayRegionTime() {
  UIElementHost* host = view_.Host();
  platform::Text* text = host ? host->FindText(UIElementType::RegionTime) : nullptr;
  const auto* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  if (!text || !hub) return;
  // The offset is taken off the hub's time: with an offset of 7, a hub time of 15:30 is shown as
  // 08:30.
  const platform::DateTime t = hub->CurrentTime().AddHours(-static_cast<double>(hub->serverOffsetTime()));
  const ISession* session = platform::Service<ISession>::Get();
  stringBuilder_.clear();
  stringBuilder_ += '[';
  // Without a session the brackets stay empty and the time is still shown.
  if (session) stringBuilder_ += session->activeRegionId();
  stringBuilder_ += "] ";
  AppendD(stringBuilder_, t.Hour(), 2);
  stringBuilder_ += ':';
  AppendD(stringBuilder_, t.Minute(), 2);
  stringBuilder_ += ':';
  AppendD(stringBuilder_, t.Second(), 2);
  if (text->text() != stringBuilder_) text->SetText(stringBuilder_);
}

void HUDReadouts::DisplayGold() {
  const ILocalPlayer* player = LocalPlayer();
  // During a match the amount is not refreshed, since the counter is hidden then. Outside a match
  // gold stays visible even at 0, unlike the counters that go through DisplayCurrency.
  if (!view_.isInMatch && player) Write(goldElement.CurrentValueText, player->GetCurrency(CurrencyID::Gold));
  view_.SetHUDElementActive(HUDElementId::Currency_Gold, goldElement.Parent.get(), !view_.isInMatch);
}

void HUDReadouts::DisplayCurrency(int32_t value, HudCurrencyElement& counter, HUDElementId id) {
  // A value of 0 or less hides the whole counter and leaves its old text in place; the text is
  // written again before the counter next appears.
  if (value < 1 || view_.isInMatch) {
    view_.SetHUDElementActive(id, counter.Parent.get(), false);
    return;
  }
  Write(counter.CurrentValueText, value);
  view_.SetHUDElementActive(id, counter.Parent.get(), true);
}

void HUDReadouts::UpdateClanChatIcon() {
  const ILocalPlayer* player = LocalPlayer();
  // With no local player the icon keeps its last state. Otherwise it shows exactly when the player
  // has a clan id.
  if (!player) return;
  TabButtonUI* button = view_.clanButtonUI.get();
  view_.SetHUDElementActive(HUDElementId::Clan_ChatIcon, button ? &button->gameObject() : nullptr,
                            !player->clanId().empty());
}

void HUDReadouts::UpdatePositionText(float x, float y, platform::Text* text) {
  if (!text) return;
  stringBuilder_.clear();
  AppendD(stringBuilder_, KDR::Numeric::RoundToInt(x));
  stringBuilder_ += ',';
  AppendD(stringBuilder_, KDR::Numeric::RoundToInt(y));
  if (text->text() != stringBuilder_) text->SetText(stringBuilder_);
}

void HUDReadouts::DisplayMapPosition() {
  UIElementHost* host = view_.Host();
  if (!view_.isInMatch && host) {
    const ISession* session = platform::Service<ISession>::Get();
    // Without a session the position reads as the default vector, and the map object is still
    // shown.
    const platform::Vector2 at = session ? session->GetPlayerBodyPosition() : platform::Vector2{};
    UpdatePositionText(at.x, at.y, host->FindText(UIElementType::Position));
  }
  view_.SetHUDElementActive(HUDElementId::Info_MapPosition, host ? host->FindSceneObject(UIElementType::Map) : nullptr,
                            !view_.isInMatch);
}

// The two icons exclude each other: gears while auto farm runs, the auto icon otherwise. A missing
// session counts as not farming.
void HUDReadouts::RefreshAutoIcon() {
  const ISession* session = platform::Service<ISession>::Get();
  const bool farming = session && session->IsRunningAutoFarm();
  if (platform::Image* gears = iconGears.get()) HUDView::SetActiveReload(&gears->gameObject(), farming);
  if (platform::Image* autoIcon = iconAuto.get()) HUDView::SetActiveReload(&autoIcon->gameObject(), !farming);
}

// Returns a pointer to the member itself, so callers change the live counter. An id without a
// counter gives null, which makes IncreaseCurrency do nothing.
HudCurrencyElement* HUDReadouts::GetHudCurrencyElement(CurrencyID id) {
  switch (id) {
    case CurrencyID::Gold: return &goldElement;
    case CurrencyID::Diamond: return &diamondElement;
    case CurrencyID::Shard: return &shardElement;
    case CurrencyID::ArenaCoin: return &arenaCoinElement;
    default: return nullptr;
  }
}

void HUDReadouts::IncreaseCurrency(int32_t current, int32_t increase, int32_t currencyId) {
  if (HudCurrencyElement* counter = GetHudCurrencyElement(static_cast<CurrencyID>(currencyId)))
    SpawnHUDCurrency(*counter, current, increase);
}

// The local text starts at the old amount and gains 1 per landed coin, not the full increase. With
// current 100 and increase 40, Step is capped at 15, the text runs from 100 to 115, and then the
// real amount replaces it. An increase below 1 leaves the counter untouched.
void HUDReadouts::SpawnHUDCurrency(HudCurrencyElement& counter, int32_t current, int32_t increase) {
  if (increase < 1) return;
  counter.currentValue = current;
  counter.Step = std::min(increase, kMaxCoins);
  Show(counter.CurrentValueText, false);
  Write(counter.ValueLocalText, current);
  Show(counter.ValueLocalText, true);
  // The target is read once, so the coins of one fly-in share it even if the icon moves meanwhile.
  const platform::Vector3 target = counter.Icon ? counter.Icon->transform().position() : platform::Vector3{};

  platform::ObjectPools& pools = platform::ObjectPools::Current();
  const int32_t coins = counter.Step;
  int32_t launched = 0;
  for (int32_t i = 0; i < coins; ++i) {
    const platform::Vector3 at{platform::Random::Range(-0.4f, 0.4f), platform::Random::Range(-0.4f, 0.4f), 100};
    platform::GameObject* coin =
        pools.HasPool(counter.poolName) ? pools.Get(counter.poolName, at, &view_.transform()) : nullptr;
    auto* flight = coin ? coin->GetComponent<CurrencyObject>() : nullptr;
    // A pooled object without a CurrencyObject cannot fly, so it goes straight back to its pool
    // and is not counted in launched.
    if (!flight) {
      if (coin) pools.Return(counter.poolName, coin);
      continue;
    }
    // The counter lives in the view: a coin landing after the view is gone does nothing.
    flight->Init(static_cast<float>(i) * kCoinDelay, target,
                 [view = platform::Ref<HUDView>(&view_), element = &counter] {
                   if (HUDView* v = view.get()) v->readouts.IncreaseCurrencyLocal(*element);
                 });
    ++launched;
  }
  // Coins that could not fly never land: without any, the real figure comes back at once.
  counter.Step = launched;
  if (launched == 0) counter.OnReload();
}

// Runs once per landed coin: plays the sound, restarts the pulse, adds 1 to the local amount and
// counts the coin off. The last coin brings the real amount back.
void HUDReadouts::IncreaseCurrencyLocal(HudCurrencyElement& counter) {
  if (ISoundManager* sound = platform::Service<ISoundManager>::Get()) sound->PlayUISound("CoinCollect", 0);
  platform::GameObject* icon = counter.Icon.get();
  if (counter.tweenHandle.IsActive()) {
    counter.tweenHandle.Kill();
    // A pulse killed halfway leaves the icon enlarged. Resetting the scale makes the next pulse
    // start from 1 instead of growing from there.
    if (icon) icon->transform().SetLocalScale(platform::Vector3::one());
  }
  ++counter.currentValue;
  Write(counter.ValueLocalText, counter.currentValue);
  if (icon) {
    counter.tweenHandle = platform::Tweens::NewSequence()
                              .Append(platform::Tweens::Scale(&icon->transform(), kPulseScale, kPulseTime))
                              .Append(platform::Tweens::Scale(&icon->transform(), 1.0f, kPulseTime));
    counter.tweenHandle.SetLink(icon);
  }
  // The guard keeps Step from going below 0, where the test for 0 on the next line would no longer
  // match.
  if (counter.Step > 0) --counter.Step;
  if (counter.Step == 0) counter.OnReload();
}

platform::Routine HUDReadouts::PunchAfter(HudCurrencyElement& counter, float delay) {
  co_yield KDRCoroutines::WaitFor(delay);
  // The tween is looked up after the wait, so one that disappeared during the delay is skipped.
  if (::TweenUI* tween = counter.TweenUI.get()) tween->TweenScale();
}

// The routines run on the view, so they end with it.
void HUDReadouts::TweenGold() { view_.StartCoroutine(PunchAfter(goldElement, 0.1f)); }
void HUDReadouts::TweenShard() { view_.StartCoroutine(PunchAfter(shardElement, 0.2f)); }
