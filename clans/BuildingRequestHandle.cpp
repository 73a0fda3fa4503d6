/*
 * Checks an upgrade, destroy or repair against locally known data and sends it through myCharacter
 * with the session's token if no check fails. The PlayerBehavior overloads reduce the building to
 * a Target and call the Target overloads, which hold the rules. A failed check raises one event or
 * ends the call silently, and nothing is sent either way. An upgrade also needs the building's
 * parts to be in BuildingEquipmentCache beforehand.
 */
#include "clans/BuildingRequestHandle.h"

#include <algorithm>

#include "characters/PlayerBehavior.h"
#include "clans/BuildingEquipmentCache.h"
#include "clans/BuildingRules.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/ItemPrices.h"
#include "events/ports/IPlayerCommands.h"
#include "events/ports/ISession.h"
#include "platform/engine/Service.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

int32_t BuildingRequestToken() {
  const ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetApiToken() : 0;
}

}  // namespace

BuildingRequestHandle::Target BuildingRequestHandle::Target::Of(const PlayerBehavior& building) {
  return {building.GetUserName(), building.GetHealth(), building.mobId};
}

// The character is kept as a bare pointer and has to outlive this object; the clan record is
// shared and stays alive with it.
BuildingRequestHandle::BuildingRequestHandle(IPlayerCommands& character, int64_t offsetTicks,
                                             std::shared_ptr<const ClanData> clan, int32_t maximumLevel)
    : myCharacter(&character), clanData(std::move(clan)), offsetTime(offsetTicks), maxLevel(maximumLevel) {}

// An offset of 36,000,000,000 ticks puts this one hour ahead of the device clock.
platform::DateTime BuildingRequestHandle::Now() const { return deviceClock().Add(platform::TimeSpan(offsetTime)); }

void BuildingRequestHandle::UpgradeBuilding(const PlayerBehavior& building, const std::string& partId) {
  UpgradeBuilding(Target::Of(building), partId);
}
void BuildingRequestHandle::DestroyBuilding(const PlayerBehavior& building) { DestroyBuilding(Target::Of(building)); }
void BuildingRequestHandle::RepairBuilding(const PlayerBehavior& building) { RepairBuilding(Target::Of(building)); }

void BuildingRequestHandle::UpgradeBuilding(const Target& building, const std::string& partId) {
  if (!clanData) return;
  const auto& ids = clanData->clanBuildings;
  // A building outside the clan's own list ends the call here, before any event can be raised.
  if (std::none_of(ids.begin(), ids.end(), [&](const platform::Str& id) { return id.str() == building.id; })) return;
  if (building.health < 1) return RaiseIfHeard(OnDead);
  EquipmentRefList parts;
  if (!BuildingEquipmentCache::TryGet(building.id, parts)) return;
  std::shared_ptr<BM::Equipment> part;
  for (const auto& p : parts)
    if (p && p->id.str() == partId) {
      part = p;
      break;
    }
  if (!part) return;
  // Parts above the maximum stop here too. With a maximum of 10, a part at level 9 goes on and one
  // at level 10 raises the event.
  if (part->level >= maxLevel) return RaiseIfHeard(OnUpgradeBuildingMaxLevel);
  const BM::CurrencyData cost = BM::ItemPrices::GetUpgradeCost(*part);
  // A cost of 0 skips the funds check, so a free upgrade is sent whatever the clan holds.
  if (cost.value != 0 && !BM::HaveEnoughClanCurrencyData(clanData.get(), &cost))
    return RaiseIfHeard(OnInsufficientFunds);
  myCharacter->RequestUpgradeBuildingEquipment(building.id, partId, BuildingRequestToken());
}

void BuildingRequestHandle::DestroyBuilding(const Target& building) {
  // A village date that does not read holds the destroy back: the server would refuse it too.
  if (clanData && !BuildingRules::VillageOldEnough(clanData->villageDate.str(), Now(), hoursBeforeDestroyBuilding))
    return RaiseIfHeard(OnInsufficientTime);
  myCharacter->RequestDestroyBuilding(building.id, BuildingRequestToken());
}

void BuildingRequestHandle::RepairBuilding(const Target& building) {
  if (building.health > 0) return RaiseIfHeard(OnRepairBuildingAlive);
  // The main building is never sent for repair. While it stands, the check above raises its event;
  // once fallen, it ends here silently.
  if (building.mobId == BuildingRules::kMainBuildingMobId) return;
  myCharacter->RequestRepairBuilding(building.id, BuildingRequestToken());
}
