#pragma once
// A player object as the character record's snapshot reads it (ILivePlayer): its identity, its
// synchronised counters and flags, its inventory's balances and its containers' items, as this
// process holds them. On a client that is the local player's state as the server last synchronised
// it; the snapshot is the record the client's windows read of their own character.
#include <memory>

#include "data/records/CharacterData.h"

class PlayerBehavior;

class PlayerLiveState final : public KDR::DataModels::BaseModels::ILivePlayer {
 public:
  explicit PlayerLiveState(const PlayerBehavior& player) : player_(player) {}

  // The record made from the player now (the items are the containers' own instances).
  static std::shared_ptr<KDR::DataModels::BaseModels::CharacterData> Snapshot(const PlayerBehavior& player);

  platform::Str UserName() const override;
  platform::Str CharacterName() const override;
  KDR::DataModels::BaseModels::MemberRole GetMemberRole() const override;
  KDR::DataModels::BaseModels::CharacterRole GetCharacterRole() const override;
  KDR::DataModels::BaseModels::CharacterType GetCharacterType() const override;
  bool IsHaveLoginSeasonPass() const override;
  float ProtectionTime() const override;
  platform::Str ClanId() const override;
  int32_t ArenaId() const override;
  int32_t ArenaCount() const override;
  int32_t ClanArenaCount() const override;
  float SeasonTimePlay() const override;
  float TodayTimePlay() const override;
  float DelayHealTime() const override;
  platform::Str CreatedDate() const override;
  int32_t TotalCaptcha() const override;
  int32_t TotalCorrectCaptcha() const override;
  int32_t TotalWrongCaptcha() const override;
  int32_t CurrentWrongCaptcha() const override;
  int32_t SeasonQMShop() const override;
  int32_t NumberRollSeasonEvent() const override;
  int32_t NumberRollSeasonEventFree() const override;
  const platform::List<platform::Str>* ClaimedSocialRewards() const override;
  int32_t AdSkipNumber() const override;
  platform::Str NextTimeUseSkill() const override;
  int32_t Gold() const override;
  int32_t Diamond() const override;
  int32_t Shard() const override;
  int32_t ClanCoin() const override;
  int32_t ArenaCoin() const override;
  int32_t PlayerArena() const override;
  KDR::DataModels::BaseModels::EquipmentList GetWornEquipments() const override;
  KDR::DataModels::BaseModels::EquipmentList GetBagEquipments() const override;
  KDR::DataModels::BaseModels::EquipmentList GetIngredientEquipments() const override;
  KDR::DataModels::BaseModels::EquipmentList GetCollectionEquipments() const override;
  platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Effect>> GetEffects() const override;
  // The buffs component keeps its buffs as a stat sum only: the snapshot lists none.
  platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Buff>> GetBuffs() const override;
  platform::Vector2 Position() const override;
  int32_t GetChestNumber() const override;
  int32_t GetKillMobNumber() const override;
  int32_t GetKillBossNumber() const override;
  int32_t GetKillPlayerNumber() const override;
  int32_t GetCraftNumber() const override;
  platform::Str GetTeamId() const override;
  int32_t GetClanScore() const override;
  int32_t GetTrophy() const override;
  platform::Str GetLeaveClanTime() const override;
  int32_t GetHealth() const override;
  float GetPower() const override;

 private:
  int32_t Balance(KDR::DataModels::BaseModels::CurrencyID currency) const;

  const PlayerBehavior& player_;
};
