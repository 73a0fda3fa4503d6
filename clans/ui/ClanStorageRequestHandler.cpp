/*
 * Turns the player's clicks on stored or carried items into requests for one clan building. The
 * four move methods pass CanPerformAction, which builds on IsValid, then run the checks of their
 * own direction, and end in a single ClanStorageCommands call. No item is changed here, so the
 * records keep their old state once a request has gone out.
 */
#include "clans/ui/ClanStorageRequestHandler.h"

#include <utility>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "clans/BuildingNotices.h"
#include "clans/protocol/ClanStorageCommands.h"
#include "data/records/Card.h"
#include "data/static/DataHolder.h"
#include "events/ports/ISession.h"
#include "platform/engine/Service.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

void StorageNotice(int32_t dialog) { BuildingNotices::Notice(BuildingNotices::Dialog(dialog)); }

// Searches by the item's own id, not its card's. A missing container counts as not holding it.
bool Holds(const PlayerBehavior& player, ItemContainerKind kind, const std::string& id) {
  const ICharacterItems* items = player.GetItemContainer(kind);
  return items && items->FindEquipment(id) != nullptr;
}

}  // namespace

ClanStorageRequestHandler::ClanStorageRequestHandler(std::string id, PlayerBehavior* character, int32_t minScore)
    : buildingId(std::move(id)), myCharacter(character), minStorageScore(minScore) {}

int32_t ClanStorageRequestHandler::Token() const {
  const ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetApiToken() : 0;
}

// The move methods and LockItemOnStorage dereference myCharacter without a further null check, so
// this must stay their first test.
bool ClanStorageRequestHandler::IsValid() const {
  const PlayerBehavior* me = myCharacter.get();
  return me && !buildingId.empty() && !me->NetworkclanId().empty();
}

// The leader passes with any score. For others the minimum is inclusive: with 500, a score of 500
// passes and 499 does not.
bool ClanStorageRequestHandler::CanPerformAction(const Equipment* item) const {
  if (!IsValid() || !item || item->id.empty()) return false;
  const PlayerBehavior* me = myCharacter.get();
  return me->memberRole.Value() == BM::MemberRole::Leader || me->GetClanScore() >= minStorageScore;
}

void ClanStorageRequestHandler::MoveEquipmentToClan(const EquipmentPtr& item) {
  if (!CanPerformAction(item.get())) return;
  PlayerBehavior& me = *myCharacter.get();
  if (!Holds(me, ItemContainerKind::Inventory, item->id.str())) return;
  const auto card = BM::DataHolder::Instance().GetData<BM::Card>(item->itemId);
  if (!card || !card->canPutToClanStore) return;
  // A carried item is locked by its isLock flag, while a stored one is locked by its state, which
  // the take methods test.
  if (item->isLock) return StorageNotice(kLockedDialog);
  ClanStorageCommands::RequestMoveEquipmentToBuilding(me, buildingId, item->id.str(), Token());
}

void ClanStorageRequestHandler::TakeEquipmentFromClan(const EquipmentPtr& item) {
  if (!CanPerformAction(item.get())) return;
  PlayerBehavior& me = *myCharacter.get();
  // Tested before the lock, so a locked item with a full bag gives the bag notice.
  if (me.HasNoInventorySlot()) return StorageNotice(kBagFullDialog);
  if (item->state == BM::EquipmentState::Lock) return StorageNotice(kLockedDialog);
  ClanStorageCommands::RequestTakeEquipmentFromBuilding(me, buildingId, item->id.str(), Token());
}

void ClanStorageRequestHandler::MoveIngredientToClan(const EquipmentPtr& item) {
  if (!CanPerformAction(item.get())) return;
  PlayerBehavior& me = *myCharacter.get();
  if (!Holds(me, ItemContainerKind::Ingredient, item->id.str())) return;
  const auto card = BM::DataHolder::Instance().GetData<BM::Card>(item->itemId);
  if (!card) return;
  // Only the first cost entry decides. An empty list or a null first entry counts as not gold, and
  // then VIP level 3 gets the notice while 4 passes.
  const bool gold = !card->cost.empty() && card->cost[0] && card->cost[0]->GetCurrencyType() == BM::CurrencyID::Gold;
  const ISession* session = platform::Service<ISession>::Get();
  if (!gold && (!session || session->myVipLevel() < kIngredientVipLevel)) return StorageNotice(kVipDialog);
  ClanStorageCommands::RequestMoveIngredientToBuilding(me, buildingId, item->id.str(), Token());
}

void ClanStorageRequestHandler::TakeIngredientFromClan(const EquipmentPtr& item) {
  if (!CanPerformAction(item.get())) return;
  PlayerBehavior& me = *myCharacter.get();
  // Ingredients have their own slot count, apart from the inventory's.
  if (me.HasNoIngredientSlot()) return StorageNotice(kBagFullDialog);
  if (item->state == BM::EquipmentState::Lock) return StorageNotice(kLockedDialog);
  ClanStorageCommands::RequestTakeIngredientFromBuilding(me, buildingId, item->id.str(), Token());
}

void ClanStorageRequestHandler::LockItemOnStorage(const EquipmentPtr& item) {
  if (!IsValid() || !item) return;
  // Sends the opposite of the state the record shows now, so the same call locks and unlocks.
  const bool lock = item->state != BM::EquipmentState::Lock;
  ClanStorageCommands::RequestLockItemOnStorage(*myCharacter.get(), buildingId, item->id.str(), lock, Token());
}
