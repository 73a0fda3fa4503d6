/*
 * Carries chat between clients and the server through remote calls registered once per process. A
 * client's Request method sends a command; on the server its UserCode_Cmd body first settles the
 * account through ServerSenderOf, then checks clan, friendship or mute as that command needs, and
 * passes the line to the ChatService store. The store hands lines back through callbacks, which
 * send them out with Reply or, for world chat, SendRpc. The receiving bodies on the client drop
 * unusable lines and pass the others to the chat or friend window, found lazily and cached.
 */
#include "social/chat/ChatNetworkBehavior.h"

#include <optional>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/PeerConnection.h"
#include "platform/replication/RemoteCalls.h"
#include "platform/replication/SideGuards.h"
#include "social/chat/ChatAuthorityRules.h"
#include "social/chat/ChatService.h"
#include "ui/ports/IBuildingWindow.h"

using KDR::DataModels::BaseModels::GameLogType;

namespace BM = KDR::DataModels::BaseModels;

namespace {

constexpr int kChatCallChannel = 0;

// These Request and ServerSend signatures are handed to the side guards and never go out as remote
// calls; the calls themselves use the kCmd, kRpc and kClient constants of the class.
constexpr std::string_view kRequestSendClanChat =
    "System.Void ChatNetworkBehavior::RequestSendClanChat(System.String,System.String,ChatData,System.Int32)";
constexpr std::string_view kRequestGetClanChatHistory =
    "System.Void ChatNetworkBehavior::RequestGetClanChatHistory(System.String,System.Int32)";
constexpr std::string_view kRequestSendFriendChat =
    "System.Void ChatNetworkBehavior::RequestSendFriendChat(System.String,System.String,ChatData,System.Int32)";
constexpr std::string_view kRequestGetFriendChatHistory =
    "System.Void ChatNetworkBehavior::RequestGetFriendChatHistory(System.String,System.String,System.Int32)";
constexpr std::string_view kRequestSendGlobalChat =
    "System.Void ChatNetworkBehavior::RequestSendGlobalChat(System.String,System.String,ChatData,System.Int32)";
constexpr std::string_view kRequestGetGlobalChatHistory =
    "System.Void ChatNetworkBehavior::RequestGetGlobalChatHistory(System.String,System.Int32)";
constexpr std::string_view kServerSendClanChat =
    "System.Void ChatNetworkBehavior::ServerSendClanChat(ChatData,System.String)";

BM::IDataHub* ChatDataHub() { return platform::Service<BM::IDataHub>::Get(); }

void WarnChatNetwork(std::string_view text) {
  BattleManagerLog::Log(GameLogType::Warning, "[ChatNetworkBehavior] " + std::string(text));
}

platform::List<std::shared_ptr<BM::ChatData>> ChatLinesOf(const ChatService::ChatHistory& history) {
  return platform::List<std::shared_ptr<BM::ChatData>>(history.begin(), history.end());
}

// The target's user name as the sender's friend list stores it; none when the target is not a
// plausible friend of the sender or not in that list.
std::optional<std::string> ServerFriendOf(const BM::CharacterData& record, std::string_view account,
                                          std::string_view target) {
  // The plausibility test needs just the two names, so a hopeless target is refused before the
  // friend list is copied into plain strings.
  if (!ChatAuthorityRules::IsPlausibleFriendTarget(account, target)) return std::nullopt;
  std::vector<std::string> names;
  names.reserve(record.friends.size());
  for (const auto& entry : record.friends) names.push_back(entry.username.str());
  return ChatAuthorityRules::FindFriendUserName(&names, target);
}

// A line the receivers show: none, or one of kind None, is dropped.
bool IsShownChatLine(const std::shared_ptr<BM::ChatData>& line) { return line && line->ChatId != BM::ChatID::None; }

}  // namespace

// Registration hangs on construction, so the calls are known as soon as the first object exists,
// on whichever side it is made.
ChatNetworkBehavior::ChatNetworkBehavior() { RegisterCalls(); }

void ChatNetworkBehavior::RegisterCalls() {
  // The initializer of a function-local static runs once, even with several threads, so later
  // objects skip the registration. A new remote call needs its entry here, under the same constant
  // its sender uses.
  static const bool done = [] {
    using C = ChatNetworkBehavior;
    using R = platform::RemoteProcedureCalls;
    // Any connection may send these: the object has no owner.
    R::RegisterCommand(kCmdSendClanChat, &C::UserCode_CmdSendClanChat, false);
    R::RegisterCommand(kCmdGetClanChatHistory, &C::UserCode_CmdGetClanChatHistory, false);
    R::RegisterCommand(kCmdSendFriendChat, &C::UserCode_CmdSendFriendChat, false);
    R::RegisterCommand(kCmdGetFriendChatHistory, &C::UserCode_CmdGetFriendChatHistory, false);
    R::RegisterCommand(kCmdSendGlobalChatData, &C::UserCode_CmdSendGlobalChatData, false);
    R::RegisterCommand(kCmdGetGlobalChatHistory, &C::UserCode_CmdGetGlobalChatHistory, false);
    R::RegisterTargetRpc(kRpcReceiveClanChat, &C::UserCode_RpcReceiveClanChat);
    R::RegisterTargetRpc(kRpcReceiveClanChatFromServer, &C::UserCode_RpcReceiveClanChatFromServer);
    R::RegisterTargetRpc(kRpcReceiveClanChatHistory, &C::UserCode_RpcReceiveClanChatHistory);
    R::RegisterTargetRpc(kRpcReceiveFriendChat, &C::UserCode_RpcReceiveFriendChat);
    R::RegisterTargetRpc(kRpcReceiveFriendChatHistory, &C::UserCode_RpcReceiveFriendChatHistory);
    // The one call here registered as a broadcast: its body takes no connection, whereas the
    // targeted bodies start with one.
    R::RegisterRpc(kClientReceiveGlobalChat, &C::UserCode_ClientReceiveGlobalChat);
    R::RegisterTargetRpc(kRpcSendGlobalChatFail, &C::UserCode_RpcSendGlobalChatFail);
    R::RegisterTargetRpc(kRpcReceiveGlobalChatHistory, &C::UserCode_RpcReceiveGlobalChatHistory);
    return true;
  }();
  (void)done;
}

// The asset id in the template and the one set on the created object come from the same name, so
// the two agree. Change the name in both places together, or the object would carry an id other
// than the one its template is listed under.
platform::SpawnTemplate ChatNetworkBehavior::Template() {
  return {"ChatNetwork", platform::NetworkManager::AssetIdFromName("ChatNetwork"), [] {
            platform::GameObject* go = platform::GameObject::Create("ChatNetwork");
            go->AddComponent<platform::NetworkIdentity>()->assetId =
                platform::NetworkManager::AssetIdFromName("ChatNetwork");
            go->AddComponent<ChatNetworkBehavior>();
            return go;
          }};
}

void ChatNetworkBehavior::OnStartServer() {
  // Every client needs it wherever its player stands.
  if (platform::NetworkIdentity* identity = netIdentity()) identity->visibility = platform::Visibility::ForceShown;
  // Both start hooks set the instance, so a process that runs both sides sets the same object
  // twice, which changes nothing.
  SetInstance(this);
  // A missing store does not stop the start. The command bodies look the store up again
  // themselves: clan and friend lines are then dropped without a reply, history requests are
  // answered with a failure, and a world line gets the fail notice.
  if (!Store()) BattleManagerLog::Log(GameLogType::Error, "[ChatNetworkBehavior] No chat store: chat is refused");
  BattleManagerLog::Log(GameLogType::GameInit, "[ChatNetworkBehavior] Started on Server");
}

void ChatNetworkBehavior::OnStartClient() {
  SetInstance(this);
  BattleManagerLog::Log(GameLogType::GameInit, "[ChatNetworkBehavior] Started on Client");
}

void ChatNetworkBehavior::OnDestroy() { ClearInstanceIf(this); }

// The cast gives null both when no chat service is bound and when the bound one is not a
// ChatService, so callers need a single null test for the two cases.
ChatService* ChatNetworkBehavior::Store() { return dynamic_cast<ChatService*>(platform::Service<IChatService>::Get()); }

// ---- requests

template <class... A>
void ChatNetworkBehavior::Request(std::string_view requestSignature, std::string_view command, const A&... args) {
  // The guard comes before the connection test, so a call on the wrong side is reported under the
  // request's own signature, while an active client that is merely not connected returns silently.
  if (!platform::GuardClient(requestSignature)) return;
  if (!platform::NetworkClient::isConnected()) return;
  // The hash is taken from the same text that RegisterCalls registers, so pass a kCmd constant
  // here, not the request signature used by the guard. The arguments must match the command body's
  // parameters in order and type, without the trailing connection.
  SendCommand(command, platform::Fnv1a32(command), kChatCallChannel, false, args...);
}

void ChatNetworkBehavior::RequestSendClanChat(const std::string& message, const std::string& username,
                                              std::shared_ptr<ChatData> chatData, int32_t apiToken) {
  // Strings are wrapped in Str because the command bodies take that type; a plain std::string
  // would go into the argument pack as a different type.
  Request(kRequestSendClanChat, kCmdSendClanChat, Str(message), Str(username), chatData, apiToken);
}

void ChatNetworkBehavior::RequestGetClanChatHistory(const std::string& username, int32_t apiToken) {
  Request(kRequestGetClanChatHistory, kCmdGetClanChatHistory, Str(username), apiToken);
}

void ChatNetworkBehavior::RequestSendFriendChat(const std::string& senderUsername, const std::string& targetUserId,
                                                std::shared_ptr<ChatData> chatData, int32_t apiToken) {
  Request(kRequestSendFriendChat, kCmdSendFriendChat, Str(senderUsername), Str(targetUserId), chatData, apiToken);
}

void ChatNetworkBehavior::RequestGetFriendChatHistory(const std::string& myUsername, const std::string& targetUsername,
                                                      int32_t apiToken) {
  Request(kRequestGetFriendChatHistory, kCmdGetFriendChatHistory, Str(myUsername), Str(targetUsername), apiToken);
}

void ChatNetworkBehavior::RequestSendGlobalChat(const std::string& message, const std::string& username,
                                                std::shared_ptr<ChatData> chatData, int32_t apiToken) {
  Request(kRequestSendGlobalChat, kCmdSendGlobalChatData, Str(message), Str(username), chatData, apiToken);
}

void ChatNetworkBehavior::RequestGetGlobalChatHistory(const std::string& username, int32_t apiToken) {
  Request(kRequestGetGlobalChatHistory, kCmdGetGlobalChatHistory, Str(username), apiToken);
}

// ---- who sends, from the server's own records

std::string ChatNetworkBehavior::ServerSenderOf(platform::RemoteClient* connection, int32_t apiToken,
                                                std::string_view claimedUserName, std::string_view commandName) {
  // Walks from the connection to its identity to the PlayerBehavior on it; a gap at either step
  // ends in the same refusal. An empty result is the refusal signal the command bodies test for.
  platform::NetworkIdentity* identity = connection ? connection->identity() : nullptr;
  PlayerBehavior* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
  if (!player) {
    WarnChatNetwork(std::string(commandName) + " refused: the connection has no player");
    return {};
  }
  // The player object gets the command name along with the token, so an empty answer is passed on
  // here without a further log line.
  std::string account = player->ServerAccountFor(apiToken, commandName);
  if (account.empty()) return {};
  if (!ChatAuthorityRules::IsSameAccount(account, claimedUserName)) {
    WarnChatNetwork(std::string(commandName) + " refused: the connection of '" + account + "' claimed to be '" +
                    std::string(claimedUserName) + "'");
    return {};
  }
  // Returns the account taken from the player object, not the claimed name, so the lookups that
  // follow use the server's own spelling even where IsSameAccount accepts a different one.
  return account;
}

std::string ChatNetworkBehavior::ServerClanOf(std::string_view userName) {
  BM::IDataHub* hub = ChatDataHub();
  const auto record = hub ? hub->GetCharacterData(userName) : nullptr;
  // Without a hub the record is null too, so this one test covers both and the hub can be used
  // below it.
  if (!record || record->clanId.empty()) return {};
  const auto clan = hub->GetClanData(record->clanId);
  if (!clan) return {};
  // Both sides must agree: if a record still names clan C but C's member list no longer holds the
  // user, the result is empty and the user counts as clanless. Null entries in the list are
  // skipped.
  for (const auto& member : clan->clanMembers)
    if (member && member->playerName == userName) return record->clanId.str();
  return {};
}

bool ChatNetworkBehavior::ServerIsMuted(BM::IDataHub& hub, BM::CharacterData& record) {
  bool cleared = false;
  const bool muted = record.IsMuted(hub.ServerNow(), cleared);
  // IsMuted reports through the reference that it changed the record, and the save depends on
  // that. An ordinary line from an unmuted sender therefore writes nothing, and a mute that has
  // run out is saved when it is cleared.
  if (cleared) hub.SaveCharacterData(record);
  return muted;
}

std::shared_ptr<BM::CharacterBrief> ChatNetworkBehavior::ServerBriefOf(std::string_view userName) {
  BM::IDataHub* hub = ChatDataHub();
  const auto record = hub ? hub->GetCharacterData(userName) : nullptr;
  if (!record) return nullptr;
  // The role stays null when the user has no clan, the clan is not found, or its list does not
  // hold the user; the brief is still made from the record alone.
  const BM::ClanMember* role = nullptr;
  const auto clan = record->clanId.empty() ? nullptr : hub->GetClanData(record->clanId);
  if (clan)
    for (const auto& member : clan->clanMembers)
      if (member && member->playerName == userName) role = member.get();
  return std::make_shared<CharacterBrief>(*record, role);
}

// A null connection is skipped, so callers may pass one on unchecked. The arguments must follow
// the parameters of the receiving body after its connection, since the signature is what ties the
// two together.
template <class... A>
void ChatNetworkBehavior::Reply(platform::RemoteClient* connection, std::string_view signature, const A&... args) {
  if (connection) SendTargetRpc(connection, signature, platform::Fnv1a32(signature), kChatCallChannel, args...);
}

// ---- commands (server)

void ChatNetworkBehavior::UserCode_CmdSendClanChat(Str message, Str username, std::shared_ptr<ChatData> chatData,
                                                   int32_t apiToken, platform::RemoteClient* sender) {
  const std::string account = ServerSenderOf(sender, apiToken, username, "CmdSendClanChat");
  ChatService* store = Store();
  BM::IDataHub* hub = ChatDataHub();
  // A refusal in this command ends without a reply to the sender; unlike the history commands and
  // world chat, the client is not told.
  if (account.empty() || !store || !hub) return;
  const auto record = hub->GetCharacterData(account);
  const std::string clan = ServerClanOf(account);
  if (!record || clan.empty()) {
    WarnChatNetwork("CmdSendClanChat refused: '" + account + "' is in no clan");
    return;
  }
  // The mute test comes after the clan test because it may save the record; a sender without a
  // clan is turned away before that.
  if (ServerIsMuted(*hub, *record)) {
    WarnChatNetwork("CmdSendClanChat refused: '" + account + "' is muted");
    return;
  }
  // Account, character name and clan come from the server's records, while the message and
  // chatData are still what the client sent, and chatData may be null. The store picks the
  // connections; the callback just sends a line to the one it is given.
  store->HandleClanChat(account, record->characterName, clan, message, chatData.get(),
                        [this](platform::RemoteClient* to, const std::shared_ptr<ChatData>& line) {
                          Reply(to, kRpcReceiveClanChat, line);
                        });
}

void ChatNetworkBehavior::UserCode_CmdGetClanChatHistory(Str username, int32_t apiToken,
                                                         platform::RemoteClient* sender) {
  const std::string account = ServerSenderOf(sender, apiToken, username, "CmdGetClanChatHistory");
  // With no account the clan lookup is skipped and the empty string carries the refusal on to the
  // test below.
  const std::string clan = account.empty() ? std::string() : ServerClanOf(account);
  ChatService* store = Store();
  if (clan.empty() || !store) {
    if (!account.empty()) WarnChatNetwork("CmdGetClanChatHistory refused: '" + account + "' is in no clan");
    // A refusal still answers, with false and an empty list, so the client's handler runs and can
    // report the failure.
    Reply(sender, kRpcReceiveClanChatHistory, false, ChatLines());
    return;
  }
  Reply(sender, kRpcReceiveClanChatHistory, true, ChatLinesOf(store->GetClanChatHistory(clan)));
}

void ChatNetworkBehavior::UserCode_CmdSendFriendChat(Str senderUsername, Str targetUserId,
                                                     std::shared_ptr<ChatData> chatData, int32_t apiToken,
                                                     platform::RemoteClient* sender) {
  const std::string account = ServerSenderOf(sender, apiToken, senderUsername, "CmdSendFriendChat");
  ChatService* store = Store();
  BM::IDataHub* hub = ChatDataHub();
  if (account.empty() || !store || !hub) return;
  const auto record = hub->GetCharacterData(account);
  // The target is looked up in the sender's own friend list, and from here on the name stored
  // there is used instead of the text the client sent. A missing record leaves the target empty as
  // well.
  const auto target = record ? ServerFriendOf(*record, account, targetUserId) : std::nullopt;
  if (!record || !target) {
    WarnChatNetwork("CmdSendFriendChat refused: '" + targetUserId.str() + "' is not a friend of '" + account + "'");
    return;
  }
  // The record is known to be non-null here, and the friend test has already passed, so an expired
  // mute is not saved for a refused target.
  if (ServerIsMuted(*hub, *record)) {
    WarnChatNetwork("CmdSendFriendChat refused: '" + account + "' is muted");
    return;
  }
  store->HandleFriendChat(account, *target, chatData.get(),
                          [this](platform::RemoteClient* to, const std::shared_ptr<ChatData>& line) {
                            Reply(to, kRpcReceiveFriendChat, line);
                          });
}

void ChatNetworkBehavior::UserCode_CmdGetFriendChatHistory(Str myUsername, Str targetUsername, int32_t apiToken,
                                                           platform::RemoteClient* sender) {
  const std::string account = ServerSenderOf(sender, apiToken, myUsername, "CmdGetFriendChatHistory");
  ChatService* store = Store();
  BM::IDataHub* hub = ChatDataHub();
  // The condition groups as (account.empty() || !hub) ? nullptr : lookup, so the hub is not
  // touched when either half is true. A null record then leaves the target empty, and one test
  // below covers these cases.
  const auto record = account.empty() || !hub ? nullptr : hub->GetCharacterData(account);
  const auto target = record ? ServerFriendOf(*record, account, targetUsername) : std::nullopt;
  if (!target || !store) {
    if (!account.empty())
      WarnChatNetwork("CmdGetFriendChatHistory refused: '" + targetUsername.str() + "' is not a friend of '" + account +
                      "'");
    // A failure returns the name exactly as the client asked for it, because no stored name was
    // found or could be used; a success returns the friend list's own spelling.
    Reply(sender, kRpcReceiveFriendChatHistory, false, targetUsername, ChatLines());
    return;
  }
  Reply(sender, kRpcReceiveFriendChatHistory, true, Str(*target),
        ChatLinesOf(store->GetFriendChatHistory(account, *target)));
}

void ChatNetworkBehavior::UserCode_CmdSendGlobalChatData(Str message, Str username, std::shared_ptr<ChatData> chatData,
                                                         int32_t apiToken, platform::RemoteClient* sender) {
  const std::string account = ServerSenderOf(sender, apiToken, username, "CmdSendGlobalChatData");
  ChatService* store = Store();
  BM::IDataHub* hub = ChatDataHub();
  const auto record = account.empty() || !hub ? nullptr : hub->GetCharacterData(account);
  // Stays false through each way of not sending: no account, no record, no store, a muted sender,
  // or the store turning the line down. The single reply at the end then covers them together.
  bool sent = false;
  if (record && store) {
    if (ServerIsMuted(*hub, *record)) {
      WarnChatNetwork("CmdSendGlobalChatData refused: '" + account + "' is muted");
    } else {
      // Built before the store is called because the callback holds it by reference. The callback
      // must therefore run inside HandleGlobalChat; a store that kept it for later would read a
      // dead local.
      const std::shared_ptr<CharacterBrief> brief = ServerBriefOf(account);
      sent = store->HandleGlobalChat(account, record->characterName, message, chatData.get(),
                                     [this, &brief](const std::shared_ptr<ChatData>& line) {
                                       SendRpc(kClientReceiveGlobalChat, platform::Fnv1a32(kClientReceiveGlobalChat),
                                               kChatCallChannel, true, line, brief);
                                     });
    }
  }
  if (!sent) Reply(sender, kRpcSendGlobalChatFail);
}

void ChatNetworkBehavior::UserCode_CmdGetGlobalChatHistory(Str username, int32_t apiToken,
                                                           platform::RemoteClient* sender) {
  const std::string account = ServerSenderOf(sender, apiToken, username, "CmdGetGlobalChatHistory");
  ChatService* store = Store();
  // World history needs no clan or friend test, just an account that passed ServerSenderOf.
  if (account.empty() || !store) {
    Reply(sender, kRpcReceiveGlobalChatHistory, false, ChatLines());
    return;
  }
  Reply(sender, kRpcReceiveGlobalChatHistory, true, ChatLinesOf(store->GetGlobalChatHistory()));
}

// For lines made by the server, so there is no token or mute test, and the user name serves to
// find the clan and is handed to the store with it. The lines leave under a separate signature,
// though the client treats them like ordinary clan lines.
void ChatNetworkBehavior::ServerSendClanChat(std::shared_ptr<ChatData> chatData, const std::string& username) {
  if (!platform::GuardServer(kServerSendClanChat)) return;
  ChatService* store = Store();
  const std::string clan = ServerClanOf(username);
  if (!store || clan.empty()) {
    WarnChatNetwork("ServerSendClanChat: '" + username + "' is in no clan");
    return;
  }
  store->HandleSystemClanChat(username, clan, std::move(chatData),
                              [this](platform::RemoteClient* to, const std::shared_ptr<ChatData>& line) {
                                Reply(to, kRpcReceiveClanChatFromServer, line);
                              });
}

// ---- replies (client)

bool ChatNetworkBehavior::InBeginnerLand() {
  // With no session or no local character the answer is false, so world lines are passed on rather
  // than dropped in that state.
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  return me && me->IsInBeginnerLand();
}

IChatWindow* ChatNetworkBehavior::GetChatView() {
  // A lookup that finds no window leaves the cache empty, so the next line tries again. Callers
  // must accept null, in which case the line is simply not shown.
  if (!cachedChatView_)
    if (IUIManager* ui = platform::Service<IUIManager>::Get()) cachedChatView_.Reset(ui->FindViewWith<IChatWindow>());
  return cachedChatView_.get();
}

IFriendWindow* ChatNetworkBehavior::GetFriendView() {
  // Works as in GetChatView: an empty cache is searched for again on the next call, and null
  // reaches the caller when there is no UI or no such window.
  if (!cachedFriendView_)
    if (IUIManager* ui = platform::Service<IUIManager>::Get())
      cachedFriendView_.Reset(ui->FindViewWith<IFriendWindow>());
  return cachedFriendView_.get();
}

void ChatNetworkBehavior::UserCode_RpcReceiveClanChat(platform::RemoteClient*, std::shared_ptr<ChatData> chatData) {
  // Dropping comes first, so an unusable line triggers no building refresh either, and chatData
  // can be read without a null test below.
  if (!IsShownChatLine(chatData)) return;
  // A storage move or a pet taken from the stable shows at once in an open building window.
  using Kind = BM::ChatID;
  // Read before the pointer is moved into the chat window at the end; after that move chatData
  // must not be used.
  const Kind kind = chatData->ChatId;
  if (kind == Kind::TakeItemFromStorage || kind == Kind::MoveItemToStorage || kind == Kind::TakePetFromPetStable)
    if (IUIManager* ui = platform::Service<IUIManager>::Get())
      if (IBuildingWindow* building = ui->FindViewWith<IBuildingWindow>(); building && building->IsBuildingWindowOpen())
        building->Reload();
  if (IChatWindow* view = GetChatView()) view->OnHaveNewClanChat(std::move(chatData));
}

void ChatNetworkBehavior::UserCode_RpcReceiveClanChatFromServer(platform::RemoteClient* target,
                                                                std::shared_ptr<ChatData> chatData) {
  // Kept as a body of its own because it is registered under its own signature; the filtering and
  // the building refresh are shared by forwarding.
  UserCode_RpcReceiveClanChat(target, std::move(chatData));
}

void ChatNetworkBehavior::UserCode_RpcReceiveClanChatHistory(platform::RemoteClient*, bool isSuccess,
                                                             ChatLines chatHistory) {
  // A failed clan history shows a toast and leaves the chat window untouched; the friend and world
  // versions write a log warning instead.
  if (!isSuccess) {
    if (IngameNotifyManager* notices = IngameNotifyManager::Instance())
      notices->OnToastView(std::string(kGetChatErrorToast));
    return;
  }
  if (IChatWindow* view = GetChatView()) view->RequestGetChatsCallback(chatHistory);
}

void ChatNetworkBehavior::UserCode_RpcReceiveFriendChat(platform::RemoteClient*, std::shared_ptr<ChatData> chatData) {
  // Same filter as for clan lines, so the friend window is not handed a null line or one of kind
  // None.
  if (!IsShownChatLine(chatData)) return;
  if (IFriendWindow* view = GetFriendView()) view->OnHaveNewFriendChat(std::move(chatData));
}

void ChatNetworkBehavior::UserCode_RpcReceiveFriendChatHistory(platform::RemoteClient*, bool isSuccess, Str,
                                                               ChatLines chatHistory) {
  if (!isSuccess) {
    platform::Debug::LogWarning("[ChatNetworkBehavior] Failed to get friend chat history");
    return;
  }
  if (IFriendWindow* view = GetFriendView()) view->OnGetFriendChatHistory(chatHistory);
}

void ChatNetworkBehavior::UserCode_ClientReceiveGlobalChat(std::shared_ptr<ChatData> chatData,
                                                           std::shared_ptr<CharacterBrief> senderBrief) {
  // The broadcast is sent without regard to where a player stands, so the beginner land filter has
  // to sit here on the receiving client.
  if (!IsShownChatLine(chatData) || InBeginnerLand()) return;
  if (IChatWindow* view = GetChatView()) view->OnHaveNewGlobalChat(std::move(chatData), std::move(senderBrief));
}

// Reached for each unsent world line, whatever the cause, since the server sends no reason with
// it.
void ChatNetworkBehavior::UserCode_RpcSendGlobalChatFail(platform::RemoteClient*) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(kGlobalChatBarredDialog);
}

void ChatNetworkBehavior::UserCode_RpcReceiveGlobalChatHistory(platform::RemoteClient*, bool isSuccess,
                                                               ChatLines chatHistory) {
  if (!isSuccess) {
    platform::Debug::LogWarning("[ChatNetworkBehavior] Failed to get global chat history");
    return;
  }
  // Tested after the failure branch, so a failed request is logged even in the beginner land,
  // while a successful history is dropped there without a trace.
  if (InBeginnerLand()) return;
  if (IChatWindow* view = GetChatView()) view->RequestGetGlobalChatCallBack(chatHistory);
}
