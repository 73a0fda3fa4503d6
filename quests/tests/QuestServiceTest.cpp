// The server's quest decisions on a stored record: the lists a category is given, claims (the
// server's own check, one payment per quest), reroll prices and their new quests, the clan point
// claim's answer, the cyclic quest's steps, the kill and meet-NPC steps, and the repair of records
// of the older form.
#include <gtest/gtest.h>

#include <set>

#include "core/time/DataUtilsTime.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "data/records/WalletData.h"
#include "platform/engine/Debug.h"
#include "quests/protocol/QuestService.h"
#include "quests/rules/QuestProgress.h"
#include "quests/rules/QuestRecords.h"
#include "quests/tests/QuestTestSupport.h"

namespace quest_service_test {

using namespace quest_test;
using BM::CurrencyID;
using BM::ErrorCode;
using BM::QuestCategory;
using BM::QuestState;

// A fixed midday, so that one hour later is still the same day and one day later is not, whenever
// the tests are run.
const platform::DateTime kNow(2024, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Local);

// Each test starts with one player, "ann", who is in a clan and has a wallet, and with a box of
// gold to pay out. The tests set counters straight on the record and pass that same object to the
// service, so what they read afterwards is what the service wrote.
class QuestServer : public QuestRulesTest {
 protected:
  QuestServer() {
    record = std::make_shared<BM::CharacterData>();
    record->id = "ann";
    record->clanId = "Wolves_1";
    hub->AddCharacter(record);
    auto wallet = std::make_shared<BM::WalletData>();
    wallet->userName = "ann";
    hub->AddWallet(wallet);
    // The clan point claim looks for the clan's own record as well as the name on the character,
    // so the clan has to be in the hub too.
    auto clan = std::make_shared<BM::ClanData>();
    clan->clanName = "Wolves_1";
    hub->AddClan(clan);
    goldBox = registry.AddData<BM::Box>();
    // The box holds exactly 100 gold, so the player's gold tells how many boxes were paid: 200
    // means two.
    BM::ItemPack gold;
    gold.itemClass = BM::ItemClass::Currency;
    gold.itemId = static_cast<int32_t>(CurrencyID::Gold);
    gold.number = 100;
    hub->boxContents[goldBox->id] = {gold};
  }
  // An available quest of the category that counts kills from the record's counter.
  std::shared_ptr<BM::Quest> KillQuest(int32_t id, QuestCategory category, int32_t kills) {
    auto quest = MakeQuest(id, QuestType::KillMobNumber, category);
    // Equal bounds leave the goal no range, so tests can state it exactly. With 0 kills the quest
    // is complete as soon as it is handed out, which suits tests where something other than the
    // counter must decide.
    quest->minNumber = quest->maxNumber = kills;
    quest->boxId = goldBox->id;
    return quest;
  }
  // The id list may be given as nullptr to build a request that carries no list at all. Without an
  // answer the request's field keeps its default, whereas an empty text is still assigned.
  BM::CompleteQuestRequest Claim(QuestCategory category, platform::List<int32_t> ids, const char* answer = nullptr) {
    BM::CompleteQuestRequest request;
    request.QuestCategory = category;
    request.QuestWantToComplete = std::move(ids);
    if (answer) request.Anwser = answer;
    return request;
  }
  std::shared_ptr<BM::CharacterData> record;
  std::shared_ptr<BM::Box> goldBox;
  platform::LogCapture log;
};

TEST_F(QuestServer, ADayGetsItsDailyQuestsOnceWithTheirGoalsFromTheCounters) {
  for (int32_t id = 0; id < 7; ++id) KillQuest(id, QuestCategory::DailyQuest, 5);
  // The point quest is made along with the daily list: the test asks for DailyQuest only, and
  // finds the point record filled as well.
  KillQuest(QuestService::kDailyQuestPointQuestId, QuestCategory::DailyQuestPoint, 0);
  // A counter that is not zero shows the goal is relative: 40 kills held and 5 asked give 45, so
  // earlier kills do not count toward the quest.
  record->killMobNumber = 40;
  EXPECT_TRUE(QuestService::EnsureQuests(*record, QuestCategory::DailyQuest, kNow));
  ASSERT_EQ(record->dailyQuestDatas.size(), static_cast<std::size_t>(QuestService::kDailyQuestCount));
  std::set<int32_t> ids;
  for (const auto& q : record->dailyQuestDatas) {
    ids.insert(q->questId);
    EXPECT_EQ(q->questState, QuestState::Inprogress);
    EXPECT_EQ(q->initialValue, 40);
    EXPECT_EQ(q->requireValue, 45) << "five kills more than the record holds";
  }
  EXPECT_EQ(ids.size(), record->dailyQuestDatas.size()) << "no quest twice";
  EXPECT_EQ(record->dailyQuestDataQuestPoint->questId, QuestService::kDailyQuestPointQuestId);
  // The result says whether anything was handed out. Asking through the point category after the
  // daily one gives false, since both were filled by the first call.
  EXPECT_FALSE(
      QuestService::EnsureQuests(*record, QuestCategory::DailyQuestPoint, kNow + platform::TimeSpan::FromHours(1)))
      << "the same day keeps them";
  EXPECT_TRUE(QuestService::EnsureQuests(*record, QuestCategory::DailyQuest, kNow + platform::TimeSpan::FromDays(1)));
}

TEST_F(QuestServer, AClaimPaysOnceOnlyWhenTheServersCheckSucceeds) {
  KillQuest(0, QuestCategory::DailyQuest, 5);
  // The table holds a single daily quest, so the list can only contain quest 0 and the claims
  // below can name it.
  QuestService::EnsureQuests(*record, QuestCategory::DailyQuest, kNow);
  ASSERT_EQ(record->dailyQuestDatas.size(), 1u);

  // No kills against a goal of 5: the refusal has to leave both the gold and the quest's state as
  // they were, so that the quest can still be claimed later.
  auto early = QuestService::CompleteQuests(*record, Claim(QuestCategory::DailyQuest, {0}), kNow);
  EXPECT_FALSE(early.paid);
  EXPECT_EQ(early.errorCode, ErrorCode::InsufficientStat);
  EXPECT_EQ(record->gold, 0);
  EXPECT_EQ(record->dailyQuestDatas[0]->questState, QuestState::Inprogress);

  // The quest was handed out at 0 kills, so 5 is exactly its goal.
  record->killMobNumber = 5;
  // The same quest named twice in one claim is paid once.
  auto paid = QuestService::CompleteQuests(*record, Claim(QuestCategory::DailyQuest, {0, 0}), kNow);
  EXPECT_TRUE(paid.paid);
  EXPECT_EQ(record->gold, 100);
  EXPECT_EQ(record->dailyQuestPoint, QuestService::kQuestPointsPerClaim);
  EXPECT_EQ(record->dailyQuestDatas[0]->questState, QuestState::Rewarded);
  ASSERT_EQ(paid.response.CurrenciesReward.size(), 1u);
  EXPECT_EQ(paid.response.CurrenciesReward[0]->value, 100);
  EXPECT_EQ(paid.response.Data.CompleteQuestCategory, QuestCategory::DailyQuest);
  ASSERT_EQ(paid.response.Data.QuestDatas.size(), 1u);
  EXPECT_EQ(paid.response.Data.QuestDatas[0]->questState, QuestState::Rewarded);

  // The kill count still meets the goal here, so it is the Rewarded state that stops a second
  // payment. The code is InvalidState, unlike the InsufficientStat of a claim made too early.
  auto again = QuestService::CompleteQuests(*record, Claim(QuestCategory::DailyQuest, {0}), kNow);
  EXPECT_FALSE(again.paid);
  EXPECT_EQ(again.errorCode, ErrorCode::InvalidState);
  EXPECT_TRUE(again.response.CurrenciesReward.empty());
  EXPECT_EQ(record->gold, 100) << "a claimed quest pays nothing";
}

TEST_F(QuestServer, ClaimsOutsideTheListsChangeNothing) {
  // A goal of 0 makes this quest claimable at once, so the refusals below come from the category
  // or the id and not from missing progress.
  KillQuest(0, QuestCategory::DailyQuest, 0);
  QuestService::EnsureQuests(*record, QuestCategory::DailyQuest, kNow);
  // The casts give numbers outside the enum, as a request might carry. All and DailyReward are
  // real names, but a claim under them is refused in the same way.
  for (auto category : {static_cast<QuestCategory>(99), static_cast<QuestCategory>(-3), QuestCategory::All,
                        QuestCategory::DailyReward}) {
    auto result = QuestService::CompleteQuests(*record, Claim(category, {0}), kNow);
    EXPECT_FALSE(result.paid);
    EXPECT_EQ(result.errorCode, ErrorCode::InvalidParams);
  }
  // With a valid category, an id the player does not hold and a missing id list must both end
  // without payment.
  EXPECT_FALSE(QuestService::CompleteQuests(*record, Claim(QuestCategory::DailyQuest, {12345}), kNow).paid);
  EXPECT_FALSE(QuestService::CompleteQuests(*record, Claim(QuestCategory::DailyQuest, nullptr), kNow).paid);
  EXPECT_EQ(record->gold, 0);
}

TEST_F(QuestServer, TheClanPointClaimNamesTheCallersClanAndTheRecordsTime) {
  // The goal is 0, so the answer text is the only thing left to decide these claims.
  auto quest = KillQuest(QuestService::kClanPointClaimQuestId, QuestCategory::ClanDailyQuestPoint, 0);
  record->clanDailyQuestDataQuestPoint = {
      QuestService::CreateQuestDataByQuestConfig(*quest, *record, BM::RareType::Common, kNow)};
  record->clanDailyQuestPointCreateTime = KDR::DataModel::Utils::DataUtils::TimeToString(kNow);
  // The expected answer is the clan name, a bar and this creation time. The text is read from the
  // record itself, so the test does not depend on how times are formatted.
  const std::string created = record->clanDailyQuestDataQuestPoint[0]->created.str();
  // Each answer departs from the right one in its own way: another clan, a wrong time, a third
  // part added, no clan name, nothing at all, and no time part. All must give the same error, and
  // none may pay.
  for (const std::string& answer :
       {std::string("Others_1|") + created, std::string("Wolves_1|wrong"), "Wolves_1|" + created + "|x",
        std::string("|") + created, std::string(""), std::string("Wolves_1")}) {
    auto refused =
        QuestService::CompleteQuests(*record, Claim(QuestCategory::ClanDailyQuestPoint, {566}, answer.c_str()), kNow);
    EXPECT_FALSE(refused.paid) << answer;
    EXPECT_EQ(refused.errorCode, ErrorCode::AnswerMismatch) << answer;
  }
  EXPECT_EQ(record->gold, 0);
  // The answer is now right and only the clan record is gone. Once the clan is added back, the
  // same answer is paid, so the refused tries did not use up the quest.
  hub->clans.clear();
  const std::string right = "Wolves_1|" + created;
  EXPECT_EQ(QuestService::CompleteQuests(*record, Claim(QuestCategory::ClanDailyQuestPoint, {566}, right.c_str()), kNow)
                .errorCode,
            ErrorCode::AnswerMismatch)
      << "the clan record must exist";
  auto clan = std::make_shared<BM::ClanData>();
  clan->clanName = "Wolves_1";
  hub->AddClan(clan);
  EXPECT_TRUE(
      QuestService::CompleteQuests(*record, Claim(QuestCategory::ClanDailyQuestPoint, {566}, right.c_str()), kNow)
          .paid);
  EXPECT_EQ(record->gold, 100);
}

TEST_F(QuestServer, RerollPricesAreTheServersOwn) {
  auto config = std::make_shared<BM::GameDataConfig>();
  // The two base prices differ so that a mix-up would show: with a count of 2 the daily price is 3
  // x 3 = 9, while the clan's base would give 21.
  config->RerollDailyQuestCostQM = 3;
  config->RerollClanDailyQuestCostQM = 7;
  hub->gameDataConfig = config;
  for (int32_t id = 0; id < 3; ++id) KillQuest(id, QuestCategory::DailyQuest, 1);
  // The list is set by hand to hold quest 0 alone, which leaves quests 1 and 2 as the ones a
  // reroll can draw.
  record->dailyQuestDatas = {
      QuestService::CreateQuestDataByQuestConfig(*registry.GetData<BM::Quest>(0), *record, BM::RareType::Common, kNow)};
  record->dailyQuestRerollNumber = 2;
  auto quote = QuestService::QuoteReroll(*record, 0, QuestCategory::DailyQuest, kNow);
  // The quote carries the held record that ApplyReroll replaces, so the test stops here on failure
  // and does not go on to use quote.current.
  ASSERT_EQ(quote.errorCode, ErrorCode::Success) << quote.errorMessage;
  EXPECT_EQ(quote.price.GetCurrencyType(), CurrencyID::QMCoin);
  EXPECT_EQ(quote.price.value, 9) << "base x (count + 1)";

  // The new quest takes the old one's place, so the list keeps its size, and the count goes up
  // only now, when the reroll is applied. The next quote is therefore 3 x (3 + 1) = 12.
  auto fresh = QuestService::ApplyReroll(*record, QuestCategory::DailyQuest, *quote.current, kNow);
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh->questId, 0);
  ASSERT_EQ(record->dailyQuestDatas.size(), 1u);
  EXPECT_EQ(record->dailyQuestDatas[0], fresh);
  EXPECT_EQ(record->dailyQuestRerollNumber, 3);
  EXPECT_EQ(QuestService::QuoteReroll(*record, fresh->questId, QuestCategory::DailyQuest, kNow).price.value, 12);

  // Refusals: a quest not held, a claimed one, one that may not be rerolled, a category that is not.
  EXPECT_EQ(QuestService::QuoteReroll(*record, 0, QuestCategory::DailyQuest, kNow).errorCode, ErrorCode::DataNotExist);
  // The flag is changed in the quest table after the quest was handed out, and the quote still
  // obeys it: the permission is read from the table, not from the player's record.
  registry.GetData<BM::Quest>(fresh->questId)->canReroll = false;
  EXPECT_EQ(QuestService::QuoteReroll(*record, fresh->questId, QuestCategory::DailyQuest, kNow).errorCode,
            ErrorCode::InvalidState);
  EXPECT_EQ(QuestService::QuoteReroll(*record, fresh->questId, QuestCategory::Beginner, kNow).errorCode,
            ErrorCode::DataNotExist);
  // The quest still may not be rerolled, yet the code is now DataNotExist and no longer
  // InvalidState: a claimed quest counts as not held, and that is decided before the table's flag
  // is looked at.
  fresh->questState = QuestState::Rewarded;
  EXPECT_EQ(QuestService::QuoteReroll(*record, fresh->questId, QuestCategory::DailyQuest, kNow).errorCode,
            ErrorCode::DataNotExist);
}

TEST_F(QuestServer, AnotherMembersClanQuestOnlyWithinTheSameClan) {
  auto config = std::make_shared<BM::GameDataConfig>();
  config->RerollClanDailyQuestCostQM = 7;
  hub->gameDataConfig = config;
  for (int32_t id = 0; id < 2; ++id) KillQuest(id, QuestCategory::ClanDailyQuest, 1);
  auto bob = std::make_shared<BM::CharacterData>();
  bob->id = "bob";
  bob->clanId = "Wolves_1";
  hub->AddCharacter(bob);
  auto q =
      QuestService::CreateQuestDataByQuestConfig(*registry.GetData<BM::Quest>(0), *bob, BM::RareType::Common, kNow);
  // One earlier reroll on the quest itself doubles the base price of 7 to 14. The number is kept
  // on the member's quest, not on the player who pays.
  q->skipNumber = 1;
  bob->clanDailyQuestData = {q};
  auto quote = QuestService::QuoteRerollOther(*record, *bob, 0, QuestCategory::ClanDailyQuest);
  ASSERT_EQ(quote.errorCode, ErrorCode::Success) << quote.errorMessage;
  EXPECT_EQ(quote.price.value, 14) << "the clan price for each reroll the quest had";
  EXPECT_EQ(quote.price.GetCurrencyType(), CurrencyID::QMCoin);
  // Quest 1 is in the table, but Bob does not hold it.
  EXPECT_EQ(QuestService::QuoteRerollOther(*record, *bob, 1, QuestCategory::ClanDailyQuest).errorCode,
            ErrorCode::DataNotExist)
      << "the quest must be the member's";
  EXPECT_EQ(QuestService::QuoteRerollOther(*record, *bob, 0, QuestCategory::DailyQuest).errorCode,
            ErrorCode::InvalidParams);
  // The player does not hold quest 0 either, so InvalidParams instead of DataNotExist shows that
  // naming oneself is refused before the quest is looked for.
  EXPECT_EQ(QuestService::QuoteRerollOther(*record, *record, 0, QuestCategory::ClanDailyQuest).errorCode,
            ErrorCode::InvalidParams);
  bob->clanId = "Others_2";
  EXPECT_EQ(QuestService::QuoteRerollOther(*record, *bob, 0, QuestCategory::ClanDailyQuest).errorCode,
            ErrorCode::InvalidClan);
  record->clanId = "";
  bob->clanId = "";
  EXPECT_EQ(QuestService::QuoteRerollOther(*record, *bob, 0, QuestCategory::ClanDailyQuest).errorCode,
            ErrorCode::InvalidClan)
      << "two players without a clan are no clan mates";
}

TEST_F(QuestServer, TheCyclicQuestRunsStepByStep) {
  auto config = std::make_shared<BM::GameDataConfig>();
  // 600 seconds are ten minutes; the two tries for the next step below, at 5 and at 11 minutes,
  // stand on either side of that.
  config->questDuration = 600;
  config->skipCost = 5;
  config->abandonQuestCost = 50;
  hub->gameDataConfig = config;
  auto cyclic = KillQuest(20, QuestCategory::CyclicQuest, 2);
  cyclic->isMultiLevel = true;
  // Two levels make two steps, which become the quest's totalStep and the number of points its
  // point quest asks for. Each level has its own gold box, so each step pays 100.
  for (int i = 0; i < 2; ++i) {
    auto level = std::make_shared<BM::QuestLevelData>();
    level->questType = QuestType::KillMobNumber;
    level->minNumber = level->maxNumber = 2;
    level->boxIds = {goldBox->id};
    cyclic->levels.push_back(level);
  }
  // 365 is the point quest of the Rare rarity used below. It is measured by the cyclic points the
  // player holds, and each finished step adds one.
  auto point = MakeQuest(365, QuestType::HaveCurrency, QuestCategory::CyclicQuestPoint);
  SingleLevel(*point, QuestType::HaveCurrency)->currencyRequire = CurrencyID::CyclicQuestPoint;

  // Legendary has no point quest id. The refusal must leave the player without a running quest, or
  // the Rare one on the next line could not start.
  EXPECT_FALSE(QuestService::NewCyclicQuest(*record, BM::RareType::Legendary, kNow)) << "no point quest for it";
  ASSERT_TRUE(QuestService::NewCyclicQuest(*record, BM::RareType::Rare, kNow));
  EXPECT_FALSE(QuestService::NewCyclicQuest(*record, BM::RareType::Rare, kNow)) << "one runs already";
  // This shares the record's own quest object, so the checks further down see each step's changes
  // without fetching it again.
  const auto q = record->questData;
  EXPECT_EQ(q->questRareType, BM::RareType::Rare);
  EXPECT_EQ(q->totalStep, 2);
  EXPECT_EQ(record->cyclicQuestDataQuestPoint->questId, 365);
  EXPECT_EQ(record->cyclicQuestDataQuestPoint->requireValue, 2);

  // The skip is paid in diamonds: skipCost x (rarity + 1) x (rerolls / 10 + 1) while the step is young.
  auto quote = QuestService::QuoteReroll(*record, 20, QuestCategory::CyclicQuest, kNow);
  EXPECT_EQ(quote.errorCode, ErrorCode::DataNotExist) << "no other cyclic quest to draw";
  // A reroll needs another quest of the category to draw; with quest 21 in the table the same
  // request now gets a price.
  KillQuest(21, QuestCategory::CyclicQuest, 2);
  quote = QuestService::QuoteReroll(*record, 20, QuestCategory::CyclicQuest, kNow);
  EXPECT_EQ(quote.price.GetCurrencyType(), CurrencyID::Diamond);
  // Worked out: 5 x (1 + 1) for Rare x (0 / 10 + 1) with no rerolls yet = 10.
  EXPECT_EQ(quote.price.value, 10);
  // Twice the configured 50. The quote may be dereferenced only while a quest runs; at the end of
  // this test it comes back empty.
  EXPECT_EQ(QuestService::QuoteAbandon(*record)->value, 100);

  record->killMobNumber = 2;
  auto step = QuestService::CompleteQuests(*record, Claim(QuestCategory::CyclicQuest, {20}), kNow);
  EXPECT_TRUE(step.paid);
  EXPECT_EQ(q->completedStep, 1);
  EXPECT_EQ(record->cyclicQuestPoint, 1);
  // The two kills would still satisfy the finished step, so without this refusal one step could be
  // claimed over and over until the next is handed out.
  EXPECT_FALSE(QuestService::CompleteQuests(*record, Claim(QuestCategory::CyclicQuest, {20}), kNow).paid)
      << "the next step is not handed out yet";
  EXPECT_FALSE(QuestService::GetOrAddCyclicStep(*record, kNow + platform::TimeSpan::FromMinutes(5)));
  ASSERT_TRUE(QuestService::GetOrAddCyclicStep(*record, kNow + platform::TimeSpan::FromMinutes(11)));
  EXPECT_EQ(q->questLevel, 1);
  // The player holds 2 kills when the step is handed out and the level asks for 2 more, hence 4.
  EXPECT_EQ(q->requireValue, 4) << "the new step counts from the kills now";
  record->killMobNumber = 4;
  EXPECT_TRUE(QuestService::CompleteQuests(*record, Claim(QuestCategory::CyclicQuest, {20}), kNow).paid);

  // The two steps gave the 2 points this quest asks for. Claiming it spends them, closes the
  // cyclic quest itself and adds one to questNumber, the count of finished ones.
  auto final = QuestService::CompleteQuests(*record, Claim(QuestCategory::CyclicQuestPoint, {365}), kNow);
  ASSERT_TRUE(final.paid);
  EXPECT_EQ(final.questScore, 1);
  EXPECT_EQ(q->questState, QuestState::Rewarded);
  EXPECT_EQ(record->cyclicQuestPoint, 0);
  EXPECT_EQ(record->questNumber, 1);
  EXPECT_EQ(record->gold, 200) << "two steps paid; the point quest's level holds no box";
  EXPECT_FALSE(QuestService::QuoteAbandon(*record)) << "nothing runs to abandon";
}

TEST_F(QuestServer, KillsCountOnlyForTheTrackedMobAndMeetingsForTheNamedNpc) {
  auto hunt = MakeQuest(7, QuestType::KillMobSpecific, QuestCategory::DailyQuest);
  hunt->minNumber = hunt->maxNumber = 2;
  hunt->mobId = 600;
  auto q = QuestService::CreateQuestDataByQuestConfig(*hunt, *record, BM::RareType::Common, kNow);
  // The mob id is copied into the record. The kill update below is given only the records and the
  // killed mob, so it relies on this copy to find a match.
  EXPECT_EQ(q->mobId, 600);
  BM::QuestDataList changed{};
  EXPECT_FALSE(QuestProgress::TryUpdateQuestKillMob({q}, 33, changed));
  EXPECT_TRUE(QuestProgress::TryUpdateQuestKillMob({q}, 600, changed));
  EXPECT_TRUE(QuestProgress::TryUpdateQuestKillMob({q}, 600, changed));
  EXPECT_FALSE(QuestProgress::TryUpdateQuestKillMob({q}, 600, changed)) << "no step past the goal";
  EXPECT_EQ(q->completedStep, 2);
  // The list gets one entry for each counted kill, so the same quest stands in it twice.
  EXPECT_EQ(changed.size(), 2u);
  // The record's general kill counter is still 0 here, so for this kind of quest the check must go
  // by the quest's own completedStep.
  EXPECT_EQ(manager->CheckQuest(*q).errorCode, ErrorCode::Success);

  auto meet = MakeQuest(305, QuestType::MeetNPC, QuestCategory::Beginner);
  meet->npcRequire = BM::NpcType::Governor;
  meet->minNumber = meet->maxNumber = 1;
  record->beginnerQuestData = QuestService::CreateQuestDataByQuestConfig(*meet, *record, BM::RareType::Common, kNow);
  BM::QuestDataList met{};
  EXPECT_FALSE(QuestProgress::TryUpdateMeetNPCQuestProgress(*record, QuestCategory::Beginner, BM::NpcType::Shop, met));
  // The first meeting with the named NPC reaches the goal of 1; a second one reports no change, so
  // completedStep stays within the goal.
  EXPECT_TRUE(
      QuestProgress::TryUpdateMeetNPCQuestProgress(*record, QuestCategory::Beginner, BM::NpcType::Governor, met));
  EXPECT_FALSE(
      QuestProgress::TryUpdateMeetNPCQuestProgress(*record, QuestCategory::Beginner, BM::NpcType::Governor, met));
  EXPECT_EQ(record->beginnerQuestData->completedStep, 1);
}

TEST_F(QuestServer, TheBeginnerChainAndTheTutorialLineGoOn) {
  // The first quest asks for nothing and can be claimed at once, while its successor asks for a
  // kill and so stays in progress after it is handed out.
  auto first = KillQuest(QuestService::kFirstBeginnerQuestId, QuestCategory::Beginner, 0);
  first->isNextQuest = true;
  first->nextQuestId = 305;
  KillQuest(305, QuestCategory::Beginner, 1);
  EXPECT_TRUE(QuestService::EnsureQuests(*record, QuestCategory::Beginner, kNow));
  auto paid = QuestService::CompleteQuests(*record,
                                           Claim(QuestCategory::Beginner, {QuestService::kFirstBeginnerQuestId}), kNow);
  ASSERT_TRUE(paid.paid);
  // The claim itself starts the next quest: it replaces the record's beginner quest and also
  // returns it in the result, so the caller need not ask for it separately.
  ASSERT_TRUE(paid.beginnerStep1Next);
  EXPECT_EQ(paid.beginnerStep1Next->questId, 305);
  EXPECT_EQ(record->beginnerQuestData->questId, 305);

  auto gated = KillQuest(400, QuestCategory::Tutorial, 0);
  gated->questReciveConditions = {std::make_shared<KDR::QuestModule::ClanCondition>()};  // no clan allowed
  // Without a condition this quest is open to any player, so the tutorial line passes over 400 and
  // settles on 401.
  KillQuest(401, QuestCategory::Tutorial, 0);
  EXPECT_TRUE(QuestService::EnsureQuests(*record, QuestCategory::Tutorial, kNow));
  EXPECT_EQ(record->tutorial->questId, 401) << "the clan member is not offered the quest for players without one";
  ASSERT_TRUE(QuestService::CompleteQuests(*record, Claim(QuestCategory::Tutorial, {401}), kNow).paid);
  // The player's one tutorial slot holds only the current quest, so finished ones are remembered
  // in this list, which the quest reply then passes on to the client.
  EXPECT_EQ(record->listTutorialCompleted, (platform::List<int32_t>{401}));
  auto response = QuestRecords::CreateGetQuestDataReponse(*record, QuestCategory::Tutorial);
  EXPECT_EQ(response.QuestIdsCompleted, (platform::List<int32_t>{401}));
}

TEST_F(QuestServer, OldCyclicRecordsAreRepaired) {
  // The repair builds the missing point record from this quest, so it must be in the table before
  // FixQuest runs.
  MakeQuest(364, QuestType::HaveCurrency, QuestCategory::CyclicQuestPoint);
  // Never finished a cyclic quest: completed by force, paid a box and 100 diamonds.
  record->questData->questId = 20;
  record->questData->questState = QuestState::Inprogress;
  EXPECT_TRUE(QuestService::FixQuest(*record, kNow, goldBox->id));
  EXPECT_EQ(record->questData->questState, QuestState::Rewarded);
  EXPECT_EQ(record->questNumber, 1);
  EXPECT_EQ(record->diamond, 100);
  EXPECT_EQ(record->gold, 100);
  EXPECT_EQ(record->progress, 29);
  EXPECT_EQ(record->cyclicQuestDataQuestPoint->questState, QuestState::Rewarded);
  // The first run left the quest Rewarded and questNumber at 1, so the conditions for the forced
  // completion no longer hold.
  EXPECT_FALSE(QuestService::FixQuest(*record, kNow, goldBox->id)) << "nothing left to repair";

  // A running quest of the older form gets its point record, its steps moving into the points.
  record->questData = std::make_shared<BM::QuestData>();
  // The first half left questNumber at 1, so this quest is not taken for a player's first and
  // completed by force. The two halves therefore depend on their order.
  record->questData->questId = 21;
  record->questData->questState = QuestState::Inprogress;
  record->questData->totalStep = 3;
  record->questData->completedStep = 2;
  // A running quest with no point record is what marks the older form.
  record->cyclicQuestDataQuestPoint = nullptr;
  // The old totalStep of 3 becomes the points required and the 2 completed steps become points
  // held; the quest itself is left with a single step. With 2 of 3 points it keeps running.
  EXPECT_TRUE(QuestService::FixQuest(*record, kNow, goldBox->id));
  EXPECT_EQ(record->cyclicQuestDataQuestPoint->questId, 364);
  EXPECT_EQ(record->cyclicQuestDataQuestPoint->requireValue, 3);
  EXPECT_EQ(record->cyclicQuestPoint, 2);
  EXPECT_EQ(record->questData->totalStep, 1);
  EXPECT_EQ(record->questData->questState, QuestState::Inprogress);
  EXPECT_TRUE(log.Contains("ann Convert Old quest Kai data to new quest"));
  // Now the points reach the 3 required, so the next repair closes the quest where the one before
  // left it in progress.
  record->cyclicQuestPoint = 3;
  EXPECT_TRUE(QuestService::FixQuest(*record, kNow, goldBox->id));
  EXPECT_EQ(record->questData->questState, QuestState::Rewarded);
}

}  // namespace quest_service_test
