/*
 * Supplies the callables through which the quest windows send requests and pay. The lambdas made
 * by Live capture nothing: those that need a player, a token or the UI manager look it up when
 * called, so one set stays usable as the session changes, and a request that finds no player is
 * dropped without an error. Pay turns one send function into the two continuations the guard
 * expects, one with the PIN and one without.
 */
#include "quests/ui/QuestWindowActions.h"

#include <memory>
#include <utility>

#include "characters/PlayerBehavior.h"
#include "data/static/DataHolder.h"
#include "events/ports/ILocalPlayer.h"
#include "quests/protocol/QuestRequests.h"
#include "session/ClientManager.h"
#include "ui/UIManager.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

// The session's local player object and its request token; null off a client.
PlayerBehavior* QuestWindowPlayer(int32_t& apiToken) {
  ClientManager* session = ClientManager::Instance();
  // The cast gives null both for a missing character object and for one of another type, so
  // callers need a single test.
  auto* player = session ? dynamic_cast<PlayerBehavior*>(session->myCharacterObject()) : nullptr;
  // A non-null player implies a session, which makes this dereference valid; without a player the
  // token is 0.
  apiToken = player ? session->GetApiToken() : 0;
  return player;
}

// The session's local player as the port of its requests, and the session's request token.
ILocalPlayer* LocalPlayerCommands() {
  ClientManager* session = ClientManager::Instance();
  return session ? session->myCharacter() : nullptr;
}

// Gives 0 without a session, though the lambdas below ask for it only after LocalPlayerCommands
// has found a player.
int32_t SessionToken() {
  ClientManager* session = ClientManager::Instance();
  return session ? session->GetApiToken() : 0;
}

}  // namespace

QuestWindowActions QuestWindowActions::Live() {
  QuestWindowActions a;
  // Takes no player or token from here, so it calls straight through with no null test.
  a.claim = [](int32_t questId, QuestCategory category) { QuestRequests::RequestClaim(questId, category); };
  a.completeQuests = [](BM::CompleteQuestRequest request) {
    int32_t token = 0;
    if (PlayerBehavior* player = QuestWindowPlayer(token))
      QuestRequests::RequestCompleteQuests(*player, std::move(request), token);
  };
  a.reroll = [](int32_t questId, QuestCategory category, const std::string& passCode) {
    int32_t token = 0;
    if (PlayerBehavior* player = QuestWindowPlayer(token))
      QuestRequests::RequestRerollQuest(*player, questId, category, token, passCode);
  };
  a.newCyclicQuest = [](BM::RareType rareType) {
    int32_t token = 0;
    if (PlayerBehavior* player = QuestWindowPlayer(token))
      QuestRequests::RequestNewCyclicQuest(*player, rareType, token);
  };
  a.getOrAddCyclicQuest = [] {
    if (ILocalPlayer* local = LocalPlayerCommands()) local->RequestGetOrAddQuestCyclic(SessionToken(), false);
  };
  a.abandonQuest = [] {
    int32_t token = 0;
    if (PlayerBehavior* player = QuestWindowPlayer(token)) QuestRequests::RequesAbandonQuest(*player, token);
  };
  a.rerollOther = [](int32_t questId, QuestCategory category, const std::string& target, const std::string& pin) {
    int32_t token = 0;
    if (PlayerBehavior* player = QuestWindowPlayer(token))
      QuestRequests::RequestRerollOtherQuest(*player, questId, category, target, token, pin);
  };
  a.pay = [](BaseView* sender, int32_t cost, std::function<void()> withPin, std::function<void()> withoutPin,
             int dialogId) {
    // Without a UI manager neither continuation runs, so the paid request is not sent.
    if (UIManager* ui = UIManager::instance())
      ui->TryDoActionPayQM(sender, cost, std::move(withPin), std::move(withoutPin), dialogId);
  };
  a.requestPlayerInfo = [] {
    int32_t token = 0;
    if (PlayerBehavior* player = QuestWindowPlayer(token)) player->RequestGetPlayerInfoSimple(token);
  };
  a.requestQuests = [](const std::vector<QuestCategory>& categories) {
    int32_t token = 0;
    if (PlayerBehavior* player = QuestWindowPlayer(token)) player->RequestGetQuest(token, categories, false);
  };
  a.unlockVip = [](const std::string& passCode) {
    if (ILocalPlayer* local = LocalPlayerCommands()) local->RequestUnlockVip(SessionToken(), passCode);
  };
  a.addNumberLogin = [](QuestCategory category, const std::string& passCode) {
    if (ILocalPlayer* local = LocalPlayerCommands()) local->RequestAddNumberLogin(SessionToken(), category, passCode);
  };
  a.walletPassCode = [] {
    ClientManager* session = ClientManager::Instance();
    return session ? session->walletPassCode : std::string();
  };
  return a;
}

void QuestWindowActions::Pay(BaseView* sender, int32_t cost, int dialogId,
                             std::function<void(const std::string&)> send) const {
  if (!pay || !send) return;
  // Both continuations share one copy of the sender, which lives as long as either of them.
  auto shared = std::make_shared<std::function<void(const std::string&)>>(std::move(send));
  // Copies the getter, not the PIN: it is called when the continuation runs, so a PIN entered
  // while the guard is open is the one sent. Neither lambda captures this, so both may outlive the
  // action set.
  auto pin = walletPassCode;
  pay(
      sender, cost, [shared, pin] { (*shared)(pin ? pin() : std::string()); }, [shared] { (*shared)(std::string()); },
      dialogId);
}

std::shared_ptr<KDR::DataModels::BaseModels::Quest> QuestWindowActions::Definition(int32_t questId) {
  // A manager that returns null for the id also falls through to the static data.
  if (UIManager* ui = UIManager::instance())
    if (auto quest = ui->GetQuest(questId)) return quest;
  return BM::DataHolder::Instance().GetData<BM::Quest>(questId);
}
