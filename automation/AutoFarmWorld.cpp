/*
 * Answers the auto-farm's questions about tiles, zones and mobs from the live world. The world,
 * map and card services are looked up at each query, and a missing world or map gives an empty or
 * negative answer. Mobs are handed out as AutoFarmMob records keyed by network id, which MobByKey
 * turns into a fresh record later, so the interface passes out no mob pointers.
 */
#include "automation/AutoFarmWorld.h"

#include <array>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterBody.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHolder.h"
#include "data/records/Card.h"
#include "mobs/Ability.h"
#include "mobs/MobBehavior.h"
#include "platform/engine/Service.h"
#include "platform/physics2d/ContactFilter2D.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "world/generation/RuntimeAreaController.h"
#include "world/manager/WorldManager.h"
#include "world/view/MapManager.h"

namespace BM = KDR::DataModels::BaseModels;
using platform::Vector2;
using platform::Vector2Int;

namespace {

// Counts colliders, not mobs: one without a MobBehavior takes a slot too.
constexpr std::size_t kFarmSearchSlots = 20;

// A position without an area isn't farmable, and an orc village is farmable only where it lies in
// the player's own base.
bool FarmableArea(const WorldManager& world, Vector2 position) {
  const RuntimeAreaController* area = world.GetAreaController(position);
  return area && !(WorldManager::IsInOrcVillage(*area) && !world.InInMyBase(*area));
}

AutoFarmMob DescribeFarmMob(PlayerBehavior& player, MobBehavior& mob) {
  AutoFarmMob m;
  m.key = mob.netId();
  m.mobId = mob.mobId;
  if (const BM::IDataHolder* cards = platform::Service<BM::IDataHolder>::Get())
    if (std::shared_ptr<BM::Card> card = cards->GetCard(mob.mobId)) {
      m.hasCard = true;
      m.cardId = card->id;
      m.isBoss = card->isBoss;
    }
  m.isSummon = mob.IsSummonMob();
  m.active = mob.gameObject().activeInHierarchy() && mob.isActive;
  m.alive = mob.GetHealth() > 0;
  const ICharacterBody* body = mob.Body();
  m.hasBody = body != nullptr;
  // A mob without a body still gets a position, taken from its transform.
  m.position = body ? body->Position() : mob.transform().position();
  m.canAttack = player.CanAttack(&mob);
  const Vector2 at{m.position.x, m.position.y};
  const WorldManager* world = WorldManager::Existing();
  m.inFarmableArea = world && FarmableArea(*world, at);
  // Zones are asked by whole cell, so the position is rounded: (4.6, 7.2) checks cell (5, 7).
  m.inIgnoredPlace = mob.IsInZoneIgnoreAutomation({KDR::Numeric::RoundToInt(at.x), KDR::Numeric::RoundToInt(at.y)});
  return m;
}

class GameAutoFarmWorld final : public IAutoFarmWorld {
 public:
  void TilesAround(Vector2 centre, int32_t distance, std::vector<const BM::MapData*>& out) override {
    // Cleared first, so that without a map the caller gets no tiles instead of those from its last
    // query.
    out.clear();
    if (const MapManager* map = MapManager::Instance()) map->GetMapObjects(distance, out, centre);
  }
  const BM::MapData* TileAt(Vector2Int cell) override {
    const MapManager* map = MapManager::Instance();
    return map ? map->GetMapData(cell.x, cell.y) : nullptr;
  }
  bool IsFarmableCell(Vector2Int cell) override {
    const WorldManager* world = WorldManager::Existing();
    return world && FarmableArea(*world, {static_cast<float>(cell.x), static_cast<float>(cell.y)});
  }
  bool IsIgnoredCell(PlayerBehavior& player, Vector2Int cell) override { return player.IsInZoneIgnoreAutomation(cell); }
  bool IsVillageCell(Vector2Int cell) override {
    const WorldManager* world = WorldManager::Existing();
    const std::optional<BM::RuntimeZoneType> zone = world ? world->GetLandZone(cell) : std::nullopt;
    return zone && *zone == BM::RuntimeZoneType::Village;
  }
  int32_t FindMobs(PlayerBehavior& player, Vector2 centre, float radius, std::span<AutoFarmMob> out) override {
    // The mask holds the mob layer's single bit.
    const platform::ContactFilter2D filter =
        platform::ContactFilter2D::TriggersIncluded().WithLayerMask(1 << KDR::Ability::Ability::kMobLayer);
    const int32_t count = platform::OverlapCircleNonAlloc(centre, radius, filter, hits_);
    // Counts records apart from hits to leave no gaps: 5 hits, 2 of them not mobs, fill the first
    // 3 places.
    int32_t written = 0;
    for (int32_t i = 0; i < count && static_cast<std::size_t>(written) < out.size(); ++i) {
      MobBehavior* mob = hits_[static_cast<std::size_t>(i)]->gameObject().GetComponent<MobBehavior>();
      if (mob) out[static_cast<std::size_t>(written++)] = DescribeFarmMob(player, *mob);
    }
    return written;
  }
  std::optional<AutoFarmMob> MobByKey(PlayerBehavior& player, uint32_t key) override {
    platform::NetworkIdentity* identity = platform::NetworkClient::FindSpawned(key);
    MobBehavior* mob = identity ? identity->GetComponent<MobBehavior>() : nullptr;
    // The key may have despawned since, or belong to an object that isn't a mob.
    if (!mob) return std::nullopt;
    return DescribeFarmMob(player, *mob);
  }

 private:
  // Reused by each search; entries past the latest hit count are leftovers and mustn't be read.
  std::array<platform::Collider2D*, kFarmSearchSlots> hits_{};
};

}  // namespace

std::unique_ptr<IAutoFarmWorld> MakeGameAutoFarmWorld() { return std::make_unique<GameAutoFarmWorld>(); }
