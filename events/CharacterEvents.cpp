/*
 * Turns combat, healing, map, inventory and currency changes into events on the dispatcher. The
 * functions keep no changing state of their own: timers and tile health belong to the caller and
 * are updated by reference, and facts such as who is the local player come in as arguments. Combat
 * numbers go through RaiseStat with a stat type, most health gains through RaiseHealth. Currency
 * calls from the game logic and the wallet end in CharacterInventoryRaise, which drops those that
 * are not for the local player.
 */
#include "events/CharacterEvents.h"

#include "core/utils/Numeric.h"
#include "events/EventDispatcher.h"

namespace BM = KDR::DataModels::BaseModels;

std::string CharacterHealthEvents::OnAddHealthValue::ToString() const {
  return std::to_string(Value) + "hp at (" + KDR::Numeric::FormatF(Position.x, 2) + ", " +
         KDR::Numeric::FormatF(Position.y, 2) + ")";
}

namespace {

void RaiseStat(BM::StatType type, platform::Vector2 position, bool isEnemy, int32_t value) {
  EventDispatcher::Raise(CharacterBehaviorEvents::OnSendStatCharacter{type, position, isEnemy, value});
}

void RaiseHealth(int32_t value, platform::Vector2 position) {
  EventDispatcher::Raise(CharacterHealthEvents::OnAddHealthValue{value, position});
}

// The number of a damage-over-time tick never takes the last point of health.
int32_t CapBelowHealth(int32_t v, int32_t currentHealth) { return v >= currentHealth ? currentHealth - 1 : v; }

}  // namespace

namespace CharacterBehaviorRaise {

void ClientRpcSpawnHommingMovementObject(platform::Str templateName, platform::Vector2 start, platform::Vector2 end,
                                         float duration, uint32_t targetNetId, uint32_t projectileId,
                                         double shotTimestamp) {
  EventDispatcher::Raise(CharacterBehaviorEvents::HommingMovement{std::move(templateName), start, end, duration,
                                                                  targetNetId, projectileId, shotTimestamp});
}

// Carries nothing but the projectile id, so a listener has to match it with the id sent by the
// homing spawn.
void ClientRpcCancelHommingMovementObject(uint32_t projectileId) {
  EventDispatcher::Raise(CharacterBehaviorEvents::HommingMovementCancellation{projectileId});
}

// Unlike the homing spawn, sends no projectile id, so a cancellation has nothing to match here.
void ClientRpcSpawnMovementObject(platform::Str templateName, platform::Vector2 start, platform::Vector2 end,
                                  float duration, double shotTimestamp) {
  EventDispatcher::Raise(
      CharacterBehaviorEvents::ObjectMovement{std::move(templateName), start, end, duration, shotTimestamp});
}

void RpcNormalDamage(platform::Vector2 position, bool isEnemy, int32_t value) {
  RaiseStat(BM::StatType::Damage, position, isEnemy, value);
}
void RpcCriticalDamage(platform::Vector2 position, bool isEnemy, int32_t value) {
  RaiseStat(BM::StatType::Critical, position, isEnemy, value);
}
void RpcCriticalBonusDamage(platform::Vector2 position, bool isEnemy, int32_t value) {
  RaiseStat(BM::StatType::CriticalBonus, position, isEnemy, value);
}
// A dodge has no amount, so the event carries 0.
void RpcDodge(platform::Vector2 position, bool isEnemy) { RaiseStat(BM::StatType::Dodge, position, isEnemy, 0); }
void RpcCounterAttack(platform::Vector2 position, bool isEnemy, int32_t value) {
  RaiseStat(BM::StatType::Counterattack, position, isEnemy, value);
}
void RpcFuryDamage(platform::Vector2 position, bool isEnemy, int32_t value) {
  RaiseStat(BM::StatType::Fury, position, isEnemy, value);
}

// Life steal and a direct heal raise the same event; a listener cannot tell them apart.
void RpcLifeSteal(int32_t value, platform::Vector2 ownPosition) { RaiseHealth(value, ownPosition); }
void ClientRpcHeal(int32_t value, platform::Vector2 ownPosition) { RaiseHealth(value, ownPosition); }

// Works out both numbers of a tick without raising anything. Only poison is reduced by a defence,
// and that happens before the cap, so the cap applies to what is left.
DamageOverTimeTick DamageOverTimeAmounts(const DamageOverTimeStats& stats) {
  DamageOverTimeTick tick;
  tick.poison = KDR::Numeric::ToInt32(stats.poisonDoT);
  if (stats.poisonDefence > 0) {
    // Whole hundreds only: 250 poison gives 2, so a defence of 10 takes off 20 and leaves 230.
    // Poison from 0 to 99 is not reduced at all.
    int32_t hundredths = KDR::Numeric::Div(tick.poison, 100);
    tick.poison -= KDR::Numeric::ToInt32(static_cast<double>(stats.poisonDefence) * hundredths);
  }
  // With 20 health a tick of 25 is cut to 19. Poison and fire are capped separately against the
  // same health, so 15 of each both stay, although together they exceed it.
  tick.poison = CapBelowHealth(tick.poison, stats.currentHealth);
  tick.fire = CapBelowHealth(KDR::Numeric::ToInt32(stats.fireDoT), stats.currentHealth);
  return tick;
}

// Adds dt to the caller's timer and returns true when a tick fell due, even if both numbers were
// too small to raise.
bool ClientCheckDameOverTime(float& timer, float dt, const DamageOverTimeStats& stats) {
  timer += dt;
  // Strictly more than one second: with steps of 0.5 the timer passes 0.5 and 1.0 and fires at
  // 1.5.
  if (timer <= 1.0f) return false;
  // The excess is dropped, not carried over: 1.5 becomes 0, so the next tick again needs more than
  // a full second.
  timer = 0;
  const DamageOverTimeTick tick = DamageOverTimeAmounts(stats);
  // Leaves out empty ticks, including the 0 that the cap gives at 1 health and the -1 it gives at
  // 0 health.
  if (tick.poison >= 1) RaiseStat(BM::StatType::PoisonDoT, stats.bodyPosition, false, tick.poison);
  if (tick.fire >= 1) RaiseStat(BM::StatType::FireDot, stats.bodyPosition, false, tick.fire);
  return true;
}

}  // namespace CharacterBehaviorRaise

namespace MobBehaviorRaise {

// Reads the timer but does not advance it; the caller has to. A call that is turned down leaves
// the timer as it is, so a mob hurt after a long time at full health heals on the first call that
// passes.
bool Simulate(float& healTimer, float healValue, bool isAlive, bool isFullHealth, platform::Vector2 position) {
  if (healTimer <= 1.0f || healValue == 0 || !isAlive || isFullHealth) return false;
  healTimer = 0;
  RaiseStat(BM::StatType::Heal, position, false, KDR::Numeric::ToInt32(healValue));
  return true;
}

}  // namespace MobBehaviorRaise

namespace PlayerBehaviorRaise {

void RpcHitMap(const platform::Vector3* mapObjectPosition) {
  // A null position means there is no map object to report, so nothing is raised.
  if (!mapObjectPosition) return;
  EventDispatcher::Raise(CharacterBehaviorEvents::OnSendMapPosition{*mapObjectPosition});
}

void ClientHandleCharacterStateHit(int32_t& tileHealth, platform::Vector3 mapObjectPosition) {
  // Takes a sixth off and rounds down: 100 becomes 83, then 69, and 1 becomes 0. The 64-bit
  // product matters because multiplying by 5 overflows int32 once health passes about 429 million.
  tileHealth = static_cast<int32_t>(static_cast<int64_t>(tileHealth) * 5 / 6);
  EventDispatcher::Raise(CharacterBehaviorEvents::OnSendMapPosition{mapObjectPosition});
}

void RpcUseSkill(platform::Vector2 skillPosition, std::shared_ptr<BM::Equipment> artifact, bool isLocalPlayer,
                 platform::Ref<PlayerBehavior> player) {
  EventDispatcher::Raise(
      CharacterBehaviorEvents::OnSendStatSkill{skillPosition, std::move(artifact), isLocalPlayer, std::move(player)});
}

void ClientOnUpdatePlayerAlive(float healValue, platform::Vector2 position) {
  RaiseHealth(KDR::Numeric::ToInt32(healValue), position);
}

void HookLocalAutomationState(BM::AutomationState, BM::AutomationState newState, bool isLocalPlayer) {
  if (!isLocalPlayer) return;
  // The enum value is itself the event, with no record around it; the old state is not passed on.
  EventDispatcher::Raise(newState);
}

}  // namespace PlayerBehaviorRaise

namespace CharacterHealthRaise {
void OnAddHealth(int32_t value, platform::Vector2 position) {
  // Zero still raises an event; only negative values are dropped.
  if (value < 0) return;
  RaiseHealth(value, position);
}
}  // namespace CharacterHealthRaise

namespace ClientManagerRaise {
void OnDead() { EventDispatcher::Raise(CharacterHealthEvents::OnDead{}); }
}  // namespace ClientManagerRaise

namespace HealAreaSkillRaise {
void Heal(const std::vector<Target>& targets, std::optional<float> skillHealValue, float ownerHealStat) {
  // The owner's stat is used only when the skill has no value at all; a skill value of 0 counts as
  // set and gives 0.
  int32_t amount = KDR::Numeric::ToInt32(skillHealValue.value_or(ownerHealStat));
  for (const Target& t : targets) {
    if (!t.isLivingPlayer || !t.eligible || t.health >= t.maxHealth) continue;
    // The full amount is sent, not the part that fits: a target at 95 of 100 with a heal of 20
    // reports 20.
    RaiseHealth(amount, t.position);
  }
}
}  // namespace HealAreaSkillRaise

namespace VillageHealAreaSkillRaise {
// A negative value is damage, so each sign has its own skip rule: healing passes over targets at
// full health, damage those below 1 health. A value of 0 meets neither rule and is raised for
// every living target.
void Heal(const std::vector<Target>& targets, int32_t healValue) {
  for (const Target& t : targets) {
    if (!t.isAlive) continue;
    if (healValue > 0 && t.health >= t.maxHealth) continue;
    if (healValue < 0 && t.health < 1) continue;
    EventDispatcher::Raise(VillageHealAreaSkillEvents::OnSendVillageHealAreaSkill{t.position, healValue});
  }
}
}  // namespace VillageHealAreaSkillRaise

namespace PoisonAreaSkillRaise {
void RpcShowPoisonDamage(platform::Vector3 position, int32_t value) {
  EventDispatcher::Raise(PoisonAreaSkillEvents::OnSendPoisonAreaSkill{position, value});
}
}  // namespace PoisonAreaSkillRaise

namespace MapObjectRaise {

bool HasDamageStages(BM::MapType type) {
  switch (type) {
    case BM::MapType::Wheat:
    case BM::MapType::Rock:
    case BM::MapType::Grass:
    case BM::MapType::Undead_Wheat:
    case BM::MapType::Undead_Rock:
    case BM::MapType::Undead_Grass:
    case BM::MapType::White_Wheat:
    case BM::MapType::White_Rock:
    case BM::MapType::White_Grass: return true;
    // A map type added later ends up here until it is listed above, and LoadDataAfterHit then
    // never raises for it.
    default: return false;
  }
}

// Maps health to a stage from 0, undamaged, to 6, destroyed. The check for 6 comes first, so a
// tile below 1 health counts as destroyed even without a default health.
int32_t DamageStage(float health, float defaultHealth) {
  if (health < 1) return 6;
  // A tile without a default health has nothing to scale by: it shows as undamaged.
  if (!(defaultHealth > 0)) return 0;
  // The lost share times six: 50 of 100 gives 3, and 10 of 100 gives 5.4, which ends as 5.
  int32_t stage = KDR::Numeric::ToInt32((1.0 - static_cast<double>(health) / defaultHealth) * 6.0);
  // Health above the default would give a negative stage and is held at 0. The upper limit of 5
  // keeps 6 for destroyed tiles, which have returned above.
  return stage < 0 ? 0 : (stage > 5 ? 5 : stage);
}

bool LoadDataAfterHit(BM::MapType type, float health, float defaultHealth, platform::Vector3 position) {
  // Only stage 6 of a type with stages goes on; a tile that is merely damaged returns false
  // without an event.
  if (!HasDamageStages(type) || DamageStage(health, defaultHealth) != 6) return false;
  EventDispatcher::Raise(MapObjectEvents::OnSendMapObject{position});
  return true;
}

}  // namespace MapObjectRaise

namespace CharacterInventoryRaise {

// Pairs each hook with its field name and the currency it reports. The list is built on the first
// call and lives until the program ends, so callers may keep the reference. The token row names
// CharacterWallet, and its QMCoin has to agree with the currency passed in
// CharacterWalletRaise::OnUpdateToken.
const std::vector<CurrencyHook>& CurrencyHooks() {
  static const std::vector<CurrencyHook> hooks = {
      {"CharacterInventory.HookGold", "gold", BM::CurrencyID::Gold},
      {"CharacterInventory.HookDiamond", "diamond", BM::CurrencyID::Diamond},
      {"CharacterInventory.HookShard", "shard", BM::CurrencyID::Shard},
      {"CharacterWallet.OnUpdateToken", "token", BM::CurrencyID::QMCoin},
      {"CharacterInventory.HookArenaCoin", "arenaCoin", BM::CurrencyID::ArenaCoin},
      {"CharacterInventory.HookSkipAd", "adSkipNumber", BM::CurrencyID::SkipAd},
      {"CharacterInventory.HookReviveClan", "reviveClan", BM::CurrencyID::ReviveClan},
      {"CharacterInventory.HookAAnnouncement", "announcement", BM::CurrencyID::Announcement},
      {"CharacterInventory.HookClanCoin", "clanCoin", BM::CurrencyID::ClanCoin},
      {"CharacterInventory.HookAutomationTile", "automationTile", BM::CurrencyID::AutomationTile},
      {"CharacterInventory.HookRexFang", "rexFang", BM::CurrencyID::RexFang},
      {"CharacterInventory.HookSkinExchange", "skinExchange", BM::CurrencyID::SkinExchange},
      {"CharacterInventory.HookBonusV3TransferTicket", "bonusV3TransferTicket", BM::CurrencyID::BonusV3TransferTicket},
      {"CharacterInventory.HookNumberRollSKinCosmeticToday", "numberRollSkinCosmeticToday",
       BM::CurrencyID::NumberRollSkinCosmeticToday},
      {"CharacterInventory.HookPlayerArena", "playerArena", BM::CurrencyID::PlayerArena},
  };
  return hooks;
}

void HookCurrency(BM::CurrencyID currency, int32_t newValue, bool isLocalPlayer) {
  if (!isLocalPlayer) return;
  EventDispatcher::Raise(CharacterInventoryEvents::CurrencyEventData{currency, newValue});
}

// Unlike HookCurrency, sends the increase beside the current value, and the currency as a plain
// number.
void OnReciveCurrency(int32_t current, int32_t increase, int32_t currencyId, bool activeLocalPlayer) {
  if (!activeLocalPlayer) return;
  EventDispatcher::Raise(CharacterInventoryEvents::OnReceiveCurrencyEvent{current, increase, currencyId});
}

void OnRemoveItem(std::shared_ptr<BM::Equipment> equipment, bool activeLocalPlayer,
                  const std::function<void(const std::shared_ptr<BM::Equipment>&)>& itemViewRemove) {
  if (!activeLocalPlayer) return;
  // Must run before the raise: the equipment is moved into the event, and the pointer is null
  // afterwards.
  if (itemViewRemove) itemViewRemove(equipment);
  EventDispatcher::Raise(CharacterItemsEvents::EvenItemData{0, std::move(equipment),
                                                            CharacterItemsEvents::EvenItemData::Operation::Remove});
}

}  // namespace CharacterInventoryRaise

namespace GameLogicBehaviorRaise {

// Unpacks the record and hands over to the overload below, so both forms pass the same checks.
void TargetReceiveCurrency(int32_t current, const BM::CurrencyData& data, bool localCharacterExists,
                           bool activeClient) {
  TargetReceiveCurrency(current, data.value, data.currencyId, localCharacterExists, activeClient);
}

void TargetReceiveCurrency(int32_t current, int32_t increase, int32_t currencyId, bool localCharacterExists,
                           bool activeClient) {
  // The first of two conditions; activeClient is then checked by OnReciveCurrency as its
  // activeLocalPlayer.
  if (!localCharacterExists) return;
  // The call reaches only the owner of the local character, so it is the local player's.
  CharacterInventoryRaise::OnReciveCurrency(current, increase, currencyId, activeClient);
}

}  // namespace GameLogicBehaviorRaise

namespace CharacterWalletRaise {
void OnUpdateToken(int32_t newValue, bool isLocalPlayer, const std::function<void()>& refreshDisplay) {
  CharacterInventoryRaise::HookCurrency(BM::CurrencyID::QMCoin, newValue, isLocalPlayer);
  // Runs after the event and also for players who are not local, since only the event depends on
  // isLocalPlayer.
  if (refreshDisplay) refreshDisplay();
}
}  // namespace CharacterWalletRaise

namespace CharacterItemsRaise {
void RaiseQuestRelevantItemChanged(std::shared_ptr<BM::Equipment> equipment, bool isLocalPlayer,
                                   bool replayingInitialSync) {
  // Items replayed during the initial sync are not reported as changes. The null check keeps
  // listeners from getting an event without equipment.
  if (!isLocalPlayer || !equipment || replayingInitialSync) return;
  EventDispatcher::Raise(CharacterItemsEvents::QuestRelevantItemChangedEvent{std::move(equipment)});
}
}  // namespace CharacterItemsRaise
