#pragma once
// The server's guards of chat commands: typed text is cleaned, a position link keeps its kind only
// when it ends in "[x,y]", bubble lines are normalised, friend targets and claimed senders are
// checked, and each account may send one line a second and one bubble every half second.
//
// Texts are UTF-8; every length counts UTF-16 code units, as the clients count them. The rules
// are pure except the send slots: a table of last send times per engine context (one server),
// guarded by its own lock so a check and its update are one step from any thread.
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/records/ChatRecords.h"
#include "platform/records/Nullable.h"

class ChatAuthorityRules {
 public:
  using ChatID = KDR::DataModels::BaseModels::ChatID;

  static constexpr int32_t MaxMessageLength = 200;
  static constexpr int32_t MaxAccountNameLength = 64;
  static constexpr double MinSecondsBetweenMessages = 1.0;
  static constexpr double MinSecondsBetweenBubbles = 0.5;
  static constexpr int32_t PruneThreshold = 2048;
  static constexpr double PruneAgeSeconds = 120.0;
  // Longer texts are cut to this many units before they are cleaned.
  static constexpr int32_t MaxRawLength = 800;
  // Longest emote item id, in digits.
  static constexpr int32_t MaxEmoteLength = 11;
  // A bubble's slot is the account's name followed by this.
  static constexpr std::string_view kBubbleSlotSuffix = "|bubble";

  // Cleans typed text: tags and angle brackets, control characters and line separators go, blanks
  // at both ends are trimmed, at most MaxMessageLength units stay (a surrogate pair is never
  // split). False, with `clean` null, for a text that leaves nothing.
  static bool TrySanitize(std::string_view text, platform::Str& clean);
  // PlayerPosition when that was asked for and the clean text ends in "[x,y]" (two integers of 1
  // to 9 digits, each with an optional "-"), else the channel's own kind.
  static ChatID ResolveChatId(ChatID requested, ChatID channelDefault, const platform::Str& cleanText);
  static bool IsAllowedBubbleChatId(ChatID chatId) { return chatId == ChatID::Local || chatId == ChatID::Emote; }
  // A Local bubble is cleaned like typed text; an Emote is an item id of digits only that fits 32
  // bits, written back without leading zeros. False (and `normalized` null) for anything else.
  static bool TryNormalizeBubble(ChatID chatId, std::string_view text, platform::Str& normalized);
  // A target that is not blank, at most MaxAccountNameLength units long and not the sender.
  static bool IsPlausibleFriendTarget(std::string_view senderUserName, std::string_view targetUserName);
  // The first non-empty name equal to the target ignoring case, in its stored spelling; none for a
  // missing list, a blank target or no match.
  static std::optional<std::string> FindFriendUserName(const std::vector<std::string>* friendUserNames,
                                                       std::string_view targetUserName);
  // The name a command claims as its sender is the account of its connection (case-sensitive).
  static bool IsSameAccount(std::string_view callerUserName, std::string_view claimedUserName) {
    return !callerUserName.empty() && callerUserName == claimedUserName;
  }

  // The send slots of the running engine context. `now` is seconds on the server's clock.
  static bool TryAcquireSendSlot(std::string_view userName, double now, bool bubble);
  static void ResetSendSlot(std::string_view userName);

  // One table of last grants: key (the account, or the account and kBubbleSlotSuffix) to the time
  // of its last granted send. Every operation holds the table's lock for its whole work.
  class SendSlots {
   public:
    // Refused for an empty name and while the key's interval has not passed since its last grant;
    // a stored time after `now` (the clock went back) never blocks. A grant while the table holds
    // PruneThreshold or more entries prunes first.
    bool TryAcquire(std::string_view userName, double now, bool bubble);
    // Forgets both slots of the account.
    void Reset(std::string_view userName);
    std::size_t Count() const;

   private:
    // Drops every entry later than `now` or more than PruneAgeSeconds before it; the caller holds
    // gate_. The entries are also kept in time order, so a prune touches only what it drops.
    void Prune(double now);
    void Erase(const std::string& key);

    struct Hash {
      using is_transparent = void;
      std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using ByTime = std::multimap<double, const std::string*>;
    struct Entry {
      double time = 0;
      ByTime::iterator position;
    };
    mutable std::mutex gate_;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> lastSent_;
    ByTime byTime_;
  };
  static SendSlots& ContextSendSlots();
};
