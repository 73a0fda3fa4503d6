/*
 * Decides what a summon card can make and carries a trap placement through both sides. On the
 * client, TryStartTrapPlacement opens the placement controller, and TargetUseTrapResult later
 * shows the server's verdict and passes it on to that controller. On the server,
 * LogicUseTrapPlacement looks the summon up again and tests player, item, trap card and cell
 * before it changes anything. Both sides find the trap through TryGetTrapOutputCard, so they agree
 * on which output card counts as long as their card data agree.
 */
#include "items/actions/TrapPlacement.h"

#include <cmath>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "core/log/BattleManagerLog.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHolder.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/Stat.h"
#include "events/IngameNotifyManager.h"
#include "items/ports/ITrapPlacementRules.h"
#include "platform/engine/Service.h"
#include "ui/ports/IFinalWarManager.h"
#include "ui/ports/IWorldPlacementController.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using R = TrapPlacementResult;

namespace {

// A missing card holder gives the same null as an unknown id, so callers have one case to test.
std::shared_ptr<BM::Card> TrapCardById(int32_t id) {
  const BM::IDataHolder* cards = platform::Service<BM::IDataHolder>::Get();
  return cards ? cards->GetCard(id) : nullptr;
}

// The summon of that id in the bag, with its card; null when it is not a summon there.
std::shared_ptr<BM::Equipment> BagSummon(const PlayerBehavior& player, std::string_view id) {
  // The item type is checked as well as the id, because the id alone could name any kind of
  // equipment in the bag.
  const ICharacterItems* bag = player.GetItemContainer(ItemContainerKind::Inventory);
  auto item = bag ? bag->FindEquipment(id) : nullptr;
  return item && item->equipmentType == EquipmentType::Summon ? item : nullptr;
}

}  // namespace

bool TrapPlacement::HasSiegeUnitOutput(const Card* summonCard) { return SiegeUnitOutput(summonCard) != 0; }

// Compares ids only and never looks the card up, so it works without a card holder. The summon's
// list order decides when both siege units are in it.
int32_t TrapPlacement::SiegeUnitOutput(const Card* summonCard) {
  if (!summonCard) return 0;
  for (int32_t id : summonCard->craftOutputIds)
    if (id == SiegeUnitCardA || id == SiegeUnitCardB) return id;
  return 0;
}

// Copies the values out of the shared stat entries and skips null ones, so the result no longer
// depends on the item once that has left the bag.
std::vector<BM::StatValue> TrapPlacement::SummonStats(const BM::Equipment& summon) {
  std::vector<BM::StatValue> stats;
  for (const auto& stat : summon.GetStats(summon.level))
    if (stat) stats.push_back(*stat);
  return stats;
}

bool TrapPlacement::TryGetTrapOutputCard(const Card* summonCard, std::shared_ptr<Card>& trapCard) {
  // Cleared first, so a caller that reuses its pointer never keeps an earlier card after a false
  // return.
  trapCard = nullptr;
  if (!summonCard) return false;
  for (int32_t id : summonCard->craftOutputIds) {
    auto card = TrapCardById(id);
    // An output id without a card is passed over and the search goes on, so one unknown id does
    // not hide a trap later in the list.
    if (card && card->equipmentType == EquipmentType::Trap) {
      trapCard = std::move(card);
      return true;
    }
  }
  return false;
}

bool TrapPlacement::HasTrapOutput(const Card* summonCard) {
  std::shared_ptr<Card> trap;
  return TryGetTrapOutputCard(summonCard, trap);
}

int32_t TrapPlacement::FailureDialog(TrapPlacementResult result) {
  const auto value = static_cast<int32_t>(result);
  if (value == 0) return 0;
  // Value 3, for example, gives dialog 1532. The run ends at 1538, and 10 then jumps over 1539,
  // which is the separate OffCenterLandDialog.
  if (value >= 1 && value <= 9) return 1529 + value;
  if (value == 10) return 1540;
  return 1530;
}

bool TrapPlacement::KeepsPlacementOpen(TrapPlacementResult result) {
  // These results concern the chosen cell, so another cell may still succeed. The rest, such as a
  // missing item or Success, end the placement; ForeignVillage is among them.
  switch (result) {
    case R::InvalidPosition:
    case R::InvalidZone:
    case R::OutOfRange:
    case R::PositionOccupied:
    case R::BuildingOccupied: return true;
    default: return false;
  }
}

bool TrapPlacement::TryStartTrapPlacement(PlayerBehavior& player, std::string_view equipmentId) {
  const auto item = BagSummon(player, equipmentId);
  std::shared_ptr<Card> trap;
  // False means that this is no trap summon in the bag, which leaves the item to the caller. From
  // here on the answer is true, even when the placement does not start.
  if (!item || !TryGetTrapOutputCard(item->GetCard().get(), trap)) return false;
  IWorldPlacementController* controller = platform::Service<IWorldPlacementController>::Get();
  if (controller && controller->StartTrapPlacement(equipmentId, trap->id)) return true;
  platform::Debug::LogWarning("[PlayerBehavior] TryStartTrapPlacement: the placement of trap " +
                              std::to_string(trap->id) + " did not start");
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->OnMiddleNotify(CannotStartNotice);
  return true;
}

void TrapPlacement::TargetUseTrapResult(PlayerBehavior&, TrapPlacementResult result) {
  // The notice does not depend on the controller: the player is told of a failure even when no
  // placement controller is there to take the result.
  if (result != R::Success)
    if (IngameNotifyManager* notices = IngameNotifyManager::Instance())
      notices->OnMiddleNotify(FailureDialog(result), "");
  IWorldPlacementController* controller = platform::Service<IWorldPlacementController>::Get();
  // The controller gets Success too, not only failures, since it has to learn how the request
  // ended.
  if (controller && controller->IsBuildingPlacementController()) controller->HandleUseTrapResponse(result);
}

TrapPlacementResult TrapPlacement::LogicUseTrapPlacement(PlayerBehavior& player, std::string_view userName,
                                                         std::string_view equipmentId, int32_t posX, int32_t posY) {
  // The order of the checks is part of the behaviour, as the first failure picks the dialog the
  // player sees. Up to the removal of the summon nothing is changed, so each early return leaves
  // bag and world as they were.
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (player.GetHealth() < 1 || !hub || hub->IsMaintenance()) return R::Unavailable;
  // A player out of the final war places nothing more; without a war nobody is out.
  if (const IFinalWarManager* war = platform::Service<IFinalWarManager>::Get();
      war && war->IsCharacterEliminated(player))
    return R::Unavailable;
  if (player.GetLandType() != BM::LandType::CenterLand) return R::InvalidZone;
  ICharacterItems* bag = player.GetItemContainer(ItemContainerKind::Inventory);
  // The bag is searched without regard to type, unlike in BagSummon, so that a missing item and an
  // item of the wrong type get different answers.
  const auto item = bag ? bag->FindEquipment(equipmentId) : nullptr;
  if (!item) return R::EquipmentMissing;
  std::shared_ptr<Card> trap;
  if (item->equipmentType != EquipmentType::Summon || !TryGetTrapOutputCard(item->GetCard().get(), trap) ||
      !trap->isAvailable)
    return R::InvalidRequest;
  ITrapPlacementRules* rules = platform::Service<ITrapPlacementRules>::Get();
  const std::string trapName = trap->GetName(0).str();
  if (!rules || !rules->CanSpawnTrap(trapName)) return R::Unavailable;

  const platform::Vector2Int cell{posX, posY};
  // A negative range from the rules counts as 0. The clamped value is also the one written to the
  // log.
  const float range = std::max(0.0f, rules->GetPlacementRange());
  const platform::Vector3 at = player.transform().position();
  if (!rules->IsWithinPlacementRange({at.x, at.y}, cell, range)) return R::OutOfRange;
  if (!rules->IsAllowedZone(cell)) return R::InvalidZone;
  const auto record = hub->GetCharacterData(userName);
  // A player without a stored record goes on with an empty clan id instead of being refused.
  const std::string clanId = record ? record->clanId.str() : std::string();
  std::string villageId;
  // The village id is looked up only for a real player clan. Without one, or when the clan has no
  // record, the village check below gets an empty id.
  if (!BM::ClanData::IsNoClanOrClanNPC(platform::Str(clanId)))
    if (const auto clan = hub->GetClanData(clanId)) villageId = clan->villageId.str();
  if (rules->IsBlockedByForeignVillage(cell, villageId)) return R::ForeignVillage;
  if (rules->IsBlockedByVillageBuilding(cell)) return R::BuildingOccupied;
  if (rules->IsOccupiedByOwnerOrClan(cell, userName, clanId)) return R::PositionOccupied;
  // A locked item or one in a trade is still in the bag, but it may not be spent, so it is
  // answered as if it were missing.
  if (item->isLock || item->state == BM::EquipmentState::Trading) return R::EquipmentMissing;
  // The summon is taken before the trap is made and given back when no trap could be made, so the
  // summon is spent exactly when a trap stands.
  const std::vector<BM::StatValue> stats = SummonStats(*item);
  // A failed removal stops here, before SpawnTrap, so no trap is made for a summon that could not
  // be taken.
  if (!player.SafeRemoveEquipment(item)) return R::EquipmentMissing;
  if (!rules->SpawnTrap(player, *trap, stats, cell)) {
    // The same object goes back, kept alive by the local pointer while it was out of the bag. The
    // bag pointer is known to be set, as the item was found through it.
    bag->AddEquipment(item);
    BattleManagerLog::Log(BM::GameLogType::Warning, "[PlayerBehavior] LogicUseTrapPlacement: no trap was made for " +
                                                        std::string(userName) + "; the summon is given back");
    return R::Unavailable;
  }
  // Logged only after the trap was made, so an entry stands for a summon that was really spent.
  player.Log(BM::LogAction::SpawnBoss,
             KDR::Numeric::FormatText("Trap:{0}|TrapID:{1}|Pos:{2}|PlacementRange:{3}", trapName, trap->id,
                                      "(" + KDR::Numeric::ToText(static_cast<float>(posX)) + ", " +
                                          KDR::Numeric::ToText(static_cast<float>(posY)) + ")",
                                      KDR::Numeric::ToText(range)),
             std::to_string(trap->id), trapName);
  return R::Success;
}
