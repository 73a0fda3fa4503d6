#pragma once
// The timed effects of a character, replicated from the server and keyed by effect id, each with an
// absolute end time; re-adding a present effect changes nothing. The effects' stats fold into
// `effectData`, which the character's stat refresh applies; the world health bar draws them and,
// for the local player, the HUD shows them.
//
// About once a second the end times are compared with a clock: the server's own local clock on the
// server, the hub's estimate of the server clock (the local clock plus the synchronised offset) on
// a client. Only the server removes an effect that ran out. An end time is read from its text once,
// when the effect arrives. The server writes every change back to the stored record.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "characters/ports/ICharacterEffects.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Stat.h"
#include "items/containers/StoredRecord.h"
#include "items/containers/TimedEntries.h"
#include "platform/engine/Object.h"
#include "platform/records/DateTime.h"
#include "platform/replication/NetworkBehaviour.h"

class CharacterBehavior;

class CharacterEffects : public platform::NetworkBehaviour, public ICharacterEffects {
 public:
  using Effect = KDR::DataModels::BaseModels::Effect;
  using EffectPtr = std::shared_ptr<Effect>;
  using StatType = KDR::DataModels::BaseModels::StatType;
  using CharacterData = KDR::DataModels::BaseModels::CharacterData;
  using Operation = platform::SyncDictionaryOperation;

  platform::Ref<CharacterBehavior> characterBehavior;
  KDR::DataModels::BaseModels::StatData effectData;
  TimedEntries::Dictionary<Effect> effects{this};
  float timeCheck = 0;

  // ---- the change handlers (client); each ends with OnUpdateEffects
  virtual void OnAddItemList(const EffectPtr& effect);
  virtual void OnSetItemList(const EffectPtr& effect);
  virtual void OnRemoveItemList(const EffectPtr& effect);
  virtual void OnClearItemList(const EffectPtr& effect);

  // ---- server operations
  // Adds the effect only when its id is absent: a present one keeps its end time and stats.
  void AddEffect(EffectPtr effect) override;
  void RemoveEffect(int32_t id) override;
  virtual void ResetEffects();
  void ServerTick(float elapsedTime);
  // Any change of the effects, on either side, wakes the sleeping timer.
  void OnSyncObjectChanged() override;

  // ---- queries
  bool HaveEffect(int32_t effectId) const override { return effects.ContainsKey(effectId); }
  bool HaveEffect(const Effect& effect) const { return HaveEffect(effect.effectId); }
  // None of the ids is present (true for none).
  bool NotConflict(const std::vector<int32_t>& conflictEffects) const;
  bool Conflict(const std::vector<int32_t>& conflictEffects) const { return !NotConflict(conflictEffects); }
  float GetEffectMax(StatType statType) const override;
  std::vector<EffectPtr> GetEffects() const override;
  void OnUpdateEffects();
  // One expiry check against `now` (the server's clock as this side knows it): the server removes the
  // effects whose end is at `now` or before.
  void Check(platform::DateTime now);
  // The clock this side compares end times with.
  static platform::DateTime ClockNow();

  // ---- ICharacterEffects
  int32_t Count() const override { return effects.Count(); }
  const KDR::DataModels::BaseModels::StatData& EffectData() const override { return effectData; }
  void LoadCharacterData(const std::shared_ptr<CharacterData>& record) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnStartClient() override;
  void OnStopClient() override;

 private:
  void Step(float frameDuration);
  // The end time of the effect, read from its text when the text is new to this component.
  platform::DateTime EndOf(const Effect& effect);

  struct ParsedEnd {
    std::string text;
    platform::DateTime at;
  };
  std::unordered_map<int32_t, ParsedEnd> endTimes_;
  StoredRecord record_;
};
