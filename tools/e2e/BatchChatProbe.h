#pragma once
// The chat window of the batch client: it keeps the world and clan lines the server sent, as a player's
// chat window would show them, for the session to read. It sends nothing; the session sends through
// the chat object's request, as the chat window's send button does.
#include <memory>
#include <string>
#include <vector>

#include "ui/BaseView.h"
#include "ui/ports/IChatWindow.h"

namespace Corvane::Testing {

class BatchChatProbe : public BaseView, public IChatWindow {
 public:
  struct Line {
    std::string sender;
    std::string text;
  };
  const std::vector<Line>& GlobalLines() const { return global_; }
  const std::vector<Line>& ClanLines() const { return clan_; }

  void OnHaveNewClanChat(std::shared_ptr<ChatData> chatData) override {
    if (chatData) clan_.push_back({chatData->SenderCharacterName.str(), chatData->PlayerChat.str()});
  }
  void RequestGetChatsCallback(const ChatLines&) override {}
  void OnHaveNewGlobalChat(std::shared_ptr<ChatData> chatData, std::shared_ptr<CharacterBrief>) override {
    if (chatData) global_.push_back({chatData->SenderCharacterName.str(), chatData->PlayerChat.str()});
  }
  void RequestGetGlobalChatCallBack(const ChatLines&) override {}
  void RequestGetGlobalChatCharacterBriefCallback(const platform::List<std::shared_ptr<CharacterBrief>>&) override {}
  // The session reads the world lines only; the clan's members have no list here.
  void RequestGetClanMemberCallback(const platform::List<std::shared_ptr<CharacterBrief>>&) override {}

 private:
  std::vector<Line> global_;
  std::vector<Line> clan_;
};

}  // namespace Corvane::Testing
