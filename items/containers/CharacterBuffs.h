#pragma once
// The buffs of a character, replicated from the server and keyed by buff id, each with the seconds it
// has left. Re-adding a buff adds the times. The buffs' stats fold into `buffData`, which the
// character's stat refresh applies; the world health bar and, for the local player, the HUD show
// them.
//
// Both sides count the times down about once a second; only the server removes a buff that ran
// out (a client keeps showing and folding it until that removal arrives). The server writes every
// change back to the stored record; the countdown only updates the record's copies, which go out
// with its next save.
#include <cstdint>
#include <memory>
#include <vector>

#include "characters/ports/ICharacterBuffs.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Stat.h"
#include "items/containers/StoredRecord.h"
#include "items/containers/TimedEntries.h"
#include "platform/engine/Object.h"
#include "platform/replication/NetworkBehaviour.h"

class CharacterBehavior;

class CharacterBuffs : public platform::NetworkBehaviour, public ICharacterBuffs {
 public:
  using Buff = KDR::DataModels::BaseModels::Buff;
  using BuffPtr = std::shared_ptr<Buff>;
  using CharacterData = KDR::DataModels::BaseModels::CharacterData;
  using Operation = platform::SyncDictionaryOperation;
  // The food buffs, of which HaveFood looks for any.
  static constexpr int32_t kFirstFoodBuff = 755, kLastFoodBuff = 763;

  platform::Ref<CharacterBehavior> characterBehavior;
  KDR::DataModels::BaseModels::StatData buffData;
  TimedEntries::Dictionary<Buff> buffs{this};
  float timeCheck = 0;

  // ---- the change handlers (client); each ends with OnUpdateBuffs
  virtual void OnAddItemList(const BuffPtr& buff);
  virtual void OnSetItemList(const BuffPtr& buff);
  virtual void OnRemoveItemList(const BuffPtr& buff);
  virtual void OnClearItemList(const BuffPtr& buff);

  // ---- server operations
  // A new id is added; a present one is replaced by `buff` with both times added.
  virtual void AddBuff(BuffPtr buff);
  virtual void RemoveBuff(int32_t id);
  virtual void ResetBuffs();
  // The step of one server tick with `elapsedTime` as the frame's duration (nothing on a client).
  void ServerTick(float elapsedTime);

  // ---- queries
  bool HaveBuff(int32_t id) const { return buffs.ContainsKey(id); }
  bool HaveFood() const;
  virtual std::vector<BuffPtr> GetBuffs() const;
  // The fold of the stored buffs into buffData, then the character's stat refresh.
  void OnUpdateBuffs();
  // One countdown of `elapsed` seconds: every time goes down; the server removes those at 0 or less.
  void Check(float elapsed);

  // ---- ICharacterBuffs
  int32_t Count() const override { return buffs.Count(); }
  const KDR::DataModels::BaseModels::StatData& BuffData() const override { return buffData; }
  void LoadCharacterData(const std::shared_ptr<CharacterData>& record) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnSyncObjectChanged() override;
  void OnStartClient() override;
  void OnStopClient() override;

 private:
  void Step(float frameDuration);
  StoredRecord record_;
};
