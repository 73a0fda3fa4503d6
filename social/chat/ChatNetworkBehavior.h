#pragma once
// The one networked object that carries clan, friend and world chat for every client. It belongs
// to no player, so its commands come from any connection: the server takes the sender from the
// connection (its player object checks the request token), refuses a command that claims another
// sender, and finds the sender's clan and friends in its own records; what a client says about
// itself is never believed. Lines go out as targeted replies (clan, friend, histories) and one
// broadcast (world). On a client the replies reach the chat window and the friend window.
//
// Remote calls travel on the reliable channel; the connection is the last parameter of a command
// and the first of a targeted reply in the signature texts.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/records/CharacterRecords.h"
#include "data/records/ChatRecords.h"
#include "events/ClientWindows.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Service.h"
#include "platform/records/Nullable.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/NetworkManager.h"
#include "ui/ports/IChatWindow.h"

class ChatService;
namespace KDR::DataModels::BaseModels {
class IDataHub;
struct CharacterData;
}  // namespace KDR::DataModels::BaseModels

class ChatNetworkBehavior : public platform::NetworkBehaviour, public platform::SingleInstance<ChatNetworkBehavior> {
 public:
  using ChatData = KDR::DataModels::BaseModels::ChatData;
  using CharacterBrief = KDR::DataModels::BaseModels::CharacterBrief;
  using ChatLines = platform::List<std::shared_ptr<ChatData>>;
  using Str = platform::Str;

  // ---- remote calls
  static constexpr std::string_view kCmdSendClanChat =
      "System.Void ChatNetworkBehavior::CmdSendClanChat(System.String,System.String,ChatData,System.Int32,"
      "ClientConnection)";
  static constexpr std::string_view kCmdGetClanChatHistory =
      "System.Void ChatNetworkBehavior::CmdGetClanChatHistory(System.String,System.Int32,ClientConnection)";
  static constexpr std::string_view kCmdSendFriendChat =
      "System.Void ChatNetworkBehavior::CmdSendFriendChat(System.String,System.String,ChatData,System.Int32,"
      "ClientConnection)";
  static constexpr std::string_view kCmdGetFriendChatHistory =
      "System.Void ChatNetworkBehavior::CmdGetFriendChatHistory(System.String,System.String,System.Int32,"
      "ClientConnection)";
  static constexpr std::string_view kCmdSendGlobalChatData =
      "System.Void ChatNetworkBehavior::CmdSendGlobalChatData(System.String,System.String,ChatData,System.Int32,"
      "ClientConnection)";
  static constexpr std::string_view kCmdGetGlobalChatHistory =
      "System.Void ChatNetworkBehavior::CmdGetGlobalChatHistory(System.String,System.Int32,ClientConnection)";
  static constexpr std::string_view kRpcReceiveClanChat =
      "System.Void ChatNetworkBehavior::RpcReceiveClanChat(ClientConnection,ChatData)";
  static constexpr std::string_view kRpcReceiveClanChatFromServer =
      "System.Void ChatNetworkBehavior::RpcReceiveClanChatFromServer(ClientConnection,ChatData)";
  static constexpr std::string_view kRpcReceiveClanChatHistory =
      "System.Void ChatNetworkBehavior::RpcReceiveClanChatHistory(ClientConnection,System.Boolean,"
      "System.Collections.Generic.List`1<ChatData>)";
  static constexpr std::string_view kRpcReceiveFriendChat =
      "System.Void ChatNetworkBehavior::RpcReceiveFriendChat(ClientConnection,ChatData)";
  static constexpr std::string_view kRpcReceiveFriendChatHistory =
      "System.Void ChatNetworkBehavior::RpcReceiveFriendChatHistory(ClientConnection,System.Boolean,System.String,"
      "System.Collections.Generic.List`1<ChatData>)";
  static constexpr std::string_view kClientReceiveGlobalChat =
      "System.Void ChatNetworkBehavior::ClientReceiveGlobalChat(ChatData,KDR.DataModels.BaseModels.CharacterBrief)";
  static constexpr std::string_view kRpcSendGlobalChatFail =
      "System.Void ChatNetworkBehavior::RpcSendGlobalChatFail(ClientConnection)";
  static constexpr std::string_view kRpcReceiveGlobalChatHistory =
      "System.Void ChatNetworkBehavior::RpcReceiveGlobalChatHistory(ClientConnection,System.Boolean,"
      "System.Collections.Generic.List`1<ChatData>)";
  // The modal notice of a refused world line (the sender may not chat in the world for a while).
  static constexpr int32_t kGlobalChatBarredDialog = 1585;
  static constexpr std::string_view kGetChatErrorToast = "Get Chat Error";

  ChatNetworkBehavior();

  // ---- requests (client): nothing unless connected, the side-guard warning unless active
  void RequestSendClanChat(const std::string& message, const std::string& username, std::shared_ptr<ChatData> chatData,
                           int32_t apiToken);
  void RequestGetClanChatHistory(const std::string& username, int32_t apiToken);
  void RequestSendFriendChat(const std::string& senderUsername, const std::string& targetUserId,
                             std::shared_ptr<ChatData> chatData, int32_t apiToken);
  void RequestGetFriendChatHistory(const std::string& myUsername, const std::string& targetUsername, int32_t apiToken);
  void RequestSendGlobalChat(const std::string& message, const std::string& username,
                             std::shared_ptr<ChatData> chatData, int32_t apiToken);
  void RequestGetGlobalChatHistory(const std::string& username, int32_t apiToken);

  // ---- server
  // A line the server made, to the clan of `username` (its online members) and into the clan's
  // history.
  void ServerSendClanChat(std::shared_ptr<ChatData> chatData, const std::string& username);
  // The account a chat command speaks for: the connection's player object checks the request
  // token, and `claimedUserName` must be that account. Empty (with a log line) otherwise.
  static std::string ServerSenderOf(platform::RemoteClient* connection, int32_t apiToken,
                                    std::string_view claimedUserName, std::string_view commandName);
  // The clan the server's records give the user: its record names the clan, and the clan lists it
  // among its members. Empty otherwise.
  static std::string ServerClanOf(std::string_view userName);
  // A muted sender may not chat; an ended mute is cleared and the record queued.
  static bool ServerIsMuted(KDR::DataModels::BaseModels::IDataHub& hub,
                            KDR::DataModels::BaseModels::CharacterData& record);
  // The public brief of the user's character (with its clan role); null without a record.
  static std::shared_ptr<CharacterBrief> ServerBriefOf(std::string_view userName);
  // The running context's chat store; null without a data hub.
  static ChatService* Store();

  // ---- client: the windows the replies reach, looked up through the UI once and kept
  IChatWindow* GetChatView();
  IFriendWindow* GetFriendView();

  // ---- bodies of the remote calls (called by the replication layer)
  void UserCode_CmdSendClanChat(Str message, Str username, std::shared_ptr<ChatData> chatData, int32_t apiToken,
                                platform::RemoteClient* sender);
  void UserCode_CmdGetClanChatHistory(Str username, int32_t apiToken, platform::RemoteClient* sender);
  void UserCode_CmdSendFriendChat(Str senderUsername, Str targetUserId, std::shared_ptr<ChatData> chatData,
                                  int32_t apiToken, platform::RemoteClient* sender);
  void UserCode_CmdGetFriendChatHistory(Str myUsername, Str targetUsername, int32_t apiToken,
                                        platform::RemoteClient* sender);
  void UserCode_CmdSendGlobalChatData(Str message, Str username, std::shared_ptr<ChatData> chatData, int32_t apiToken,
                                      platform::RemoteClient* sender);
  void UserCode_CmdGetGlobalChatHistory(Str username, int32_t apiToken, platform::RemoteClient* sender);
  void UserCode_RpcReceiveClanChat(platform::RemoteClient* target, std::shared_ptr<ChatData> chatData);
  void UserCode_RpcReceiveClanChatFromServer(platform::RemoteClient* target, std::shared_ptr<ChatData> chatData);
  void UserCode_RpcReceiveClanChatHistory(platform::RemoteClient* target, bool isSuccess, ChatLines chatHistory);
  void UserCode_RpcReceiveFriendChat(platform::RemoteClient* target, std::shared_ptr<ChatData> chatData);
  void UserCode_RpcReceiveFriendChatHistory(platform::RemoteClient* target, bool isSuccess, Str targetUsername,
                                            ChatLines chatHistory);
  void UserCode_ClientReceiveGlobalChat(std::shared_ptr<ChatData> chatData,
                                        std::shared_ptr<CharacterBrief> senderBrief);
  void UserCode_RpcSendGlobalChatFail(platform::RemoteClient* target);
  void UserCode_RpcReceiveGlobalChatHistory(platform::RemoteClient* target, bool isSuccess, ChatLines chatHistory);

  static void RegisterCalls();
  // The object the server spawns once and every client makes from the same template.
  static platform::SpawnTemplate Template();

  void OnStartServer() override;
  void OnStartClient() override;

 protected:
  void OnDestroy() override;

 private:
  template <class... A>
  void Request(std::string_view requestSignature, std::string_view command, const A&... args);
  // Server: a targeted reply to one connection.
  template <class... A>
  void Reply(platform::RemoteClient* connection, std::string_view signature, const A&... args);
  // Client: the local character stands in the beginner land, where the world tabs are hidden.
  static bool InBeginnerLand();

  platform::WeakInterface<IChatWindow> cachedChatView_;
  platform::WeakInterface<IFriendWindow> cachedFriendView_;
};
