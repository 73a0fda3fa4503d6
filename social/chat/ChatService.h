#pragma once
// The server's store of recent chat lines, one list per channel (each clan of the season and
// server, each pair of friends, the world), oldest first, with the handlers that turn a sender's
// typed line into the line everyone sees and hand it to its receivers.
//
// Channels are pruned in batches: a channel may grow to its maximum + HISTORY_PRUNE_BATCH_SIZE
// lines and is then cut back to its maximum. The data hub creates the one store of its engine
// context when it wakes; the store binds itself as IChatService there. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/ChatRecords.h"
#include "net/ports/IChatService.h"
#include "platform/engine/Service.h"
#include "platform/replication/ReplicationForward.h"

class ChatService : public IChatService {
 public:
  using ChatID = KDR::DataModels::BaseModels::ChatID;
  static constexpr int32_t MAX_HISTORY_DEFAULT = 20;
  static constexpr int32_t MAX_HISTORY_FRIEND = 10;
  static constexpr int32_t MAX_HISTORY_CLAN = 100;
  static constexpr int32_t MAX_HISTORY_GLOBAL = 30;
  static constexpr int32_t HISTORY_PRUNE_BATCH_SIZE = 10;
  // Friend channel ids escape these inside user names, so two pairs never share an id.
  static constexpr char kFriendSeparator = '_';
  static constexpr char kFriendEscape = '\\';

  // Sends a line to one connection; a world line to everyone.
  using SendLine = std::function<void(platform::RemoteClient* connection, const std::shared_ptr<ChatData>& line)>;
  using BroadcastLine = std::function<void(const std::shared_ptr<ChatData>& line)>;

  ChatService();
  ~ChatService() override;
  ChatService(const ChatService&) = delete;
  ChatService& operator=(const ChatService&) = delete;

  // ---- histories
  // Appends to the channel (made when missing); nothing for a null line or an empty id.
  void SaveChatHistory(std::string_view channelId, std::shared_ptr<ChatData> chatData) override;
  // 20 for an empty or unknown id, 10 "friend_...", 100 "clan_...", 30 "globalChat...".
  static int32_t GetMaxHistoryForChannel(std::string_view channelId);
  // A new list of the channel's last min(limit, count) lines; empty for an unknown channel.
  ChatHistory GetChatHistory(std::string_view channelId, int32_t limit) const;
  ChatHistory GetClanChatHistory(std::string_view clanId) const override;
  ChatHistory GetFriendChatHistory(std::string_view userId1, std::string_view userId2) const;
  ChatHistory GetGlobalChatHistory() const;
  std::shared_ptr<ChatHistory> TryGetHistoryList(std::string_view channelId) const override;
  void SetClanChatHistory(std::string_view clanId, std::shared_ptr<ChatHistory> chatDatas) override;
  void SetGlobalChatHistory(const ChatHistory& chatDatas) override;
  void ClearChatHistory(std::string_view channelId) override;
  void ClearFriendChatHistory(std::string_view userId1, std::string_view userId2);

  // ---- channel ids; the season id and server index come from the hub's server configuration
  // and are empty text without one ("clan_c1__", "globalChat__").
  // "clan_" + clan id + "_" + season id + "_" + server index.
  std::string GetClanChatChannelId(std::string_view clanId) const override;
  // "friend_" + the two user names in ordinal order, "_" between; "_" and "\" inside a name are
  // escaped with "\" (so the pair "amy", "bob" gives "friend_amy_bob" in either order).
  static std::string GetFriendChatChannelId(std::string_view userId1, std::string_view userId2);
  std::string GetGlobalChatChannelId() const;

  // A typed line (Player, Friend, Global) needs a text that is not blank and holds no "<size=";
  // other kinds pass. `errorMessage` is empty on success.
  static bool ValidateChatContent(const ChatData* chatData, std::string& errorMessage);

  // ---- the handlers of the chat commands. The caller has checked who sends (the connection's
  // account, its request token, its clan or friend from the server's own records); a handler
  // rebuilds the line from the cleaned text, the sender's names and the server's time, applies
  // the send slot, keeps it and hands it to its receivers. False (with a log line) when the line
  // is refused; nothing is kept or sent then.
  // To every online member of the clan, the sender included.
  bool HandleClanChat(std::string_view senderUsername, std::string_view senderCharacterName, std::string_view clanId,
                      std::string_view message, const ChatData* chatData, const SendLine& rpcCallback);
  // A line the server made (storage, protection, watch tower, pet stable): kept and sent as it is,
  // its time filled when missing.
  bool HandleSystemClanChat(std::string_view senderUsername, std::string_view clanId,
                            std::shared_ptr<ChatData> chatData, const SendLine& rpcCallback);
  // The same through the chat object, which finds the sender's clan and its members' connections.
  bool SendServerClanChat(std::shared_ptr<ChatData> line, std::string_view senderUsername) override;
  // To the target (when online) and back to the sender; `targetUsername` is the stored spelling
  // from the sender's friend list.
  bool HandleFriendChat(std::string_view senderUsername, std::string_view targetUsername, const ChatData* chatData,
                        const SendLine& rpcCallback);
  bool HandleGlobalChat(std::string_view senderUsername, std::string_view senderCharacterName, std::string_view message,
                        const ChatData* chatData, const BroadcastLine& rpcCallback);
  // The account that sent that world line; none for a line this store did not take (one restored
  // from the world state).
  std::optional<std::string> GlobalChatSender(const ChatData& line) const;

  // The server's time as lines carry it.
  static std::string TimeSendNow();

 private:
  struct Sender {
    std::shared_ptr<ChatData> line;
    std::string userName;
  };
  // A new typed line of the given kind from the sender, with the server's time.
  static std::shared_ptr<ChatData> MakeLine(ChatID chatId, std::string_view senderCharacterName,
                                            const platform::Str& text);
  // Cleans, builds and checks a typed line and takes the sender's send slot; null when refused.
  static std::shared_ptr<ChatData> AcceptTypedLine(std::string_view senderUsername,
                                                   std::string_view senderCharacterName, std::string_view message,
                                                   const ChatData* chatData, ChatID channelKind,
                                                   std::string_view command);
  void SendToClan(std::string_view clanId, const std::shared_ptr<ChatData>& line, const SendLine& send) const;

  std::map<std::string, std::shared_ptr<ChatHistory>, std::less<>> chatHistories;
  // The senders of the world lines still kept.
  std::vector<Sender> globalSenders_;
  platform::ServiceBinding<IChatService> binding_{this};
};
