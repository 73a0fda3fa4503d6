#pragma once
// The season event's roll and merge on the player object: the price rules both sides evaluate, the
// request wrappers, the server's commands and the client's replies.
//
// The server decides everything from its own records: the running season event is the tuning
// record's, a roll is priced from the player's stored counters and always paid in the premium
// currency (free while free rolls last), a merge takes five distinct, owned, unlocked event items
// and a fee in a supported currency. A premium spend passes the wallet PIN check first. The fee,
// the counters, the consumed items and the reward change together and are answered with one
// RpcSeasonEvent once stored; a refusal changes nothing and is answered at once with its code.
#include <cstdint>
#include <string>
#include <vector>

#include "data/model/CurrencyData.h"
#include "data/model/ModelEnums.h"
#include "data/records/SeasonRecords.h"
#include "platform/records/Nullable.h"

namespace platform {
class RemoteClient;
}
namespace KDR::DataModels::BaseModels {
struct GameDataConfig;
struct CharacterData;
}  // namespace KDR::DataModels::BaseModels
class PlayerBehavior;

namespace SeasonEventCalls {

using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;
using GameDataConfig = KDR::DataModels::BaseModels::GameDataConfig;
using SeasonEventType = KDR::DataModels::BaseModels::SeasonEventType;
using SeasonEventResponse = KDR::DataModels::BaseModels::SeasonEventResponse;

// A merge takes exactly this many event items.
inline constexpr int32_t kMergeItemCount = 5;
// The analytics destination of premium currency spent at the event.
inline constexpr const char* kSpendDestination = "event_roll";

// ---- price rules (no side effects)
// The merge fee in that currency: gold, diamond and the premium currency each have theirs; any
// other currency costs 0 of it, as does every currency without a tuning record.
CurrencyData GetCostEventMerge(const GameDataConfig* config, int32_t currencyId);
// The premium price of a roll: free while any free roll is left, else the base plus one for every
// paid roll already made.
CurrencyData GetRollCostEasterFestival(int32_t basePrice, int32_t paidRolls, int32_t freeRollsLeft);
// The server's price of the player's next roll, from its stored counters.
CurrencyData ServerGetRollCostEasterFestival(const GameDataConfig* config,
                                             const KDR::DataModels::BaseModels::CharacterData& record);
// The client's price of the next roll, from the counters the server last sent (0 premium currency
// without a tuning record).
CurrencyData ClientGetRollCost();

// ---- request wrappers (client)
void RequestGetRollCostSeasonEvent(PlayerBehavior& player, int32_t apiToken);
void RequestRollSeasonEvent(PlayerBehavior& player, int32_t numberRoll, int32_t currencyId,
                            SeasonEventType seasonEventType, int32_t apiToken, const std::string& passCode);
void RequestMergeSeasonEvent(PlayerBehavior& player, const std::vector<std::string>& ingredients, int32_t currencyId,
                             int32_t apiToken, SeasonEventType seasonEventType, const std::string& passCode);

// ---- server
void GetRollCostSeasonEvent(PlayerBehavior& player, int32_t apiToken);
void RollSeasonEvent(PlayerBehavior& player, int32_t numberRoll, int32_t currencyId, SeasonEventType seasonEventType,
                     int32_t apiToken, platform::Str passCode);
void MergeSeasonEvent(PlayerBehavior& player, platform::List<platform::Str> ingredients, int32_t currencyId,
                      int32_t apiToken, SeasonEventType seasonEventType, platform::Str passCode);

// ---- client
void ReceiveRollCost(PlayerBehavior& player, platform::RemoteClient* target, int32_t paidRolls, int32_t freeRolls);
void ReceiveSeasonEvent(PlayerBehavior& player, platform::RemoteClient* target, SeasonEventResponse response,
                        int32_t premiumSpent);

}  // namespace SeasonEventCalls

// Serves the calls above (once per process).
void ServeSeasonEventCalls();
