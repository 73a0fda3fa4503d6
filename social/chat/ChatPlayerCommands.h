#pragma once
// The chat's calls on the player object: the briefs of the world lines' senders, and the world
// announcement a player pays for with one of its announcements. Served by ServeChatCalls() at
// start-up (the data hub's feature calls); the requests are the player object's own.
#include <cstdint>
#include <memory>

#include "data/records/CharacterRecords.h"
#include "data/records/ChatRecords.h"
#include "platform/records/Nullable.h"
#include "platform/replication/ReplicationForward.h"

class PlayerBehavior;

struct ChatPlayerCommands {
  using ChatData = KDR::DataModels::BaseModels::ChatData;
  using CharacterBrief = KDR::DataModels::BaseModels::CharacterBrief;

  // Briefs answered for one request at most.
  static constexpr int32_t kMaxBriefsPerRequest = 10;
  // An announcement scrolls by once.
  static constexpr uint8_t kAnnouncementRepeat = 1;

  // ---- server
  // The briefs of the senders of the world lines at positions startIndex .. startIndex + count - 1
  // of the world history, one per sender, at most kMaxBriefsPerRequest lines looked at; an empty
  // answer for a negative range or a refused request.
  static void GetGlobalChatCharacterBrief(PlayerBehavior& player, int32_t apiToken, int32_t startIndex, int32_t count);
  // The server makes the line: the sender's character name, the cleaned text, kind Player, its own
  // time. It needs an announcement left, a text without banned words and the sender's send slot;
  // one announcement is taken, and once that is stored the line goes to every player's banner.
  static void SendAnnouncement(PlayerBehavior& player, std::shared_ptr<ChatData> chatData, int32_t apiToken);

  // ---- client
  static void ReceiveGlobalChatCharacterBrief(PlayerBehavior& player, platform::RemoteClient* target,
                                              platform::List<std::shared_ptr<CharacterBrief>> characterBriefs);
};

// The player-object calls of the chat, served once per process.
void ServeChatCalls();
