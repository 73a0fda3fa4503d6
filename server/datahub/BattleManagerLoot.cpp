// What the world's lands, the map view and tile loot ask of the hub: the ingredient and event item
// of a zone, the drop tables, spawn-point clamping, the quest level of a quest in progress and a
// clan's village protection.
#include <cstdlib>
#include <vector>

#include "core/utils/Numeric.h"
#include "data/records/Clan.h"
#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "data/records/ServerConfig.h"
#include "data/static/DataHolder.h"
#include "net/ports/IPlayerBehavior.h"
#include "server/datahub/BattleManager.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;
namespace Num = KDR::Numeric;

namespace {

// |floor(y / zone) + factor x floor(x / zone) + season| mod count, in 32-bit arithmetic as every
// side computes it; a land whose zone size is below 1 counts zones of one tile.
int32_t ZoneIndex(float x, float y, int32_t zoneSize, int32_t factor, int32_t seasonId, std::size_t count) {
  // Clamping to 1 keeps the divisions below from dividing by zero or by a negative size. With zone
  // 10, factor 21, season 2 and 5 entries, position (25, -3) gives zx 2 and zy -1, the sum is -1 +
  // 42 + 2 = 43, and the index is 3.
  const float zone = static_cast<float>(zoneSize < 1 ? 1 : zoneSize);
  const int32_t zx = Num::FloorToInt(x / zone);
  const int32_t zy = Num::FloorToInt(y / zone);
  // The sum wraps at 32 bits but is held in 64, so llabs can also take INT32_MIN, whose absolute
  // value does not fit 32 bits.
  const int64_t sum = Num::WrapAdd(Num::WrapAdd(zy, Num::WrapMul(factor, zx)), seasonId);
  // The count must not be 0, which is why the callers return -1 for an empty list before they get
  // here.
  return static_cast<int32_t>(std::llabs(sum) % static_cast<int64_t>(count));
}

}  // namespace

// Chooses a list first and an index second. The beginner land is tested before the game mode, so
// it keeps its own list even in a tournament or final war, while other lands then use the green
// list whatever their zone type.
int32_t BattleManager::GetIngredientId(float x, float y, const RuntimeLandData& land) const {
  const std::vector<int32_t>* list = &greenIngredients;
  if (land.LandName().str() == LandNames::BEGINNER_LAND_NAME) {
    list = &ingredientDropInBeginLand;
  } else if (!IsTournament() && !IsFinalWar()) {
    const platform::Vector2Int cell{Num::RoundToInt(x), Num::RoundToInt(y)};
    // A cell without a zone type is read as None and, like any type not named here, leaves the
    // green list chosen above.
    switch (land.GetZoneType(cell).value_or(BM::RuntimeZoneType::None)) {
      case BM::RuntimeZoneType::Undead: list = &undeadIngredients; break;
      case BM::RuntimeZoneType::White: list = &whiteIngredients; break;
      default: break;
    }
  }
  if (list->empty()) return -1;
  const int32_t seasonId = serverConfig ? serverConfig->seasonId : 0;
  return (*list)[static_cast<std::size_t>(ZoneIndex(x, y, land.ZoneSize(), 21, seasonId, list->size()))];
}

// The same pick as for ingredients, but with factor 111 and one list for all lands. For zx 1, zy
// 0, season 0 and 4 items the index is 111 mod 4 = 3.
int32_t BattleManager::GetEventItemId(float x, float y, const RuntimeLandData& land) const {
  if (eventItemDrops.empty()) return -1;
  const int32_t seasonId = serverConfig ? serverConfig->seasonId : 0;
  return eventItemDrops[static_cast<std::size_t>(
      ZoneIndex(x, y, land.ZoneSize(), 111, seasonId, eventItemDrops.size()))];
}

// Gives one entry of the table for the drop type, or -1 when the type has no table or the table is
// empty. An entry listed twice is drawn from two indexes.
int32_t BattleManager::GetRandomDrop(BM::DropType dropType) {
  const std::vector<int32_t>* list = nullptr;
  switch (dropType) {
    case BM::DropType::Skin: list = &skinDrops; break;
    case BM::DropType::Equipment: list = &equipmentDrops; break;
    case BM::DropType::Item: list = &itemDrops; break;
    case BM::DropType::Scroll: list = &scrollDrops; break;
    case BM::DropType::Ingredient: list = &ingredientDrops; break;
    case BM::DropType::Pet: list = &petDrops; break;
    case BM::DropType::Horse: list = &horseDrops; break;
    case BM::DropType::EventItem: list = &eventItemDrops; break;
    default: return -1;
  }
  if (list->empty()) return -1;
  if (!rewardRandom_) rewardRandom_ = std::make_unique<CryptoRewardRandom>();
  // The list size is passed as the upper bound, so the index is valid only because Range leaves
  // that bound out.
  return (*list)[static_cast<std::size_t>(rewardRandom_->Range(0, static_cast<int32_t>(list->size())))];
}

// Returns null when no world exists, so callers have to test the result. A land type without a
// case here gets the center land, not null.
RuntimeLandData* BattleManager::GetLandData(BM::LandType landType) const {
  WorldManager* world = WorldManager::Existing();
  if (!world) return nullptr;
  std::string_view name = LandNames::CENTER_LAND_NAME;
  switch (landType) {
    case BM::LandType::BeginnerLand: name = LandNames::BEGINNER_LAND_NAME; break;
    case BM::LandType::UndeadLand: name = LandNames::UNDEAD_LAND_NAME; break;
    case BM::LandType::WarLand: name = LandNames::WAR_LAND_NAME; break;
    case BM::LandType::SurvivalLand: name = LandNames::SURVIVAL_LAND_NAME; break;
    case BM::LandType::ShipLand: name = LandNames::SHIP_LAND_NAME; break;
    default: break;
  }
  return world->GetLandData(name);
}

// Draws whole-number coordinates around the origin, each axis within its own radius. The generator
// is created on first use and shared with GetRandomDrop.
platform::Vector2 BattleManager::GetRandomPos(BM::LandType landType) {
  const RuntimeLandData* land = GetLandData(landType);
  if (!land) return {};
  const platform::Vector2Int r = land->LandRadiusWithoutSea();
  if (!rewardRandom_) rewardRandom_ = std::make_unique<CryptoRewardRandom>();
  // An empty range (a radius of 0) gives 0 for that axis.
  auto draw = [this](int32_t radius) { return radius > 0 ? rewardRandom_->Range(-radius, radius) : 0; };
  const int32_t x = draw(r.x);
  const int32_t y = draw(r.y);
  return {static_cast<float>(x), static_cast<float>(y)};
}

// The land is the one the player stands on now, not the one under the requested position, so a
// target beyond that land is pulled back to it. Without a world or a land the position comes back
// unchanged.
platform::Vector2 BattleManager::ClampPosition(const IPlayerBehavior& player, platform::Vector2 position) const {
  const WorldManager* world = WorldManager::Existing();
  if (!world) return position;
  const platform::Vector2 at = player.Position();
  const RuntimeLandData* land = world->GetLandData(platform::Vector2Int{Num::RoundToInt(at.x), Num::RoundToInt(at.y)});
  return land ? land->ClampLandPosition(position) : position;
}

// The definition is looked up by the quest's id and then picks the level from the quest record
// itself. An unknown id gives null.
std::shared_ptr<const BM::QuestLevelData> BattleManager::GetQuestLevel(const BM::QuestData& quest) const {
  const auto definition = BM::DataHolder::Instance().GetData<BM::Quest>(quest.questId);
  return definition ? definition->GetLevel(quest) : nullptr;
}

BM::IDataHub::ClanVillageState BattleManager::GetClanVillageState(std::string_view clanId) const {
  BM::IDataHub::ClanVillageState state;
  const auto clan = GetClanData(clanId);
  if (!clan) return state;
  // Both time checks use this one reading, so protection and preparation are judged at the same
  // moment. An unknown clan has already returned the default state.
  const platform::DateTime now = Now();
  state.exists = true;
  state.hasVillage = !clan->villageId.empty();
  state.isProtected = clan->IsProtected(now);
  state.isPreparation = clan->IsPreparation(now);
  return state;
}
