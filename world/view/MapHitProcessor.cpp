/*
 * Applies one hit to a tile and, when the tile breaks, hands out what the breaker rolled.
 * ProcessHitMap lowers the health, publishes it through the chunk's dictionary and charges
 * auto-farm; ApplyOutcome then gives items, key, chest, currencies and monsters in that order.
 * Items go straight into the stored character record, which is saved once, while currencies go
 * through the data hub one amount at a time. The player's loot message waits until the hub reports
 * the data stored.
 */
#include "world/view/MapHitProcessor.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/log/BattleManagerLog.h"
#include "data/model/CurrencyData.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/rules/AutomationTileRules.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/engine/Component.h"
#include "platform/engine/Service.h"
#include "world/generation/RuntimeLandData.h"
#include "world/generation/WorldHelper.h"
#include "world/manager/ChestKeyManager.h"
#include "world/manager/WorldManager.h"
#include "world/ports/IMobManager.h"
#include "world/view/MapBehavior.h"
#include "world/view/MapItemBehavior.h"

namespace BM = KDR::DataModels::BaseModels;
using GameLogType = BattleManagerLog::GameLogType;
using LogAction = BattleManagerLog::LogAction;

namespace {

constexpr const char* kTag = "[MapHit] ";

void AuditItem(const std::string& user, const BM::Equipment& item, std::string_view where) {
  BattleManagerLog::Log(user, LogAction::ReciveEquipment, std::string("TileLoot:") + std::string(where), item.ToJson(),
                        std::to_string(item.itemId));
}

// Null without a hub, a user name or a stored character.
std::shared_ptr<BM::CharacterData> StoredCharacterOfMiner(const IPlayerBehavior& player) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const std::string user = player.GetUserName();
  return hub && !user.empty() ? hub->GetCharacterData(user) : nullptr;
}

// Credits one amount through the hub; what reached the stored balance (0 when the hub refused it).
int32_t CreditTileLoot(BM::IDataHub& hub, BM::CharacterData& record, const std::string& user, BM::CurrencyData amount) {
  // The pointer looks into the record itself, so reading it again after the credit shows the
  // change. That works only if the record passed in is the object the hub updates.
  const int32_t* balance = record.CurrencyField(amount.GetCurrencyType());
  if (!balance) return 0;
  // Copied before the call. If the balance goes from 90 to 100 the result is 10, whatever amount
  // was asked for.
  const int64_t before = *balance;
  hub.AddCurrencyData(user, amount, false, true);
  return static_cast<int32_t>(static_cast<int64_t>(*balance) - before);
}

// Tile loot's message to the player, once what it names is stored; the player is found again then.
void SendTileLootOnceStored(BM::IDataHub& hub, IPlayerBehavior& player, std::vector<BM::CurrencyData> currencies,
                            std::vector<std::shared_ptr<BM::Equipment>> items) {
  if (currencies.empty() && items.empty()) return;
  // The reference needs a component, and the player interface is not one by type, hence the cast.
  // A player that is no component gets no message.
  auto* component = dynamic_cast<platform::Component*>(&player);
  if (!component) return;
  // The callback may run after the player has left, so it holds a reference that can turn empty
  // instead of a raw pointer. The lists are moved in because the caller's copies will be gone by
  // then.
  hub.WhenStored([ref = platform::Ref<platform::Component>(component), currencies = std::move(currencies),
                  items = std::move(items)](bool stored) {
    if (!stored) return;
    if (auto* owner = dynamic_cast<IPlayerBehavior*>(ref.get())) owner->RpcLoot(currencies, items);
  });
}

}  // namespace

MapHitResult MapHitProcessor::ProcessHitMap(RuntimeLandData& land, platform::Vector2Int cell, IPlayerBehavior& player,
                                            int32_t damage) {
  MapHitResult result;
  const BM::MapData* tile = land.GetMapData(cell);
  if (!tile) return result;
  // From here on, a refused hit reports the tile's present health, so the caller sees it
  // unchanged.
  result.newMapHealth = tile->health;
  // A tile already at 0 stops here, so further hits on it yield no second loot.
  if (tile->health <= 0) return result;
  // Auto-farm mines only while the character has automation tiles left, one for each tile it breaks.
  const bool autoFarm = player.IsAutoFarm();
  // Stays null for a player who is not auto-farming, which skips both the allowance check and the
  // later charge.
  const std::shared_ptr<BM::CharacterData> miner = autoFarm ? StoredCharacterOfMiner(player) : nullptr;
  if (miner && !AutomationTileRules::CanAutoFarmMine(autoFarm, miner->automationTile)) return result;
  // Each accepted hit takes at least 1 and the result stops at 0: health 30 with damage 0 becomes
  // 29, with damage 50 it becomes 0.
  const int32_t health = std::max(0, tile->health - std::max(1, damage));
  land.SetTileHealth(cell, health);
  result.newMapHealth = health;
  land.DamagedTileController().OnDamagedTile(cell, health);
  // Setting the entry is what carries the new health to clients. The dictionary holds 16-bit
  // values, so a health of 40000 is sent as 32767 while the server's tile keeps the full number.
  if (MapBehavior* chunk = land.GetMapBehavior(cell))
    chunk->changedMapDatas.Set(cell, static_cast<int16_t>(std::min<int32_t>(health, INT16_MAX)));
  // Everything below happens once per tile, on the hit that breaks it.
  if (health > 0) return result;

  if (miner) {
    // The hub takes a change, not a new total: if Consume turns 10 into 9, the amount passed is 9
    // - 10 = -1.
    const int32_t left = AutomationTileRules::Consume(miner->automationTile);
    if (auto* hub = platform::Service<BM::IDataHub>::Get())
      hub->AddCurrencyData(player.GetUserName(),
                           BM::CurrencyData(left - miner->automationTile, BM::CurrencyID::AutomationTile), false,
                           false);
  }
  IMapBreaker* breaker = land.MapBreaker();
  // A land without a breaker still loses the tile, but yields no outcome and so no loot.
  result.outcome = breaker ? breaker->BreakMap(land, cell, player) : nullptr;
  if (result.outcome) ApplyOutcome(land, *result.outcome, player);
  return result;
}

void MapHitProcessor::ApplyOutcome(RuntimeLandData& land, const BreakMapOutcome& outcome, IPlayerBehavior& player) {
  const std::string user = player.GetUserName();
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const std::shared_ptr<BM::CharacterData> record = hub && !user.empty() ? hub->GetCharacterData(user) : nullptr;
  // Stops before anything is handed out, so chests and monsters are skipped along with the items.
  if (!record) {
    BattleManagerLog::Log(GameLogType::Error, std::string(kTag) + "No stored character for '" + user +
                                                  "': the loot of " + WorldHelper::ConvertPosition(outcome.pos) +
                                                  " is not given.");
    return;
  }
  const std::string where = land.LandName().str() + " " + WorldHelper::ConvertPosition(outcome.pos);
  bool recordChanged = false;
  // Holds the same item objects as the record, collected for the loot message. Auto-sold items are
  // not among them.
  std::vector<std::shared_ptr<BM::Equipment>> kept;

  // An item the player's auto-sell covers is sold as it arrives (with a toast of its own) and never
  // reaches the bag.
  const auto give = [&](const BM::Equipment& item, BM::EquipmentState state, BM::EquipmentList& into) {
    // A copy of the outcome's item, which leaves the outcome untouched and gives the record and
    // the message one shared object.
    auto given = std::make_shared<BM::Equipment>(item);
    given->state = state;
    // Logged before the auto-sell attempt, so the audit trail also covers items that are sold at
    // once.
    AuditItem(user, *given, where);
    if (player.TryAutoSellIncomingEquipment(given)) return;
    into.push_back(given);
    kept.push_back(given);
    recordChanged = true;
  };
  for (const BM::Equipment& item : outcome.inventories) give(item, BM::EquipmentState::Inventory, record->inventory);
  for (const BM::Equipment& item : outcome.ingredients) give(item, BM::EquipmentState::Ingredient, record->ingredients);

  ChestKeyManager& chests = ChestKeyManager::Instance();
  // A negative id means that no key was found; the chest id below works the same way.
  if (outcome.keyItemId >= 0) {
    // The key on the map is the item in its owner's inventory: both exist, or neither.
    auto keyItem = std::make_shared<BM::Equipment>(outcome.keyItemId, BM::RareType::Common, false);
    // The key bypasses `give`, so auto-sell is not tried on it.
    keyItem->state = BM::EquipmentState::Inventory;
    const platform::Vector2 at = player.Position();
    // The key is placed where the player stands, unlike the chest, which goes to the broken cell.
    // The item's id is passed along to tie the placed key to the inventory item.
    if (chests.PlaceKey(land.LandName().str(), outcome.keyType, outcome.keyItemId, at.x, at.y, keyItem->id.str(),
                        user)) {
      // Added only after the placement succeeded, so a failed one leaves no key in the bag.
      record->inventory.push_back(keyItem);
      kept.push_back(keyItem);
      recordChanged = true;
      BattleManagerLog::Log(user, LogAction::FindKey, where, keyItem->id.str(), std::to_string(outcome.keyItemId));
    } else {
      BattleManagerLog::Log(GameLogType::Error, std::string(kTag) + "The key " + std::to_string(outcome.keyItemId) +
                                                    " for '" + user + "' could not be placed in " + where + ".");
    }
  }
  // A chest changes nothing in the character record, so it does not set recordChanged.
  if (outcome.chestItemId >= 0) {
    if (ChestBehavior* chest =
            chests.PlaceChest(land.LandName().str(), outcome.chestType, outcome.chestItemId,
                              static_cast<float>(outcome.pos.x), static_cast<float>(outcome.pos.y))) {
      BattleManagerLog::Log(user, LogAction::FindChest, where, chest->Id(), std::to_string(outcome.chestItemId));
    } else {
      BattleManagerLog::Log(GameLogType::Error, std::string(kTag) + "The chest " + std::to_string(outcome.chestItemId) +
                                                    " found by '" + user + "' could not be placed in " + where + ".");
    }
  }

  // One save covers all items and the key. It is skipped when nothing entered the bag, for example
  // when every item was auto-sold.
  if (recordChanged) {
    hub->SaveCharacterData(*record);
    player.LogicLoadCharacterData(record, false);
  }

  // Currencies go through the hub, which saves the balance and tells the player; the message
  // names what reached the balance, the gold of every drop as one amount.
  int64_t goldGiven = 0;
  // Each drop is credited and logged on its own, but the message gets one sum. Drops of 5, 0 and
  // 10 that are credited in full give two log lines and a single gold entry of 15.
  for (const BreakMapOutcome::GoldDrop& gold : outcome.golds) {
    if (gold.amount <= 0) continue;
    const int32_t credited = CreditTileLoot(*hub, *record, user, BM::CurrencyData(gold.amount, BM::CurrencyID::Gold));
    // A drop the hub refused is neither logged nor counted.
    if (credited <= 0) continue;
    goldGiven += credited;
    BattleManagerLog::Log(user, LogAction::ReciveCurrency,
                          "TileLoot:" + where + " source " + std::to_string(static_cast<int>(gold.source)), "Gold",
                          std::to_string(credited));
  }
  std::vector<BM::CurrencyData> gained;
  // The sum is kept in 64 bits and cut to the 32-bit maximum only for the message.
  if (goldGiven > 0)
    gained.emplace_back(static_cast<int32_t>(std::min<int64_t>(goldGiven, std::numeric_limits<int32_t>::max())),
                        BM::CurrencyID::Gold);
  if (outcome.diamond > 0) {
    const int32_t credited =
        CreditTileLoot(*hub, *record, user, BM::CurrencyData(outcome.diamond, BM::CurrencyID::Diamond));
    if (credited > 0) {
      gained.emplace_back(credited, BM::CurrencyID::Diamond);
      BattleManagerLog::Log(user, LogAction::ReciveCurrency, "TileLoot:" + where, "Diamond", std::to_string(credited));
    }
  }
  // Called after the last credit, because both lists are complete only now. They are moved away
  // here and must not be used below.
  SendTileLootOnceStored(*hub, player, std::move(gained), std::move(kept));

  if (!outcome.mobs.empty()) {
    IMobManager* mobs = platform::Service<IMobManager>::Get();
    if (!mobs) {
      BattleManagerLog::Log(GameLogType::Warning, std::string(kTag) +
                                                      "No mobs run here: " + std::to_string(outcome.mobs.size()) +
                                                      " monster(s) from " + where + " not spawned.");
    } else {
      // Every spawn result is handed to the land, which is how the land learns of monsters that
      // came out of its tiles.
      for (const BreakMapOutcome::MobSpawn& spawn : outcome.mobs)
        land.AddSpawnedMob(mobs->SpawnMonster(spawn.mobId, spawn.spawnPos, false, 0, land));
    }
  }
}

// The world manager's entry, here where the chunks and map items are complete.
MapHitResult WorldManager::ProcessHitMap(platform::Vector2Int cell, IPlayerBehavior& player, int32_t damage) {
  // A cell that belongs to no land gives a default result, and the player is not touched.
  RuntimeLandData* land = GetLandData(cell);
  return land ? MapHitProcessor::ProcessHitMap(*land, cell, player, damage) : MapHitResult{};
}
