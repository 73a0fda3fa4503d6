#pragma once
// The server's quest decisions over a character's stored record, apart from the connection they
// came on: which quests each category offers and when it is renewed, a claim (the server's own
// check, the reward and the new state in one step), a reroll's price and new quest, the cyclic
// quest's steps, abandoning it and the other members' clan quests. Every operation changes the
// record only when it succeeds and says whether it changed; the caller queues the save and answers.
//
// Prices are the server's own: from its tuning values and its own reroll counts, never from the
// client. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/model/CurrencyData.h"
#include "data/records/CharacterData.h"
#include "data/records/QuestWireRecords.h"
#include "data/records/SeasonRecords.h"
#include "platform/records/DateTime.h"

class PlayerBehavior;

namespace QuestService {

namespace BM = KDR::DataModels::BaseModels;
using CharacterData = BM::CharacterData;
using QuestCategory = BM::QuestCategory;

// Daily and clan daily quests handed out per day, and the points one claim of them counts.
inline constexpr int32_t kDailyQuestCount = 5;
inline constexpr int32_t kClanDailyQuestCount = 3;
inline constexpr int32_t kQuestPointsPerClaim = 20;
inline constexpr int32_t kClanPointsPerClaim = 10;
// The fixed quests of the point categories and of the beginner chain.
inline constexpr int32_t kDailyQuestPointQuestId = 67;
inline constexpr int32_t kLoginQuestPointQuestId = 77;
inline constexpr int32_t kFirstBeginnerQuestId = 335;
inline constexpr int32_t kClanPointClaimQuestId = 566;
// More quest ids or categories than a category holds are not a request.
inline constexpr std::size_t kMaxListedIds = 64;

// Gives the category its quests when it has none or they are out of date (a new day for the daily
// lists); true when the record changed. `now` is the hub's clock.
bool EnsureQuests(CharacterData& characterData, QuestCategory category, platform::DateTime now);
// A fresh running record of that quest with its goal set from the character's snapshot.
std::shared_ptr<BM::QuestData> CreateQuestDataByQuestConfig(const BM::Quest& quest, const CharacterData& characterData,
                                                            BM::RareType rareType, platform::DateTime now);

// ---- claims
struct ClaimResult {
  bool paid = false;  // at least one quest was paid and the record changed
  BM::ErrorCode errorCode = BM::ErrorCode::UnknownError;
  BM::ClaimQuestResponse response;
  // Counters that the owner is told of with their own pushes once stored.
  std::optional<int32_t> loginPoint;
  std::optional<int32_t> questScore;
  std::shared_ptr<BM::QuestData> beginnerStep1Next;  // set when the first beginner quest was paid
};
// Claims the listed quests of one category: each is paid once, only when it is running and the
// server's check of it succeeds, its reward and its new state together.
ClaimResult CompleteQuests(CharacterData& characterData, const BM::CompleteQuestRequest& request,
                           platform::DateTime now);

// ---- rerolls
struct RerollQuote {
  BM::ErrorCode errorCode = BM::ErrorCode::Success;
  std::string errorMessage;
  int32_t remainingSeconds = 0;
  BM::CurrencyData price;  // value 0: free
  std::shared_ptr<BM::QuestData> current;
};
// What rerolling that quest of the character's own category costs now, or why it may not be.
RerollQuote QuoteReroll(const CharacterData& characterData, int32_t questId, QuestCategory category,
                        platform::DateTime now);
// The price of rerolling another member's clan daily quest: the clan's price for each reroll it had.
RerollQuote QuoteRerollOther(const CharacterData& caller, const CharacterData& target, int32_t questId,
                             QuestCategory category);
// Replaces the quoted record with a new quest of its category and counts the reroll. Null (and no
// change) when the category offers no other quest.
std::shared_ptr<BM::QuestData> ApplyReroll(CharacterData& characterData, QuestCategory category,
                                           const BM::QuestData& current, platform::DateTime now);

// ---- the cyclic quest
// A new cyclic quest of that rarity with its point record; false (no change) for a rarity without
// a point quest, while one runs, or when no cyclic quest is available.
bool NewCyclicQuest(CharacterData& characterData, BM::RareType rareType, platform::DateTime now);
// Hands out the next step once the last one is done and its waiting time is over.
bool GetOrAddCyclicStep(CharacterData& characterData, platform::DateTime now);
// The diamonds abandoning the running cyclic quest costs; none when no cyclic quest runs.
std::optional<BM::CurrencyData> QuoteAbandon(const CharacterData& characterData);
// Ends the running cyclic quest and its points.
void AbandonCyclicQuest(CharacterData& characterData);
BM::NewCyclicQuestPointReponse CyclicState(const CharacterData& characterData);

// ---- answers
BM::GetQuestEvent QuestEventOf(const CharacterData& characterData, const std::vector<QuestCategory>& categories,
                               bool isInit);
BM::PlayerInfoSimple PlayerInfoOf(const CharacterData& characterData, bool haveLoginSeasonPass);
// The clan daily quests of the caller's clan mates (the caller left out); none outside a clan.
BM::OtherClanDailyQuestDatas OtherClanDailyQuests(const CharacterData& caller);

// ---- repair of stored records
// Brings a record of the older quest form in line (the first cyclic quest completed by force for a
// character that never finished one, an old cyclic quest given its point record, a run whose points
// are all in completed); true when it changed anything. `rewardBoxId` is the box the forced
// completion pays.
bool FixQuest(CharacterData& characterData, platform::DateTime now, int32_t rewardBoxId);

}  // namespace QuestService
