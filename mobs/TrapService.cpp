/*
 * Builds the trap templates and pools from the card data, and creates traps from them in two ways:
 * SpawnTrap for a player's placement and RestoreTraps for saved records. Both take an object from
 * the pool named after the card, set its land type, initialise it and then spawn it on the
 * network, handing it back to the pool when a step fails. The current TrapService owns the
 * registry that placement checks, saving and restoring share. The placement rules themselves are
 * answered by TrapPlacementRules.
 */
#include "mobs/TrapService.h"

#include <map>
#include <string>

#include "appearance/FigureLook.h"
#include "characters/CharacterBody.h"
#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/records/DataHubQueries.h"
#include "items/containers/CharacterHealth.h"
#include "mobs/TrapBehavior.h"
#include "mobs/TrapClientVisibility.h"
#include "mobs/TrapPlacementRules.h"
#include "mobs/TrapRuntimeRegistry.h"
#include "net/MMOSpatialInterestManagement.h"
#include "net/NetworkPoolManager.h"
#include "net/NetworkPools.h"
#include "net/NetworkTransformStripped.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Physics2D.h"
#include "platform/media/SortingGroup.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "ui/ports/IFinalWarManager.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;
using GameLogType = BattleManagerLog::GameLogType;
using platform::GameObject;

namespace {

const platform::ContextLocal<platform::Ref<TrapService>> currentTrapService;

// A cell's centre is its whole-number coordinate, which fits the rounding in
// TrapRuntimeRegistry::CellOf: cell 3 is centred on 3.0 and takes in positions such as 2.6 and
// 3.4.
platform::Vector2 CellCentre(platform::Vector2Int cell) {
  return {static_cast<float>(cell.x), static_cast<float>(cell.y)};
}

// A trap card that a trap can be made of: known, available, of type Trap, with a pool of traps.
bool IsUsableTrapCard(const BM::Card* card) {
  NetworkPoolManager* pools = NetworkPoolManager::Instance();
  return card && card->isAvailable && card->equipmentType == BM::EquipmentType::Trap && pools &&
         pools->HasPoolComponent<TrapBehavior>(card->GetName(0).str());
}

template <class F>
void ForEachTrapCard(F&& f) {
  // Pools are found by card name, so a name may be visited once: the first card bearing it wins
  // and later ones are passed over. The map serves as a set; its bool has no meaning.
  std::map<std::string, bool, std::less<>> named;
  for (const std::shared_ptr<BM::Card>& card : BM::GetAllCards()) {
    if (!card || card->equipmentType != BM::EquipmentType::Trap || card->GetName(0).empty()) continue;
    if (named.emplace(card->GetName(0).str(), true).second) f(card);
  }
}

}  // namespace

// ---- templates

GameObject* TrapTemplates::Build(const Card& card) {
  GameObject* go = GameObject::Create(card.GetName(0).str());
  // Switched off before the components are added and returned that way, so a half-built trap is
  // not active in the scene.
  go->SetActive(false);
  go->AddComponent<platform::NetworkIdentity>();
  auto* trap = go->AddComponent<TrapBehavior>();
  go->AddComponent<CharacterHealth>();
  go->AddComponent<NetworkTransformStripped>();
  auto* circle = go->AddComponent<platform::CircleCollider2D>();
  circle->isTrigger = true;
  circle->SetRadius(1);
  go->AddComponent<TrapClientVisibility>();
  // Ties the trap to its card and to the circle made above; the trap reaches both through these
  // fields.
  trap->mobId = card.id;
  trap->triggerArea = circle;
  return go;
}

platform::SpawnTemplate TrapTemplates::TemplateFor(std::shared_ptr<const Card> card) {
  // The name is read before the card is moved into the builder below. The builder shares ownership
  // of the card, so the card lives as long as the template does. A null card gives an empty name
  // and a builder that returns null.
  const std::string name = card ? card->GetName(0).str() : std::string();
  return {name, platform::NetworkManager::AssetIdFromName(name),
          [card = std::move(card)]() -> GameObject* { return card ? Build(*card) : nullptr; }};
}

std::vector<platform::Ref<NetworkPools>> TrapTemplates::CreatePools(int32_t poolSize) {
  GameObject* root = GameObject::Create("TrapPools");
  std::vector<platform::Ref<NetworkPools>> pools;
  ForEachTrapCard([&](const std::shared_ptr<BM::Card>& card) {
    GameObject* holder = GameObject::Create("Pool " + card->GetName(0).str(), root);
    auto* pool = holder->AddComponent<NetworkPools>();
    pool->templatePrefab = TemplateFor(card);
    pool->count = poolSize;
    pools.emplace_back(pool);
  });
  return pools;
}

void TrapTemplates::CreateClientBodyPool() {
  platform::ObjectPools& pools = platform::ObjectPools::Current();
  // Makes repeated calls harmless: the pool is created once and later calls leave it as it is.
  if (pools.HasPool(TrapBehavior::ClientBodyPoolName)) return;
  pools.CreatePool(TrapBehavior::ClientBodyPoolName, [] {
    GameObject* root = GameObject::Create("Trap Body");
    auto* body = root->AddComponent<CharacterBody>();
    root->AddComponent<platform::SortingGroup>();
    // The trap it is given dresses the figure from its card's sheet (TrapBehavior::LoadCharacterBody).
    body->body = GameObject::Create("Figure", root);
    body->animator = FigureLook::Create("Look", body->body.get(), "")->animator;
    return root;
  });
}

// ---- the service

TrapService* TrapService::Instance() { return currentTrapService.Get().get(); }

void TrapService::Awake() {
  // The first service of a context stays the current one. A second one does not install itself,
  // and OnDestroy clears the slot just for the current service, so destroying the second does not
  // detach the first.
  if (Instance() && Instance() != this) return;
  currentTrapService.Set(this);
}

void TrapService::OnDestroy() {
  if (Instance() == this) currentTrapService.Set(nullptr);
}

TrapRuntimeRegistry* TrapService::Registry() {
  TrapService* service = Instance();
  // The registry is withheld until a data hub exists. Callers treat null as "traps are not
  // running": CanSpawnTrap refuses, SaveTraps gives an empty list and RestoreTraps gives up.
  return service && platform::Service<BM::IDataHub>::Get() ? &service->registry : nullptr;
}

float TrapService::GetPlacementRange() const { return TrapPlacementRules::GetPlacementRange(); }

bool TrapService::IsWithinPlacementRange(platform::Vector2 playerPosition, platform::Vector2Int cell,
                                         float range) const {
  return TrapPlacementRules::IsWithinPlacementRange(playerPosition, CellCentre(cell), range);
}

bool TrapService::IsAllowedZone(platform::Vector2Int cell) const { return TrapPlacementRules::IsAllowedZone(cell); }

bool TrapService::IsBlockedByForeignVillage(platform::Vector2Int cell, std::string_view ownVillageId) const {
  return TrapPlacementRules::IsBlockedByForeignVillage(cell, ownVillageId);
}

bool TrapService::IsBlockedByVillageBuilding(platform::Vector2Int cell) const {
  return TrapPlacementRules::IsBlockedByVillageBuilding(cell);
}

bool TrapService::IsOccupiedByOwnerOrClan(platform::Vector2Int cell, std::string_view ownerCharacterId,
                                          std::string_view clanId) {
  // The server asks its own index and a client asks the traps visible to it. A server without a
  // registry answers "not occupied", yet no trap results from that, because CanSpawnTrap refuses
  // without a registry too.
  if (platform::NetworkServer::active()) {
    TrapRuntimeRegistry* registry = Registry();
    return registry && registry->IsOccupiedByOwnerOrClan(cell, ownerCharacterId, clanId);
  }
  return TrapClientVisibilityRegistry::IsOccupiedByOwnerOrClan(cell, ownerCharacterId, clanId);
}

bool TrapService::CanSpawnTrap(std::string_view templateName) const {
  if (!platform::NetworkServer::active() || !Registry()) return false;
  if (!dynamic_cast<MMOSpatialInterestManagement*>(platform::NetworkServer::interestManagement())) return false;
  NetworkPoolManager* pools = NetworkPoolManager::Instance();
  return pools && pools->HasPoolComponent<TrapBehavior>(templateName);
}

bool TrapService::SpawnTrap(PlayerBehavior& owner, const Card& trapCard, std::span<const StatValue> stats,
                            platform::Vector2Int cell) {
  const std::string name = trapCard.GetName(0).str();
  // Checked again here so that nothing is taken from a pool when the spawn could not go through.
  if (!CanSpawnTrap(name)) return false;
  NetworkPoolManager* pools = NetworkPoolManager::Instance();
  GameObject* object =
      pools->Get(name, {static_cast<float>(cell.x), static_cast<float>(cell.y), 0}, platform::Quaternion::identity());
  TrapBehavior* trap = object ? object->GetComponent<TrapBehavior>() : nullptr;
  // Undoes the pool's Get and supplies the false result, so each failure after the Get can end in
  // one statement. It copes with a null object, which is how an empty-handed Get ends.
  const auto giveBack = [&] {
    if (object) pools->Return(name, object);
    return false;
  };
  if (!trap) return giveBack();
  if (WorldManager* world = WorldManager::Instance()) trap->SetLandType(world->GetLandType(cell));
  if (!trap->InitializeFromSummon(&owner, &trapCard, stats)) return giveBack();
  if (!platform::NetworkServer::Spawn(object)) return giveBack();
  TrapRuntimeRegistry* registry = Registry();
  // A trap registers itself when it starts on the server, so a successful Spawn does not prove
  // that it was indexed: Register refuses an id that another live trap holds, for example. UnSpawn
  // comes before the return to the pool, so the pool does not get an object that is still on the
  // network.
  if (!registry || !registry->ContainsId(trap->trapId())) {
    // Not indexed, so neither placement nor repair would find it: it is taken back.
    platform::NetworkServer::UnSpawn(object);
    return giveBack();
  }
  return true;
}

// ---- the scene file

void TrapService::SaveTraps(platform::List<std::shared_ptr<TrapData>>& destination) {
  TrapRuntimeRegistry* registry = Registry();
  if (!registry) {
    // The list is emptied even without a registry, so the caller does not save leftovers from an
    // earlier call.
    destination = platform::List<std::shared_ptr<TrapData>>();
    return;
  }
  registry->CreatePersistenceSnapshot(destination);
  for (const auto& record : destination)
    BattleManagerLog::Log(GameLogType::Info, "System: Save Trap " + record->id.str() + " at " +
                                                 std::to_string(record->posX) + " , " + std::to_string(record->posY));
}

int32_t TrapService::RestoreTraps(std::span<const std::shared_ptr<TrapData>> records) {
  if (records.empty()) return 0;
  TrapRuntimeRegistry* registry = Registry();
  NetworkPoolManager* pools = NetworkPoolManager::Instance();
  if (!registry || !pools || !platform::NetworkServer::active() ||
      !dynamic_cast<MMOSpatialInterestManagement*>(platform::NetworkServer::interestManagement())) {
    BattleManagerLog::Log(GameLogType::Error,
                          "Cannot restore Traps without MMOSpatialInterestManagement and NetworkPoolManager.");
    return 0;
  }
  WorldManager* world = WorldManager::Instance();
  const IFinalWarManager* war = platform::Service<IFinalWarManager>::Get();
  int32_t restored = 0;
  for (const auto& record : records) {
    if (!record) continue;
    // Makes a second restore of the same records skip the traps that already stand, as well as a
    // record whose id appeared earlier in the list.
    if (registry->ContainsId(record->id.str())) {
      BattleManagerLog::Log(GameLogType::Warning, "Skip restoring duplicate Trap snapshot " + record->id.str() + ".");
      continue;
    }
    const platform::Vector2Int cell{record->posX, record->posY};
    // Without a WorldManager no land is found, so every record is skipped and the result is 0.
    RuntimeLandData* land = world ? world->GetLandData(cell) : nullptr;
    if (!land) continue;
    const std::shared_ptr<BM::Card> card = BM::FindCard(record->trapCardId);
    if (!IsUsableTrapCard(card.get())) {
      BattleManagerLog::Log(GameLogType::Warning, "Skip restoring invalid Trap snapshot " + record->id.str() +
                                                      " with Card " + std::to_string(record->trapCardId) + ".");
      continue;
    }
    const platform::Vector2 at = CellCentre(cell);
    const std::string name = card->GetName(0).str();
    GameObject* object = pools->Get(name, {at.x, at.y, 0}, platform::Quaternion::identity());
    TrapBehavior* trap = object ? object->GetComponent<TrapBehavior>() : nullptr;
    const auto giveBack = [&] {
      if (object) pools->Return(name, object);
    };
    if (!trap) {
      giveBack();
      continue;
    }
    // The land type comes from the record, whereas SpawnTrap reads it from the world. As there, it
    // is set before the trap is initialised.
    trap->SetLandType(record->landType);
    if (!trap->InitializeFromPersistence(record.get(), card.get())) {
      giveBack();
      continue;
    }
    // A village the final war protects keeps the trap out: it comes back beside it, or not at all.
    if (const RuntimeAreaController* village = war ? war->GetProtectedVillage(*trap, land->LandName()) : nullptr) {
      // Asked once the trap is initialised, since the war is given the trap itself. The move has
      // to precede Spawn because the registry takes the cell from the position at registration;
      // moved later, the trap would be indexed under its old cell.
      const auto resolved = war->ResolveVillagePosition(village, land, at, at, false, true);
      if (!resolved) {
        giveBack();
        continue;
      }
      trap->transform().SetPosition({resolved->x, resolved->y, 0});
    }
    if (!platform::NetworkServer::Spawn(object)) {
      giveBack();
      continue;
    }
    ++restored;
    BattleManagerLog::Log(GameLogType::GameInit, "Restore Trap " + record->id.str() + " at " +
                                                     std::to_string(record->posX) + " , " +
                                                     std::to_string(record->posY));
  }
  return restored;
}
