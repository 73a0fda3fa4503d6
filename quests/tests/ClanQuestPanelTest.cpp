// The clan window's quest tab: a member row's progress line, the other-members list without the
// members who hold no quests, the state signal of the sub-tabs, where a reroll reply goes, and the
// member panel's paid reroll of another member's quest at the price its row shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "clans/ui/ClanQuestPanel.h"
#include "clans/ui/OtherClanQuestCellView.h"
#include "data/model/BaseItem.h"
#include "data/records/GameDataConfig.h"
#include "events/ClientQuestManager.h"
#include "events/ports/ISession.h"
#include "events/testing/NullLocalPlayer.h"
#include "events/testing/NullSession.h"
#include "platform/engine/GameObject.h"
#include "quests/tests/QuestTestSupport.h"
#include "quests/ui/PlayerQuestPanel.h"
#include "ui/TabButtonUI.h"
#include "ui/ports/IDailyQuestPanel.h"
#include "ui/ports/IPlayerQuestPanel.h"
#include "ui/testing/NullDailyQuestPanel.h"
#include "ui/testing/NullPlayerQuestPanel.h"

namespace clan_quest_panel_test {

using namespace quest_test;
using BM::QuestCategory;
using BM::QuestState;

// The panel tells an own reroll reply from another member's by this user name; the routing test
// sends "me_s1" for the own case.
class Me : public NullLocalPlayer {
 public:
  std::string userName() const override { return "me_s1"; }
  std::string characterName() const override { return "Me"; }
};
class Session : public NullSession {
 public:
  Me me;
  ILocalPlayer* myCharacter() override { return &me; }
};

// A quest list that records what the tab asks of it.
class ListSpy : public platform::Component, public NullDailyQuestPanel {
 public:
  // Calls are logged in order. Tests read the last entry for the latest effect, or the size to
  // show that nothing was added.
  std::vector<std::string> calls;
  void CachingUIElementType() override { calls.push_back("cache"); }
  void Initialize(BaseView*) override { calls.push_back("init"); }
  void OnManagerReload() override { calls.push_back("clear"); }
  void ReloadWithQuestDatas(const std::vector<std::shared_ptr<BM::QuestData>>& q, bool) override {
    // Only the number of quests is kept, so "load 2" means that two quests arrived, whatever they
    // are.
    calls.push_back("load " + std::to_string(q.size()));
  }
  void LogicRerollRespone(const BM::RerollQuestResponse&) override { calls.push_back("reroll"); }
};

class DetailSpy : public platform::Component, public NullPlayerQuestPanel {
 public:
  std::vector<std::string> calls;
  // The name outlives Close; UsernameSelected hides it while the panel is closed, so a closed
  // detail matches no member.
  std::string shown;
  bool open = false;
  void Init() override {}
  void LoadMember(std::shared_ptr<ClanQuestData> data) override {
    // A null row still opens the panel but leaves the earlier name in place.
    if (data) shown = data->userName.str();
    open = true;
  }
  void Close() override { open = false; }
  bool IsOpen() const override { return open; }
  std::string UsernameSelected() const override { return open ? shown : ""; }
  // The entry names the member on show and not anything from the reply, so it tells whose detail
  // received it.
  void HandleReroll(const BM::RerollQuestResponse&) override { calls.push_back("reroll " + shown); }
};

class ClanQuests : public QuestRulesTest {
 protected:
  ClanQuests() {
    quests = platform::GameObject::Create("ClientQuestManager")->AddComponent<ClientQuestManager>();
    auto config = std::make_shared<BM::GameDataConfig>();
    // The base price for one reroll. The price test multiplies it by one plus the quest's skips.
    config->RerollClanDailyQuestCostQM = 7;
    hub->gameDataConfig = config;
    panel = platform::GameObject::Create("ClanQuestPanel")->AddComponent<ClanQuestPanel>();
    mine = platform::GameObject::Create("Mine")->AddComponent<ListSpy>();
    ours = platform::GameObject::Create("Ours")->AddComponent<ListSpy>();
    detail = platform::GameObject::Create("Detail")->AddComponent<DetailSpy>();
    panel->myClanQuestPanel = mine;
    panel->ourClanQuestPanel = ours;
    panel->playerQuestPanel = detail;
    // The lists and this subscription are in place before OnInitialize, so the panel starts with
    // its parts connected and no state signal from then on is missed.
    panel->onStateChage.Subscribe([this](ClanQuestPanelState s) { states.push_back(s); });
    panel->OnInitialize(nullptr);
  }

  // Builds a player's quest record with just an id and a state; the definition of the quest is a
  // separate object, made where a test needs one.
  static std::shared_ptr<BM::QuestData> Quest(int32_t id, QuestState state) {
    auto q = std::make_shared<BM::QuestData>();
    q->questId = id;
    q->questState = state;
    return q;
  }
  static std::shared_ptr<ClanQuestData> Member(const std::string& user, std::vector<std::shared_ptr<BM::QuestData>> q) {
    auto row = std::make_shared<ClanQuestData>();
    row->userName = user;
    // The display name differs from the user name, so code that looks a member up by the wrong one
    // finds nothing.
    row->playerName = user + " name";
    row->questDatas = platform::List<std::shared_ptr<BM::QuestData>>(std::move(q));
    return row;
  }

  ClientQuestManager* quests = nullptr;
  ClanQuestPanel* panel = nullptr;
  ListSpy* mine = nullptr;
  ListSpy* ours = nullptr;
  DetailSpy* detail = nullptr;
  std::vector<ClanQuestPanelState> states;
  Session session;
  // Declared after the session it points to, so it is built later and destroyed first; the binding
  // does not outlast its target.
  platform::ServiceBinding<ISession> sessionBinding{&session};
};

TEST_F(ClanQuests, AMemberRowCountsTheRewardedQuests) {
  // Two of the five quests are Rewarded. The others, including the one in state None, count
  // towards the total alone, which gives 2/5.
  auto row =
      Member("bob", {Quest(1, QuestState::Rewarded), Quest(2, QuestState::Inprogress), Quest(3, QuestState::Rewarded),
                     Quest(4, QuestState::None), Quest(5, QuestState::Inprogress)});
  EXPECT_EQ(OtherClanQuestCellView::ProgressText("d298", *row), "d298:\n 2/5");
  // A member without quests gives 0/0 and not an empty text.
  EXPECT_EQ(OtherClanQuestCellView::ProgressText("d298", *Member("amy", {})), "d298:\n 0/0");
}

TEST_F(ClanQuests, TheOtherMembersTabDropsMembersWithoutQuestsAndReportsItsStates) {
  // This is the manager's own list and not a copy: what is pushed here is what the tab loads, and
  // the tab's removals show in it too.
  auto list = quests->GetOtherClanQuestData();
  // Members b and d get no quests and sit between others, so the removal has to take rows out of
  // the middle and leave a, c and e.
  for (const char* user : {"a", "b", "c", "d", "e"})
    list->push_back(Member(user, user[0] == 'b' || user[0] == 'd' ? std::vector<std::shared_ptr<BM::QuestData>>{}
                                                                  : std::vector{Quest(1, QuestState::Inprogress)}));
  panel->LoadTab(ClanQuestPanel::TAB_OTHER_QUEST);
  EXPECT_EQ(panel->GetNumberOfCells(), 3u);
  EXPECT_EQ(list->size(), 3u) << "removed from the manager's own list";
  EXPECT_EQ(states, (std::vector<ClanQuestPanelState>{ClanQuestPanelState::Open, ClanQuestPanelState::OpenOtherQuest,
                                                      ClanQuestPanelState::LoadOtherQuestComplete}));

  // Tab 1 twice: Open and OpenMyQuestPoint each time; an empty list shows the lock instead.
  states.clear();
  panel->LoadTab(ClanQuestPanel::TAB_MY_QUEST_POINT);
  panel->LoadTab(ClanQuestPanel::TAB_MY_QUEST_POINT);
  EXPECT_EQ(states,
            (std::vector<ClanQuestPanelState>{ClanQuestPanelState::Open, ClanQuestPanelState::OpenMyQuestPoint,
                                              ClanQuestPanelState::Open, ClanQuestPanelState::OpenMyQuestPoint}));
  // No quests were set for this tab, so the last request to its list is to clear itself and not to
  // load.
  EXPECT_EQ(ours->calls.back(), "clear");
  quests->SetMyClanQuestData(std::make_shared<ClientQuestManager::QuestList>(
      std::vector<std::shared_ptr<BM::QuestData>>{Quest(1, QuestState::Inprogress), Quest(2, QuestState::Inprogress)}));
  panel->LoadTab(ClanQuestPanel::TAB_MY_QUEST);
  EXPECT_EQ(mine->calls.back(), "load 2");
  // The own quests tab ends in its open state; the extra completion signal seen above belongs to
  // the other-members tab.
  EXPECT_EQ(panel->state, ClanQuestPanelState::OpenMyQuest);
}

TEST_F(ClanQuests, ARerollReplyGoesToThePanelThatShowsItsMember) {
  quests->GetOtherClanQuestData()->push_back(Member("bob_s1", {Quest(1, QuestState::Inprogress)}));
  quests->SetMyClanQuestData(std::make_shared<ClientQuestManager::QuestList>(
      std::vector<std::shared_ptr<BM::QuestData>>{Quest(1, QuestState::Inprogress)}));
  BM::RerollQuestResponse reply;
  // The same reply serves every case below, so only the user name, the current tab and the open
  // detail decide where it goes.
  reply.CompleteQuestCategory = QuestCategory::ClanDailyQuest;

  panel->LoadTab(ClanQuestPanel::TAB_MY_QUEST);
  panel->HandleReroll(reply, "me_s1");
  EXPECT_EQ(mine->calls.back(), "reroll") << "the own quest on the own tab";

  // Bob's row is listed on this tab, but with his detail closed there is nothing to update and the
  // reply goes nowhere.
  panel->LoadTab(ClanQuestPanel::TAB_OTHER_QUEST);
  panel->HandleReroll(reply, "bob_s1");
  EXPECT_TRUE(detail->calls.empty()) << "nobody's detail is open";
  // Looks the row up by user name and opens the detail for it, after which the same reply reaches
  // the detail.
  panel->CheckClanQuestMember(panel->GetClanQuestData("bob_s1"));
  panel->HandleReroll(reply, "bob_s1");
  EXPECT_EQ(detail->calls, std::vector<std::string>{"reroll bob_s1"});
  // The log already ends in an earlier "reroll", so its last entry could not show that the reply
  // was dropped. The count can, and since it is taken before the tab change it also shows that the
  // change leaves this list alone.
  const std::size_t mineCalls = mine->calls.size();
  panel->LoadTab(ClanQuestPanel::TAB_MY_QUEST_POINT);
  panel->HandleReroll(reply, "me_s1");
  EXPECT_EQ(mine->calls.size(), mineCalls) << "the own reply off the own tab, with another member open: dropped";
  EXPECT_EQ(detail->calls.size(), 1u);
}

TEST_F(ClanQuests, AnotherMembersRerollPaysThePriceItsRowShows) {
  auto* go = platform::GameObject::Create("PlayerQuestPanel");
  auto* member = go->AddComponent<PlayerQuestPanel>();
  auto* list = platform::GameObject::Create("List", go)->AddComponent<DailyQuestPanel>();
  // Each row gets a button and a price text, registered in its host under the Reroll type, which
  // is where the row finds them. Three rows for one quest leave two without data.
  for (int i = 0; i < 3; ++i) {
    auto* rowObject = platform::GameObject::Create("Row", &list->gameObject());
    auto* host = rowObject->AddComponent<UIElementHost>();
    auto* reroll = platform::GameObject::Create("Reroll", rowObject)->AddComponent<TabButtonUI>();
    reroll->text = platform::GameObject::Create("Price", rowObject)->AddComponent<platform::Text>();
    host->AddButtonUI(reroll, UIElementType::Reroll);
    auto* row = rowObject->AddComponent<DailyQuestUI>();
    row->uiElementHost = host;
    list->dailyQuestUIs.emplace_back(row);
  }
  member->dailyQuestPanel = list;
  std::vector<std::string> sent;
  std::vector<int32_t> paid;
  // Records the cost and runs the PIN callback straight away, as if the player had confirmed. The
  // second callback is left alone, so the cancel path is not taken.
  member->actions.pay = [&](BaseView*, int32_t cost, std::function<void()> withPin, std::function<void()>, int) {
    paid.push_back(cost);
    withPin();
  };
  member->actions.walletPassCode = [] { return std::string("2468"); };
  // Joins the arguments into one line, so a single comparison checks the quest, its category, the
  // member and the wallet code together.
  member->actions.rerollOther = [&](int32_t id, QuestCategory c, const std::string& user, const std::string& pin) {
    sent.push_back(std::to_string(id) + " " + std::string(KDR::EnumName(c)) + " " + user + " '" + pin + "'");
  };
  // Init runs after the list, its rows and the actions are set, so it finds them all.
  member->Init();
  auto quest = MakeQuest(40, QuestType::KillMobNumber, QuestCategory::ClanDailyQuest);
  SingleLevel(*quest, QuestType::KillMobNumber);
  auto record = Quest(40, QuestState::Inprogress);
  // Two skips make the price 7 x (1 + 2) = 21. The row shows that amount and the payment must ask
  // for the same.
  record->skipNumber = 2;
  member->SetData(Member("bob_s1", {record})).Load();
  EXPECT_TRUE(member->IsOpen());
  EXPECT_EQ(member->usernameSelected, "bob_s1");
  EXPECT_EQ(list->ShownRerollPrice(40), 21);

  // Starts at the row, as a tap would: the list passes the id to the member panel, which asks for
  // payment and sends the request from the PIN callback.
  list->dailyQuestUIs.front()->OnReroll(40);
  EXPECT_EQ(paid, std::vector<int32_t>{21}) << "the base price x (1 + the quest's skips), as the row shows";
  EXPECT_EQ(sent, std::vector<std::string>{"40 ClanDailyQuest bob_s1 '2468'"});

  // Without the config there is no base price. The panel stops before the payment step, so the
  // paid list stays at one entry.
  hub->gameDataConfig = nullptr;
  member->OnRerollOther(40);
  EXPECT_EQ(paid.size(), 1u) << "no tuning values: nothing is sent";
  // Closing also forgets the member, so a later reply for bob_s1 no longer matches this panel.
  member->Close();
  EXPECT_FALSE(member->IsOpen());
  EXPECT_EQ(member->usernameSelected, "");
}

}  // namespace clan_quest_panel_test
