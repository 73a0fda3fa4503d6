#include "world/view/MapHitProcessor.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "core/log/BattleManagerLog.h"
#include "data/model/CurrencyData.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "net/ports/IPlayerBehavior.h"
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

}  // namespace

MapHitResult MapHitProcessor::ProcessHitMap(RuntimeLandData& land, platform::Vector2Int cell, IPlayerBehavior& player,
                                            int32_t damage) {
  MapHitResult result;
  BM::MapData* tile = land.GetMapData(cell);
  if (!tile) return result;
  result.newMapHealth = tile->health;
  if (tile->health <= 0) return result;
  tile->health = std::max(0, tile->health - std::max(1, damage));
  result.newMapHealth = tile->health;
  land.DamagedTileController().OnDamagedTile(cell, tile->health);
  if (MapBehavior* chunk = land.GetMapBehavior(cell))
    chunk->changedMapDatas.Set(cell, static_cast<int16_t>(std::min<int32_t>(tile->health, INT16_MAX)));
  if (tile->health > 0) return result;

  IMapBreaker* breaker = land.MapBreaker();
  result.outcome = breaker ? breaker->BreakMap(land, cell, player) : nullptr;
  if (result.outcome) ApplyOutcome(land, *result.outcome, player);
  return result;
}

void MapHitProcessor::ApplyOutcome(RuntimeLandData& land, const BreakMapOutcome& outcome, IPlayerBehavior& player) {
  const std::string user = player.GetUserName();
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const std::shared_ptr<BM::CharacterData> record = hub && !user.empty() ? hub->GetCharacterData(user) : nullptr;
  if (!record) {
    BattleManagerLog::Log(GameLogType::Error, std::string(kTag) + "No stored character for '" + user +
                                                  "': the loot of " + WorldHelper::ConvertPosition(outcome.pos) +
                                                  " is not given.");
    return;
  }
  const std::string where = land.LandName().str() + " " + WorldHelper::ConvertPosition(outcome.pos);
  bool recordChanged = false;

  for (const BM::Equipment& item : outcome.inventories) {
    auto given = std::make_shared<BM::Equipment>(item);
    given->state = BM::EquipmentState::Inventory;
    record->inventory.push_back(given);
    AuditItem(user, *given, where);
    recordChanged = true;
  }
  for (const BM::Equipment& item : outcome.ingredients) {
    auto given = std::make_shared<BM::Equipment>(item);
    given->state = BM::EquipmentState::Ingredient;
    record->ingredients.push_back(given);
    AuditItem(user, *given, where);
    recordChanged = true;
  }

  ChestKeyManager& chests = ChestKeyManager::Instance();
  if (outcome.keyItemId >= 0) {
    // The key on the map is the item in its owner's inventory: both exist, or neither.
    auto keyItem = std::make_shared<BM::Equipment>(outcome.keyItemId, BM::RareType::Common, false);
    keyItem->state = BM::EquipmentState::Inventory;
    const platform::Vector2 at = player.Position();
    if (chests.PlaceKey(land.LandName().str(), outcome.keyType, outcome.keyItemId, at.x, at.y, keyItem->id.str(),
                        user)) {
      record->inventory.push_back(keyItem);
      recordChanged = true;
      BattleManagerLog::Log(user, LogAction::FindKey, where, keyItem->id.str(), std::to_string(outcome.keyItemId));
    } else {
      BattleManagerLog::Log(GameLogType::Error, std::string(kTag) + "The key " + std::to_string(outcome.keyItemId) +
                                                    " for '" + user + "' could not be placed in " + where + ".");
    }
  }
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

  if (recordChanged) {
    hub->SaveCharacterData(*record);
    player.LogicLoadCharacterData(record, false);
  }

  // Currencies go through the hub, which saves the balance and tells the player.
  for (const BreakMapOutcome::GoldDrop& gold : outcome.golds) {
    if (gold.amount <= 0) continue;
    hub->AddCurrencyData(user, BM::CurrencyData(gold.amount, BM::CurrencyID::Gold), false, true);
    BattleManagerLog::Log(user, LogAction::ReciveCurrency,
                          "TileLoot:" + where + " source " + std::to_string(static_cast<int>(gold.source)), "Gold",
                          std::to_string(gold.amount));
  }
  if (outcome.diamond > 0) {
    hub->AddCurrencyData(user, BM::CurrencyData(outcome.diamond, BM::CurrencyID::Diamond), false, true);
    BattleManagerLog::Log(user, LogAction::ReciveCurrency, "TileLoot:" + where, "Diamond",
                          std::to_string(outcome.diamond));
  }

  if (!outcome.mobs.empty()) {
    IMobManager* mobs = platform::Service<IMobManager>::Get();
    if (!mobs) {
      BattleManagerLog::Log(GameLogType::Warning, std::string(kTag) +
                                                      "No mobs run here: " + std::to_string(outcome.mobs.size()) +
                                                      " monster(s) from " + where + " not spawned.");
    } else {
      for (const BreakMapOutcome::MobSpawn& spawn : outcome.mobs)
        land.AddSpawnedMob(mobs->SpawnMonster(spawn.mobId, spawn.spawnPos, false, 0, land));
    }
  }
}

// The world manager's entry, here where the chunks and map items are complete.
MapHitResult WorldManager::ProcessHitMap(platform::Vector2Int cell, IPlayerBehavior& player, int32_t damage) {
  RuntimeLandData* land = GetLandData(cell);
  return land ? MapHitProcessor::ProcessHitMap(*land, cell, player, damage) : MapHitResult{};
}
