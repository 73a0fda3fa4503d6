#pragma once
// The hit points of a character, replicated from the server: `value` and `maxValue` (change bits 0x1
// and 0x2, no hooks), 100 / 100 until the first replicated values or stat refresh. The server
// applies health changes with the final war's rules; a client raises the heal notice.
#include <cstdint>

#include "core/ports/ICharacterHealth.h"
#include "data/ports/RecordsForward.h"
#include "events/CharacterEvents.h"
#include "platform/engine/Object.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/SyncVar.h"

class CharacterBehavior;

class CharacterHealth : public platform::NetworkBehaviour, public ICharacterHealth {
 public:
  using OnAddHealthValue = CharacterHealthEvents::OnAddHealthValue;
  using OnDead = CharacterHealthEvents::OnDead;
  // The least maximum a change leaves.
  static constexpr int32_t kMinimumMaxValue = 10;

  platform::SyncVar<int32_t> value{this, 100};
  platform::SyncVar<int32_t> maxValue{this, 100};
  platform::Ref<CharacterBehavior> characterBehavior;
  platform::Ref<platform::Component> characterBody;  // the body among the children (an ICharacterBody)

  // `maxValue` becomes the character's Health stat, truncated toward zero, at least 10.
  void OnUpdateStats() override;
  // Server: adds `h` under the final war's rules, never below 0, and caps it at the Health stat (at
  // least 10).
  virtual void AddValue(int32_t h);
  virtual void SetMaxValue(const KDR::DataModels::BaseModels::StatData& statData) { (void)statData; }
  void SetFull() { value = maxValue.Value(); }
  // One hit point short of the maximum counts as full.
  bool IsFull() const { return value.Value() >= static_cast<int64_t>(maxValue.Value()) - 1; }
  // Client: raises OnAddHealthValue with the value and the object's position; nothing for a
  // negative value.
  void OnAddHealth(int32_t healthValue);

  // ---- ICharacterHealth
  int32_t GetValue() const override { return value; }
  int32_t GetMaxValue() const override { return maxValue; }
  void SetValue(int32_t newValue) override { value = newValue; }
  // value / maxValue within 0..1; 0 while the maximum is 0 or less.
  float GetRatio() const override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  // The Health stat truncated toward zero; none before the character's stats exist.
  bool HealthStat(int32_t& out) const;
};
