/*
 * Turns one broken tile into an outcome object. The land type picks a rule set, which makes one
 * main roll and walks an ordered chain of bands, so a band that grows takes its share from the
 * bands after it. A Giver, built per hit, turns the chosen cards and mobs into entries of the
 * outcome and swaps a card for gold when there is no room. The centre land and its tournament
 * share one routine, which carries a chosen card to its end instead of giving it on the spot. That
 * routine can also send a server-wide notification.
 */
#include "world/manager/StaticLandMapBreaker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/log/BattleManagerLog.h"
#include "core/scene/SceneUtilsWidgets.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "data/records/GameEvent.h"
#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "data/rules/AutomationTileRules.h"
#include "data/static/DataHolder.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/engine/Service.h"
#include "world/generation/LandConfig.h"
#include "world/generation/RuntimeLandData.h"
#include "world/generation/WorldHelper.h"
#include "world/manager/ChestKeyManager.h"
#include "world/manager/LootRandom.h"

namespace {

using namespace KDR::DataModels::BaseModels;
using GoldSource = BreakMapOutcome::GoldSource;

// The two key ids also act as filters: a drop table card equal to the land's own key is discarded,
// so a key can only come from the key band, where the extra conditions are checked.
constexpr int32_t kDiamondKeyCard = 35;
constexpr int32_t kUndeadKeyCard = 1059;
constexpr int32_t kDiamondChestCard = 1097;
constexpr int32_t kUndeadChestCard = 1098;
constexpr int32_t kVikingMapCard = 782;

constexpr std::array<int32_t, 5> kGreen{64, 65, 66, 68, 69};
constexpr std::array<int32_t, 6> kUndeadOnly{70, 71, 225, 226, 227, 359};

bool Contains(const auto& list, int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Where the player stands: the ring of the player's cell and the area holding the position.
struct Standing {
  // At most one of these four is true, because they compare a single zone type with different
  // values. All stay false when the cell has no zone type.
  bool village = false;
  bool grass = false;
  bool undead = false;
  bool white = false;
  // Borrowed from the land and null when no area holds the position; both helpers below then
  // answer false.
  const RuntimeAreaController* area = nullptr;

  bool InArea(RuntimeAreaType type) const { return area && area->Type() == type; }
  bool InSafeZone() const { return area && area->GetCombatZoneType() == CombatZoneType::Safe; }
};

// The ring is looked up by the rounded cell but the area by the exact position. At x = 10.6 the
// ring is that of column 11, while the area lookup still uses 10.6.
Standing StandingOf(const RuntimeLandData& land, platform::Vector2 position) {
  Standing s;
  const platform::Vector2Int cell{KDR::Numeric::RoundToInt(position.x), KDR::Numeric::RoundToInt(position.y)};
  if (const auto zone = land.GetZoneType(cell)) {
    s.village = *zone == RuntimeZoneType::Village;
    s.grass = *zone == RuntimeZoneType::Grass;
    s.undead = *zone == RuntimeZoneType::Undead;
    s.white = *zone == RuntimeZoneType::White;
  }
  s.area = land.GetAreaController(position);
  return s;
}

MapType TileType(const RuntimeLandData& land, platform::Vector2Int cell) {
  const MapData* tile = land.GetMapData(cell);
  return tile ? tile->mapType : MapType::None;
}

bool IsTradable(int32_t cardId) {
  if (cardId < 0) return false;
  const auto card = FindCard(cardId);
  return card && card->isTradable;
}

// Looks at the first cost entry alone, so a card that lists diamonds second does not count. An
// unknown card, an empty cost list and a null first entry all give false.
bool FirstCostIsDiamond(int32_t cardId) {
  const auto card = FindCard(cardId);
  if (!card || card->cost.empty() || !card->cost.front()) return false;
  return card->cost.front()->currencyId == static_cast<int32_t>(CurrencyID::Diamond);
}

bool EventRunning(const IDataHub* hub, GameEventId id) { return hub && hub->GetEventRunning(id); }

// One hit's shared steps: containers fill up as the outcome grows, so one hit never hands out more
// than the player has room for.
class Giver {
 public:
  // Keeps references to everything but the tile type, so a Giver must not outlive the generator,
  // player and outcome it was built with. Each rule set keeps it as a local beside the outcome.
  Giver(ILootRandom& random, IPlayerBehavior& player, BreakMapOutcome& out, MapType mapType)
      : random_(random), player_(player), out_(out), mapType_(mapType) {}

  bool InventoryHasRoom() const {
    // With 20 slots, 19 items carried and one already in this outcome, 19 + 1 < 20 fails and the
    // next card is paid out as gold.
    return player_.InventoryCount() + static_cast<int32_t>(out_.inventories.size()) < player_.FinalInventorySlotCount();
  }
  bool IngredientBagHasRoom() const {
    return player_.IngredientCount() + static_cast<int32_t>(out_.ingredients.size()) <
           player_.FinalIngredientSlotCount();
  }

  // `centre`: the centre land's fallback gold doubles while x2Gold runs and a full inventory sets
  // no save flag. `penalty`: the tournament's penalty (common items, smaller fallback gold).
  void GiveItem(int32_t card, bool centre, bool doubleGold, bool penalty) {
    // A negative card means nothing was chosen. Leaving here, before the room check, keeps an
    // empty table answer from being paid out as fallback gold.
    if (card < 0) return;
    if (InventoryHasRoom()) {
      Equipment item(card, mapType_, &random_.ItemGenerator());
      if (penalty) item.rareType = RareType::Common;
      out_.inventories.push_back(std::move(item));
    } else {
      int32_t amount = random_.Range(5, 8);
      // The penalty draws again instead of narrowing the first draw, so this path uses two numbers
      // from the generator. Merging them would shift the results of later draws for a given
      // sequence.
      if (penalty) amount = random_.Range(1, 3);
      if (centre && doubleGold) amount *= 2;
      out_.golds.push_back({amount, GoldSource::InventoryFull});
      if (centre) return;
    }
    if (IsTradable(card)) out_.shouldSaveCharacter = true;
  }

  // Works like GiveItem against the ingredient bag, with one difference: a tradable card sets the
  // save flag even when the bag is full in the centre land, where GiveItem returns before reaching
  // it.
  void GiveIngredient(int32_t card, bool centre, bool doubleGold) {
    if (card < 0) return;
    if (IngredientBagHasRoom()) {
      Equipment item(card, mapType_, &random_.ItemGenerator());
      item.state = EquipmentState::Ingredient;
      out_.ingredients.push_back(std::move(item));
    } else {
      int32_t amount = random_.Range(5, 8);
      if (centre && doubleGold) amount *= 2;
      out_.golds.push_back({amount, GoldSource::IngredientFull});
    }
    if (IsTradable(card)) out_.shouldSaveCharacter = true;
  }

  // Places the mob around the player, not around the broken cell, by whole-number offsets of at
  // most 3 on each axis. Without a hub the unclamped point is used.
  void SpawnNear(const IDataHub* hub, int32_t mobId) {
    const int32_t dx = random_.Range(-3, 3);
    const int32_t dy = random_.Range(-3, 3);
    const platform::Vector2 p = player_.Position();
    platform::Vector2 spawn{p.x + static_cast<float>(dx), p.y + static_cast<float>(dy)};
    if (hub) spawn = hub->ClampPosition(player_, spawn);
    out_.mobs.push_back({mobId, spawn});
  }

 private:
  ILootRandom& random_;
  IPlayerBehavior& player_;
  BreakMapOutcome& out_;
  MapType mapType_;
};

// The comma expressions store the tier and return the mob id after it: a roll of 7500 sets tier 2
// and returns 37. Tiers follow rarity, not id order, which is why 37 comes before 36.
int32_t BeginnerMonster(int32_t r, int32_t& tier) {
  if (r < 4000) return tier = 0, 33;
  if (r < 7000) return tier = 1, 34;
  if (r < 9000) return tier = 2, 37;
  if (r < 9900) return tier = 3, 36;
  return tier = 4, 1043;
}

// The highest monster tier a player's progress permits: 5 to 7 gives 1, 8 to 23 gives 2, 24 to 26
// gives 3, and 27 or more lifts the cap.
int32_t AllowedTier(int32_t progress) {
  if (progress < 5) return 0;
  if (progress <= 7) return 1;
  if (progress <= 23) return 2;
  if (progress <= 26) return 3;
  return 4;
}

int32_t TournamentMonster(int32_t t) {
  if (t < 2000) return 1456;
  if (t < 4000) return 1457;
  if (t < 6000) return 1458;
  if (t < 8000) return 1459;
  return 1460;
}

}  // namespace

// The land configuration's breaker is defined here, so generation never includes the loot rules.
std::unique_ptr<IMapBreaker> LandConfig::BuildMapBreaker() const { return std::make_unique<StaticLandMapBreaker>(); }

// A land type without rules gives null, not an empty outcome, so a caller has to check the
// pointer. The lands with rules return an object even when the hit yields nothing.
std::shared_ptr<BreakMapOutcome> StaticLandMapBreaker::BreakMap(const RuntimeLandData& land, platform::Vector2Int cell,
                                                                IPlayerBehavior& player) {
  switch (land.GetLandType()) {
    case LandType::CenterLand: {
      const IDataHub* hub = platform::Service<IDataHub>::Get();
      return hub && hub->IsTournamentServer() ? BreakMapCenter_Tournament(land, cell, player)
                                              : BreakMapCenterLand(land, cell, player);
    }
    case LandType::BeginnerLand: return BreakMapBeginnerLand(land, cell, player);
    case LandType::UndeadLand: return BreakMapUndeadLand(land, cell, player);
    default: return nullptr;
  }
}

std::shared_ptr<BreakMapOutcome> StaticLandMapBreaker::BreakMapBeginnerLand(const RuntimeLandData& land,
                                                                            platform::Vector2Int cell,
                                                                            IPlayerBehavior& player) {
  auto out = std::make_shared<BreakMapOutcome>(cell, LandType::BeginnerLand);
  IDataHub* hub = platform::Service<IDataHub>::Get();
  Giver give(random_, player, *out, TileType(land, cell));

  // The roll is drawn even if the next check replaces it, so the draw count stays the same. The
  // replacement, 2900, lies above both possible ingredient thresholds and below 3000, which puts
  // it in the equipment band.
  int32_t a = random_.Range(0, 10000);
  // A new player's first tiles always give gear.
  if (player.IsNew() && player.InventoryCount() == 0 && player.EquippedCount() == 3) a = 2900;

  const auto record = hub ? hub->GetCharacterData(player.GetUserName()) : nullptr;
  // Long-time players get a tenth of the ingredient band, and equipment takes over the freed part:
  // it spans 100 to 2999 instead of 1000 to 2999. A player without a record keeps 1000.
  const int32_t threshold =
      record && (record->mergeNumber > 10 || record->totalPlayerTime + record->totalTimePlay > 36000) ? 100 : 1000;
  std::shared_ptr<const QuestLevelData> questLevel;
  // A non-null questLevel implies that both the record and its beginnerQuestData exist. The quest
  // checks below dereference them on the strength of that, so this condition must not be loosened
  // alone.
  if (record && record->beginnerQuestData && hub) questLevel = hub->GetQuestLevel(*record->beginnerQuestData);

  if (a < threshold) {
    // While the quest asks for an ingredient and its first required stat is one of the three
    // below, a fixed card replaces the table's choice. Any other stat leaves -1 and takes the
    // normal path.
    int32_t questCard = -1;
    if (questLevel && questLevel->questType == QuestType::HaveIngredient &&
        !record->beginnerQuestData->requireStatValues.empty() && record->beginnerQuestData->requireStatValues.front()) {
      switch (record->beginnerQuestData->requireStatValues.front()->statType) {
        case StatType::Health: questCard = 64; break;
        case StatType::Damage: questCard = 66; break;
        case StatType::Defense: questCard = 69; break;
        default: break;
      }
    }
    if (questCard >= 0) {
      give.GiveIngredient(questCard, false, false);
    } else {
      (void)random_.Range(0, 1000);
      const platform::Vector2 p = player.Position();
      if (hub) give.GiveIngredient(hub->GetIngredientId(p.x, p.y, land), false, false);
    }
  } else if (a <= 2999) {
    if (hub) give.GiveItem(hub->GetRandomDrop(DropType::Equipment), false, false, false);
  } else if (a <= 4999) {
    if (hub) give.GiveItem(hub->GetRandomDrop(DropType::Item), false, false, false);
  } else {
    int32_t r = random_.Range(0, 10000);
    // A kill quest rolls again within a range around its target's band. For mob 34 the roll runs
    // from 3000 to 7500, and 4000 to 6999 of that is its own band; the rest still gives the
    // neighbours 33 and 37.
    if (questLevel && questLevel->questType == QuestType::KillMobSpecific) {
      switch (questLevel->mobId) {
        case 33: r = random_.Range(0, 5000); break;
        case 34: r = random_.Range(3000, 7500); break;
        case 36: r = random_.Range(7000, 9900); break;
        case 37: r = random_.Range(6500, 9300); break;
        case 1043: r = random_.Range(9500, 10000); break;
        default: break;
      }
    }
    int32_t tier = 0;
    int32_t mob = BeginnerMonster(r, tier);
    if (record) {
      static constexpr std::array<int32_t, 4> kByTier{33, 34, 37, 36};
      const int32_t allowed = AllowedTier(record->progress);
      // Progress 6 permits tier 1, so a roll of 9500, which is mob 36 at tier 3, becomes mob 34.
      // The index fits the four entries because tier is at most 4 and allowed is smaller here.
      // Without a record there is no cap.
      if (tier > allowed) mob = kByTier[static_cast<size_t>(allowed)];
    }
    give.SpawnNear(hub, mob);
  }
  return out;
}

std::shared_ptr<BreakMapOutcome> StaticLandMapBreaker::BreakMapUndeadLand(const RuntimeLandData& land,
                                                                          platform::Vector2Int cell,
                                                                          IPlayerBehavior& player) {
  auto out = std::make_shared<BreakMapOutcome>(cell, LandType::UndeadLand);
  IDataHub* hub = platform::Service<IDataHub>::Get();
  // EventRunning is false for a null hub, so this return also guards the unchecked hub calls that
  // follow. The result is an empty outcome, not null.
  if (!EventRunning(hub, GameEventId::PkIsland)) return out;
  Giver give(random_, player, *out, TileType(land, cell));

  const int32_t a = random_.Range(0, 10000);
  const auto record = hub->GetCharacterData(player.GetUserName());
  // The ingredient weight falls with the day's hits: 1500 at none, 1400 at 1000, 1101 at 3999,
  // then a flat 1000. A missing record also gives 1000.
  const int32_t b = record && record->todayHitMapNumber < 4000 ? 1500 - record->todayHitMapNumber / 10 : 1000;

  const platform::Vector2 p = player.Position();
  const Standing standing = StandingOf(land, p);
  const platform::Vector2Int centre = land.LandCenter();
  const float dx = p.x - static_cast<float>(centre.x);
  const float dy = p.y - static_cast<float>(centre.y);
  const float villageReach = static_cast<float>(land.MainVillageRadius().x + 5);
  // Both tests must pass: the ring is not village and the player is beyond the village radius plus
  // 5. With a radius of 20, an offset of (15, 20) gives 625 > 625, which fails, so the edge itself
  // counts as inside.
  const bool outside = !standing.village && dx * dx + dy * dy > villageReach * villageReach;

  bool item = false;
  if (outside) {
    // With rate 1 and b = 1000 ingredients take rolls 0 to 999 and items 1000 to 2499. With rate 2
    // and b = 1500 the limit is 3000, which swallows the whole item band and part of the mob band.
    if (a < static_cast<int32_t>(player.IngredientRate() * static_cast<float>(b))) {
      const int32_t e = random_.Range(0, 1000);
      const int32_t c = hub->GetIngredientId(p.x, p.y, land);
      // A card whose first cost is diamonds must pass a second roll: at rate 1 the limit is 200,
      // so it is dropped when e is above 200. A higher rate raises the limit.
      if (c >= 0 && !(FirstCostIsDiamond(c) && player.IngredientRate() * 100 + 100 < static_cast<float>(e)))
        give.GiveIngredient(c, false, false);
    } else if (a <= 2499) {
      item = true;
    } else if (a <= 3499) {
      // Rolls below 6000 spawn nothing, so most of this band is empty.
      const int32_t m = random_.Range(0, 10000);
      if (m >= 9990)
        give.SpawnNear(hub, 1002);
      else if (m >= 9000)
        give.SpawnNear(hub, 816);
      else if (m >= 6000)
        give.SpawnNear(hub, 212);
    } else if (a <= 3549) {
      if (!ChestKeyManager::Instance().GetChest("UndeadLand")) {
        out->chestItemId = kUndeadChestCard;
        out->chestType = ChestType::UndeadChest;
      }
    } else if (a <= 3569) {
      // An existing key or a full inventory makes this band yield nothing; there is no fallback
      // gold for keys.
      if (!ChestKeyManager::Instance().GetKey("UndeadLand") && give.InventoryHasRoom()) {
        out->keyItemId = kUndeadKeyCard;
        out->keyType = ChestType::UndeadChest;
      }
    } else if (a <= 3999) {
      out->golds.push_back(
          {static_cast<int32_t>(player.GoldRate() * static_cast<float>(random_.Range(1, 5))), GoldSource::None});
    }
  } else {
    // In or near the village only the lowest thousand rolls give an item; the other bands do not
    // apply.
    item = a <= 999;
  }
  if (item) {
    const int32_t c = hub->GetRandomDrop(DropType::Item);
    if (c >= 0 && c != kUndeadKeyCard) give.GiveItem(c, false, false, false);
  }
  return out;
}

std::shared_ptr<BreakMapOutcome> StaticLandMapBreaker::BreakMapCenterLand(const RuntimeLandData& land,
                                                                          platform::Vector2Int cell,
                                                                          IPlayerBehavior& player) {
  return BreakCenter(land, cell, player, false);
}

std::shared_ptr<BreakMapOutcome> StaticLandMapBreaker::BreakMapCenter_Tournament(const RuntimeLandData& land,
                                                                                 platform::Vector2Int cell,
                                                                                 IPlayerBehavior& player) {
  return BreakCenter(land, cell, player, true);
}

std::shared_ptr<BreakMapOutcome> StaticLandMapBreaker::BreakCenter(const RuntimeLandData& land,
                                                                   platform::Vector2Int cell, IPlayerBehavior& player,
                                                                   bool tournament) {
  auto out = std::make_shared<BreakMapOutcome>(cell, LandType::CenterLand);
  IDataHub* hub = platform::Service<IDataHub>::Get();
  const auto record = hub ? hub->GetCharacterData(player.GetUserName()) : nullptr;
  // The record can only come from the hub, so past this line the hub is known to be non-null and
  // is used unchecked.
  if (!record) return out;
  Giver give(random_, player, *out, TileType(land, cell));

  const bool autoFarm = player.IsAutoFarm();
  const platform::Vector2 p = player.Position();
  const Standing at = StandingOf(land, p);
  const bool inFireCraft = at.InArea(RuntimeAreaType::FireCraft);
  int32_t f = random_.Range(0, 10000);

  float w = 500;
  // w is the width of the ingredient band before the player's rate. The order decides overlaps: an
  // arena in the white or undead ring gives 0 because areas are tested before those rings, while
  // the grass ring wins over any area.
  if (at.grass)
    w = 800;
  else if (at.village)
    w = 0;
  else if (at.InArea(RuntimeAreaType::Arena) || at.InSafeZone())
    w = 0;
  else if (inFireCraft)
    w = 400;
  else if (at.white)
    w = tournament ? 1600 : 800;
  else if (at.undead)
    w = 800;
  if (tournament && (at.undead || at.white) && record->vipPoint == 0) w = 200;
  // Early hits and early seasons widen the band. No hits today adds 200 and 2500 hits add 100;
  // season 0 adds 300, season 4 adds 100 and season 6 nothing. A village can therefore have a
  // positive w, and the check inside the ingredient band keeps it from dropping any.
  if (record->todayHitMapNumber <= 4999) w += 200 - 0.04f * static_cast<float>(record->todayHitMapNumber);
  const int32_t season = hub->GetServerSeason().value_or(0);
  if (season <= 6) w += static_cast<float>(300 - 50 * season);

  const int32_t g = player.GetDiamondRate();
  const bool x2Ingredient = EventRunning(hub, GameEventId::x2Ingredient);
  const bool x2Gold = EventRunning(hub, GameEventId::x2Gold);
  const int32_t goldFactor = x2Gold ? 2 : 1;

  int32_t itemCard = -1;
  bool penalty = false;
  bool suppressRare = false;

  // The lowest hundred rolls are set aside for the fire craft area's mobs. Elsewhere they yield
  // nothing from the main roll, though the event item below is still tried.
  if (f <= 99) {
    if (inFireCraft) {
      const int32_t mob = random_.Range(51, 54);
      const float ox = random_.Range(-2.0f, 2.0f);
      const int32_t oy = random_.Range(-2, 2);
      // Clamped like every other spawn, so it never lands outside the land or in an impassable area.
      out->mobs.push_back({mob, hub->ClampPosition(player, platform::Vector2{p.x + ox, p.y + static_cast<float>(oy)})});
    }
  } else {
    // For example, rate 1.5 with w = 1000 gives 1500, and the double event makes it 3000, which
    // covers the whole equipment band. The cap of 8000 keeps the later mob, chest and diamond
    // rolls reachable at any rate.
    int32_t k = static_cast<int32_t>(player.IngredientRate() * (autoFarm && w > 0 ? w + 200 : w));
    if (x2Ingredient) k *= 2;
    k = std::min(k, 8000);
    if (tournament) {
      if (player.IsAnyAutoMode() && AutomationTileRules::IsDepleted(record->automationTile)) {
        // The new roll starts at 200, above k, so no ingredient can drop, and it ends at 5000,
        // short of the mob, chest and diamond bands.
        f = random_.Range(200, 5000);
        k = 50;
        penalty = true;
      }
      if (!autoFarm && !x2Gold && !x2Ingredient) {
        const int32_t s = random_.Range(0, 5000);
        const int32_t vipLevel = record->GetVipLevel();
        int32_t base = record->todayCaptchaHitmap - (hub->GetSeasonDays() == 0 ? 10000 : 5000);
        if (at.white)
          base -= 4000;
        else if (at.undead)
          base -= 2000;
        // With 9000 hits counted, season day 3, the undead ring and VIP level 1: 9000 - 5000 -
        // 2000 = 2000, then 2000 - 1000 + 1000 = 2000, so s below 2000 suppresses. The flag
        // affects a single result, the rarest mob of the undead ring.
        const int32_t limit = base - 1000 * vipLevel + 1000;
        suppressRare = s < limit;
        if (record->todayCaptchaHitmap > 1000 * vipLevel + 10000) {
          f = random_.Range(200, 5000);
          k = 0;
          penalty = true;
        }
      }
    }

    if (f < k) {
      if (!at.village) {
        const int32_t c = hub->GetIngredientId(p.x, p.y, land);
        // The table's answer is filtered once more: kGreen cards always drop, kUndeadOnly cards on
        // a roll up to 10 and the others up to 8. No roll is made for a kGreen card or a missing
        // one.
        bool drops = false;
        if (c < 0)
          drops = false;
        else if (Contains(kGreen, c))
          drops = true;
        else if (Contains(kUndeadOnly, c))
          drops = random_.Range(0, 100) <= 10;
        else
          drops = random_.Range(0, 100) <= 8;
        if (drops) give.GiveIngredient(c, true, x2Gold);
      }
    } else if (f < 3000) {
      if (tournament) {
        const int32_t t = random_.Range(0, 10000);
        itemCard = t < 2000 ? 1452 : t < 4000 ? 1448 : t < 6000 ? 1436 : t < 8000 ? 1432 : 1426;
      } else {
        itemCard = hub->GetRandomDrop(DropType::Equipment);
      }
    } else if (f < 5000) {
      itemCard = hub->GetRandomDrop(DropType::Item);
    } else if (f < 6500) {
      const int32_t n = random_.Range(1, 10);
      int32_t amount = 0;
      if (tournament && penalty)
        amount = random_.Range(1, 4) * goldFactor;
      else
        amount = static_cast<int32_t>(player.GoldRate() * static_cast<float>(n) * static_cast<float>(goldFactor));
      out->golds.push_back({amount, GoldSource::None});
    } else if (f < 8500) {
      if (!at.village) {
        int32_t mob = -1;
        const int32_t o = random_.Range(0, 10000);
        const bool x3Diamond = EventRunning(hub, GameEventId::x3Diamond);
        // The event mob needs the undead ring and a manual player. When any condition fails, the
        // normal choice for the ring goes on below.
        if (at.undead && EventRunning(hub, GameEventId::WereWolf) && o <= 199 && !autoFarm) {
          mob = 780;
        } else if (at.white) {
          // The roll stands before x3Diamond in the condition, so it is drawn even when the event
          // opens the spawn anyway.
          const bool open =
              tournament ? random_.Range(0, 1000) < 14 || x3Diamond : random_.Range(0, 100) < 30 || x3Diamond;
          if (open) {
            const int32_t t = random_.Range(0, 10000);
            if (tournament)
              mob = TournamentMonster(t);
            else
              mob = t < 4000 ? 618 : t < 6500 ? 617 : t < 9000 ? 615 : t < 9990 ? 616 : -1;
          }
        } else if (at.undead) {
          const int32_t r = random_.Range(0, 100);
          bool open = r < 50;
          // The orc village replaces the first roll with its own, opening on 0 to 30 instead of 0
          // to 49. The event is applied afterwards, so it overrides either result.
          if (at.InArea(RuntimeAreaType::OrcVillage)) open = !(random_.Range(0, 100) > 30);
          if (!open && x3Diamond) open = true;
          if (open) {
            const int32_t t = random_.Range(0, 10000);
            mob = t < 4000 ? 210 : t < 6500 ? 212 : t < 9000 ? 209 : t < 9990 ? 211 : 39;
            if (tournament && t >= 9990 && suppressRare) mob = -1;
          }
        } else {
          const int32_t t = random_.Range(0, 10000);
          if (tournament)
            mob = TournamentMonster(t);
          else
            mob = t < 4500 ? 33 : t < 7500 ? 34 : t < 9200 ? 37 : t < 9993 ? 36 : 39;
        }
        if (mob >= 0) give.SpawnNear(hub, mob);
      }
    } else if (f < 8580) {
      // Splits the band 8500 to 8579. Normally 8500 to 8514 is the chest, 8515 to 8519 the key, or
      // a clan item when auto farming, and the rest clan items. In a tournament rolls below 8520
      // draw an ordinary item and the others clan items.
      const bool clanItem = tournament ? f >= 8520 : !(f < 8515) && (autoFarm || f >= 8520);
      if (tournament && f < 8520) {
        itemCard = hub->GetRandomDrop(DropType::Item);
      } else if (!tournament && f < 8515) {
        if (!at.village && !ChestKeyManager::Instance().GetChest("CenterLand")) {
          if (land.Contains(cell)) {
            out->chestItemId = kDiamondChestCard;
            out->chestType = ChestType::DiamondChest;
          } else {
            BattleManagerLog::Log(BattleManagerLog::GameLogType::Error,
                                  player.GetUserName() + " land type " + "CenterLand" +
                                      " try to spawn Diamond chest in " + WorldHelper::ConvertPosition(cell));
          }
        }
      } else if (!clanItem) {
        if (!ChestKeyManager::Instance().GetKey("CenterLand") && give.InventoryHasRoom() &&
            player.ProtectionTime() <= 0 && !at.village && !inFireCraft) {
          out->keyItemId = kDiamondKeyCard;
          out->keyType = ChestType::DiamondChest;
        }
      } else if (!player.GetClanId().empty() && record->vipPoint >= 2 && (at.undead || at.white)) {
        // The last band, 990 and up, gives the map only in the white ring or a tournament; in the
        // undead ring of a normal server it leaves no card.
        const int32_t r = random_.Range(0, 1000);
        if (r < 700)
          itemCard = 85;
        else if (r < 850)
          itemCard = 86;
        else if (r < 970)
          itemCard = 87;
        else if (r < 990)
          itemCard = 80;
        else if (at.white || tournament)
          itemCard = kVikingMapCard;
      }
    } else if (f > 10000 - static_cast<int32_t>(15 * player.DiamondRate()) && (at.undead || at.white)) {
      // Rate 2 needs a roll above 9970. Because this is the last test in the chain, even a very
      // high rate cannot take rolls from the bands below 8580.
      out->diamond = g;
    }
  }

  // Event items.
  const auto config = hub->GetGameDataConfig();
  if (config && config->DropEventItem) {
    const int32_t e = random_.Range(0, 1000);
    const float chance = player.IngredientRate() * 6;
    // Independent of the main roll, so one hit can yield both. At rate 1 the chance is 6: the
    // white ring accepts e from 0 to 5, the other places 0 to 10. A full bag loses the item
    // without fallback gold.
    if (at.white ? chance > static_cast<float>(e) : chance > static_cast<float>(e - 5)) {
      const int32_t c = hub->GetEventItemId(static_cast<float>(cell.x), static_cast<float>(cell.y), land);
      if (c >= 0 && give.IngredientBagHasRoom()) {
        Equipment item(c, RareType::Common, false, &random_.ItemGenerator());
        item.state = EquipmentState::Ingredient;
        out->ingredients.push_back(std::move(item));
      }
    }
  }

  if (itemCard < 0 || itemCard == kDiamondKeyCard) return out;
  // A player with more than 10 VIP points and a free slot gets the map by these rules alone: the
  // clan must be level 10 or higher, and the path returns without reaching GiveItem. Other players
  // get it below like any card, with gold if the inventory is full.
  if (itemCard == kVikingMapCard && record->vipPoint > 10 && give.InventoryHasRoom()) {
    const int32_t r = random_.Range(0, 1000);
    const RareType rarity = r < 500 ? RareType::Common : r < 700 ? RareType::Rare : RareType::Epic;
    const auto clan = hub->GetClanData(player.GetClanId());
    if (clan && clan->GetClanLevel() >= 10) {
      out->inventories.emplace_back(kVikingMapCard, rarity, false, &random_.ItemGenerator());
      const platform::Vector2 found = hub->ClampPosition(player, p);
      const platform::Vector2Int foundCell{KDR::Numeric::RoundToInt(found.x), KDR::Numeric::RoundToInt(found.y)};
      // Player-chosen names go to every player's screen: no markup of theirs may reach it.
      using KDR::Scene::SceneUtils::EscapeRichText;
      const std::string text = EscapeRichText(player.GetCharacterName()) + " from the " +
                               EscapeRichText(player.GetClanId()) + " has found the Viking map at " +
                               WorldHelper::ConvertPosition(foundCell);
      BattleManagerLog::Log(BattleManagerLog::GameLogType::UserTracking,
                            player.GetUserName() + " - " + text + " rare type " + KDR::EnumName(rarity));
      hub->SendServerNotificationToAll(text, 5);
    }
    if (IsTradable(kVikingMapCard)) out->shouldSaveCharacter = true;
    return out;
  }
  // The shared exit for the equipment, item and clan cards chosen above; the penalty matters only
  // in a tournament.
  give.GiveItem(itemCard, true, x2Gold, tournament && penalty);
  return out;
}
