// The suggested quest panel's states, its time-out and text, and the quest progress table.
#include <gtest/gtest.h>

#include "HUDWindowTestSupport.h"
#include "data/ports/IQuestManager.h"
#include "data/records/CharacterData.h"
#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "data/testing/NullQuestManager.h"
#include "hud/windows/QuestsHelpers.h"
#include "hud/windows/SuggestionQuestPanel.h"
#include "platform/widgets/Text.h"

namespace suggestion_quest_test {

namespace BM = KDR::DataModels::BaseModels;
using QuestType = BM::QuestType;
using State = SuggestionQuestPanel::PanelState;

// Gives the same prepared answer for whatever quest is checked, so a test steers the panel by
// setting result before an update.
class FakeQuests : public BM::NullQuestManager {
 public:
  // The fields are the outcome, the current count and the required count. In these tests Success
  // means the goal is met, and QuestConfigNull serves as an outcome that leaves the quest running
  // at 0 of 5.
  BM::QuestCheckResult result{BM::ErrorCode::QuestConfigNull, 0, 5};
  void Prepare(const BM::CharacterData&) override {}
  BM::QuestCheckResult CheckQuest(const BM::QuestData&) override { return result; }
  const KDR::QuestModule::QuestProperties* Properties() const override { return nullptr; }
  bool Check(const KDR::QuestModule::QuestReciveConditionBase&,
             const KDR::QuestModule::QuestProperties&) const override {
    return false;
  }
};

// Holds a panel with the button, text and glow it draws on, plus one quest and its data. The tests
// call the panel's updates themselves and read back its state and text.
class SuggestionPanelTest : public hudtest::HUDWindowTest {
 protected:
  SuggestionPanelTest() {
    auto* go = platform::GameObject::Create("Suggestion");
    panel = go->AddComponent<SuggestionQuestPanel>();
    auto* button = platform::GameObject::Create("Quest", go)->AddComponent<TabButtonUI>();
    button->text = platform::GameObject::Create("Text", &button->gameObject())->AddComponent<platform::Text>();
    panel->btnQuest = button;
    panel->rectGlow = platform::GameObject::Create("Glow", go)->AddComponent<platform::RectTransform>();
    panel->colorComplete = platform::Color(0, 1, 0, 1);
    // Registered before Init; the counter lets a test see how often completion is reported, not
    // just that it was.
    panel->onQuestComplete.push_back([this] { ++completions; });
    panel->Init();
    quest = std::make_shared<BM::Quest>();
    quest->id = 7;
    // Two levels make questLevel 0 and 1 valid and 2 the first one out of range. The level entries
    // are left at their defaults, so the quest text in these tests has an empty name.
    quest->isMultiLevel = true;
    for (int i = 0; i < 2; ++i) quest->levels.push_back(std::make_shared<BM::QuestLevelData>());
    data = std::make_shared<BM::QuestData>();
    // Matches the quest's id, so data and quest belong together.
    data->questId = 7;
  }
  std::string Text() const { return panel->btnQuest->text->text(); }

  SuggestionQuestPanel* panel = nullptr;
  FakeQuests quests;
  platform::ServiceBinding<BM::IQuestManager> questBinding{&quests};
  std::shared_ptr<BM::Quest> quest;
  std::shared_ptr<BM::QuestData> data;
  int completions = 0;
};

TEST_F(SuggestionPanelTest, ProgressIsClampedInTheText) {
  // The shown count is held between 0 and the requirement: 7 of 5 is written as 5/5, and below, -2
  // of 5 as 0/5.
  quests.result = {BM::ErrorCode::QuestConfigNull, 7, 5};
  panel->UpdateQuest(data, quest);
  EXPECT_EQ(Text(), "         \n5/5");
  quests.result = {BM::ErrorCode::QuestConfigNull, -2, 5};
  panel->UpdateQuest(data, quest);
  EXPECT_EQ(Text(), "         \n0/5");
  EXPECT_EQ(panel->GetState(), State::DoingQuest);
  // With a name given, the layout is easier to see: padding, the name, then the counts on a second
  // line.
  EXPECT_EQ(SuggestionQuestPanel::QuestText("Kill", 3, 10), "         Kill\n3/10");
}

TEST_F(SuggestionPanelTest, StateTable) {
  // A met goal completes once and fires the owner's handler once.
  quests.result = {BM::ErrorCode::Success, 5, 5};
  panel->UpdateQuest(data, quest);
  EXPECT_EQ(panel->GetState(), State::Complete);
  // The second update finds the panel already Complete and must not call the handler again, or the
  // owner would react twice to one finished quest.
  panel->UpdateQuest(data, quest);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(panel->rectGlow->gameObject().activeSelf());
  // While the request is pending nothing redraws.
  panel->SetRequestPending();
  // This answer would put the panel back into DoingQuest if the update were not ignored while the
  // request is pending.
  quests.result = {BM::ErrorCode::QuestConfigNull, 1, 5};
  panel->UpdateQuest(data, quest);
  EXPECT_EQ(panel->GetState(), State::RequestPending);
  // The answer with no quest ends the suggestions; later updates do nothing.
  panel->OnQuestResponse(nullptr, nullptr, nullptr);
  EXPECT_EQ(panel->GetState(), State::AllComplete);
  panel->UpdateQuest(data, quest);
  EXPECT_EQ(panel->GetState(), State::AllComplete);
  // A copy, so the fixture's own data keeps its state. A quest whose reward has been taken offers
  // nothing more to do, so the panel stays at AllComplete.
  auto rewarded = std::make_shared<BM::QuestData>(*data);
  rewarded->questState = BM::QuestState::Rewarded;
  panel->OnQuestResponse(rewarded, quest, nullptr);
  EXPECT_EQ(panel->GetState(), State::AllComplete);
  // Close is final until the next load.
  panel->Close();
  // Closing twice is allowed and changes nothing.
  panel->Close();
  EXPECT_EQ(panel->GetState(), State::Closed);
  // ResetState is the way out of Closed here, and it leads back to Initialized.
  panel->ResetState();
  EXPECT_EQ(panel->GetState(), State::Initialized);
}

TEST_F(SuggestionPanelTest, LoadingTellsNewFromSameLevel) {
  me.initialized = false;  // no redraw, so the loading state stays visible
  panel->LoadQuest(data, quest, nullptr);
  EXPECT_EQ(panel->GetState(), State::LoadingNew);
  // The routine started by the load ends within this frame and moves the panel on to DoingQuest,
  // even though the player is not initialized.
  Frame();
  EXPECT_EQ(panel->GetState(), State::DoingQuest);
  // A different object with the same quest id and level counts as an update, so the comparison
  // goes by contents and not by pointer.
  panel->LoadQuest(std::make_shared<BM::QuestData>(*data), quest, nullptr);
  EXPECT_EQ(panel->GetState(), State::LoadingUpdate);
  auto next = std::make_shared<BM::QuestData>(*data);
  // The quest id stays the same; the other level alone makes this a new quest for the panel.
  next->questLevel = 1;
  panel->LoadQuest(next, quest, nullptr);
  EXPECT_EQ(panel->GetState(), State::LoadingNew);
  // Closed before the frame in which the routine would have set DoingQuest.
  panel->Close();
  Frame();  // the resize routine was stopped: the panel stays closed
  EXPECT_EQ(panel->GetState(), State::Closed);
}

TEST_F(SuggestionPanelTest, PendingRequestTimesOutAfterEightSeconds) {
  Run(0.5f);  // the clock starts above 0, as it does in a running game
  quests.result = {BM::ErrorCode::QuestConfigNull, 2, 5};
  // The waiting time is measured from this call.
  panel->SetRequestPending();
  // 7.5 s is still inside the 8 s limit, so the update below is ignored and nothing is logged.
  Run(7.5f);
  panel->UpdateQuest(data, quest);
  EXPECT_EQ(panel->GetState(), State::RequestPending);
  EXPECT_EQ(Logged("Request timeout"), 0u);
  Run(1.0f);  // 8.5 s after the request
  // The request has now waited 7.5 + 1.0 = 8.5 s. Once the pending state is given up, the same
  // update also redraws, so the text shows 2/5 without another call.
  panel->UpdateQuest(data, quest);
  EXPECT_EQ(panel->GetState(), State::DoingQuest);
  EXPECT_EQ(Logged("[SuggestionQuestPanel] Request timeout after 8s, resetting state"), 1u);
  EXPECT_EQ(Text(), "         \n2/5");
}

TEST_F(SuggestionPanelTest, UpdateNeedsQuestLevelAndReadyPlayer) {
  data->questLevel = 2;  // beyond the levels
  panel->UpdateQuest(data, quest);
  // The text was never written, so an empty string shows that the update left before drawing.
  EXPECT_EQ(Text(), "");
  // The level is valid again, which leaves the uninitialized player as the one reason not to draw.
  data->questLevel = 0;
  me.initialized = false;
  panel->UpdateQuest(data, quest);
  EXPECT_EQ(Text(), "");
}

// ---- GetQuestDataProgress

std::shared_ptr<BM::Equipment> Item(int32_t itemId, int32_t level = 0, BM::RareType rare = BM::RareType::Common) {
  // Builds a plain item with no stats and no maker; tests that need those add them afterwards.
  auto e = std::make_shared<BM::Equipment>();
  e->itemId = itemId;
  e->level = level;
  e->rareType = rare;
  return e;
}

// One row of the table. fill sets just the input its row is about, and expected lists done, the
// current count and the requirement.
struct ProgressCase {
  const char* name;
  QuestType type;
  int32_t require;
  std::function<void(BM::CharacterData&, BM::QuestData&, QuestProgressCounts&)> fill;
  QuestDataProgress expected;
};

TEST(QuestProgressTest, EachRowOfTheTable) {
  using C = BM::CharacterData;
  using Q = BM::QuestData;
  using K = QuestProgressCounts;
  // Most counts are capped at the requirement, so 7 mobs of 5 give 5/5. The season ranks need an
  // exact match: step 3 of 3 is done, but 5 of 3 gives 0. Meeting an NPC shows 1 when done, even
  // with a requirement of 2. Arena fights add both kinds, 2 + 2 = 4 of 5. A count that was never
  // set is not the same as reaching 0: the rows without a map stay undone even with a requirement
  // of 0.
  const ProgressCase cases[] = {
      {"mobs", QuestType::KillMobNumber, 5, [](C& c, Q&, K&) { c.killMobNumber = 7; }, {true, 5, 5}},
      {"bosses", QuestType::KillBossNumber, 5, [](C& c, Q&, K&) { c.killBossNumber = 2; }, {false, 2, 5}},
      {"chests", QuestType::OpenChestNumber, 3, [](C& c, Q&, K&) { c.chestNumber = 3; }, {true, 3, 3}},
      {"players", QuestType::KillPlayerNumber, 3, [](C& c, Q&, K&) { c.killPlayerNumber = 1; }, {false, 1, 3}},
      {"trophies", QuestType::TrophyNumber, 3, [](C& c, Q&, K&) { c.trophy = 4; }, {true, 3, 3}},
      {"crafts", QuestType::CraftNumber, 3, [](C& c, Q&, K&) { c.craftNumber = 2; }, {false, 2, 3}},
      {"gold", QuestType::GoldNumber, 100, [](C& c, Q&, K&) { c.gold = 150; }, {true, 100, 100}},
      {"diamonds", QuestType::DiamondNumber, 100, [](C& c, Q&, K&) { c.diamond = 50; }, {false, 50, 100}},
      {"shards", QuestType::ShardNumber, 10, [](C& c, Q&, K&) { c.shard = 10; }, {true, 10, 10}},
      {"arena coins", QuestType::ArenaCoinNumber, 10, [](C& c, Q&, K&) { c.arenaCoin = 9; }, {false, 9, 10}},
      {"login", QuestType::Login, 4, [](C&, Q&, K&) {}, {true, 1, 1}},
      {"pvp", QuestType::PVPCount, 2, [](C&, Q&, K& k) { k.pvpCount = 2; }, {true, 2, 2}},
      {"clan war", QuestType::ClanWarCount, 2, [](C&, Q&, K& k) { k.clanWarCount = 1; }, {false, 1, 2}},
      {"spend QM", QuestType::SpendQMInShop, 50, [](C&, Q&, K& k) { k.seasonQMShop = 60; }, {true, 50, 50}},
      {"used QM", QuestType::UsedQMInShop, 50, [](C&, Q&, K& k) { k.seasonQMShop = 10; }, {false, 10, 50}},
      {"mob specific", QuestType::KillMobSpecific, 4, [](C&, Q& q, K&) { q.completedStep = 4; }, {true, 4, 4}},
      {"top player met", QuestType::MidSeasonTopPlayer, 3, [](C&, Q& q, K&) { q.completedStep = 3; }, {true, 3, 3}},
      {"top clan beyond", QuestType::EndSeasonTopClan, 3, [](C&, Q& q, K&) { q.completedStep = 5; }, {false, 0, 3}},
      {"arenas",
       QuestType::TotalArenaCount,
       5,
       [](C&, Q&, K& k) { k.pvpCount = 2, k.clanWarCount = 2; },
       {false, 4, 5}},
      {"mining", QuestType::Minning, 5, [](C&, Q&, K& k) { k.todayHitMapNumber = 6; }, {true, 5, 5}},
      {"mining without map", QuestType::Minning, 5, [](C&, Q&, K&) {}, {false, 0, 5}},
      {"meet npc", QuestType::MeetNPC, 2, [](C&, Q& q, K&) { q.completedStep = 2; }, {true, 1, 2}},
      {"meet area not yet", QuestType::MeetRuntimeArea, 2, [](C&, Q& q, K&) { q.completedStep = 1; }, {false, 0, 2}},
      {"mira", QuestType::MiraPurchase, 1, [](C&, Q&, K& k) { k.mirraPurchase = 1; }, {true, 1, 1}},
      {"mira without map", QuestType::MiraPurchase, 0, [](C&, Q&, K&) {}, {false, 0, 0}},
      {"merges", QuestType::MergeIngredient, 3, [](C&, Q&, K& k) { k.mergeNumber = 2; }, {false, 2, 3}},
      {"merges without map", QuestType::MergeIngredient, 0, [](C&, Q&, K&) {}, {false, 0, 0}},
      {"quest score", QuestType::QuestScore, 10, [](C&, Q&, K& k) { k.questScore = 12; }, {true, 10, 10}},
      {"have equipment",
       QuestType::HaveEquipment,
       2,
       [](C& c, Q&, K&) {
         // The requirement of 2 also caps the count, so this row says that at least two of the
         // four entries qualify.
         c.equipments = {Item(100), Item(0), Item(31), Item(101)};
       },
       {true, 2, 2}},
      {"have ingredient", QuestType::HaveIngredient, 2, [](C& c, Q&, K&) { c.ingredients = {Item(5)}; }, {false, 1, 2}},
      {"have inventory", QuestType::HaveInventory, 1, [](C& c, Q&, K&) { c.inventory = {Item(5)}; }, {true, 1, 1}},
      {"upgrade skips 31 and 32",
       QuestType::UpgradeItem,
       3,
       [](C& c, Q&, K&) {
         // Both lists are searched. Items 40 and 41 count while 32 and 31 are passed over, which
         // leaves 2 of 3.
         c.equipments = {Item(40), Item(32)}, c.inventory = {Item(41), Item(31)};
       },
       {false, 2, 3}},
      {"craft item has no row", QuestType::CraftItem, 3, [](C& c, Q&, K&) { c.craftNumber = 9; }, {false, 0, 3}},
  };
  for (const ProgressCase& c : cases) {
    // All inputs are made anew for each row, because the call may write to the quest data and one
    // row must not affect the next.
    BM::Quest quest;
    quest.questType = c.type;
    BM::QuestData data;
    data.requireValue = c.require;
    BM::CharacterData character;
    QuestProgressCounts counts;
    // Runs after the requirement is set, so a row could still change it.
    c.fill(character, data, counts);
    EXPECT_EQ(QuestsHelpers::GetQuestDataProgress(quest, data, character, counts), c.expected) << c.name;
  }
}

TEST(QuestProgressTest, LoginFixesTheRequirement) {
  BM::Quest quest;
  quest.questType = QuestType::Login;
  BM::QuestData data;
  data.requireValue = 7;
  BM::CharacterData character;
  EXPECT_EQ(QuestsHelpers::GetQuestDataProgress(quest, data, character, {}), (QuestDataProgress{true, 1, 1}));
  // The call changes the data passed to it: the requirement of 7 is overwritten with 1. Callers
  // that need the old value have to read it first.
  EXPECT_EQ(data.requireValue, 1);
}

TEST(QuestProgressTest, ElixirQuestCountsElixirsAndCraftedPotions) {
  BM::Quest quest;
  // This quest id has its own counting rule, which wins over the quest type set on the next line.
  quest.id = 324;
  quest.questType = QuestType::KillMobNumber;
  BM::QuestData data;
  data.requireValue = 5;
  BM::CharacterData character;
  auto crafted = Item(32);
  crafted->madeBy = "smith";
  // Three of the five items count. The two with id 32 differ only in madeBy, which is what tells a
  // crafted potion from a plain one.
  character.inventory = {Item(900), Item(905), Item(906), Item(32), crafted};
  // By quest type, 50 kills would complete the requirement of 5. The expected 3 of 5 shows that
  // they are not looked at.
  character.killMobNumber = 50;
  EXPECT_EQ(QuestsHelpers::GetQuestDataProgress(quest, data, character, {}), (QuestDataProgress{false, 3, 5}));
}

TEST(QuestProgressTest, ItemsQualifyByRarityLevelAndScaledStats) {
  BM::Quest quest;
  quest.questType = QuestType::UpgradeItem;
  // The lowest level and rarity let any item through, so at first the stats alone decide.
  quest.levelRequire = 0;
  quest.rareRequire = BM::RareType::Common;
  BM::QuestData data;
  // One qualifying item completes the quest, so done answers directly whether the single item
  // passed.
  data.requireValue = 1;
  auto required = std::make_shared<BM::StatValue>();
  required->statType = BM::StatType::Damage;
  required->value = 100;
  data.requireStatValues = {required};
  // Each call makes a new item with its own stat object, so the values tried below do not affect
  // each other.
  auto withAttack = [](float value) {
    auto e = Item(50);
    auto s = std::make_shared<BM::StatValue>();
    s->statType = BM::StatType::Damage;
    s->value = value;
    e->stats = {s};
    return e;
  };
  BM::CharacterData character;
  // The required 100 is scaled down a little before comparing: 99.5 is enough, while 98 below is
  // not.
  character.equipments = {withAttack(99.5f)};
  EXPECT_TRUE(QuestsHelpers::GetQuestDataProgress(quest, data, character, {}).done);
  character.equipments = {withAttack(98)};
  EXPECT_FALSE(QuestsHelpers::GetQuestDataProgress(quest, data, character, {}).done);
  character.equipments = {Item(50)};  // no stats while stats are required
  EXPECT_FALSE(QuestsHelpers::GetQuestDataProgress(quest, data, character, {}).done);
  quest.rareRequire = BM::RareType::Rare;
  // 200 is far above the required stat, but the item is Common and the quest now asks for Rare.
  // Every condition has to hold; a strong stat does not make up for rarity.
  character.equipments = {withAttack(200)};
  EXPECT_FALSE(QuestsHelpers::GetQuestDataProgress(quest, data, character, {}).done);
}

class ClientQuestProgressTest : public hudtest::HUDWindowTest {};

// Login is used because it would count as done with empty data, giving 1 of 1. Getting 0 of 0
// shows that the client check comes before any counting.
TEST_F(ClientQuestProgressTest, OffAClientNothingIsCounted) {
  BM::Quest quest;
  quest.questType = QuestType::Login;
  BM::QuestData data;
  EXPECT_EQ(QuestsHelpers::ClientGetQuestDataProgress(quest, data), (QuestDataProgress{false, 0, 0}));
  // The refusal is logged once, so a call from the wrong side does not pass unnoticed as a quest
  // without progress.
  EXPECT_EQ(Logged("runs on clients only"), 1u);
}

}  // namespace suggestion_quest_test
