// Moving a character for good to another game server: the destination list, the request, which
// the hub's store carries out in one step with the price taken (or refuses, taking nothing), and
// the end of the player's presence here.
#include <algorithm>
#include <utility>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterInventory.h"
#include "characters/ports/ICharacterItems.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "data/records/PlayerActionRecords.h"
#include "data/records/ServerInfo.h"
#include "data/records/WalletData.h"
#include "events/IngameNotifyManager.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/PeerConnection.h"
#include "platform/replication/RemoteCalls.h"
#include "session/AccountNames.h"
#include "session/ClientConnectionService.h"
#include "session/ClientManager.h"
#include "session/NetworkManagerMMO.h"
#include "session/ports/IAnalyticsManager.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/ILoadingTournamentWindow.h"
#include "ui/ports/IShipLandWindow.h"
#include "world/generation/LandNames.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyData;
using BM::CurrencyID;
using BM::ErrorCode;
using BM::GameLogType;
using platform::Str;

namespace {

// The server this client last asked to move its character to: where the completed move routes it.
std::string& RequestedTransferServer() {
  // The completion message carries no server name, so this is the client's own record of where to
  // go. RequestMoveServer fills it and the completion handler empties it.
  static const platform::ContextLocal<std::string> server;
  return server.Get();
}

// Each signature serves twice, as the name a call is sent under (with its hash) and as the key its
// handler is registered under. Both ends must use the same text, so use these constants rather
// than a second copy.
constexpr std::string_view kCmdMoveServer =
    "System.Void PlayerBehavior::CmdMoveServer(System.String,System.Boolean,System.Int32)";
constexpr std::string_view kCmdGetTransferServerList =
    "System.Void PlayerBehavior::CmdGetTransferServerList(System.Int32,System.Int32)";
constexpr std::string_view kTargetCompleted =
    "System.Void PlayerBehavior::TargetOnTransferServerCompleted(RemoteClient)";
// The two failure replies share a method name; the parameter list in the signature is what tells
// them apart.
constexpr std::string_view kTargetFailedText =
    "System.Void PlayerBehavior::TargetOnTransferServerFailed(RemoteClient,System.String)";
constexpr std::string_view kTargetFailedCode =
    "System.Void PlayerBehavior::TargetOnTransferServerFailed(RemoteClient,KDR.DataModels.BaseModels.ErrorCode)";
constexpr std::string_view kRpcTransferServer =
    "System.Void PlayerBehavior::RpcTransferServer(RemoteClient,System.Int32)";
constexpr std::string_view kTargetReceiveList =
    "System.Void PlayerBehavior::TargetReceiveTransferServerList(RemoteClient,System.Int32,TransferServerListSnapshot)";
// The price a transfer stops growing at.
constexpr int32_t kMaxTransferPrice = 2000;

// Lists can hold null entries for empty places, and those are not counted.
int32_t Count(const platform::List<std::shared_ptr<BM::Equipment>>& list) {
  return static_cast<int32_t>(std::count_if(list.begin(), list.end(), [](const auto& e) { return e != nullptr; }));
}

// What the transfer price counts of a character: its transfer tickets and the items it holds.
struct TransferHoldings {
  int64_t tickets = 0;
  // 64 bits wide, so that multiplying by the fee per item does not overflow before the price is
  // limited.
  int64_t items = 0;
};

bool CountsForTransfer(const std::shared_ptr<BM::Equipment>& e) {
  // The body layers come with every character and cost nothing to move.
  return e && e->equipmentType != BM::EquipmentType::Hair && e->equipmentType != BM::EquipmentType::FaceHair &&
         e->equipmentType != BM::EquipmentType::Body && e->equipmentType != BM::EquipmentType::Eye;
}

// The price of moving a character to a server of that kind: nothing to or from a final-war
// server, a fang to a tournament, a ticket plus its fee when one is used, else a base fee and a
// fee per item held.
std::vector<CurrencyData> TransferCost(const BM::IDataHub& hub, BM::ServerType target, bool useTicket,
                                       const TransferHoldings& held, std::string_view user) {
  // The order of these cases decides the price. Final war comes first, so a move from a final-war
  // server to a tournament is free as well. An empty list means there is nothing to pay, and
  // CanPay accepts it.
  if (target == BM::ServerType::FinalWar || hub.IsFinalWar()) return {};
  if (target == BM::ServerType::Tournament) return {CurrencyData(1, CurrencyID::RexFang)};
  // Leaving a tournament is free too, but still names its currency with a value of 0, which CanPay
  // lets through without looking at the balance.
  if (hub.IsTournament()) return {CurrencyData(0, CurrencyID::RexFang)};
  auto config = hub.GetGameDataConfig();
  const BM::GameDataConfig defaults;
  // Refers into config when there is one, so that local has to stay alive as long as c is used.
  const BM::GameDataConfig& c = config ? *config : defaults;
  // Asking for a ticket without holding one is no error: the price falls through to the ordinary
  // fee below.
  if (useTicket && held.tickets > 0) {
    BattleManagerLog::Log(GameLogType::UserTracking,
                          std::string(user) + " use transfer ticket. Current ticket " + std::to_string(held.tickets));
    return {CurrencyData(1, CurrencyID::BonusV3TransferTicket),
            CurrencyData(c.CostBuyTransferTicket, CurrencyID::QMCoin)};
  }
  // With a base fee of 100 and 10 per item, for example, 30 items cost 400, while 250 items would
  // come to 2600 and are charged 2000. The lower limit of 0 keeps a negative setting from turning
  // into a payout.
  const int64_t price = static_cast<int64_t>(c.CostDefaultServerTransfer) + held.items * c.CostEachItemServerTransfer;
  return {CurrencyData(static_cast<int32_t>(std::clamp<int64_t>(price, 0, kMaxTransferPrice)), CurrencyID::QMCoin)};
}

// The holdings as the server's records hold them.
TransferHoldings HoldingsOf(const BM::CharacterData& character, const BM::WalletData* wallet) {
  // Only worn equipment is filtered for body layers; every non-null entry in the other lists
  // counts. Without a wallet the character's own items still count.
  TransferHoldings held;
  held.tickets = character.bonusV3TransferTicket;
  held.items = std::count_if(character.equipments.begin(), character.equipments.end(), CountsForTransfer);
  held.items += Count(character.inventory) + Count(character.ingredients) + Count(character.collections);
  if (wallet) held.items += Count(wallet->nfts) + Count(wallet->ingredients);
  return held;
}

// The -1 for a missing wallet or a currency not listed here is below any real price, so CanPay
// refuses instead of treating the balance as unknown.
int64_t Balance(CurrencyID id, const BM::CharacterData& character, const BM::WalletData* wallet) {
  switch (id) {
    case CurrencyID::QMCoin: return wallet ? wallet->token : -1;
    case CurrencyID::RexFang: return character.rexFang;
    case CurrencyID::BonusV3TransferTicket: return character.bonusV3TransferTicket;
    default: return -1;
  }
}

bool CanPay(const std::vector<CurrencyData>& cost, const BM::CharacterData& character, const BM::WalletData* wallet) {
  // Each entry is compared with the full balance on its own. That holds because TransferCost never
  // lists the same currency twice; if it did, the entries would have to be summed first.
  return std::all_of(cost.begin(), cost.end(), [&](const CurrencyData& c) {
    return c.value <= 0 || Balance(c.GetCurrencyType(), character, wallet) >= c.value;
  });
}

// Counts the coins alone: for a move with a ticket this is the ticket's fee, and for a move paid
// in fangs it is 0.
int32_t QmOf(const std::vector<CurrencyData>& cost) {
  int32_t qm = 0;
  for (const CurrencyData& c : cost)
    if (c.GetCurrencyType() == CurrencyID::QMCoin && c.value > 0) qm += c.value;
  return qm;
}

}  // namespace

// The quote shown before a move. It shares TransferCost with the server, which counts again from
// its own records, so the two agree as long as both sides see the same holdings. With no hub the
// list is empty, which reads the same as a free move.
std::vector<CurrencyData> PlayerBehavior::GetCostTransferServer(const BM::ServerInfo& server,
                                                                bool useTransferTicket) const {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return {};
  TransferHoldings held;
  // No inventory component or no known balance counts as no tickets, so the quote is then the
  // ordinary fee.
  if (const ICharacterInventory* inventory = GetComponent<ICharacterInventory>())
    held.tickets = inventory->GetCurrencyBalance(CurrencyID::BonusV3TransferTicket).value_or(0);
  if (const ICharacterItems* worn = GetItemContainer(ItemContainerKind::Equipment)) {
    const auto items = worn->GetEquipments();
    held.items += std::count_if(items.begin(), items.end(), CountsForTransfer);
  }
  // The vault's items count once the vault component exists on this side.
  for (ItemContainerKind kind :
       {ItemContainerKind::Inventory, ItemContainerKind::Ingredient, ItemContainerKind::Collection})
    if (const ICharacterItems* items = GetItemContainer(kind)) held.items += items->ItemCount();
  return TransferCost(*hub, server.serverType, useTransferTicket, held, userName.Value().str());
}

// ---- client ----

void PlayerBehavior::RequestMoveServer(const std::string& targetServer, bool useTicket) {
  ClientManager* client = ClientManager::Instance();
  // Stops quick-login players before anything is sent. The server makes the same check against the
  // stored account, so this one only spares the round trip.
  if (client && client->authenticateMethod == BM::AuthenticateMethod::QuickLogin) {
    if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(1095);
    return;
  }
  ISession* session = platform::Service<ISession>::Get();
  // The session's token comes first; 0 means it has none, and the character's own token is used
  // instead.
  const int32_t token = session && session->GetApiToken() != 0 ? session->GetApiToken() : GetApiToken();
  // Set before the command goes out, since the completion handler depends on it. A second request
  // replaces the destination of the first.
  RequestedTransferServer() = targetServer;
  SendCommand(kCmdMoveServer, platform::Fnv1a32(kCmdMoveServer), kCallChannel, true, Str(targetServer), useTicket,
              token);
}

// Returns false when nothing was sent. True promises only that the request went out, not that an
// answer will come. The requestId travels back with the list, so a caller with several requests
// can match the replies.
bool PlayerBehavior::RequestTransferServerList(int32_t requestId) {
  if (!platform::NetworkClient::isConnected() || !isLocalPlayer() || !ClientManager::Instance()) return false;
  ISession* session = platform::Service<ISession>::Get();
  const int32_t token = session && session->GetApiToken() != 0 ? session->GetApiToken() : GetApiToken();
  SendCommand(kCmdGetTransferServerList, platform::Fnv1a32(kCmdGetTransferServerList), kCallChannel, true, requestId,
              token);
  return true;
}

void PlayerBehavior::UserCode_TargetReceiveTransferServerList(platform::RemoteClient*, int32_t requestId,
                                                              std::shared_ptr<TransferServerListSnapshot> snapshot) {
  // The snapshot may be null, as when the server finds no record of the character, so subscribers
  // have to handle that.
  if (TransferServerListReceived.HasSubscribers()) TransferServerListReceived.Raise(requestId, snapshot);
}

void PlayerBehavior::UserCode_TargetOnTransferServerCompleted(platform::RemoteClient*) {
  UIManager* ui = UIManager::instance();
  if (ui)
    if (BaseView* ship = ui->FindBaseViewWith<IShipLandWindow>(); ship && ship->IsOpen()) ship->Close();
  // The account lives on the destination now: the client logs in there, as a redirected login does.
  ClientManager* client = ClientManager::Instance();
  // Taking the name also clears it, so a second completion message finds it empty and ends in the
  // plain disconnect below instead of routing the client twice.
  const std::string target = std::exchange(RequestedTransferServer(), std::string());
  if (ui) ui->OpenViewWith<ILoadingTournamentWindow>();
  // The destination must be among the regions this client knows, because RouteToServer is given
  // nothing but its id.
  const bool known = client && std::any_of(client->serverRegions.begin(), client->serverRegions.end(),
                                           [&](const ServerRegion& region) { return region.RegionId == target; });
  // Routing needs a known region, a remembered name and the UI. If any of them is absent the
  // client leaves by the disconnect at the end; the return keeps the two ways out from both
  // running.
  if (known && !target.empty() && ui) {
    client->SaveCurrentServerForAccount(AccountNames::AccountKey(client->myUsername, client->originalServer), target);
    client->ResetRedirectCount();
    client->RouteToServer(target);
    return;
  }
  ClientConnectionService::Disconnect(ClientDisconnectReason::RouteServer, false);
}

// Free text reaches the player from here when the store refuses the transfer itself, by way of
// TaskCreatedFail. The checks made before that answer with an error code instead.
void PlayerBehavior::UserCode_TargetOnTransferServerFailedText(platform::RemoteClient*, Str errorMessage) {
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  if (UIManager::instance() && notices) notices->Notify(errorMessage.str());
}

void PlayerBehavior::UserCode_TargetOnTransferServerFailedCode(platform::RemoteClient*, ErrorCode errorCode) {
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  if (UIManager::instance() && notices) notices->Notify(errorCode);
}

void PlayerBehavior::UserCode_RpcTransferServer(platform::RemoteClient*, int32_t qmCost) {
  // Free moves and moves paid only in fangs spend no coins, so there is nothing to report.
  if (qmCost <= 0) return;
  if (IAnalyticsManager* analytics = platform::Service<IAnalyticsManager>::Get())
    analytics->ReportPremiumSpending(qmCost, "server_transfer");
}

// ---- server: the replies ----

std::string PlayerBehavior::ServerUserName() const {
  // The account bound to the connection is preferred; the character's own name stands in when
  // there is no network manager or no account for the connection. TaskCreatedFail looks up records
  // by this name, so it has to be the account's.
  const NetworkManagerMMO* network = NetworkManagerMMO::Instance();
  std::string account = network ? network->AccountOf(connectionToClient()) : std::string();
  return account.empty() ? userName.Value().str() : account;
}

void PlayerBehavior::TargetOnTransferServerCompleted() {
  SendTargetRpc(nullptr, kTargetCompleted, platform::Fnv1a32(kTargetCompleted), kCallChannel);
}

void PlayerBehavior::TargetOnTransferServerFailed(const std::string& errorMessage) {
  SendTargetRpc(nullptr, kTargetFailedText, platform::Fnv1a32(kTargetFailedText), kCallChannel, Str(errorMessage));
}

// Chosen by argument type: an ErrorCode goes out under its own signature and arrives in a
// different handler from the text form.
void PlayerBehavior::TargetOnTransferServerFailed(ErrorCode errorCode) {
  SendTargetRpc(nullptr, kTargetFailedCode, platform::Fnv1a32(kTargetFailedCode), kCallChannel, errorCode);
}

// Tells the client how many coins were spent so that it can report them; nothing is charged by
// this call.
void PlayerBehavior::RpcTransferServer(int32_t qmCost) {
  SendTargetRpc(nullptr, kRpcTransferServer, platform::Fnv1a32(kRpcTransferServer), kCallChannel, qmCost);
}

void PlayerBehavior::TargetReceiveTransferServerList(int32_t requestId,
                                                     const std::shared_ptr<TransferServerListSnapshot>& snapshot) {
  SendTargetRpc(nullptr, kTargetReceiveList, platform::Fnv1a32(kTargetReceiveList), kCallChannel, requestId, snapshot);
}

// ---- server: the commands ----

void PlayerBehavior::UserCode_CmdGetTransferServerList(int32_t requestId, int32_t apiToken) {
  const std::string name = ServerAccountFor(apiToken, "CmdGetTransferServerList");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // A request with no account name or no hub is dropped without a reply, so the asking side must
  // not wait forever.
  if (name.empty() || !hub) return;
  auto character = hub->GetCharacterData(name);
  // A missing character still gets an answer, carrying a null snapshot under the same requestId.
  TargetReceiveTransferServerList(
      requestId,
      character ? hub->BuildTransferServerList(character->currentServer.str(), character->lastServer.str()) : nullptr);
}

// Works in three stages: checks on the stored records, a question to the store whether the target
// accepts the character, and the transfer itself. The last two answer through callbacks, so the
// method returns long before the outcome is known. From the account check on, each refusal sends
// the player an error code.
void PlayerBehavior::UserCode_CmdMoveServer(Str targetServer, bool useTicket, int32_t apiToken) {
  const std::string name = ServerAccountFor(apiToken, "CmdMoveServer");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (name.empty() || !hub) return;
  auto account = hub->GetAccountInfo(name);
  auto character = hub->GetCharacterData(name);
  if (!account || !character) {
    TargetOnTransferServerFailed(ErrorCode::DataNotExist);
    return;
  }
  if (account->authenticateMethod == BM::AuthenticateMethod::QuickLogin) {
    TargetOnTransferServerFailed(ErrorCode::QuickLoginDisabled);
    return;
  }
  // Only an active account may move. TaskCreatedFail sets the state back to Active after a failed
  // transfer, and without that the player would be refused here on the next try.
  if (account->accountState != BM::AccountInfo::AccountState::Active) {
    TargetOnTransferServerFailed(ErrorCode::InvalidState);
    return;
  }
  // The ship land's window is the only one that offers the move.
  if (!IsInLand(LandNames::SHIP_LAND_NAME)) {
    BattleManagerLog::Log(GameLogType::Suspect,
                          "[PlayerBehavior] " + name + " asked to transfer from outside the ship land");
    TargetOnTransferServerFailed(ErrorCode::NotInShip);
    return;
  }
  // Built anew for each request, because the list the client chose from may be out of date. A null
  // result is taken to mean that this server lets nobody leave.
  const std::shared_ptr<TransferServerListSnapshot> snapshot =
      hub->BuildTransferServerList(character->currentServer.str(), character->lastServer.str());
  if (!snapshot) {
    TargetOnTransferServerFailed(ErrorCode::SourceNotAllowTransfer);
    return;
  }
  // Checked before the list is searched, so that the player is told the target is the current
  // server and not merely that it is not allowed.
  if (targetServer == snapshot->sourceServerId) {
    TargetOnTransferServerFailed(ErrorCode::TransferSameServer);
    return;
  }
  const auto option = std::find_if(snapshot->destinations.begin(), snapshot->destinations.end(),
                                   [&](const BM::TransferServerOption& o) { return o.serverId == targetServer; });
  // The client sends a bare name, so it has to match an offered destination exactly. Anything else
  // is logged as suspect and refused.
  if (option == snapshot->destinations.end()) {
    BattleManagerLog::Log(GameLogType::Suspect,
                          "[PlayerBehavior] " + name + " asked to transfer to a server outside the transfer list");
    TargetOnTransferServerFailed(ErrorCode::TargetNotAllowTransfer);
    return;
  }
  const std::string source = snapshot->sourceServerId.str();
  const std::string target = targetServer.str();
  // Taken from the server's own list rather than from the client, since the price depends on it.
  // It is copied because option points into the snapshot, which does not outlive this method,
  // while the callback runs later.
  const BM::ServerType serverType = option->serverType;
  // Whether that server takes characters from here is asked of the store off the frame thread; the
  // price is weighed on the records as they stand once it answered.
  hub->CanTransferToLater(target, [self = platform::Ref<PlayerBehavior>(this), name, source, target, serverType,
                                   useTicket](bool can, bool failed) {
    // The player may have left while the store was answering; self then yields null and the
    // request ends here. Nothing has been charged yet, so there is nothing to undo.
    PlayerBehavior* player = self.get();
    BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
    if (!player || !hub) return;
    if (!can) {
      // Refused before anything changes: no server could take the character from here now.
      BattleManagerLog::Log(GameLogType::Warning, "[PlayerBehavior] " + name + " cannot transfer to " + target + ": " +
                                                      (failed ? "the store could not be asked"
                                                              : "that server cannot take characters from here"));
      // Two different refusals: failed means the store gave no answer, the other that it answered
      // no.
      player->TargetOnTransferServerFailed(failed ? ErrorCode::UnknownError : ErrorCode::TargetNotAllowTransfer);
      return;
    }
    auto character = hub->GetCharacterData(name);
    if (!character) return player->TargetOnTransferServerFailed(ErrorCode::DataNotExist);
    // The wallet may be missing. Balance then gives -1 for coins, so a price in coins is refused
    // while one in fangs can still be paid.
    auto wallet = hub->GetWalletData(name);
    std::vector<CurrencyData> cost =
        TransferCost(*hub, serverType, useTicket, HoldingsOf(*character, wallet.get()), name);
    // Turns a player who is short away before the store is involved. The same cost list goes on to
    // TransferCharacter, so what was checked is also what is charged.
    if (!CanPay(cost, *character, wallet.get()))
      return player->TargetOnTransferServerFailed(ErrorCode::InsufficientMoney);
    // Kept from before the transfer starts, so that TaskCreatedFail can put it back if the store
    // refuses.
    const std::string cacheLastServer = character->lastServer.str();
    BattleManagerLog::Log(GameLogType::Info,
                          "[PlayerBehavior] " + name + " asks to transfer from " + source + " to " + target);
    hub->TransferCharacter(name, target, cost,
                           [self, cost, cacheLastServer, source, target](std::optional<std::string> failure) {
                             // A second wait has passed, so the player is looked up again instead
                             // of reusing the pointer from the outer callback.
                             PlayerBehavior* player = self.get();
                             if (!player) return;
                             if (failure) return player->TaskCreatedFail(cacheLastServer, *failure);
                             // Must be set before the next call, which reads the coin amount from
                             // it and then clears it.
                             player->pendingTransferCost_ = cost;
                             player->OnTaskCreatedCompleted(target, source);
                           });
  });
}

// Undoes the marks of a transfer the store refused: first the character's lastServer, then the
// account's state, each saved on its own. The player is told last, once the records allow another
// try.
void PlayerBehavior::TaskCreatedFail(const std::string& cacheLastServer, const std::string& errorMessage) {
  const std::string name = ServerUserName();
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  auto character = hub ? hub->GetCharacterData(name) : nullptr;
  if (!character) {
    BattleManagerLog::Log(GameLogType::Error, "[TaskCreatedFail] " + name + " can't found CharacterData");
    return;
  }
  character->lastServer = Str(cacheLastServer);
  BattleManagerLog::Log(GameLogType::Info, "[TaskCreatedFail] " + name + " - Last server is: " + cacheLastServer);
  hub->SaveCharacterData(*character);
  // A missing account is skipped, and the restored character stays saved all the same.
  if (auto account = hub->GetAccountInfo(name)) {
    account->accountState = BM::AccountInfo::AccountState::Active;
    hub->SaveAccount(account);
  }
  // Only the message needs a live connection; the records above are repaired even if the player
  // has already gone.
  if (platform::RemoteClient* connection = connectionToClient(); connection && connection->isReady)
    TargetOnTransferServerFailed(errorMessage);
}

void PlayerBehavior::OnTaskCreatedCompleted(const std::string& targetServerId, const std::string& sourceServerId) {
  BattleManagerLog::Log(GameLogType::Info, "[PlayerBehavior] " + ServerUserName() + " transferred from " +
                                               sourceServerId + " to " + targetServerId);
  // The amount is sent at once, while the client is still connected; the completion message that
  // makes it leave follows only after the delay.
  RpcTransferServer(QmOf(pendingTransferCost_));
  // Cleared so that the cost of this move cannot be reported again with a later one.
  pendingTransferCost_.clear();
  StartCoroutine(DisconnectAfterDelay(TransferDisconnectDelaySeconds));
}

// After the wait a ready client is told the move is complete and leaves by itself, either routed
// to the destination or disconnecting. The server cuts the connection only when the client is not
// ready to receive that message.
platform::Routine PlayerBehavior::DisconnectAfterDelay(float delay) {
  co_yield platform::WaitForSeconds{delay};
  // Fetched after the wait and not before it, because the connection may have closed in the
  // meantime.
  if (platform::RemoteClient* connection = connectionToClient(); connection && connection->isReady) {
    TargetOnTransferServerCompleted();
    co_return;
  }
  if (platform::RemoteClient* connection = connectionToClient()) connection->Disconnect();
}

// Ends the session the other way round from DisconnectAfterDelay: the client is told at once, and
// the server closes the connection after the delay whatever the client did. Away from the server
// it does nothing.
void PlayerBehavior::OnNotifyTransferCompleted() {
  if (!isServer()) return;
  BattleManagerLog::Log(GameLogType::Info,
                        "[PlayerBehavior] " + ServerUserName() + " has moved to another server; the session here ends");
  if (platform::RemoteClient* connection = connectionToClient(); connection && connection->isReady)
    TargetOnTransferServerCompleted();
  StartCoroutine(EndSessionAfterTransfer(TransferDisconnectDelaySeconds));
}

// The delay leaves the client time to route itself to its new server. If it has already gone,
// there is no connection left to close.
platform::Routine PlayerBehavior::EndSessionAfterTransfer(float delay) {
  co_yield platform::WaitForSeconds{delay};
  if (platform::RemoteClient* connection = connectionToClient()) connection->Disconnect();
}

// Ties each signature to its handler: commands are handled on the server, target calls on the
// client. A new call needs its constant, its sender and its line here, and a signature changed in
// one place only would no longer find its handler.
void PlayerBehavior::RegisterTransferCalls() {
  using platform::RemoteProcedureCalls;
  RemoteProcedureCalls::RegisterCommand(kCmdMoveServer, &PlayerBehavior::UserCode_CmdMoveServer);
  RemoteProcedureCalls::RegisterCommand(kCmdGetTransferServerList, &PlayerBehavior::UserCode_CmdGetTransferServerList);
  RemoteProcedureCalls::RegisterTargetRpc(kTargetCompleted, &PlayerBehavior::UserCode_TargetOnTransferServerCompleted);
  RemoteProcedureCalls::RegisterTargetRpc(kTargetFailedText,
                                          &PlayerBehavior::UserCode_TargetOnTransferServerFailedText);
  RemoteProcedureCalls::RegisterTargetRpc(kTargetFailedCode,
                                          &PlayerBehavior::UserCode_TargetOnTransferServerFailedCode);
  RemoteProcedureCalls::RegisterTargetRpc(kRpcTransferServer, &PlayerBehavior::UserCode_RpcTransferServer);
  RemoteProcedureCalls::RegisterTargetRpc(kTargetReceiveList,
                                          &PlayerBehavior::UserCode_TargetReceiveTransferServerList);
}
