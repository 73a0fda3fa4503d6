#pragma once
// The chat window (`ChatView`): the clan, clan-system and world lists. The chat object hands it
// what arrives from the server; the UI manager finds it by this interface.
#include <memory>

#include "data/records/CharacterRecords.h"
#include "data/records/ChatRecords.h"
#include "platform/records/Nullable.h"

class IChatWindow {
 public:
  using ChatData = KDR::DataModels::BaseModels::ChatData;
  using CharacterBrief = KDR::DataModels::BaseModels::CharacterBrief;
  using ChatLines = platform::List<std::shared_ptr<ChatData>>;

  virtual ~IChatWindow() = default;
  // A line of the player's clan, typed or made by the server (never null, never of kind None).
  virtual void OnHaveNewClanChat(std::shared_ptr<ChatData> chatData) = 0;
  // The clan channel's last lines, oldest first.
  virtual void RequestGetChatsCallback(const ChatLines& chatHistory) = 0;
  // A world line with its sender's brief (the brief may be null).
  virtual void OnHaveNewGlobalChat(std::shared_ptr<ChatData> chatData, std::shared_ptr<CharacterBrief> senderBrief) = 0;
  // The world channel's last lines, oldest first.
  virtual void RequestGetGlobalChatCallBack(const ChatLines& chatHistory) = 0;
  // The briefs of the senders of world lines that were asked for, in any order.
  virtual void RequestGetGlobalChatCharacterBriefCallback(
      const platform::List<std::shared_ptr<CharacterBrief>>& characterBriefs) = 0;
  // The clan's member list, for the member chat list's senders.
  virtual void RequestGetClanMemberCallback(const platform::List<std::shared_ptr<CharacterBrief>>& characterBriefs) = 0;
};
