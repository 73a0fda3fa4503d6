#pragma once
// What the server's storage and pet stable commands share: the sender with its clan and the clan's
// storage building (record and live object), who may use it, its usable slots, and moving one item
// whole between two containers.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "characters/ports/ICharacterItems.h"
#include "clans/protocol/ClanCommandSupport.h"
#include "data/records/ChatRecords.h"
#include "data/records/ErrorCode.h"
#include "platform/records/Nullable.h"

class PlayerBehavior;

namespace ClanStorageSteps {

namespace BM = KDR::DataModels::BaseModels;

struct StorageAsk {
  ClanCommandSupport::ClanCaller caller;
  std::shared_ptr<BM::CharacterData> building;
  PlayerBehavior* object = nullptr;
};

// The sender (request token checked), its clan, and the building: listed by that clan, held by the
// hub with a live object, and the clan storage (or the pet stable when `allowPetStable`). Success,
// else the reason of the refusal (nothing changed).
BM::ErrorCode LoadStorage(PlayerBehavior& player, int32_t apiToken, std::string_view command,
                          const platform::Str& buildingId, bool allowPetStable, StorageAsk& ask);
// The leader; another member with the storage permission and the clan score the tuning asks for.
bool MayUseStorage(const StorageAsk& ask, const PlayerBehavior& player);
// The building's usable slots of that container, from its parts' slot stats.
int32_t StorageSlots(const BM::CharacterData& building, ItemContainerKind kind);
// Neither locked (by its owner or in a storage) nor in a trade.
bool IsFree(const BM::Equipment& item);
// The state an item has in a container of that kind.
BM::EquipmentState StateIn(ItemContainerKind kind);
// A copy of the item carrying `state` enters `to` as the item leaves `from`; when it does not enter,
// the item goes back to `from` and the answer is false.
bool MoveWhole(ICharacterItems& from, ICharacterItems& to, const ICharacterItems::EquipmentPtr& item,
               BM::EquipmentState state);
// The clan chat line of a storage or pet stable change, about `item` (none: no item), sent for the
// sender's clan once the change is stored; `text` is the server-made text of the pet stable lines.
void PostClanLineOnceStored(BM::IDataHub& hub, PlayerBehavior& player, const std::string& sender, BM::ChatID kind,
                            const BM::Equipment* item, const std::string& characterName, std::string text = {});
// Logged as "command refused for 'name' (code): why subject".
void LogRefusal(std::string_view command, const std::string& name, BM::ErrorCode code, std::string_view why,
                std::string_view subject = {});

}  // namespace ClanStorageSteps
