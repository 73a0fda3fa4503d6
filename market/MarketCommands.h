#pragma once
// The player object's market list calls: the two requests for a page (the filtered page, and the
// market opening, always page 1), the server's handling of both under the refresh throttle, the
// two targeted replies that bring pages back, and the fresh copies of the page on display that the
// server pushes once one of its orders changed.
//
// The server answers every request with a page that echoes its request id, page, market and list,
// and carries the seconds left until the player may refresh again:
//   - the sender is the connection's account (its own orders for `isMyOrder`, never a name sent);
//   - filters from a player without the filter perk are refused (InvalidFilter);
//   - attempts closer than 0.25 s, and a refresh within the cooldown, get RateLimited;
//   - the opening and the pages of the last accepted query start no cooldown; any other query is a
//     refresh and, when it succeeds, starts one.
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/records/MarketFilter.h"
#include "data/records/OrderData.h"
#include "market/MarketRefreshState.h"
#include "platform/replication/ReplicationForward.h"

class PlayerBehavior;

namespace MarketCommands {

using MarketIngredientFilter = KDR::DataModels::BaseModels::MarketIngredientFilter;
using MarketItemFilter = KDR::DataModels::BaseModels::MarketItemFilter;
using MarketOrderPage = KDR::DataModels::BaseModels::MarketOrderPage;

// ---- client: the request wrappers (nothing is sent unless connected; a filter the wire form
// refuses is logged and nothing is sent)
void RequestGetFilteredOrders(PlayerBehavior& player, int32_t requestId, int32_t page, bool isItem, bool isMyOrder,
                              const MarketItemFilter* itemFilter, const MarketIngredientFilter* ingredientFilter,
                              int32_t apiToken);
void RequestOpenMarketOrders(PlayerBehavior& player, int32_t requestId, bool isItem, bool isMyOrder,
                             const MarketItemFilter* itemFilter, const MarketIngredientFilter* ingredientFilter,
                             int32_t apiToken);

// ---- server: the command bodies
void CmdGetFilteredOrders(PlayerBehavior& player, int32_t requestId, int32_t page, bool isItem, bool isMyOrder,
                          std::shared_ptr<MarketItemFilter> itemFilter,
                          std::shared_ptr<MarketIngredientFilter> ingredientFilter, int32_t apiToken);
void CmdOpenMarketOrders(PlayerBehavior& player, int32_t requestId, bool isItem, bool isMyOrder,
                         std::shared_ptr<MarketItemFilter> itemFilter,
                         std::shared_ptr<MarketIngredientFilter> ingredientFilter, int32_t apiToken);
// The server's replies to the owner.
void RpcGetFilteredOrders(PlayerBehavior& player, const MarketOrderPage& result);
void RpcMarketAutomaticOrders(PlayerBehavior& player, const MarketOrderPage& result);
// Every player due an automatic page (MarketRefreshState::NoteOrderChanged) and online gets a fresh
// copy of the last query remembered for it, under that query's request id and page.
void PushAutomaticPages(MarketRefreshState::States& states);

// ---- client: the reply bodies raise the player object's events (when anything listens)
void ReceiveFilteredOrders(PlayerBehavior& player, platform::RemoteClient* target,
                           std::shared_ptr<MarketOrderPage> result);
void ReceiveAutomaticOrders(PlayerBehavior& player, platform::RemoteClient* target,
                            std::shared_ptr<MarketOrderPage> result);

// Serves the calls above, the vault and order calls, the auction calls and the shop calls, once per
// process
// (ServeFeatureCalls; the market's tests call it too).
void ServeMarketCalls();

}  // namespace MarketCommands
