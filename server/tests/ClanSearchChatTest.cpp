// Clans on the server: creation, search by name and by recruitment filter, the clan chat store
// beside the chat service, the shown text of a chat entry, clans by score and leaderboard scores.
#include <gtest/gtest.h>

#include <map>

#include "core/utils/EnumNames.h"
#include "data/records/CharacterData.h"
#include "data/records/GameEvent.h"
#include "data/records/LeaderboardConfig.h"
#include "data/records/WalletData.h"
#include "server/tests/ClanTestSupport.h"
#include "social/chat/ChatService.h"

namespace clan_search_chat_test {

using namespace clan_test;
using Access = ClanVillageTestAccess;
using Element = BM::ClanRecruitElement;
using RecruitType = BM::ClanRecruitType;
using ChatHistory = BattleManager::ChatHistory;

// The order of the clans is kept, so a test that compares the result checks the hub's ordering as
// well as which clans were found.
std::vector<std::string> Names(const std::vector<std::shared_ptr<BM::ClanData>>& clans) {
  std::vector<std::string> out;
  for (const auto& clan : clans) out.push_back(clan->clanName.str());
  return out;
}

// Only the id and the typed text are set. A test that needs another field, such as the target's
// name, sets it on the returned entry.
std::shared_ptr<BM::ChatData> Chat(BM::ChatID id, std::string text) {
  auto chat = std::make_shared<BM::ChatData>();
  chat->ChatId = id;
  chat->PlayerChat = std::move(text);
  return chat;
}

// GoogleTest builds a new fixture for each test, and with it a new VillageWorld. Clans, chats and
// scores that one test puts into the hub are therefore set up again by the next test that needs
// them.
class ClanTest : public ::testing::Test, public VillageWorld {
 protected:
  // The clan is already in the hub's table when its recruitment is filled in. That works because
  // the table and the returned pointer share one object, so later changes are seen by the
  // searches.
  std::shared_ptr<BM::ClanData> Recruiting(const std::string& name, RecruitType type,
                                           std::vector<std::tuple<bool, Element, int32_t>> conditions = {}) {
    auto clan = AddClan(name);
    clan->clanRecruitment->isCruiting = true;
    clan->clanRecruitment->recruitType = type;
    for (auto [on, element, value] : conditions)
      clan->clanRecruitment->recruitConditions.push_back(
          std::make_shared<BM::ClanRecruitCondition>(on, element, value));
    return clan;
  }
  // The conditions are built with their flag off, yet the searches below still react to their
  // values. In a filter the value is what the player offers, while the flag counts on the clan's
  // side.
  static BM::ClanRecruitment Filter(RecruitType type, std::vector<std::pair<Element, int32_t>> values = {}) {
    BM::ClanRecruitment filter;
    filter.recruitType = type;
    for (auto [element, value] : values)
      filter.recruitConditions.push_back(std::make_shared<BM::ClanRecruitCondition>(false, element, value));
    return filter;
  }
};

TEST_F(ClanTest, TheDefaultRecruitmentHasEveryConditionOffAndFiltersFindEveryType) {
  auto setting = BattleManager::CreateClanRecruimentDefault(BattleManager::RecruitPanelType::Setting);
  auto filter = BattleManager::CreateClanRecruimentDefault(BattleManager::RecruitPanelType::Filter);
  EXPECT_FALSE(setting->isCruiting);
  EXPECT_EQ(setting->recruitType, RecruitType::Auto);
  EXPECT_EQ(filter->recruitType, RecruitType::All);
  // The loop below indexes four conditions, so a wrong count has to end the test here.
  ASSERT_EQ(setting->recruitConditions.size(), 4u);
  // The conditions are compared by position, so their order is part of what the default promises.
  const Element order[] = {Element::PlayerTrophy, Element::VipLevel, Element::MobNumber, Element::BossNumber};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(setting->recruitConditions[i]->recruitElementType, order[i]);
    EXPECT_FALSE(setting->recruitConditions[i]->isEnable);
    EXPECT_EQ(setting->recruitConditions[i]->requireValue, 0);
  }
}

TEST_F(ClanTest, SearchByNameIgnoresCaseAndFindsOnlyRecruitingClans) {
  Recruiting("orcHunters", RecruitType::Auto);
  // This clan matches "ORC" by name but was never set to recruit, so its absence from the first
  // result comes from the recruiting flag alone.
  AddClan("orcClosed");
  Recruiting("Builders", RecruitType::Auto);
  EXPECT_EQ(Names(hub->SearchClanByClanName("ORC")), std::vector<std::string>{"orcHunters"});
  EXPECT_EQ(Names(hub->SearchClanByClanName("b")), std::vector<std::string>{"Builders"});
  // An empty search text finds nothing, rather than matching every name.
  EXPECT_TRUE(hub->SearchClanByClanName("").empty());
}

TEST_F(ClanTest, SearchByFilterMatchesTheTypeAndEveryEnabledCondition) {
  Recruiting("Auto", RecruitType::Auto);
  Recruiting("Permission", RecruitType::Permission);
  Recruiting("All", RecruitType::All);
  // The enabled condition asks for VIP level 3. A filter that offers 2, or offers no VIP level at
  // all, must not find this clan.
  Recruiting("Vip3", RecruitType::Permission, {{true, Element::VipLevel, 3}});
  // Both requirements are switched off, so their high values must not matter: this clan turns up
  // in every Permission search below, even with a VIP level of 2.
  Recruiting("Off", RecruitType::Permission, {{false, Element::VipLevel, 50}, {false, Element::BossNumber, 9}});
  AddClan("Closed");
  using V = std::vector<std::string>;
  // The expected names are in alphabetical order although the clans were added in another one.
  // Type All accepts every recruit type but still applies the conditions, so Vip3 is missing from
  // its row, which offers no VIP level. In the last row a trophy value of 99 does not stand in for
  // the VIP level Vip3 asks for.
  const struct {
    BM::ClanRecruitment filter;
    V found;
  } cases[] = {
      {Filter(RecruitType::Auto), V{"Auto"}},
      {Filter(RecruitType::All), V{"All", "Auto", "Off", "Permission"}},
      {Filter(RecruitType::Permission, {{Element::VipLevel, 2}}), V{"Off", "Permission"}},
      {Filter(RecruitType::Permission, {{Element::VipLevel, 3}}), V{"Off", "Permission", "Vip3"}},
      {Filter(RecruitType::Permission, {{Element::PlayerTrophy, 99}}), V{"Off", "Permission"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Names(hub->SearchClanByClanRecruitment(c.filter)), c.found);
}

TEST_F(ClanTest, AClanIsCreatedForAPlayerWithoutOne) {
  // The founder needs a character record first; the attempt for "nobody" below fails for want of
  // one.
  auto bob = server_test::AddCharacter(*hub, "bob", 5);
  EXPECT_TRUE(hub->CreateClan("Hunters", nullptr, "bob"));
  auto clan = hub->GetClanData("Hunters");
  ASSERT_TRUE(clan);
  EXPECT_EQ(clan->leader.str(), "bob");
  EXPECT_EQ(clan->GetClanMember("bob")->memberRole, BM::MemberRole::Leader);
  // Creation writes both sides of the membership: the clan lists bob as leader, and bob's own
  // record names the clan. It also marks the clan for saving.
  EXPECT_EQ(bob->clanId.str(), "Hunters");
  EXPECT_TRUE(hub->saveClanDatas.Contains(clan.get()));

  // Carol has a record and no clan, so the refusals in the loop come from the names: one already
  // taken, one empty, one of a team clan and one shaped like an Orc clan's. The clan Assassin is
  // added only further down, so that name is refused without this test having stored such a clan.
  server_test::AddCharacter(*hub, "carol", 5);
  EXPECT_FALSE(hub->CreateClan("Second", nullptr, "bob")) << "bob leads a clan already";
  for (const char* name : {"Hunters", "", "Assassin", "Orc1_1_5"})
    EXPECT_FALSE(hub->CreateClan(name, nullptr, "carol")) << name;
  EXPECT_FALSE(hub->CreateClan("Ghosts", nullptr, "nobody"));
  AddClan("Assassin");
  // Dave's record already names a clan, as bob's did, but a team clan does not stop him from
  // founding his own.
  server_test::AddCharacter(*hub, "dave", 5)->clanId = "Assassin";
  EXPECT_TRUE(hub->CreateClan("Wolves", nullptr, "dave")) << "a player of a team faction founds a clan";
}

TEST_F(ClanTest, AClanChatListKeepsTheNewestHundredOnceItPassesOneHundredAndTen) {
  hub->chatService.reset();  // the hub alone, as in a context without chat
  hub->InitClanChatData("Hunters");
  std::shared_ptr<ChatHistory> list;
  // The texts run from 0 to 110. The 111th entry takes the list past 110, and cutting it back to
  // 100 drops the eleven oldest, 0 to 10, which leaves "11" in front and "110" at the end.
  for (int i = 0; i < 111; ++i)
    list = hub->SetClanChatData("Hunters", Chat(BM::ChatID::Player, std::to_string(i)), "bob");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 100u);
  EXPECT_EQ(list->front()->PlayerChat.str(), "11");
  EXPECT_EQ(list->back()->PlayerChat.str(), "110");
  // A clan whose chat was never initialised gets no list made on the way: both the write and the
  // read give null.
  EXPECT_EQ(hub->SetClanChatData("Unknown", Chat(BM::ChatID::Player, "x"), "bob"), nullptr);
  EXPECT_EQ(hub->GetClanChatData("Unknown"), nullptr);
  // Without the service the getter hands out the stored list itself. With the service it hands out
  // a copy, as the next test shows.
  EXPECT_EQ(hub->GetClanChatData("Hunters"), list);
}

TEST_F(ClanTest, TheStoreSharesTheChatServicesListWhereTheServiceHasOne) {
  ChatService& chat = *hub->chatService;
  hub->InitClanChatData("Hunters");
  // The channel name joins the clan's name, the season and the server index; VillageWorld sets the
  // last two to 5 and "3".
  const std::string channel = "clan_Hunters_5_3";
  ASSERT_TRUE(chat.TryGetHistoryList(channel));
  EXPECT_EQ(chat.TryGetHistoryList(channel), hub->clanChats.at("Hunters")) << "one list for both";

  // Store and service hold the same list, so an append by each would show the message twice. The
  // size of 1 rules that out.
  auto list = hub->SetClanChatData("Hunters", Chat(BM::ChatID::Player, "hi"), "bob");
  ASSERT_EQ(list->size(), 1u) << "the service appended it; the store does not append it again";
  auto copy = hub->GetClanChatData("Hunters");
  ASSERT_EQ(copy->size(), 1u);
  EXPECT_NE(copy, list) << "the service's newest entries come as a copy";

  // Clearing empties the shared list in place. The pointer taken earlier therefore sees it empty,
  // and the service goes on using the same object.
  hub->ClearClanChatData("Hunters");
  EXPECT_TRUE(list->empty());
  EXPECT_EQ(chat.TryGetHistoryList(channel), list) << "the emptied list is the channel's history again";

  // Both entries point to one ChatData object. Unlike clearing, restoring swaps the list itself,
  // so the store and the service must both be moved to the new pointer or they would drift apart.
  auto restored = std::make_shared<ChatHistory>(2, Chat(BM::ChatID::Player, "old"));
  hub->AddClanChatData("Hunters", restored);
  EXPECT_EQ(hub->clanChats.at("Hunters"), restored);
  EXPECT_EQ(chat.TryGetHistoryList(channel), restored);
}

TEST_F(ClanTest, TheGlobalChatKeepsItsNewestEntries) {
  // Texts 0 to 40 make 41 entries. With 30 left at the end, the oldest eleven are gone and "11" is
  // in front.
  for (int i = 0; i < 41; ++i) hub->SetGlobalChatData(Chat(BM::ChatID::Global, std::to_string(i)));
  // A null entry is ignored. Had it been stored, the list would hold 31 entries or its front would
  // have moved on to "12".
  hub->SetGlobalChatData(nullptr);
  ASSERT_EQ(hub->globalChat.size(), 30u);
  EXPECT_EQ(hub->globalChat.front()->PlayerChat.str(), "11");
}

TEST_F(ClanTest, PlayerTextIsEscapedBeforeItMeetsMarkup) {
  // Only the opening bracket is wrapped in noparse, which is enough to keep a typed tag from being
  // read as one. The game's own tags around the text stay live. The watch tower row shows that a
  // character's name is escaped like typed text, the dialog token passes through unchanged, and
  // the last two rows give an empty text whatever was typed or named.
  const struct {
    BM::ChatID id;
    const char* typed;
    const char* target;
    const char* shown;
  } cases[] = {
      {BM::ChatID::Player, "<b>hi</b>", "", "<noparse><</noparse>b>hi<noparse><</noparse>/b>"},
      {BM::ChatID::Friend, "a<i>", "", "a<noparse><</noparse>i>"},
      {BM::ChatID::Global, "plain", "", "plain"},
      {BM::ChatID::PlayerPosition, "<color=red>x", "",
       "<b><i><color=#FFDE00><noparse><</noparse>color=red>x</color></i></b>"},
      {BM::ChatID::WatchTower, "", "<u>bob", "<color=red>Watch Tower: <noparse><</noparse>u>bob in zone</color>"},
      {BM::ChatID::HatchPetStableEgg, "{DialogId=5}", "", "{DialogId=5}"},
      {BM::ChatID::None, "lost", "", ""},
      {BM::ChatID::TakeItemFromStorage, "", "bob", ""},
  };
  for (const auto& c : cases) {
    auto chat = Chat(c.id, c.typed);
    chat->TargetCharacterName = c.target;
    EXPECT_EQ(BattleManager::GetChatValue(*chat), c.shown) << c.typed << c.target;
  }
}

TEST_F(ClanTest, TopClansAreOrderedByScoreWithTiesInTableOrder) {
  const std::pair<const char*, int32_t> clans[] = {{"A", 10}, {"B", 50}, {"C", 30}, {"D", 50}, {"E", 5}};
  for (auto [name, score] : clans) AddClan(name)->score = score;
  // B and D share 50 points and keep their table order, so B comes first, and C with 30 takes the
  // third place. A count of 0 gives nothing, and one above the five clans gives them all.
  EXPECT_EQ(Names(hub->GetTopClanScore(3)), (std::vector<std::string>{"B", "D", "C"}));
  EXPECT_TRUE(hub->GetTopClanScore(0).empty());
  EXPECT_EQ(hub->GetTopClanScore(9).size(), 5u);
}

TEST_F(ClanTest, LeaderboardScoresFollowTheirValueRule) {
  using T = BM::GameValueType;
  EXPECT_EQ(Access::FinalScore(T::Subtract, 50, -20), 30);
  // Subtract works on the size of the value and ignores its sign, so -20 and 20 both take 50 down
  // to 30.
  EXPECT_EQ(Access::FinalScore(T::Subtract, 50, 20), 30);
  EXPECT_EQ(Access::FinalScore(T::Set, 50, 7), 7);
  EXPECT_EQ(Access::FinalScore(T::Add, 50, 7), 57);
  EXPECT_EQ(Access::FinalScore(T::Add, INT32_MAX, 1), INT32_MAX) << "saturates rather than wraps";
  // The size of INT32_MIN does not fit in 32 bits, so the sum needs a wider type before the result
  // is held at the lower limit.
  EXPECT_EQ(Access::FinalScore(T::Subtract, INT32_MIN, INT32_MIN), INT32_MIN);

  auto& data = BM::DataHolder::Instance();
  while (data.GetDataCount<BM::LeaderboardConfig>() < 2) data.AddData<BM::LeaderboardConfig>();
  auto config = data.GetData<BM::LeaderboardConfig>(1);
  config->currencyType = BM::CurrencyID::PvpPlayerPoint;
  config->valueType = T::Add;
  config->leaderboardType = BM::LeaderboardType::Player;
  while (data.GetDataCount<BM::GameEvent>() < 4) data.AddData<BM::GameEvent>();
  // Event 3 points at config 1. Config 0 is left alone because an event with a board id of 0 has
  // no leaderboard, as event 2 shows below.
  data.GetData<BM::GameEvent>(3)->leaderboardConfigId = 1;

  EXPECT_EQ(BattleManager::GetLeaderboardFromGameEvent(3), config);
  EXPECT_EQ(BattleManager::GetLeaderboardFromGameEvent(2), nullptr) << "an event without a leaderboard";
  EXPECT_EQ(BattleManager::GetLeaderboardFromGameEvent(77), nullptr);
  EXPECT_TRUE(log.Contains("[GetLeaderboardFromGameEvent] Invalid gameEventConfigId: 77"));

  // The two point grants add up to 5 + 4 = 9, while the gold matches no board set up here. Scores
  // are kept under the event's id, 3, not under the config's id, 1.
  hub->UpdateLeaderboardsByCurrency(BM::CurrencyID::PvpPlayerPoint, "bob", 5);
  hub->UpdateLeaderboardsByCurrency(BM::CurrencyID::PvpPlayerPoint, "bob", 4);
  hub->UpdateLeaderboardsByCurrency(BM::CurrencyID::Gold, "bob", 100);
  EXPECT_EQ(Access::CurrentScore(*hub, 3, "bob", false), 9);
  ASSERT_TRUE(hub->GetLeaderBoard(3));
  EXPECT_TRUE(hub->GetLeaderBoard(3)->isDirty);
  // A player who is not on the board reads as 0.
  EXPECT_EQ(Access::CurrentScore(*hub, 3, "carol", false), 0);
}

TEST_F(ClanTest, ACurrencyGrantMovesTheLeaderboardsThatCountIt) {
  // Board 1 sets its score to the trophy balance, board 2 adds each change of the gold, board 3
  // each change of the premium coins (kept in the wallet, not the record).
  using T = BM::GameValueType;
  auto& data = BM::DataHolder::Instance();
  while (data.GetDataCount<BM::LeaderboardConfig>() < 4) data.AddData<BM::LeaderboardConfig>();
  while (data.GetDataCount<BM::GameEvent>() < 7) data.AddData<BM::GameEvent>();
  const std::pair<BM::CurrencyID, T> boards[] = {
      {BM::CurrencyID::PlayerTrophy, T::Set}, {BM::CurrencyID::Gold, T::Add}, {BM::CurrencyID::QMCoin, T::Add}};
  // Board i uses config i + 1 and event i + 4, which is why the scores below are read under 4, 5
  // and 6.
  for (int32_t i = 0; i < 3; ++i) {
    auto config = data.GetData<BM::LeaderboardConfig>(i + 1);
    config->currencyType = boards[i].first;
    config->valueType = boards[i].second;
    config->leaderboardType = BM::LeaderboardType::Player;
    data.GetData<BM::GameEvent>(i + 4)->leaderboardConfigId = i + 1;
  }
  auto record = server_test::AddCharacter(*hub, "dan", 5);
  record->trophy = 40;
  record->gold = 100;
  auto wallet = std::make_shared<BM::WalletData>();
  wallet->userName = "dan";
  wallet->token = 10;
  hub->walletDatas["dan"] = wallet;

  // The steps build on each other, so each row gives the boards after all steps so far. The fourth
  // step raises the trophies from 45 to 50 but leaves the board at 45. Taking 60 from those 50 is
  // then refused, and neither the balance nor the board moves.
  const struct {
    BM::CurrencyID currency;
    int32_t value;
    bool updateLeaderboard;
    int32_t trophyBoard, goldBoard, coinBoard;
  } steps[] = {
      {BM::CurrencyID::PlayerTrophy, 5, true, 45, 0, 0},  // the balance, not the change
      {BM::CurrencyID::Gold, 30, true, 45, 30, 0},        // the change, not the balance
      {BM::CurrencyID::Gold, 20, true, 45, 50, 0},
      {BM::CurrencyID::PlayerTrophy, 5, false, 45, 50, 0},   // a caller that keeps the boards out
      {BM::CurrencyID::PlayerTrophy, -60, true, 45, 50, 0},  // refused: nothing moved
      {BM::CurrencyID::QMCoin, 7, true, 45, 50, 7},
      {BM::CurrencyID::QMCoin, 4, false, 45, 50, 7},
      {BM::CurrencyID::QMCoin, -100, true, 45, 50, 7},  // refused by the wallet
  };
  for (const auto& step : steps) {
    hub->AddCurrencyData("dan", BM::CurrencyData(step.value, step.currency), false, step.updateLeaderboard);
    const std::string what = KDR::EnumName(step.currency) + " " + std::to_string(step.value);
    EXPECT_EQ(Access::CurrentScore(*hub, 4, "dan", false), step.trophyBoard) << what;
    EXPECT_EQ(Access::CurrentScore(*hub, 5, "dan", false), step.goldBoard) << what;
    EXPECT_EQ(Access::CurrentScore(*hub, 6, "dan", false), step.coinBoard) << what;
  }
  // The balances count every accepted grant, also those kept off the boards: 40 + 5 + 5 trophies,
  // 100 + 30 + 20 gold and 10 + 7 + 4 coins.
  EXPECT_EQ(record->trophy, 50);
  EXPECT_EQ(record->gold, 150);
  EXPECT_EQ(wallet->token, 21);
}

TEST_F(ClanTest, AFirstArena0EntryStartsAtZeroOnTheBoardsOfThatArenaOnly) {
  using Scores = std::map<std::string, int32_t, std::less<>>;
  auto& data = BM::DataHolder::Instance();
  while (data.GetDataCount<BM::LeaderboardConfig>() < 2) data.AddData<BM::LeaderboardConfig>();
  data.GetData<BM::LeaderboardConfig>(1)->leaderboardType = BM::LeaderboardType::Player;
  while (data.GetDataCount<BM::GameEvent>() < 9) data.AddData<BM::GameEvent>();
  // Event 6 is the novice arena's with a board, 7 the same arena's without one, 8 another arena's.
  const struct { int32_t event, arenaId, board; } events[] = {{6, 0, 1}, {7, 0, 0}, {8, 2, 1}};
  for (const auto& e : events) {
    data.GetData<BM::GameEvent>(e.event)->arenaId = e.arenaId;
    data.GetData<BM::GameEvent>(e.event)->leaderboardConfigId = e.board;
  }
  // Eve has a score before the first-entry call, so a call that wrote 0 without looking would lose
  // her 12.
  hub->UpdateLeaderboard(6, "eve", 12);

  // The repeated name must not add or change anything, and the empty name must not become an
  // entry. Comparing the whole map below shows both.
  for (const char* user : {"dan", "eve", "dan", ""}) hub->AddFirstArena0LeaderboardScore(user);
  EXPECT_EQ(Access::Scores(*hub, 6), (Scores{{"dan", 0}, {"eve", 12}})) << "a score already there is kept";
  EXPECT_TRUE(Access::Scores(*hub, 7).empty()) << "no board";
  EXPECT_TRUE(Access::Scores(*hub, 8).empty()) << "another arena's board";
}

}  // namespace clan_search_chat_test
