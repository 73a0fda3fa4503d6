#pragma once
// The player object's shop, package-offer and VIP calls: the server's handling of every purchase
// command, the replies it sends, and the client's handling of them.
//
// The server judges every purchase: the sender is the connection's account and its request token;
// the offer and its price come from the server's own shop or static item table, never from the
// client; a box needs a free bag slot; a price in QM coins needs the wallet PIN (a wrong or
// locked-out one gets RpcWrongPassCode and changes nothing) and comes from the vault's balance
// through the hub; the price is taken and the goods granted both or neither. Each purchase is
// audited with its outcome, and its reply goes out once the change is stored.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "data/records/CharacterRecords.h"
#include "data/records/ShopRecords.h"
#include "platform/records/Nullable.h"
#include "platform/replication/ReplicationForward.h"

class PlayerBehavior;

namespace KDR::Shop::Core {
class ShopCore;
}

namespace ShopCommands {

namespace BM = KDR::DataModels::BaseModels;
using Str = platform::Str;

// The analytics destination of QM coins spent in a catalogue shop.
std::string_view SpendingDestination(BM::ShopId shopId);

// The context's shop core (the data hub's); null without one.
KDR::Shop::Core::ShopCore* Core();

// ---- client: the request wrappers the windows call (nothing is sent unless connected)
void RequestBuyBoxQMC(PlayerBehavior& player, int32_t itemId, int32_t apiToken, const std::string& walletPassCode);
void RequestBuyBoxArtifact(PlayerBehavior& player, int32_t boxId, int32_t apiToken);
void RequestBuyBoxArena(PlayerBehavior& player, int32_t itemId, int32_t apiToken);
void RequestBuyBoxSuggestion(PlayerBehavior& player, int32_t apiToken, const std::string& passcode,
                             const std::string& id);

// ---- server: the command bodies
void CmdGetShopData(PlayerBehavior& player, int32_t apiToken, BM::ShopId shopId);
void CmdBuyBox(PlayerBehavior& player, BM::ShopId shopId, int32_t itemId, int32_t apiToken, Str passcode);
void CmdBuyBoxQMC(PlayerBehavior& player, int32_t itemId, int32_t apiToken, Str walletPassCode);
void CmdBuyBoxArtifact(PlayerBehavior& player, int32_t boxId, int32_t apiToken);
void CmdBuyBoxArena(PlayerBehavior& player, int32_t itemId, int32_t apiToken);
void CmdBuyBoxSuggestionQMCoin(PlayerBehavior& player, int32_t apiToken, Str passcode, Str id);
void CmdAddLimitReviveClan(PlayerBehavior& player, int32_t apiToken, Str passcode);
// Server: the first package offer of a new character: the static table's first available combo
// priced in QM coins, one purchase within a day. It joins the record's offers and goes to the
// client once stored. Null (nothing made) without such a package, without the character, or when
// the character already holds that package's offer.
std::shared_ptr<BM::BoxSuggestion> CreateBoxSuggestionBeginner(PlayerBehavior& player);
// Server: the record's VIP level rose; the player object and its client follow.
void OnVipLevelUp(PlayerBehavior& player, const BM::CharacterData& characterData);

// Serves the calls above, once per process (ServeFeatureCalls; the market's tests call it too).
void ServeShopCalls();

}  // namespace ShopCommands
