/*
 * Carries the market's page requests to the server and its pages back. On the server both command
 * bodies fold their arguments into one MarketPageAsk, and AnswerMarketRequest checks account,
 * page, filter perk, attempt spacing and cooldown, in that order, before it queries the hub. The
 * account's MarketRefreshState, handed out by the hub, ties the paths together: it holds the
 * throttle, the last query and the ids of the orders on display. PushAutomaticPages replays that
 * query for the states flagged as due. On the client the receive bodies turn replies into events
 * on the player object.
 */
#include "market/MarketCommands.h"

#include <string>
#include <utility>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "market/AuctionManager.h"
#include "market/MarketOrderQuery.h"
#include "market/MergeIngredientRules.h"
#include "market/RewardCommands.h"
#include "market/ShopCommands.h"
#include "market/VaultCommands.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/PeerConnection.h"
#include "platform/replication/WireCodec.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;
using BM::MarketQueryStatus;

namespace MarketCommands {
namespace {

constexpr std::string_view kRequestGetFilteredOrders =
    "System.Void PlayerBehavior::RequestGetFilteredOrders(System.Int32,System.Int32,System.Boolean,System.Boolean,"
    "KDR.DataModels.BaseModels.MarketItemFilter,KDR.DataModels.BaseModels.MarketIngredientFilter,System.Int32)";
// Both request texts list the parameter types in the order SendRequest is given the values; this
// one has a single leading Int32, as an opening carries no page. A changed parameter has to change
// in the text, the SendRequest call and the command body together.
constexpr std::string_view kRequestOpenMarketOrders =
    "System.Void PlayerBehavior::RequestOpenMarketOrders(System.Int32,System.Boolean,System.Boolean,"
    "KDR.DataModels.BaseModels.MarketItemFilter,KDR.DataModels.BaseModels.MarketIngredientFilter,System.Int32)";

// Gives the request its own copy, so the caller may change or drop its filter afterwards. Null
// stays null and does not become an empty filter.
template <class F>
std::shared_ptr<F> CopiedMarketFilter(const F* filter) {
  return filter ? std::make_shared<F>(*filter) : nullptr;
}

// What one request asks, whichever command carried it.
struct MarketPageAsk {
  int32_t requestId;
  int32_t page;
  bool isItem;
  bool isMyOrder;
  // Set only by CmdOpenMarketOrders; it lifts the cooldown, not the spacing between attempts.
  bool opening;
  // Both filters are borrowed from the shared pointers of the command body, so an ask must not
  // outlive that call. Either may be null.
  const MarketItemFilter* item;
  const MarketIngredientFilter* ingredient;
  int32_t apiToken;
  std::string_view command;
};

// The page every answer starts from: the request's identity echoed, nothing listed.
MarketOrderPage EchoMarketRequest(const MarketPageAsk& ask, MarketQueryStatus status) {
  MarketOrderPage page;
  page.requestId = ask.requestId;
  page.page = ask.page;
  page.isItem = ask.isItem;
  page.isMyOrder = ask.isMyOrder;
  page.status = status;
  // Assigned outright, so a refusal lists nothing whatever the record's own default is.
  page.orders = platform::List<std::shared_ptr<BM::OrderData>>();
  return page;
}

// Read when a refresh is accepted, so a changed config counts from the next cooldown on and leaves
// a running one alone.
float CooldownSeconds(const BM::IDataHub& hub) {
  const auto config = hub.GetGameDataConfig();
  return config ? config->MarketRefreshCooldownSeconds : MarketRefreshState::DefaultCooldownSeconds;
}

// The page the player now sees: its orders are the ones whose changes bring a fresh copy.
void NoteMarketPageShown(MarketRefreshState& state, const MarketOrderPage& page) {
  state.shownOrderIds.clear();
  for (const auto& order : page.orders)
    if (order) state.shownOrderIds.push_back(order->id.str());
  // The page just built already contains any change noted before it, so a pending push would only
  // repeat it.
  state.automaticPageDue = false;
}

// The player object of that account: the hub's registered one, else the one of the connection
// that logged in as it.
PlayerBehavior* OnlineMarketPlayer(const BM::IDataHub& hub, std::string_view name) {
  // The cast also yields null when the registered object is of another type; the search then goes
  // on through the connections.
  if (auto* player = dynamic_cast<PlayerBehavior*>(hub.FindPlayerBehavior(name))) return player;
  for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) {
    // A connection can be null or have no player object yet; both are passed over.
    platform::NetworkIdentity* identity = connection ? connection->identity() : nullptr;
    auto* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
    if (player && player->authenticatedAccount() == name) return player;
  }
  return nullptr;
}

// Answers as well as logs: the reply echoes id, page and market, which
// MarketFilterClientState::Accept needs to end the pending request. `cooldown` is in seconds, and
// 0 where no refresh state was found to ask.
void RefuseMarketRequest(PlayerBehavior& player, const MarketPageAsk& ask, MarketQueryStatus status, float cooldown,
                         const std::string& why) {
  // Rate limits are the throttle doing its job; a client may run into them at every tap.
  const GameLogType type = status == MarketQueryStatus::RateLimited ? GameLogType::Debug : GameLogType::Info;
  BattleManagerLog::Log(type, "[MarketCommands] " + std::string(ask.command) + " refused (" +
                                  std::string(KDR::EnumName(status)) + "): " + why);
  MarketOrderPage page = EchoMarketRequest(ask, status);
  page.refreshCooldownRemaining = cooldown;
  RpcGetFilteredOrders(player, page);
}

// Handles both commands. Each refusal returns at once, so every path sends exactly one reply. Page
// and filter refusals come before RecordAttempt and are not recorded as attempts.
void AnswerMarketRequest(PlayerBehavior& player, const MarketPageAsk& ask) {
  const std::string name = player.ServerAccountFor(ask.apiToken, ask.command);
  if (name.empty())
    return RefuseMarketRequest(player, ask, MarketQueryStatus::InvalidRequest, 0, "no account for the request");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  MarketRefreshState* state = hub ? hub->GetMarketRefreshState(name) : nullptr;
  if (!state) return RefuseMarketRequest(player, ask, MarketQueryStatus::Unavailable, 0, "no market on this side");

  // One clock reading serves the whole request, so spacing, cooldown and the seconds reported all
  // refer to the same moment.
  const double now = platform::Time::realtimeSinceStartupAsDouble();
  if (ask.page < 1)
    return RefuseMarketRequest(player, ask, MarketQueryStatus::InvalidRequest, state->Remaining(now), "page below 1");
  // The window's perk check is a courtesy: the filter perk is the server's to decide.
  if (MarketOrderQuery::HasFilters(ask.isItem, ask.item, ask.ingredient)) {
    // An account without a character record counts as one without the perk.
    const auto record = hub->GetCharacterData(name);
    if (!record || !record->EnsureVipFilterMarket())
      return RefuseMarketRequest(player, ask, MarketQueryStatus::InvalidFilter, state->Remaining(now),
                                 name + " sent filters without the filter perk");
  }
  if (!state->CanAttempt(now))
    return RefuseMarketRequest(player, ask, MarketQueryStatus::RateLimited, state->Remaining(now),
                               name + " asked too often");
  // Recorded before the cooldown check, so a refresh refused for the cooldown still counts for the
  // spacing. An attempt refused just above is not recorded: with the 0.25 s spacing, after one at
  // 10.0 s a tap at 10.1 s is refused, while one at 10.3 s is still measured from 10.0 and passes.
  state->RecordAttempt(now);
  // Free requests skip the cooldown. With seconds still left, an opening or another page of the
  // remembered query goes through, while changed filters make it a refresh that has to wait. Until
  // a query is remembered, only an opening is free.
  const bool free =
      ask.opening || (state->LastQuery &&
                      state->LastQuery->IsPageChange(ask.page, ask.isItem, ask.isMyOrder, ask.item, ask.ingredient));
  if (!free && state->Remaining(now) > 0)
    return RefuseMarketRequest(player, ask, MarketQueryStatus::RateLimited, state->Remaining(now),
                               name + " refreshed within the cooldown");

  // The owner argument is the account resolved above for the player's own orders, and empty for
  // the whole market.
  const std::shared_ptr<MarketOrderPage> found = hub->GetFilteredOrderPage(
      ask.page, ask.isItem, ask.isMyOrder ? std::string_view(name) : std::string_view(), ask.item, ask.ingredient);
  // Works on a copy, so the echo written below does not alter the page object the hub returned.
  // The echo is set again here because the hub is not told the request id, and the client drops an
  // answer whose id, page or market differs.
  MarketOrderPage page = found ? *found : EchoMarketRequest(ask, MarketQueryStatus::Unavailable);
  page.requestId = ask.requestId;
  page.page = ask.page;
  page.isItem = ask.isItem;
  page.isMyOrder = ask.isMyOrder;
  if (page.status == MarketQueryStatus::Success) {
    // A refused query costs no order walk, so only an answered one starts the cooldown.
    auto query = std::make_shared<const MarketRefreshQuery>(ask.requestId, ask.page, ask.isItem, ask.isMyOrder,
                                                            ask.opening, ask.item, ask.ingredient);
    // A free page replaces the remembered query too, without starting a cooldown: automatic pages
    // have to repeat the page now on display, not the last paid refresh.
    if (free)
      state->Remember(std::move(query));
    else
      state->Accept(now, CooldownSeconds(*hub), std::move(query));
    NoteMarketPageShown(*state, page);
  }
  // Read after Accept, so the reply to a refresh already includes the cooldown it has just
  // started.
  page.refreshCooldownRemaining = state->Remaining(now);
  RpcGetFilteredOrders(player, page);
}

}  // namespace

// Returns nothing either way: a filter the wire form refuses shows only in the log.
void RequestGetFilteredOrders(PlayerBehavior& player, int32_t requestId, int32_t page, bool isItem, bool isMyOrder,
                              const MarketItemFilter* itemFilter, const MarketIngredientFilter* ingredientFilter,
                              int32_t apiToken) {
  try {
    player.SendRequest(kRequestGetFilteredOrders, PlayerCallRegistry::RequirePlayerSignature("CmdGetFilteredOrders"),
                       requestId, page, isItem, isMyOrder, CopiedMarketFilter(itemFilter),
                       CopiedMarketFilter(ingredientFilter), apiToken);
  } catch (const platform::WireWriteError& e) {
    BattleManagerLog::Log(GameLogType::Warning, std::string("[MarketCommands] filtered orders not sent: ") + e.what());
  }
}

void RequestOpenMarketOrders(PlayerBehavior& player, int32_t requestId, bool isItem, bool isMyOrder,
                             const MarketItemFilter* itemFilter, const MarketIngredientFilter* ingredientFilter,
                             int32_t apiToken) {
  try {
    player.SendRequest(kRequestOpenMarketOrders, PlayerCallRegistry::RequirePlayerSignature("CmdOpenMarketOrders"),
                       requestId, isItem, isMyOrder, CopiedMarketFilter(itemFilter),
                       CopiedMarketFilter(ingredientFilter), apiToken);
  } catch (const platform::WireWriteError& e) {
    BattleManagerLog::Log(GameLogType::Warning, std::string("[MarketCommands] market opening not sent: ") + e.what());
  }
}

void CmdGetFilteredOrders(PlayerBehavior& player, int32_t requestId, int32_t page, bool isItem, bool isMyOrder,
                          std::shared_ptr<MarketItemFilter> itemFilter,
                          std::shared_ptr<MarketIngredientFilter> ingredientFilter, int32_t apiToken) {
  // The values fill MarketPageAsk by position, so their order must follow its fields. The two
  // adjacent flags isItem and isMyOrder would swap without a compile error.
  AnswerMarketRequest(player, {requestId, page, isItem, isMyOrder, false, itemFilter.get(), ingredientFilter.get(),
                               apiToken, "CmdGetFilteredOrders"});
}

void CmdOpenMarketOrders(PlayerBehavior& player, int32_t requestId, bool isItem, bool isMyOrder,
                         std::shared_ptr<MarketItemFilter> itemFilter,
                         std::shared_ptr<MarketIngredientFilter> ingredientFilter, int32_t apiToken) {
  AnswerMarketRequest(player, {requestId, 1, isItem, isMyOrder, true, itemFilter.get(), ingredientFilter.get(),
                               apiToken, "CmdOpenMarketOrders"});
}

void RpcGetFilteredOrders(PlayerBehavior& player, const MarketOrderPage& result) {
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcGetFilteredOrders"),
                     std::make_shared<MarketOrderPage>(result));
}

// Has a call name of its own because a pushed page reuses the request id of an older query; on the
// client it raises a separate event and is not taken for a reply.
void RpcMarketAutomaticOrders(PlayerBehavior& player, const MarketOrderPage& result) {
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcMarketAutomaticOrders"),
                     std::make_shared<MarketOrderPage>(result));
}

// Pushes start no cooldown and record no attempt: the state's throttle is only read here, for the
// seconds left.
void PushAutomaticPages(MarketRefreshState::States& states) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return;
  const double now = platform::Time::realtimeSinceStartupAsDouble();
  for (auto& [name, state] : states) {
    if (!state || !state->automaticPageDue) continue;
    // Cleared before the checks below, so an offline player, a missing query or a failed lookup is
    // not tried again on each pass; the flag has to be set anew first.
    state->automaticPageDue = false;
    // Stays valid through the loop body, as nothing below replaces LastQuery.
    const MarketRefreshQuery* query = state->LastQuery.get();
    PlayerBehavior* player = OnlineMarketPlayer(*hub, name);
    if (!query || !player) continue;
    const std::shared_ptr<MarketOrderPage> found =
        hub->GetFilteredOrderPage(query->page, query->isItem, query->isMyOrder ? std::string_view(name) : "",
                                  query->item.get(), query->ingredient.get());
    if (!found || found->status != MarketQueryStatus::Success) continue;
    MarketOrderPage page = *found;
    page.requestId = query->requestId;
    page.page = query->page;
    page.isItem = query->isItem;
    page.isMyOrder = query->isMyOrder;
    page.refreshCooldownRemaining = state->Remaining(now);
    NoteMarketPageShown(*state, page);
    RpcMarketAutomaticOrders(*player, page);
  }
}

void ReceiveFilteredOrders(PlayerBehavior& player, platform::RemoteClient*, std::shared_ptr<MarketOrderPage> result) {
  if (player.MarketOrdersReceived.HasSubscribers()) player.MarketOrdersReceived.Raise(result);
}

void ReceiveAutomaticOrders(PlayerBehavior& player, platform::RemoteClient*, std::shared_ptr<MarketOrderPage> result) {
  if (player.MarketAutomaticOrdersReceived.HasSubscribers()) player.MarketAutomaticOrdersReceived.Raise(result);
}

void ServeMarketCalls() {
  // The initialiser of a local static runs once, so repeated calls register nothing twice. The
  // returned true only gives the static a value.
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdGetFilteredOrders", &CmdGetFilteredOrders);
    PlayerCallRegistry::Serve("CmdOpenMarketOrders", &CmdOpenMarketOrders);
    // Command and reply names map to different sides: the Cmd entries run the server bodies, while
    // the Rpc entries run the client's Receive functions, not the Rpc functions that send.
    PlayerCallRegistry::Serve("RpcGetFilteredOrders", &ReceiveFilteredOrders);
    PlayerCallRegistry::Serve("RpcMarketAutomaticOrders", &ReceiveAutomaticOrders);
    PlayerCallRegistry::Serve("CmdMergeIngredient", &MergeIngredientRules::CmdMergeIngredient);
    VaultCommands::ServeVaultCalls();
    AuctionManager::ServeAuctionCalls();
    ShopCommands::ServeShopCalls();
    RewardCommands::ServeRewardCalls();
    return true;
  }();
  (void)served;
}

}  // namespace MarketCommands
