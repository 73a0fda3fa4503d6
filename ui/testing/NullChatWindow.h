#pragma once
// A provider of IChatWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IChatWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullChatWindow : public IChatWindow {
 public:
  void OnHaveNewClanChat(std::shared_ptr<ChatData> chatData) override {}
  void RequestGetChatsCallback(const ChatLines& chatHistory) override {}
  void OnHaveNewGlobalChat(std::shared_ptr<ChatData> chatData, std::shared_ptr<CharacterBrief> senderBrief) override {}
  void RequestGetGlobalChatCallBack(const ChatLines& chatHistory) override {}
  void RequestGetGlobalChatCharacterBriefCallback(
      const platform::List<std::shared_ptr<CharacterBrief>>& characterBriefs) override {}
  void RequestGetClanMemberCallback(const platform::List<std::shared_ptr<CharacterBrief>>& characterBriefs) override {
    (void)characterBriefs;
  }
};

#pragma GCC diagnostic pop
