#pragma once
// The server's chat history store (`ChatService`, social/) as the data hub's clan chat store uses
// it: histories by channel id, one list object per channel that the hub may share. Reached through
// platform::Service<IChatService>::Get(); without one the hub keeps the clan chats alone.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/ChatRecords.h"

class IChatService {
 public:
  using ChatData = KDR::DataModels::BaseModels::ChatData;
  using ChatHistory = std::vector<std::shared_ptr<ChatData>>;

  virtual ~IChatService() = default;

  // "clan_" + clan name + "_" + season id + "_" + server index.
  virtual std::string GetClanChatChannelId(std::string_view clanName) const = 0;
  // Appends to the channel's history (made when absent) and cuts it back to the channel's limit
  // once it holds more than the limit + 10; nothing for a null entry or an empty id.
  virtual void SaveChatHistory(std::string_view channelId, std::shared_ptr<ChatData> entry) = 0;
  // A new list of the newest 100 entries of the clan's channel; empty when there is none.
  virtual ChatHistory GetClanChatHistory(std::string_view clanName) const = 0;
  // The channel's own list (not a copy); null for an empty id or an unknown channel.
  virtual std::shared_ptr<ChatHistory> TryGetHistoryList(std::string_view channelId) const = 0;
  // That list becomes the clan channel's history; nothing for an empty name or a null list.
  virtual void SetClanChatHistory(std::string_view clanName, std::shared_ptr<ChatHistory> history) = 0;
  // The world channel's history becomes these lines (the hub's restored world chat); null entries
  // are dropped.
  virtual void SetGlobalChatHistory(const ChatHistory& history) = 0;
  virtual void ClearChatHistory(std::string_view channelId) = 0;
  // A line the server made for the sender's clan (a storage move, a pet taken from the stable): kept
  // in the clan's history and sent by the chat object to every online member. False when it was not
  // handed on (no chat object runs, or the sender is in no clan).
  virtual bool SendServerClanChat(std::shared_ptr<ChatData> line, std::string_view senderUsername) = 0;
};
