/*
 * Keeps a character's effects, each of which runs until a fixed end time instead of counting
 * seconds down. The server adds and removes them in the replicated dictionary and mirrors each
 * change into the stored record, while clients follow through the callback. About once a second
 * Step has Check compare the end times with ClockNow; both sides notice an effect that ended, but
 * only the server removes it. Changes end in OnUpdateEffects, which rebuilds effectData and
 * refreshes the character's stats.
 */
#include "items/containers/CharacterEffects.h"

#include <algorithm>

#include "characters/CharacterBehavior.h"
#include "core/time/DataUtilsTime.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "hud/widgets/HealthBar.h"
#include "items/containers/ContainerViews.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/records/Fields.h"
#include "platform/replication/NetworkServer.h"
#include "ui/ports/IHUDView.h"

namespace BM = KDR::DataModels::BaseModels;

void CharacterEffects::Awake() { characterBehavior = GetComponent<CharacterBehavior>(); }

void CharacterEffects::OnStartClient() {
  effects.Callback = [this](Operation op, const int32_t& key, const EffectPtr& effect) {
    TimedEntries::Dispatch(*this, op, key, effect, "Effect");
  };
  // Effects held before the callback was set go through the same dispatch as later ones, as
  // additions.
  for (const EffectPtr& effect : GetEffects())
    TimedEntries::Dispatch(*this, Operation::Add, effect->effectId, effect, "Effect");
}

void CharacterEffects::OnStopClient() { effects.Callback = nullptr; }

// ---- the handlers

void CharacterEffects::OnAddItemList(const EffectPtr& effect) {
  // The bar receives the full list on each addition, the HUD only the new effect.
  if (HealthBar* bar = ContainerViews::HealthBarOf(characterBehavior.get())) {
    platform::List<EffectPtr> list{};
    for (const EffectPtr& e : GetEffects()) list.push_back(e);
    bar->OnAddEffect(list);
  }
  if (isLocalPlayer())
    if (IHudPlayerEvents* hud = ContainerViews::Hud()) hud->OnAddEffect(effect);
  OnUpdateEffects();
}

void CharacterEffects::OnSetItemList(const EffectPtr& effect) {
  OnUpdateEffects();
  platform::Debug::Log("Effect " + std::to_string(effect->effectId) + " have been modified");
}

void CharacterEffects::OnRemoveItemList(const EffectPtr&) { OnUpdateEffects(); }

void CharacterEffects::OnClearItemList(const EffectPtr&) {
  if (HealthBar* bar = ContainerViews::HealthBarOf(characterBehavior.get())) bar->ClearEffect();
  if (isLocalPlayer())
    if (IHudPlayerEvents* hud = ContainerViews::Hud()) hud->ClearEffect();
  OnUpdateEffects();
}

// ---- server operations

void CharacterEffects::AddEffect(EffectPtr effect) {
  // An effect already present is left as it is: a second one with the same id neither replaces it
  // nor moves its end, unlike a buff, whose times add up.
  if (!effect || HaveEffect(effect->effectId)) return;
  if (!effects.Add(effect->effectId, effect)) return;
  if (const std::shared_ptr<CharacterData> record = record_.Get()) {
    TimedEntries::StoreCopy(record->effects, *effect, &Effect::effectId);
    record_.Save();
  }
}

void CharacterEffects::RemoveEffect(int32_t id) {
  if (!effects.Remove(id)) return;
  // Drops the parsed end time along with the effect, so the cache does not outlive it on the
  // server.
  endTimes_.erase(id);
  if (const std::shared_ptr<CharacterData> record = record_.Get()) {
    TimedEntries::EraseStored(record->effects, id, &Effect::effectId);
    record_.Save();
  }
}

void CharacterEffects::ResetEffects() {
  effects.Clear();
  // The parsed end times belong to the effects just cleared, so they go as well.
  endTimes_.clear();
  if (const std::shared_ptr<CharacterData> record = record_.Get()) {
    record->effects.clear();
    record_.Save();
  }
  OnUpdateEffects();
  if (isLocalPlayer())
    if (IHudPlayerEvents* hud = ContainerViews::Hud()) hud->ClearEffect();
}

void CharacterEffects::LoadCharacterData(const std::shared_ptr<CharacterData>& record) {
  if (!record || !platform::NetworkServer::active()) return;
  // RemoveEffect, which Load may call, writes to the bound record. Unbinding first keeps it from
  // changing the list that is being read.
  record_ = StoredRecord{};  // the record is read here, not written
  TimedEntries::Load(effects, record->effects, &Effect::effectId, [this](int32_t id) { RemoveEffect(id); });
  record_.Bind(record);
  OnUpdateEffects();
}

// ---- queries

bool CharacterEffects::NotConflict(const std::vector<int32_t>& conflictEffects) const {
  // An empty list conflicts with nothing and gives true; a single id that is present is enough for
  // false.
  return std::none_of(conflictEffects.begin(), conflictEffects.end(), [&](int32_t id) { return HaveEffect(id); });
}

// Adds up the matching entries rather than picking the greatest: Max values of 10 and 5 for one
// stat give 15. It reads the fold, so it is as current as the last OnUpdateEffects.
float CharacterEffects::GetEffectMax(StatType statType) const {
  float sum = 0;
  for (const auto& s : effectData.stats)
    if (s && s->statValueType == BM::StatValueType::Max && s->statType == statType) sum += s->value;
  return sum;
}

std::vector<CharacterEffects::EffectPtr> CharacterEffects::GetEffects() const { return TimedEntries::Entries(effects); }

void CharacterEffects::OnUpdateEffects() {
  TimedEntries::Fold(effectData, effects);
  if (CharacterBehavior* character = characterBehavior.get()) character->OnUpdateStats();
}

// ---- the expiry

platform::DateTime CharacterEffects::ClockNow() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return platform::DateTime::Now();
  // Server and client each ask the hub for a different clock; without a hub the machine's own time
  // serves both.
  return platform::NetworkServer::active() ? hub->LocalNow() : hub->CurrentTime();
}

platform::DateTime CharacterEffects::EndOf(const Effect& effect) {
  ParsedEnd& parsed = endTimes_[effect.effectId];
  // The text is parsed again only when it differs from the cached one, so an effect that returns
  // under the same id with another end time is not judged by the old one. A fresh entry has no
  // text yet and is always parsed.
  if (parsed.text.empty() || parsed.text != effect.endTime.str()) {
    parsed.text = effect.endTime.str();
    parsed.at = KDR::DataModel::Utils::DataUtils::StringToTime(parsed.text);
  }
  return parsed.at;
}

// An effect whose end equals now has ended. The ids are collected before any removal, since
// RemoveEffect changes the dictionary being walked. On a client the removal handler leaves the
// parsed end times alone, so leftovers are cleared here once they outnumber the effects.
void CharacterEffects::Check(platform::DateTime now) {
  std::vector<int32_t> ended;
  for (const auto& [id, effect] : effects)
    if (effect && (EndOf(*effect) - now).ticks <= 0) ended.push_back(id);
  // Entries of effects that have left since.
  if (endTimes_.size() > effects.size())
    std::erase_if(endTimes_, [&](const auto& entry) { return !effects.ContainsKey(entry.first); });
  if (ended.empty()) return;
  if (platform::NetworkServer::active())
    for (int32_t id : ended) RemoveEffect(id);
  // Runs once after all removals, as RemoveEffect does not fold. On a client the ended effects are
  // still in the dictionary and in the fold.
  OnUpdateEffects();
}

void CharacterEffects::Step(float frameDuration) {
  // ServerTick can be called without going through Update, so the empty case is tested here too.
  if (effects.empty()) return;
  // The timer only spaces the checks: with frames of 0.25, four gather 1 and the fifth checks. A
  // late check makes no effect last longer on the clock, because the end times are absolute.
  if (timeCheck >= 1) {
    timeCheck = 0;
    Check(ClockNow());
  } else {
    timeCheck += frameDuration;
  }
}

void CharacterEffects::ServerTick(float elapsedTime) {
  if (platform::NetworkServer::active()) Step(elapsedTime);
}

void CharacterEffects::Update() {
  // Without effects a frame has nothing to do: the component sleeps until the next one comes.
  if (effects.empty()) {
    SleepUpdate();
    return;
  }
  if (platform::NetworkServer::active())
    ServerTick(platform::Time::deltaTime());
  else
    Step(platform::Time::deltaTime());
}

// Wakes the component that Update put to sleep, so that a newly arrived effect is checked for its
// end.
void CharacterEffects::OnSyncObjectChanged() { WakeUpdate(); }
