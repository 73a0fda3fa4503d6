// Quest records on the wire.
#include <gtest/gtest.h>

#include "data/records/QuestWireRecords.h"
#include "data/tests/WireTestSupport.h"

namespace wire_quest_test {

using namespace KDR::DataModels::BaseModels;
using namespace wire_test;

// Must stay in step with QuestBytes, which spells out this same quest; a value changed here has to
// change there too. The null requireText and the empty created text are deliberately different
// cases, writing 00 00 and 01 00.
std::shared_ptr<QuestData> AQuest() {
  auto q = std::make_shared<QuestData>();
  q->questId = 11;
  q->questRareType = RareType::Epic;
  q->initialValue = 1;
  q->requireValue = 5;
  q->requireText = nullptr;
  q->wrongAnwser = 2;
  q->requireStatValues = nullptr;
  q->requireRareType = RareType::Rare;
  q->receivedStep = 3;
  q->completedStep = 2;
  q->totalStep = 4;
  q->rewardId = 70;
  q->questLevel = 1;
  q->questState = QuestState::Inprogress;
  q->lastUpdate = "lu";
  q->created = "";
  q->nextResetTime = "n";
  q->mobId = -1;
  q->skipNumber = 6;
  return q;
}

// Reused by the tests that nest a quest in a larger message, so it includes the quest's own 01
// flag. The -1 after wrongAnwser is the count of the null requireStatValues list, whereas the -1
// near the end is the plain number in mobId.
Bytes QuestBytes() {
  return Cat({Hex("01"),  I32(11),  I32(static_cast<int32_t>(RareType::Epic)),
              I32(1),     I32(5),   Text(nullptr),
              I32(2),     I32(-1),  I32(static_cast<int32_t>(RareType::Rare)),
              I32(3),     I32(2),   I32(4),
              I32(70),    I32(1),   I32(1),
              Text("lu"), Text(""), Text("n"),
              I32(-1),    I32(6)});
}

TEST(WireQuest, QuestDataLayout) {
  EXPECT_EQ(Encode(AQuest()), QuestBytes());
  auto back = RoundTrip(AQuest());
  EXPECT_TRUE(back->requireText.IsNull());
  EXPECT_TRUE(back->requireStatValues.IsNull());
  EXPECT_TRUE(platform::FieldEquals(back, AQuest()));
}

// Neither reply has a flag, so the message text comes first. "wait" is 05 00 and four letters,
// followed by the category; the reroll reply then adds 30, and the abandon reply simply ends.
TEST(WireQuest, ErrorRepliesDifferOnlyInTheTrailingSeconds) {
  EXPECT_EQ(Encode(RerollQuestErrorResponse{"wait", QuestCategory::ClanDailyQuest, 30}),
            Cat({Text("wait"), I32(13), I32(30)}));
  EXPECT_EQ(Encode(AbandonQuestErrorResponse{"no", QuestCategory::Achivement}), Cat({Text("no"), I32(3)}));
}

TEST(WireQuest, InlineRecordsHaveNoFlag) {
  RerollOtherQuestResponse other;
  other.userName = "u";
  // The nested response is a value and adds no flag. The 00 after category 2 stands for the null
  // quest inside it, not for the response itself.
  other.rerollQuestResponse = {QuestCategory::DailyQuest, nullptr, 8, 2};
  EXPECT_EQ(Encode(other), Cat({Text("u"), I32(2), Hex("00"), I32(8), I32(2)}));

  GetQuestDataResponse data;
  data.CompleteQuestCategory = QuestCategory::CyclicQuestPoint;
  data.QuestDatas = {AQuest()};
  data.RerollNumber = 1;
  data.QuestPointStatistic = 50;
  data.QuestIdsCompleted = {4, 5};
  // The same bytes are expected unchanged within the three records below, because a nested value
  // is written exactly as it is on its own. The two lists keep separate counts: 1 before the
  // quest, 2 before the ids 4 and 5.
  const Bytes dataBytes = Cat({I32(12), I32(1), QuestBytes(), I32(1), I32(50), I32(2), I32(4), I32(5)});
  EXPECT_EQ(Encode(data), dataBytes);

  ClaimQuestResponse claim;
  claim.Data = data;
  // An empty reward list writes 0. The -1 behind it comes from a member that the test leaves
  // unset.
  claim.EquipmentsReward = {};
  EXPECT_EQ(Encode(claim), Cat({dataBytes, I32(0), I32(-1)}));

  GetClanDailyQuestDataResponse member{data, "m"};
  EXPECT_EQ(Encode(member), Cat({dataBytes, Text("m")}));
  OtherClanDailyQuestDatas all;
  all.datas = {member};
  EXPECT_EQ(Encode(all), Cat({I32(1), dataBytes, Text("m")}));
  EXPECT_TRUE(platform::FieldEquals(RoundTrip(all), all));
}

// Covers three kinds of absence: a list that is null (-1), a pointer that is null (00), and a list
// of one null pointer (1, then 00). The last must not collapse into an empty list.
TEST(WireQuest, NullListsAndQuests) {
  GetQuestEvent event;
  event.isInit = true;
  EXPECT_EQ(Encode(event), Cat({I32(-1), Hex("01")}));
  EXPECT_TRUE(RoundTrip(event).dataResponses.IsNull());

  NewCyclicQuestPointReponse cyclic;
  cyclic.QuestPoint = 9;
  cyclic.RerollNumber = 1;
  // The two leading zero bytes come from members left unset, ahead of the points and the reroll
  // number.
  EXPECT_EQ(Encode(cyclic), Cat({Hex("00 00"), I32(9), I32(1)}));

  EXPECT_EQ(Encode(FinishBeginnerStep1Response{}), Hex("00"));
  UpdateMultiQuestData update;
  update.Category = QuestCategory::Beginner;
  update.QuestDataChange = {nullptr};
  EXPECT_EQ(Encode(update), Cat({I32(6), I32(1), Hex("00")}));
}

// The answer is text even when it looks like a number: "42" travels as 03 00 34 32, not as an i32.
TEST(WireQuest, CompleteRequestAndCategoryArray) {
  CompleteQuestRequest request;
  request.QuestWantToComplete = {1, 2};
  request.EquipmentId = nullptr;
  request.Anwser = "42";
  request.QuestCategory = QuestCategory::ClanDailyQuestPoint;
  EXPECT_EQ(Encode(request), Cat({I32(2), I32(1), I32(2), Text(nullptr), Text("42"), I32(14)}));
  EXPECT_TRUE(platform::FieldEquals(RoundTrip(request), request));

  // Without a record around it, a list is still its count and elements, here 2, 7, 0. Tutorial is
  // 0, so an element of zero is real data.
  platform::List<QuestCategory> categories = {QuestCategory::All, QuestCategory::Tutorial};
  EXPECT_EQ(Encode(categories), Cat({I32(2), I32(7), I32(0)}));
  EXPECT_EQ(Encode(platform::List<QuestCategory>(nullptr)), I32(-1)) << "a missing category array";
  EXPECT_EQ(Encode(OnLoginPointChange{5}), I32(5));
  EXPECT_EQ(Encode(OnQuestScoreChange{6}), I32(6));
}

}  // namespace wire_quest_test
