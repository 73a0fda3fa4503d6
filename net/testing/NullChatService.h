#pragma once
// A provider of IChatService that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "net/ports/IChatService.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullChatService : public IChatService {
 public:
  std::string GetClanChatChannelId(std::string_view clanName) const override { return {}; }
  void SaveChatHistory(std::string_view channelId, std::shared_ptr<ChatData> entry) override {}
  ChatHistory GetClanChatHistory(std::string_view clanName) const override { return {}; }
  std::shared_ptr<ChatHistory> TryGetHistoryList(std::string_view channelId) const override { return {}; }
  void SetClanChatHistory(std::string_view clanName, std::shared_ptr<ChatHistory> history) override {}
  void SetGlobalChatHistory(const ChatHistory& history) override {}
  void ClearChatHistory(std::string_view channelId) override {}
  bool SendServerClanChat(std::shared_ptr<ChatData> line, std::string_view senderUsername) override {
    (void)line, (void)senderUsername;
    return false;
  }
};

#pragma GCC diagnostic pop
