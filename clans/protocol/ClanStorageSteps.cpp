/*
 * Storage and pet stable commands run through these steps in order. LoadStorage resolves the
 * sender, its clan and the building into a StorageAsk, MayUseStorage then judges the sender's
 * rights from that ask, and MoveWhole shifts an item between two containers. MayUseStorage
 * dereferences the clan and the hub without a check, so it may only follow a LoadStorage that
 * answered Success. The chat line comes last and is tied to the clan change being stored.
 */
#include "clans/protocol/ClanStorageSteps.h"

#include <string>

#include "characters/PlayerBehavior.h"
#include "clans/rules/ClanStorageRules.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "net/ports/IChatService.h"
#include "platform/engine/Service.h"

namespace ClanStorageSteps {
namespace {

bool ClanListsBuilding(const BM::ClanData& clan, std::string_view id) {
  for (const auto& listed : clan.clanBuildings)
    if (listed.str() == id) return true;
  return false;
}

}  // namespace

void LogRefusal(std::string_view command, const std::string& name, BM::ErrorCode code, std::string_view why,
                std::string_view subject) {
  // Appended piece by piece (a literal before a text trips the optimiser's overflow check).
  std::string line = "[ClanStorage] ";
  line += command;
  line += " refused for '";
  line += name;
  line += "' (";
  line += KDR::EnumName(code);
  line += "): ";
  line += why;
  // The separating space is added only with a subject, so a refusal without one ends right after
  // the reason.
  if (!subject.empty()) {
    line += " ";
    line += subject;
  }
  BattleManagerLog::Log(BM::GameLogType::Info, line);
}

BM::ErrorCode LoadStorage(PlayerBehavior& player, int32_t apiToken, std::string_view command,
                          const platform::Str& buildingId, bool allowPetStable, StorageAsk& ask) {
  using BM::ErrorCode;
  if (!ClanCommandSupport::LoadCaller(player, apiToken, command, ask.caller)) return ErrorCode::InvalidParams;
  if (!ask.caller.clan) return ErrorCode::ClanNotJoin;
  const std::string id = buildingId.str();
  // The clan's own list is consulted before the hub, so the id of another clan's building gets the
  // same BuildingNotFound as an unknown id.
  if (id.empty() || !ClanListsBuilding(*ask.caller.clan, id)) return ErrorCode::BuildingNotFound;
  ask.building = ask.caller.hub->GetCharacterData(id);
  // The cast gives null both for a missing object and for one of another type, and the next line
  // refuses either. The ask keeps a plain pointer that does not own the object.
  ask.object = dynamic_cast<PlayerBehavior*>(ask.caller.hub->FindPlayerBehavior(id));
  if (!ask.building || !ask.object) return ErrorCode::BuildingNotFound;
  if (!ClanStorageRules::IsClanStorageBuilding(ask.building->characterType, ask.building->cardId,
                                               ask.building->clanId.str(), ask.caller.clan->clanName.str(),
                                               allowPetStable))
    return ErrorCode::ItemTypeMismatch;
  return ErrorCode::Success;
}

bool MayUseStorage(const StorageAsk& ask, const PlayerBehavior& player) {
  // The member entry is required even of the leader, because its storePermission is read below.
  const auto member = ask.caller.clan->GetClanMember(ask.caller.name);
  if (!member) return false;
  const auto config = ask.caller.hub->GetGameDataConfig();
  const int32_t requirement =
      config ? config->storageScoreRequirement : ClanStorageRules::kDefaultStorageScoreRequirement;
  // The clan's leader check outranks the role stored in the member entry, so a leader whose entry
  // carries a lower role is still judged as Leader.
  const BM::MemberRole role = ask.caller.clan->IsLeader(ask.caller.name) ? BM::MemberRole::Leader : member->memberRole;
  return ClanStorageRules::HasStorageAccess(role, member->storePermission, player.GetClanScore(), requirement);
}

int32_t StorageSlots(const BM::CharacterData& building, ItemContainerKind kind) {
  // Any kind other than Ingredient is counted by the InventorySlot stat, matching the fallback in
  // StateIn.
  const auto stat = kind == ItemContainerKind::Ingredient ? BM::StatType::IngredientSlot : BM::StatType::InventorySlot;
  return ClanStorageRules::UsableSlots(ClanStorageRules::PartsStat(building.equipments, stat));
}

bool IsFree(const BM::Equipment& item) {
  return !item.isLock && item.state != BM::EquipmentState::Lock && item.state != BM::EquipmentState::Trading;
}

BM::EquipmentState StateIn(ItemContainerKind kind) {
  return kind == ItemContainerKind::Ingredient ? BM::EquipmentState::Ingredient : BM::EquipmentState::Inventory;
}

bool MoveWhole(ICharacterItems& from, ICharacterItems& to, const ICharacterItems::EquipmentPtr& item,
               BM::EquipmentState state) {
  const std::string id = item->id.str();
  // The new state goes on a copy, so the original keeps its old state and can be put back
  // unchanged if the move fails.
  auto moved = std::make_shared<BM::Equipment>(*item);
  moved->state = state;
  if (!from.RemoveEquipment(id)) return false;
  to.AddEquipment(moved);
  // Looking the id up again is what decides success, as nothing is read from AddEquipment itself.
  // On a miss the original returns to the source, so the item is not lost.
  if (to.FindEquipment(id)) return true;
  from.AddEquipment(item);
  return false;
}

void PostClanLineOnceStored(BM::IDataHub& hub, PlayerBehavior& player, const std::string& sender, BM::ChatID kind,
                            const BM::Equipment* item, const std::string& characterName, std::string text) {
  auto line = std::make_shared<BM::ChatData>();
  line->ChatId = kind;
  if (item) {
    line->IndexDataHolder = item->itemId;
    // The line carries its own copy of the item, so a change made to the item before the line is
    // sent does not show in the chat.
    line->Equipment = std::make_shared<BM::Equipment>(*item);
  }
  line->SenderCharacterName = characterName;
  line->TargetCharacterName = characterName;
  if (!text.empty()) line->PlayerChat = text;
  // The callback holds the line and the sender's name by value because it may run after this
  // function has returned. The chat service is likewise looked up only when the line is sent.
  ClanCommandSupport::OnceClanChangeStored(
      hub, player,
      [line, sender](PlayerBehavior&) {
        IChatService* chat = platform::Service<IChatService>::Get();
        if (!chat || !chat->SendServerClanChat(line, sender)) {
          std::string warning = "[ClanStorageCommands] no clan chat line for ";
          warning += sender;
          warning += ": no chat service";
          BattleManagerLog::Log(BM::GameLogType::Warning, warning);
        }
      },
      [](PlayerBehavior&) {});
}

}  // namespace ClanStorageSteps
