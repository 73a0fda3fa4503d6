#pragma once
// What the quest window's panels send and pay, in one place: the claim, the complete-quests request,
// the paid reroll and the payment guard. The live set goes through the session's local player and
// the UI manager; a window under test is given its own set and records what it would have sent.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/records/Quest.h"
#include "data/records/QuestWireRecords.h"

class BaseView;

struct QuestWindowActions {
  using QuestCategory = KDR::DataModels::BaseModels::QuestCategory;
  using PayGuard = std::function<void(BaseView* sender, int32_t cost, std::function<void()> actionPassCode,
                                      std::function<void()> actionWithOutPassCode, int dialogId)>;

  // One quest of one category (`DailyQuestsView.RequestClaim`).
  std::function<void(int32_t questId, QuestCategory category)> claim;
  // Several quests of one category in one request, with the session's request token.
  std::function<void(KDR::DataModels::BaseModels::CompleteQuestRequest request)> completeQuests;
  std::function<void(int32_t questId, QuestCategory category, const std::string& walletPassCode)> reroll;
  // The balance check, the wallet PIN and the confirmation before a paid action.
  PayGuard pay;
  // The session's wallet PIN as the player last entered it.
  std::function<std::string()> walletPassCode;
  // The login calendar's paid unlocks: the premium line, and one more login day.
  std::function<void(const std::string& walletPassCode)> unlockVip;
  std::function<void(QuestCategory category, const std::string& walletPassCode)> addNumberLogin;

  // The cyclic quest's requests: a new quest of a rarity, its next step, abandoning it.
  std::function<void(KDR::DataModels::BaseModels::RareType rareType)> newCyclicQuest;
  std::function<void()> getOrAddCyclicQuest;
  std::function<void()> abandonQuest;
  // A paid reroll of another clan member's quest.
  std::function<void(int32_t questId, QuestCategory category, const std::string& targetUser,
                     const std::string& walletPassCode)>
      rerollOther;

  // The window's opening requests: the season counters, and the lists of some categories.
  std::function<void()> requestPlayerInfo;
  std::function<void(const std::vector<QuestCategory>& categories)> requestQuests;

  // The senders of the running client.
  static QuestWindowActions Live();

  // The quest definition of that id: the UI manager's table, else the static data; null outside both.
  static std::shared_ptr<KDR::DataModels::BaseModels::Quest> Definition(int32_t questId);

  // The paid action through the guard: the action with a PIN sends the session's PIN, the other an
  // empty one. Nothing without a guard.
  void Pay(BaseView* sender, int32_t cost, int dialogId, std::function<void(const std::string&)> send) const;
};
