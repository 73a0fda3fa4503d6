/*
 * Handles the chat requests a player object sends to the server, and the reply that comes back to
 * the client. ServeChatCalls registers the handlers by call name. Each server handler first turns
 * the API token into an account name, and an empty name ends the request. The brief request reads
 * the world history and its remembered senders from ChatService and answers on every path. The
 * announcement request runs its checks, takes the payment, and broadcasts only from the storage
 * callback.
 */
#include "social/chat/ChatPlayerCommands.h"

#include <algorithm>
#include <set>
#include <string>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "data/model/CurrencyData.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "social/chat/ChatAuthorityRules.h"
#include "social/chat/ChatNetworkBehavior.h"
#include "social/chat/ChatService.h"
#include "ui/ports/IBadWordFilter.h"
#include "ui/ports/IChatWindow.h"

using KDR::DataModels::BaseModels::GameLogType;

namespace BM = KDR::DataModels::BaseModels;

namespace {

// Only writes a warning to the log, such as "[ChatPlayerCommands] CmdSendAnnouncement from 'x'
// refused: muted". The caller still has to return, and to send a reply where one is expected.
void RefusePlayerChatCommand(std::string_view command, std::string_view userName, std::string_view why) {
  BattleManagerLog::Log(GameLogType::Warning, "[ChatPlayerCommands] " + std::string(command) + " from '" +
                                                  std::string(userName) + "' refused: " + std::string(why));
}

}  // namespace

void ChatPlayerCommands::GetGlobalChatCharacterBrief(PlayerBehavior& player, int32_t apiToken, int32_t startIndex,
                                                     int32_t count) {
  const std::string_view reply = PlayerCallRegistry::RequirePlayerSignature("RpcGetGlobalChatCharacterBrief");
  platform::List<std::shared_ptr<CharacterBrief>> briefs;
  const std::string account = player.ServerAccountFor(apiToken, "CmdGetGlobalChatCharacterBrief");
  ChatService* store = ChatNetworkBehavior::Store();
  if (account.empty() || !store) {
    // Refused requests are answered with the empty list too, so the client gets a reply either
    // way.
    player.SendToOwner(reply, briefs);
    return;
  }
  if (startIndex < 0 || count < 0) {
    RefusePlayerChatCommand("CmdGetGlobalChatCharacterBrief", account, "a negative range");
    player.SendToOwner(reply, briefs);
    return;
  }
  const auto history = store->GetGlobalChatHistory();
  const int64_t end = std::min<int64_t>(static_cast<int64_t>(startIndex) + std::min(count, kMaxBriefsPerRequest),
                                        static_cast<int64_t>(history.size()));
  std::set<std::string> answered;
  for (int64_t i = startIndex; i < end; ++i) {
    // The lookup goes by the address of the line, so it needs the very object from the history; a
    // copy with equal content would find no sender.
    const auto sender = store->GlobalChatSender(*history[static_cast<std::size_t>(i)]);
    // Skips lines whose sender is not remembered and senders already handled. Three lines by two
    // accounts therefore give at most two briefs, and skipped lines still use up the requested
    // range.
    if (!sender || !answered.insert(*sender).second) continue;
    if (auto brief = ChatNetworkBehavior::ServerBriefOf(*sender)) briefs.push_back(std::move(brief));
  }
  player.SendToOwner(reply, briefs);
}

void ChatPlayerCommands::SendAnnouncement(PlayerBehavior& player, std::shared_ptr<ChatData> chatData,
                                          int32_t apiToken) {
  constexpr std::string_view command = "CmdSendAnnouncement";
  const std::string account = player.ServerAccountFor(apiToken, command);
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (account.empty() || !hub) return;
  const auto record = hub->GetCharacterData(account);
  if (!record) {
    RefusePlayerChatCommand(command, account, "no character");
    return;
  }
  // Kept to check the payment further down, where the same record is read again.
  const int32_t before = record->announcement;
  if (before < 1) {
    RefusePlayerChatCommand(command, account, "no announcement left");
    return;
  }
  platform::Str clean;
  if (!ChatAuthorityRules::TrySanitize(chatData ? std::string_view(chatData->PlayerChat) : std::string_view(), clean)) {
    RefusePlayerChatCommand(command, account, "the text is empty once cleaned");
    return;
  }
  const IBadWordFilter* filter = platform::Service<IBadWordFilter>::Get();
  // A missing filter refuses the announcement here, whereas ChatPanel lets a line through when it
  // has none.
  if (!filter || filter->DetectContainsBadWord(clean)) {
    RefusePlayerChatCommand(command, account, filter ? "a banned word" : "no banned-word filter runs");
    return;
  }
  if (ChatNetworkBehavior::ServerIsMuted(*hub, *record)) {
    RefusePlayerChatCommand(command, account, "muted");
    return;
  }
  const double now = platform::Engine::Current().realtimeSinceStartup();
  // Asked after the checks above, so a line they refuse never gets as far as the send slot, and
  // before the payment, so a line sent too soon costs nothing.
  if (!ChatAuthorityRules::TryAcquireSendSlot(account, now, false)) {
    RefusePlayerChatCommand(command, account, "a line less than a second after the last");
    return;
  }
  hub->AddCurrencyData(account, BM::CurrencyData(-1, BM::CurrencyID::Announcement), false, false);
  // AddCurrencyData's outcome is read from the record: with 3 before, it must now show 2. Any
  // other value stops the announcement before a line is made.
  if (record->announcement != before - 1) {
    RefusePlayerChatCommand(command, account, "the announcement could not be taken");
    return;
  }
  auto line = std::make_shared<ChatData>();
  line->ChatId = BM::ChatID::Player;
  line->SenderCharacterName = record->characterName;
  line->PlayerChat = clean;
  line->TimeSend = ChatService::TimeSendNow();
  // The banner shows it once the announcement it cost is stored.
  hub->WhenStored([line, account](bool stored) {
    if (!stored) {
      RefusePlayerChatCommand("CmdSendAnnouncement", account, "the announcement it cost was not stored");
      return;
    }
    // The callback may run after this method has returned, so it holds the line and account by
    // value and fetches the hub again.
    if (BM::IDataHub* h = platform::Service<BM::IDataHub>::Get()) h->SendAnnouncementToAll(line, kAnnouncementRepeat);
  });
}

void ChatPlayerCommands::ReceiveGlobalChatCharacterBrief(
    PlayerBehavior&, platform::RemoteClient*, platform::List<std::shared_ptr<CharacterBrief>> characterBriefs) {
  // The reply is dropped when there is no chat object or no open chat view to take it.
  if (ChatNetworkBehavior* chat = ChatNetworkBehavior::Instance())
    if (IChatWindow* view = chat->GetChatView()) view->RequestGetGlobalChatCharacterBriefCallback(characterBriefs);
}

void ServeChatCalls() {
  // The initialiser of a function-local static runs once, even if first calls overlap, so repeated
  // calls do not register the handlers again.
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdGetGlobalChatCharacterBrief", &ChatPlayerCommands::GetGlobalChatCharacterBrief);
    PlayerCallRegistry::Serve("RpcGetGlobalChatCharacterBrief", &ChatPlayerCommands::ReceiveGlobalChatCharacterBrief);
    PlayerCallRegistry::Serve("CmdSendAnnouncement", &ChatPlayerCommands::SendAnnouncement);
    return true;
  }();
  (void)served;
}
