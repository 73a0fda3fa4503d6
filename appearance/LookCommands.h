#pragma once
// The server's side of the looks a player chooses: two skin sets (the active one is worn), cosmetic
// skin rolls and changes, three saved equipment sets, and hiding a worn hair, face hair or helmet.
// Every command takes its sender from the connection, finds what it names in the sender's own
// containers and stored record, checks the wallet PIN and the price of what it charges, changes
// nothing on a refusal, and answers a change only once it is stored. The request wrappers and the
// client's replies sit here too.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/model/CurrencyData.h"
#include "data/model/ModelEnums.h"
#include "data/records/ErrorCode.h"
#include "data/records/NoticeRecords.h"
#include "data/records/PlayerActionRecords.h"
#include "platform/records/Nullable.h"

class PlayerBehavior;
namespace KDR::DataModels::BaseModels {
struct CharacterData;
struct Equipment;
}  // namespace KDR::DataModels::BaseModels

namespace LookCommands {

using Str = platform::Str;
using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;
using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;

// The default body skin, which is never exchanged.
constexpr int32_t kDefaultBodyItemId = 31;
// The dialog of the notice shown when a switch into a set is refused.
constexpr int32_t kSwitchSetRefusedDialog = 1587;

// Serves the commands and replies below (from the hub's start, and in tests).
void ServeLookCalls();

// ---- the four body-skin types and the fourteen set types
bool IsBodySkinType(EquipmentType type);
bool IsSetType(EquipmentType type);

// ---- costs and seed inputs, the same on both sides
// {1 roll left today, the permanent QMCoin price}; both 0 without a game configuration.
std::vector<CurrencyData> ServerGetRollCostSkinCosmetic(int32_t numberRollSkinCosmeticToday);
// The QMCoin price of a change; 100 without a game configuration.
CurrencyData ServerGetChangeSkinCosmeticCost();
int32_t GetHashUsernameCosmetic(std::string_view input);
// The day of the year of the server clock.
int32_t GetCosmeticSkinServerDay();
// The candidates of a roll of that skin (its item id and type) at that count and day, for that user.
std::vector<int32_t> RollCandidates(int32_t rollCount, EquipmentType type, int32_t day, std::string_view userName,
                                    int32_t excludedItemId);

// ---- server: skin sets
void GetSkinSets(PlayerBehavior& player, int32_t apiToken);
void SwitchSkinSet(PlayerBehavior& player, int32_t setIndex, int32_t apiToken);
void AddSkinToSet(PlayerBehavior& player, Str equipmentId, int32_t setIndex, int32_t apiToken, Str passCode);
void LockSkinInSkinSets(PlayerBehavior& player, int32_t skinSetIndex, EquipmentType equipmentType, bool isLock,
                        int32_t apiToken);
void BuySkinExchange(PlayerBehavior& player, int32_t apiToken, Str walletPassCode);
void BuyExchangeAndApplySkinSet(PlayerBehavior& player, int32_t setIndex, int32_t apiToken, Str walletPassCode);
// The skin sets as the record holds them, as the get reply carries them.
std::string SkinSetsJson(const KDR::DataModels::BaseModels::CharacterData& record);

// ---- server: cosmetic rolls and changes
void GetCosmeticSkinRollInfo(PlayerBehavior& player, int32_t apiToken);
void RollSkinCosmetic(PlayerBehavior& player, Str skinId, int32_t currencyID, Str passCode, int32_t apiToken);
void ChangeSkinCosmetic(PlayerBehavior& player, int32_t sourceItemId, int32_t targetItemId, Str skinId,
                        int32_t clientRollCount, int32_t clientDay, Str passCode, int32_t apiToken);
// A new server day starts the day's counts and refills the rolls; true when the record changed.
bool StartRollDay(KDR::DataModels::BaseModels::CharacterData& record, int32_t today);

// ---- server: equipment sets and hiding
void SaveEquipmentSet(PlayerBehavior& player, platform::List<Str> equipmentIds, Str setId, int32_t apiToken);
void SwitchEquipmentSet(PlayerBehavior& player, Str setId, int32_t apiToken);
void HideEquipment(PlayerBehavior& player, bool value, EquipmentType equipmentType, int32_t apiToken);
// Takes the item of that id out of the bag, else out of the collection; null when neither holds it.
std::shared_ptr<KDR::DataModels::BaseModels::Equipment> RemoveEquipmentFromInventoryOrCollection(
    PlayerBehavior& player, const std::string& equipmentId);

// ---- client
// The notice of a refused set switch: only for Notify, the dialog's text (its English row without
// the dialog table).
void ShowSwitchSetFailure(KDR::DataModels::BaseModels::NotifyType notifyType);

// ---- request wrappers (client)
void RequestGetSkinSets(PlayerBehavior& player, int32_t apiToken);
// Nothing is sent for an index outside 0..1.
void RequestSwitchSkinSet(PlayerBehavior& player, int32_t setIndex, int32_t apiToken);
void RequestAddSkinToSet(PlayerBehavior& player, const std::string& equipmentId, int32_t setIndex, int32_t apiToken,
                         const std::string& passCode);
void RequestLockSkinInSkinSets(PlayerBehavior& player, int32_t skinSetIndex, EquipmentType equipmentType, bool isLock,
                               int32_t apiToken);
void RequestBuyExchangeAndApplySkinSet(PlayerBehavior& player, int32_t setIndex, int32_t apiToken,
                                       const std::string& walletPassCode);
// One skin exchange bought behind the wallet PIN; no reply of its own (the counter comes with the
// skin sets).
void RequestBuySkinExchange(PlayerBehavior& player, int32_t apiToken, const std::string& walletPassCode);
void RequestGetCosmeticSkinRollInfo(PlayerBehavior& player, int32_t apiToken);
void RequestRollSkinCosmetic(PlayerBehavior& player, const std::string& skinId, int32_t currencyID,
                             const std::string& passCode, int32_t apiToken);
void RequestChangeSkinCosmetic(PlayerBehavior& player, int32_t sourceItemId, int32_t targetItemId,
                               const std::string& skinId, int32_t clientRollCount, int32_t clientDay,
                               const std::string& passCode, int32_t apiToken);
void RequestSaveEquipmentSet(PlayerBehavior& player, const std::vector<std::string>& equipmentIds,
                             const std::string& setId, int32_t apiToken);
void RequestSwitchEquipmentSet(PlayerBehavior& player, const std::string& setId, int32_t apiToken);

}  // namespace LookCommands
