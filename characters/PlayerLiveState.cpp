/*
 * Adapts a live player to the interface that the character record is built from. Snapshot wraps
 * the player in a short-lived adapter and hands it to the CharacterData constructor, which pulls
 * the values through the getters. Identity and counters come straight from the player, while
 * currencies, items and effects come from its components or containers. Where one of those is
 * absent, the getter answers with zero, empty text or an empty list, so a snapshot can be taken of
 * a player that is only partly set up.
 */
#include "characters/PlayerLiveState.h"

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterEffects.h"
#include "characters/ports/ICharacterInventory.h"
#include "characters/ports/ICharacterItems.h"
#include "core/utils/Numeric.h"

namespace BM = KDR::DataModels::BaseModels;
using platform::Str;

namespace {

// Copies the container's list, so items added to or removed from the container later do not change
// the list returned. A player without a container of this kind gives an empty list.
BM::EquipmentList ItemsOf(const PlayerBehavior& player, ItemContainerKind kind) {
  const ICharacterItems* items = player.GetItemContainer(kind);
  if (!items) return {};
  const auto list = items->GetEquipments();
  return BM::EquipmentList(list.begin(), list.end());
}

}  // namespace

// The adapter is a temporary that holds only a reference to the player. It lives until the
// record's constructor returns, so nothing may keep a pointer to it after that.
std::shared_ptr<BM::CharacterData> PlayerLiveState::Snapshot(const PlayerBehavior& player) {
  return std::make_shared<BM::CharacterData>(PlayerLiveState(player));
}

// A missing inventory and a currency without a balance both read as 0, so a caller can't tell them
// from a real balance of zero. A balance of 250 comes back as 250.
int32_t PlayerLiveState::Balance(BM::CurrencyID currency) const {
  const ICharacterInventory* inventory = player_.GetComponent<ICharacterInventory>();
  return inventory ? inventory->GetCurrencyBalance(currency).value_or(0) : 0;
}

// Fields read through Value() are wrapped on the player, the others are plain members. Either way
// the getter reads the player at the time of the call and caches nothing.
Str PlayerLiveState::UserName() const { return player_.userName.Value(); }
Str PlayerLiveState::CharacterName() const { return player_.characterName.Value(); }
BM::MemberRole PlayerLiveState::GetMemberRole() const { return player_.GetMemberRole(); }
BM::CharacterRole PlayerLiveState::GetCharacterRole() const { return player_.characterRole.Value(); }
BM::CharacterType PlayerLiveState::GetCharacterType() const { return player_.characterType; }
bool PlayerLiveState::IsHaveLoginSeasonPass() const { return player_.isHaveLoginSeasonPass; }
float PlayerLiveState::ProtectionTime() const { return player_.protectionTime.Value(); }
Str PlayerLiveState::ClanId() const { return player_.clanId.Value(); }
int32_t PlayerLiveState::ArenaId() const { return player_.GetArenaId(); }
int32_t PlayerLiveState::ArenaCount() const { return player_.arenaCount; }
int32_t PlayerLiveState::ClanArenaCount() const { return player_.clanArenaCount; }
float PlayerLiveState::SeasonTimePlay() const { return player_.seasonTimePlay; }
float PlayerLiveState::TodayTimePlay() const { return player_.todayTimePlay; }
float PlayerLiveState::DelayHealTime() const { return player_.delayHealTime; }
Str PlayerLiveState::CreatedDate() const { return player_.createdDate; }
int32_t PlayerLiveState::TotalCaptcha() const { return player_.totalCaptcha; }
int32_t PlayerLiveState::TotalCorrectCaptcha() const { return player_.totalCorrectCaptcha; }
int32_t PlayerLiveState::TotalWrongCaptcha() const { return player_.totalWrongCaptcha; }
int32_t PlayerLiveState::CurrentWrongCaptcha() const { return player_.currentWrongCaptcha; }
int32_t PlayerLiveState::SeasonQMShop() const { return player_.seasonQMShop; }
int32_t PlayerLiveState::NumberRollSeasonEvent() const { return player_.numberRollSeasonEvent; }
int32_t PlayerLiveState::NumberRollSeasonEventFree() const { return player_.numberRollSeasonEventFree; }
// Keeps a null list apart from an empty one: null gives nullptr, while an empty list gives a
// pointer to it. The pointer leads into the player object itself, so it must not be used once the
// player is gone.
const platform::List<Str>* PlayerLiveState::ClaimedSocialRewards() const {
  return player_.claimedSocialRewards.IsNull() ? nullptr : &player_.claimedSocialRewards;
}
// Ad skips are held as a currency in the inventory, so they follow the same zero rule as gold and
// the other balances below.
int32_t PlayerLiveState::AdSkipNumber() const { return Balance(BM::CurrencyID::SkipAd); }
// Without an inventory this is empty text, not a null string.
Str PlayerLiveState::NextTimeUseSkill() const {
  const ICharacterInventory* inventory = player_.GetComponent<ICharacterInventory>();
  return Str(inventory ? inventory->GetNextTimeUseSkill() : std::string());
}
int32_t PlayerLiveState::Gold() const { return Balance(BM::CurrencyID::Gold); }
int32_t PlayerLiveState::Diamond() const { return Balance(BM::CurrencyID::Diamond); }
int32_t PlayerLiveState::Shard() const { return Balance(BM::CurrencyID::Shard); }
int32_t PlayerLiveState::ClanCoin() const { return Balance(BM::CurrencyID::ClanCoin); }
int32_t PlayerLiveState::ArenaCoin() const { return Balance(BM::CurrencyID::ArenaCoin); }
int32_t PlayerLiveState::PlayerArena() const { return Balance(BM::CurrencyID::PlayerArena); }
// The container kinds are named differently from the getters: worn items come from Equipment and
// bag items from Inventory. Swapping the two would record the bag as worn gear.
BM::EquipmentList PlayerLiveState::GetWornEquipments() const { return ItemsOf(player_, ItemContainerKind::Equipment); }
BM::EquipmentList PlayerLiveState::GetBagEquipments() const { return ItemsOf(player_, ItemContainerKind::Inventory); }
BM::EquipmentList PlayerLiveState::GetIngredientEquipments() const {
  return ItemsOf(player_, ItemContainerKind::Ingredient);
}
BM::EquipmentList PlayerLiveState::GetCollectionEquipments() const {
  return ItemsOf(player_, ItemContainerKind::Collection);
}
// Builds a new list from the component's effects, so the snapshot's list does not grow or shrink
// with the component's. A player without the component has no effects.
platform::List<std::shared_ptr<BM::Effect>> PlayerLiveState::GetEffects() const {
  const ICharacterEffects* effects = player_.GetComponent<ICharacterEffects>();
  if (!effects) return {};
  const auto list = effects->GetEffects();
  return platform::List<std::shared_ptr<BM::Effect>>(list.begin(), list.end());
}
platform::List<std::shared_ptr<BM::Buff>> PlayerLiveState::GetBuffs() const { return {}; }
platform::Vector2 PlayerLiveState::Position() const { return player_.Position(); }
int32_t PlayerLiveState::GetChestNumber() const { return player_.GetChestNumber(); }
int32_t PlayerLiveState::GetKillMobNumber() const { return player_.GetKillMobNumber(); }
int32_t PlayerLiveState::GetKillBossNumber() const { return player_.GetKillBossNumber(); }
int32_t PlayerLiveState::GetKillPlayerNumber() const { return player_.GetKillPlayerNumber(); }
int32_t PlayerLiveState::GetCraftNumber() const { return player_.GetCraftNumber(); }
Str PlayerLiveState::GetTeamId() const { return player_.GetTeamId(); }
int32_t PlayerLiveState::GetClanScore() const { return player_.GetClanScore(); }
int32_t PlayerLiveState::GetTrophy() const { return player_.GetTrophy(); }
Str PlayerLiveState::GetLeaveClanTime() const { return player_.GetLeaveClanTime(); }
// Health is converted to a whole number for the record, while power below stays a float.
int32_t PlayerLiveState::GetHealth() const { return KDR::Numeric::ToInt32(player_.GetHealth()); }
float PlayerLiveState::GetPower() const { return player_.GetPower(); }
