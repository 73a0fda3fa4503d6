/*
 * Keeps the server's chat lines in memory, one list per channel id, and processes new lines for
 * clan, friend and world chat. A typed line passes through AcceptTypedLine, is saved under its
 * channel id, and is then handed to the caller's callback, which does the actual sending. Lines
 * the server itself makes for a clan skip the typed-line checks. The world channel also has
 * globalSenders_, which links kept lines to accounts and must be updated whenever that channel's
 * list is replaced, cleared or pruned. Clan and world ids contain the season and server, so a
 * change of either leads to a different list.
 */
#include "social/chat/ChatService.h"

#include <algorithm>

#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Culture.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/ServerConfig.h"
#include "platform/engine/Engine.h"
#include "session/NetworkManagerMMO.h"
#include "social/chat/ChatAuthorityRules.h"
#include "social/chat/ChatNetworkBehavior.h"

using KDR::DataModels::BaseModels::GameLogType;

namespace BM = KDR::DataModels::BaseModels;

namespace {

// Looked up on every use and may be null, so each caller checks it.
BM::IDataHub* ChatServiceHub() { return platform::Service<BM::IDataHub>::Get(); }

// The season id and the server index of the hub's configuration; empty texts without one.
std::pair<std::string, std::string> ChatSeasonAndServer() {
  BM::IDataHub* hub = ChatServiceHub();
  const auto config = hub ? hub->GetServerConfig() : nullptr;
  if (!config) return {};
  return {std::to_string(config->seasonId), config->serverIndex.str()};
}

// Puts the escape character before each separator and each escape character in a name. The escape
// itself needs this too, otherwise a name ending in it would appear to escape the separator that
// follows.
void AppendEscapedFriendName(std::string& out, std::string_view name) {
  for (char c : name) {
    if (c == ChatService::kFriendSeparator || c == ChatService::kFriendEscape) out += ChatService::kFriendEscape;
    out += c;
  }
}

// The connection logged in as that account; null when the user is not online.
platform::RemoteClient* ChatConnectionOf(std::string_view userName) {
  const NetworkManagerMMO* network = NetworkManagerMMO::Instance();
  return network ? network->ConnectionOf(userName) : nullptr;
}

// Logs the refusal and nothing more; the sender is not told here, and the handlers report it
// through their return value.
void RefuseChatLine(std::string_view command, std::string_view userName, std::string_view why) {
  BattleManagerLog::Log(GameLogType::Warning, "[ChatService] " + std::string(command) + " from '" +
                                                  std::string(userName) + "' refused: " + std::string(why));
}

}  // namespace

ChatService::ChatService() = default;
ChatService::~ChatService() = default;

// ---- histories

void ChatService::SaveChatHistory(std::string_view channelId, std::shared_ptr<ChatData> chatData) {
  // A null line or an empty channel id is ignored without a log entry.
  if (!chatData || channelId.empty()) return;
  auto it = chatHistories.find(channelId);
  if (it == chatHistories.end()) it = chatHistories.emplace(std::string(channelId), nullptr).first;
  // Covers a newly added entry as well as an existing one that holds a null list.
  if (!it->second) it->second = std::make_shared<ChatHistory>();
  ChatHistory& list = *it->second;
  list.push_back(std::move(chatData));
  const auto max = static_cast<std::size_t>(GetMaxHistoryForChannel(channelId));
  // Pruning waits until a whole batch is in excess, so the front of the list is not erased for
  // every new line. If the limit were 100 and the batch 20, the list would grow to 120 and the
  // 121st line would cut it to the newest 100. A stored list can therefore be longer than its
  // limit, which is why readers pass a limit of their own.
  if (list.size() > max + HISTORY_PRUNE_BATCH_SIZE)
    list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(max));
}

// The prefixes must match those written by the channel id methods below. An id with no known
// prefix gets the default limit.
int32_t ChatService::GetMaxHistoryForChannel(std::string_view channelId) {
  if (channelId.starts_with("friend_")) return MAX_HISTORY_FRIEND;
  if (channelId.starts_with("clan_")) return MAX_HISTORY_CLAN;
  if (channelId.starts_with("globalChat")) return MAX_HISTORY_GLOBAL;
  return MAX_HISTORY_DEFAULT;
}

// Returns the newest lines, oldest first, in a new list, so later pruning does not disturb the
// caller. The lines themselves are shared, not copied. A limit of 50 on 30 stored lines gives all
// 30; an unknown channel or a limit of zero or less gives an empty list.
ChatService::ChatHistory ChatService::GetChatHistory(std::string_view channelId, int32_t limit) const {
  const std::shared_ptr<ChatHistory> list = TryGetHistoryList(channelId);
  if (!list || limit <= 0) return {};
  const std::size_t keep = std::min(list->size(), static_cast<std::size_t>(limit));
  return ChatHistory(list->end() - static_cast<std::ptrdiff_t>(keep), list->end());
}

ChatService::ChatHistory ChatService::GetClanChatHistory(std::string_view clanId) const {
  return GetChatHistory(GetClanChatChannelId(clanId), MAX_HISTORY_CLAN);
}

ChatService::ChatHistory ChatService::GetFriendChatHistory(std::string_view userId1, std::string_view userId2) const {
  return GetChatHistory(GetFriendChatChannelId(userId1, userId2), MAX_HISTORY_FRIEND);
}

ChatService::ChatHistory ChatService::GetGlobalChatHistory() const {
  return GetChatHistory(GetGlobalChatChannelId(), MAX_HISTORY_GLOBAL);
}

// Hands out the stored list itself, so its holder sees later additions and pruning. Use
// GetChatHistory for a list that stays as it is.
std::shared_ptr<ChatService::ChatHistory> ChatService::TryGetHistoryList(std::string_view channelId) const {
  if (channelId.empty()) return nullptr;
  auto it = chatHistories.find(channelId);
  return it == chatHistories.end() ? nullptr : it->second;
}

// Stores the caller's list without copying it: lines saved later are appended to that same object,
// and pruning shortens it for the caller as well. A list already stored for the clan is replaced.
void ChatService::SetClanChatHistory(std::string_view clanId, std::shared_ptr<ChatHistory> chatDatas) {
  if (clanId.empty() || !chatDatas) return;
  chatHistories.insert_or_assign(GetClanChatChannelId(clanId), std::move(chatDatas));
}

// Unlike the clan version, this builds its own list and leaves out null lines.
void ChatService::SetGlobalChatHistory(const ChatHistory& chatDatas) {
  auto list = std::make_shared<ChatHistory>();
  for (const auto& line : chatDatas)
    if (line) list->push_back(line);
  chatHistories.insert_or_assign(GetGlobalChatChannelId(), std::move(list));
  // The new lines arrive without account names, so GlobalChatSender finds nobody for them until
  // new lines are sent.
  globalSenders_.clear();
}

void ChatService::ClearChatHistory(std::string_view channelId) {
  // Only the map's hold on the list ends here; a list shared with another holder lives on there.
  if (auto it = chatHistories.find(channelId); it != chatHistories.end()) chatHistories.erase(it);
  if (channelId == GetGlobalChatChannelId()) globalSenders_.clear();
}

void ChatService::ClearFriendChatHistory(std::string_view userId1, std::string_view userId2) {
  ClearChatHistory(GetFriendChatChannelId(userId1, userId2));
  BattleManagerLog::Log(GameLogType::Debug, "[ChatService] Cleared friend chat history: " + std::string(userId1) +
                                                " <-> " + std::string(userId2));
}

// ---- channel ids

std::string ChatService::GetClanChatChannelId(std::string_view clanId) const {
  // Clan "7" in season 3 on server "2" gives "clan_7_3_2". With no configuration both parts are
  // empty and the id is "clan_7__", a different channel from the one used once a configuration is
  // present.
  const auto [season, server] = ChatSeasonAndServer();
  return "clan_" + std::string(clanId) + "_" + season + "_" + server;
}

// The names are put in order first, so both directions of a conversation share one id: (bob, ann)
// and (ann, bob) both start with ann. Escaping keeps different pairs apart. If the separator were
// '|', the pairs "a|b" with "c" and "a" with "b|c" would otherwise give the same id.
std::string ChatService::GetFriendChatChannelId(std::string_view userId1, std::string_view userId2) {
  const bool inOrder = userId1.compare(userId2) <= 0;
  std::string id = "friend_";
  AppendEscapedFriendName(id, inOrder ? userId1 : userId2);
  id += kFriendSeparator;
  AppendEscapedFriendName(id, inOrder ? userId2 : userId1);
  return id;
}

std::string ChatService::GetGlobalChatChannelId() const {
  const auto [season, server] = ChatSeasonAndServer();
  return "globalChat_" + season + "_" + server;
}

// Clears errorMessage first, so it is empty whenever the result is true.
bool ChatService::ValidateChatContent(const ChatData* chatData, std::string& errorMessage) {
  errorMessage.clear();
  if (!chatData) {
    errorMessage = "ChatData is null";
    return false;
  }
  // Other kinds, such as PlayerPosition, are accepted without a look at their text.
  if (chatData->ChatId != ChatID::Player && chatData->ChatId != ChatID::Friend && chatData->ChatId != ChatID::Global)
    return true;
  if (KDR::Culture::Trim(chatData->PlayerChat).empty()) {
    errorMessage = "Chat content is empty";
    return false;
  }
  // Refuses text that carries a rich-text size tag. The search is case-sensitive and matches
  // anywhere in the line.
  if (chatData->PlayerChat.find("<size=") != std::string::npos) {
    errorMessage = "Invalid chat format";
    return false;
  }
  return true;
}

// ---- handlers

std::string ChatService::TimeSendNow() {
  BM::IDataHub* hub = ChatServiceHub();
  // Uses the hub's clock when there is a hub, and this machine's clock otherwise.
  return KDR::DataModel::Utils::DataUtils::TimeToString(hub ? hub->CurrentTime() : platform::DateTime::Now());
}

// Leaves TargetCharacterName unset; HandleFriendChat fills it in afterwards.
std::shared_ptr<ChatService::ChatData> ChatService::MakeLine(ChatID chatId, std::string_view senderCharacterName,
                                                             const platform::Str& text) {
  auto line = std::make_shared<ChatData>();
  line->ChatId = chatId;
  line->SenderCharacterName = platform::Str(senderCharacterName);
  line->PlayerChat = text;
  line->TimeSend = TimeSendNow();
  return line;
}

// The common gate for typed lines in all three channels. It returns a new line built from the
// cleaned text, or null after logging why, and the handlers stop on null. Nothing is saved or sent
// here.
std::shared_ptr<ChatService::ChatData> ChatService::AcceptTypedLine(std::string_view senderUsername,
                                                                    std::string_view senderCharacterName,
                                                                    std::string_view message, const ChatData* chatData,
                                                                    ChatID channelKind, std::string_view command) {
  platform::Str clean;
  if (!ChatAuthorityRules::TrySanitize(message, clean)) {
    RefuseChatLine(command, senderUsername, "the text is empty once cleaned");
    return nullptr;
  }
  // The client's line contributes only the kind it asks for; ResolveChatId settles the final kind
  // from that, the channel's own kind and the cleaned text. With no client line, the channel's
  // kind is the request.
  const ChatID requested = chatData ? chatData->ChatId : channelKind;
  auto line = MakeLine(ChatAuthorityRules::ResolveChatId(requested, channelKind, clean), senderCharacterName, clean);
  std::string error;
  if (!ValidateChatContent(line.get(), error)) {
    RefuseChatLine(command, senderUsername, error);
    return nullptr;
  }
  const double now = platform::Engine::Current().realtimeSinceStartup();
  // Comes last, so a line refused for its content never reaches the send slot. SendAnnouncement
  // makes the same call with the account name.
  if (!ChatAuthorityRules::TryAcquireSendSlot(senderUsername, now, false)) {
    RefuseChatLine(command, senderUsername, "a line less than a second after the last");
    return nullptr;
  }
  return line;
}

// Reaches only members who are connected now. Both callers save the line before this runs, so a
// missing hub, clan or callback means no delivery but leaves the history intact.
void ChatService::SendToClan(std::string_view clanId, const std::shared_ptr<ChatData>& line,
                             const SendLine& send) const {
  BM::IDataHub* hub = ChatServiceHub();
  const auto clan = hub ? hub->GetClanData(clanId) : nullptr;
  if (!clan || !send) return;
  for (const auto& member : clan->clanMembers)
    if (member)
      if (platform::RemoteClient* connection = ChatConnectionOf(member->playerName)) send(connection, line);
}

// True means the line was accepted and saved, even if no clan member was online to get it.
bool ChatService::HandleClanChat(std::string_view senderUsername, std::string_view senderCharacterName,
                                 std::string_view clanId, std::string_view message, const ChatData* chatData,
                                 const SendLine& rpcCallback) {
  if (clanId.empty()) {
    RefuseChatLine("CmdSendClanChat", senderUsername, "no clan");
    return false;
  }
  auto line =
      AcceptTypedLine(senderUsername, senderCharacterName, message, chatData, ChatID::Player, "CmdSendClanChat");
  if (!line) return false;
  // The hub keeps the clan's list (this channel's own) with the world state.
  if (BM::IDataHub* hub = ChatServiceHub()) hub->InitClanChatData(clanId);
  // Saved after the hub call, so if that call installs the clan's list, the line goes into that
  // list and not into one about to be replaced.
  SaveChatHistory(GetClanChatChannelId(clanId), line);
  SendToClan(clanId, line, rpcCallback);
  return true;
}

// Takes a finished line from the server, with no cleaning, content check or send slot. The object
// passed in is itself stored and sent, so a change the caller makes later would show in the
// history.
bool ChatService::HandleSystemClanChat(std::string_view senderUsername, std::string_view clanId,
                                       std::shared_ptr<ChatData> chatData, const SendLine& rpcCallback) {
  if (clanId.empty() || !chatData || chatData->ChatId == ChatID::None) {
    RefuseChatLine("ServerSendClanChat", senderUsername, "no clan or no line");
    return false;
  }
  // A time already set by the caller is kept.
  if (chatData->TimeSend.empty()) chatData->TimeSend = TimeSendNow();
  if (BM::IDataHub* hub = ChatServiceHub()) hub->InitClanChatData(clanId);
  SaveChatHistory(GetClanChatChannelId(clanId), chatData);
  SendToClan(clanId, chatData, rpcCallback);
  return true;
}

// Passes the line on to the chat network object. True means it was handed over, not that it was
// saved or delivered.
bool ChatService::SendServerClanChat(std::shared_ptr<ChatData> line, std::string_view senderUsername) {
  ChatNetworkBehavior* chat = ChatNetworkBehavior::Instance();
  if (!chat || !line) {
    RefuseChatLine("ServerSendClanChat", senderUsername, "no chat object or no line");
    return false;
  }
  chat->ServerSendClanChat(std::move(line), std::string(senderUsername));
  return true;
}

bool ChatService::HandleFriendChat(std::string_view senderUsername, std::string_view targetUsername,
                                   const ChatData* chatData, const SendLine& rpcCallback) {
  BM::IDataHub* hub = ChatServiceHub();
  const auto sender = hub ? hub->GetCharacterData(senderUsername) : nullptr;
  const auto target = hub ? hub->GetCharacterData(targetUsername) : nullptr;
  // Both records are needed, because the line's sender and target names are taken from them and
  // not from the client's line.
  if (!sender || !target) {
    RefuseChatLine("CmdSendFriendChat", senderUsername,
                   "no record of the sender or of '" + std::string(targetUsername) + "'");
    return false;
  }
  const std::string_view text = chatData ? std::string_view(chatData->PlayerChat) : std::string_view();
  auto line =
      AcceptTypedLine(senderUsername, sender->characterName, text, chatData, ChatID::Friend, "CmdSendFriendChat");
  if (!line) return false;
  // Set before the line is saved and sent, so the history and both players get it with the
  // target's name.
  line->TargetCharacterName = target->characterName;
  SaveChatHistory(GetFriendChatChannelId(senderUsername, targetUsername), line);
  if (rpcCallback) {
    // The sender gets the accepted line back as well, with the server's cleaned text and time. A
    // player who is offline is skipped, and the line stays in the history.
    if (platform::RemoteClient* to = ChatConnectionOf(targetUsername)) rpcCallback(to, line);
    if (platform::RemoteClient* back = ChatConnectionOf(senderUsername)) rpcCallback(back, line);
  }
  return true;
}

bool ChatService::HandleGlobalChat(std::string_view senderUsername, std::string_view senderCharacterName,
                                   std::string_view message, const ChatData* chatData,
                                   const BroadcastLine& rpcCallback) {
  auto line =
      AcceptTypedLine(senderUsername, senderCharacterName, message, chatData, ChatID::Global, "CmdSendGlobalChatData");
  if (!line) return false;
  // Read once, so the save and the lookup below use the same channel id.
  const std::string channel = GetGlobalChatChannelId();
  SaveChatHistory(channel, line);
  // Senders are remembered only while their lines are kept.
  globalSenders_.push_back({line, std::string(senderUsername)});
  if (const auto kept = TryGetHistoryList(channel)) {
    // Compares pointers, not text, so two equal lines stay distinct. When SaveChatHistory has just
    // cut a batch of old lines, their sender entries go in the same step.
    std::erase_if(globalSenders_,
                  [&](const Sender& s) { return std::find(kept->begin(), kept->end(), s.line) == kept->end(); });
  }
  if (BM::IDataHub* hub = ChatServiceHub()) hub->SetGlobalChatData(line);
  if (rpcCallback) rpcCallback(line);
  return true;
}

// Matches by address, so the argument must be a line object taken from the world history. A copy,
// or a line loaded through SetGlobalChatHistory, gives nullopt.
std::optional<std::string> ChatService::GlobalChatSender(const ChatData& line) const {
  for (const Sender& s : globalSenders_)
    if (s.line.get() == &line) return s.userName;
  return std::nullopt;
}
