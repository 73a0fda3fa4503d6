// The quest windows against a real server over the loopback transport: the beginner guide's first
// quest waits for the forced rename, its completion goes out and the reply moves the chain on; a
// daily quest claimed from the quest window's panel reaches the reward history; a cyclic quest is
// accepted by rarity in the cyclic window, its text step answered in mixed case, and the next step
// is shown once the server has handed it out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "core/time/DataUtilsTime.h"
#include "data/model/BaseItem.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "data/static/DataHolder.h"
#include "events/ClientQuestManager.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullUIManager.h"
#include "quests/rules/QuestManager.h"
#include "quests/tests/QuestTestSupport.h"
#include "quests/ui/BeginnerQuestView.h"
#include "quests/ui/DailyQuestsView.h"
#include "quests/ui/QuestView.h"
#include "server/tests/LoginTestWorld.h"
#include "ui/ports/IChangeNameWindow.h"
#include "ui/testing/NullChangeNameWindow.h"

namespace quest_window_loopback_test {

using namespace login_test;
using BM::QuestCategory;
using BM::QuestState;

constexpr int32_t kGoldPerBox = 150;
constexpr int32_t kKillsAsked = 3;
constexpr int32_t kFirstBeginner = 335;

// The forced rename window, open until the test closes it.
class RenameWindow : public BaseView, public NullChangeNameWindow {};

// The client's windows as the quest managers find them.
class QuestWindowsUi : public NullUIManager {
 public:
  platform::Ref<BeginnerQuestView> beginner;
  platform::Ref<DailyQuestsView> quests;
  platform::Ref<RenameWindow> rename;
  platform::Ref<QuestView> cyclic;

  QuestWindowsUi() { binding_.emplace(this); }
  IShopPanel* GetShopUI(BM::ShopId) override { return nullptr; }
  std::string GetDialog(int32_t id) override { return "d" + std::to_string(id); }

 protected:
  void* FindViewAs(std::type_index type, Cast, std::string_view name) override {
    if (type == typeid(IBeginnerQuestWindow) && beginner) return static_cast<IBeginnerQuestWindow*>(beginner.get());
    if (type == typeid(IDailyQuestsWindow) && quests) return static_cast<IDailyQuestsWindow*>(quests.get());
    if (type == typeid(ICyclicQuestWindow) && cyclic) return static_cast<ICyclicQuestWindow*>(cyclic.get());
    if (type == typeid(IChangeNameWindow) && rename && name == "ForceChangeNameView")
      return static_cast<IChangeNameWindow*>(rename.get());
    return nullptr;
  }

 private:
  std::optional<platform::ServiceBinding<IUIManager>> binding_;
};

// The same quest table on the server and on the client: daily kill quests paying a box of gold,
// an achievement, a login gift, and the beginner chain 335 -> 336.
void AddQuestTable() {
  const int32_t boxId = quest_test::AddDailyQuestTable(kKillsAsked, kGoldPerBox);
  auto& data = BM::DataHolder::Instance();
  while (data.GetDataCount<BM::Quest>() < kFirstBeginner) data.AddData<BM::Quest>()->isAvailable = false;
  for (int32_t id : {kFirstBeginner, kFirstBeginner + 1}) {
    auto quest = data.AddData<BM::Quest>();
    EXPECT_EQ(quest->id, id);
    quest->questCategory = QuestCategory::Beginner;
    quest->questType = BM::QuestType::Login;
    quest->boxId = boxId;
    quest->isNextQuest = id == kFirstBeginner;
    quest->nextQuestId = kFirstBeginner + 1;
  }
}

// The cyclic quest of two steps (a typed answer, then kills that are met at once) and the point
// quests of the first two rarities, on both sides.
constexpr int32_t kCyclicQuest = 367;
constexpr int32_t kRarePoints = 365;
void AddCyclicQuestTable() {
  auto& data = BM::DataHolder::Instance();
  while (data.GetDataCount<BM::Quest>() < 364) data.AddData<BM::Quest>()->isAvailable = false;
  for (int i = 0; i < 3; ++i) {
    auto point = data.AddData<BM::Quest>();
    point->questCategory = QuestCategory::CyclicQuestPoint;
    point->questType = BM::QuestType::HaveCurrency;
    point->isMultiLevel = true;
    auto level = std::make_shared<BM::QuestLevelData>();
    level->questType = BM::QuestType::HaveCurrency;
    level->currencyRequire = BM::CurrencyID::CyclicQuestPoint;
    point->levels = {level};
  }
  auto cyclic = data.AddData<BM::Quest>();
  EXPECT_EQ(cyclic->id, kCyclicQuest);
  cyclic->questCategory = QuestCategory::CyclicQuest;
  cyclic->questType = BM::QuestType::Text;
  cyclic->isMultiLevel = true;
  auto text = std::make_shared<BM::QuestLevelData>();
  text->questType = BM::QuestType::Text;
  text->anwser = "forward";
  auto kills = std::make_shared<BM::QuestLevelData>();
  kills->questType = BM::QuestType::KillMobNumber;
  cyclic->levels = {text, kills};
}

// The window as the test drives it: opened and updated by hand.
struct DrivenQuestView : QuestView {
  using QuestView::OnLoadDataUI;
  using QuestView::OnUpdate;
};

class QuestWindowLoopback : public ::testing::Test {
 protected:
  QuestWindowLoopback() {
    LogicWorld::In(*world.server, [&] {
      auto config = std::make_shared<BM::GameDataConfig>();
      world.hub->SetGameDataConfig(config);
      world.hub->serverConfig->startSeasonDate =
          KDR::DataModel::Utils::DataUtils::TimeToString(platform::DateTime::Now() - platform::TimeSpan::FromDays(10));
      AddQuestTable();
      AddCyclicQuestTable();
    });
    world.StartServer();
  }
  Client& LogIn() {
    Client& c = world.AddClient();
    world.Login(c, "ann", "secret", BM::LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(c, "ann_s1"));
    EXPECT_TRUE(world.TickUntil(
        [&] {
          return LogicWorld::In(*c.context,
                                [&] { return c.session->IsLoginInitCompleted() || c.session->IsLoginInitFailed(); });
        },
        90 * 60));
    LogicWorld::In(*c.context, [&] {
      AddQuestTable();
      AddCyclicQuestTable();
      ui = std::make_unique<QuestWindowsUi>();
    });
    return c;
  }
  template <class F>
  auto OnClient(Client& c, F f) {
    return LogicWorld::In(*c.context, f);
  }
  std::shared_ptr<BM::CharacterData> Record() {
    return LogicWorld::In(*world.server, [&] { return world.hub->GetCharacterData("ann_s1"); });
  }
  PlayerBehavior* ServerPlayer() {
    return LogicWorld::In(*world.server, [&]() -> PlayerBehavior* {
      for (PlayerBehavior* player : platform::FindObjectsOfType<PlayerBehavior>())
        if (player->GetUserName() == "ann_s1") return player;
      return nullptr;
    });
  }

  platform::LogCapture log;
  LoginWorld world{"quest-windows"};
  std::unique_ptr<QuestWindowsUi> ui;
};

TEST_F(QuestWindowLoopback, TheFirstBeginnerQuestWaitsForTheRenameThenItsCompletionMovesTheChainOn) {
  Client& c = LogIn();
  PlayerBehavior* local = LoginWorld::LocalPlayer(c);
  ASSERT_TRUE(local);
  BeginnerQuestView* view = nullptr;
  RenameWindow* rename = nullptr;
  std::vector<std::string> sent;
  OnClient(c, [&] {
    view = platform::GameObject::Create("BeginnerQuestView")->AddComponent<BeginnerQuestView>();
    view->suggestionQuestPanel = platform::GameObject::Create("Suggestion")->AddComponent<SuggestionQuestPanel>();
    view->viewState = ViewState::Ready;  // as the UI manager leaves it after start-up
    auto live = view->actions.completeQuests;
    view->actions.completeQuests = [&sent, live](BM::CompleteQuestRequest r) {
      for (int32_t id : r.QuestWantToComplete)
        sent.push_back(std::string(KDR::EnumName(r.QuestCategory)) + " " + std::to_string(id));
      live(std::move(r));
    };
    rename = platform::GameObject::Create("ForceChangeNameView")->AddComponent<RenameWindow>();
    rename->viewState = ViewState::Open;
    ui->beginner = view;
    ui->rename = rename;
  });
  ClientQuestManager* quests = OnClient(c, [] { return ClientQuestManager::Instance(); });
  ASSERT_TRUE(quests);

  OnClient(c, [&] { local->RequestGetBeginnerQuest(local->GetApiToken()); });
  ASSERT_TRUE(world.TickUntil([&] {
    return OnClient(c, [&] {
      const auto held = quests->GetMyBeginnerQuestData();
      return held && held->questId == kFirstBeginner;
    });
  }));
  world.TickUntil([&] { return OnClient(c, [&] { return view->IsOpen(); }); }, 60);
  EXPECT_TRUE(OnClient(c, [&] { return view->IsOpen(); })) << "the guide opened itself for the first quest";
  // Two seconds with the rename window open: the guide keeps waiting and shows nothing.
  world.Tick(120);
  EXPECT_TRUE(OnClient(c, [&] { return view->IsWaitingForFirstQuest(); }));
  EXPECT_EQ(OnClient(c, [&] { return view->suggestionQuestPanel->cacheQuestData; }), nullptr);
  OnClient(c, [&] { rename->Close(); });
  ASSERT_TRUE(world.TickUntil([&] { return OnClient(c, [&] { return !view->IsWaitingForFirstQuest(); }); }, 120));
  const auto shown = OnClient(c, [&] { return view->suggestionQuestPanel->cacheQuestData; });
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->questId, kFirstBeginner);

  // The panel reports the goal met: one completion goes out, and the reply brings the next quest.
  const int32_t goldBefore = Record()->gold;
  OnClient(c, [&] { view->OnQuestComplete(); });
  ASSERT_TRUE(world.TickUntil([&] {
    return OnClient(c, [&] {
      const auto held = quests->GetMyBeginnerQuestData();
      return held && held->questId == kFirstBeginner + 1;
    });
  }));
  EXPECT_EQ(sent, std::vector<std::string>{"Beginner 335"});
  EXPECT_EQ(Record()->gold - goldBefore, kGoldPerBox) << "paid once by the server";
  EXPECT_EQ(Record()->beginnerQuestData->questId, kFirstBeginner + 1);
  EXPECT_NE(OnClient(c, [&] { return view->suggestionQuestPanel->GetState(); }),
            SuggestionQuestPanel::PanelState::RequestPending)
      << "the reply ended the wait";

  // The first step closes the guide for the teleport window; the line goes on, and the next news of
  // its quest shows the guide again, whose panel judges a quest only while it is open.
  OnClient(c, [&] { view->OnFinishBeginnerStep1(); });
  world.Tick(5);
  EXPECT_FALSE(OnClient(c, [&] { return view->IsOpen(); }));
  OnClient(c, [&] { view->OnGetQuest(quests->GetMyBeginnerQuestData()); });
  ASSERT_TRUE(world.TickUntil([&] { return OnClient(c, [&] { return view->IsOpen(); }); }, 60));
  const auto next = OnClient(c, [&] { return view->suggestionQuestPanel->cacheQuestData; });
  ASSERT_TRUE(next);
  EXPECT_EQ(next->questId, kFirstBeginner + 1);

  // A completion event while nothing is ready to complete sends nothing.
  OnClient(c, [&] {
    quests->SetBeginnerQuestData(nullptr);
    view->OnQuestComplete();
  });
  world.Tick(5);
  EXPECT_EQ(sent.size(), 1u);
}

// The reply to the line's last completion: a paid quest (or none) leaves the guide closed, where a
// next quest would have been shown.
TEST_F(QuestWindowLoopback, TheGuideLeavesTheHudOnceTheLinesLastQuestIsPaid) {
  Client& c = LogIn();
  OnClient(c, [&] {
    auto* view = platform::GameObject::Create("BeginnerQuestView")->AddComponent<BeginnerQuestView>();
    auto* panel = platform::GameObject::Create("Suggestion")->AddComponent<SuggestionQuestPanel>();
    view->suggestionQuestPanel = panel;
    view->viewState = ViewState::Ready;
    auto paid = std::make_shared<BM::QuestData>();
    paid->questId = kFirstBeginner + 1;
    paid->questState = BM::QuestState::Rewarded;
    for (const std::shared_ptr<BM::QuestData>& reply : {paid, std::shared_ptr<BM::QuestData>()}) {
      panel->Init();
      panel->SetRequestPending();
      view->OnGetQuest(reply);
      EXPECT_EQ(panel->GetState(), SuggestionQuestPanel::PanelState::Closed) << (reply ? "paid" : "none");
    }
  });
}

TEST_F(QuestWindowLoopback, ADailyQuestClaimedFromThePanelReachesTheRewardHistory) {
  Client& c = LogIn();
  PlayerBehavior* local = LoginWorld::LocalPlayer(c);
  ASSERT_TRUE(local);
  ClientQuestManager* quests = OnClient(c, [] { return ClientQuestManager::Instance(); });
  ASSERT_TRUE(quests);
  OnClient(c, [&] {
    local->RequestGetQuest(local->GetApiToken(), {QuestCategory::DailyQuest, QuestCategory::DailyQuestPoint}, false);
  });
  ASSERT_TRUE(world.TickUntil([&] {
    return OnClient(c, [&] { return quests->GetDailyQuestData() && !quests->GetDailyQuestData()->empty(); });
  }));

  DailyQuestsView* view = nullptr;
  DailyQuestPanel* panel = nullptr;
  OnClient(c, [&] {
    view = platform::GameObject::Create("DailyQuestsView")->AddComponent<DailyQuestsView>();
    panel = platform::GameObject::Create("DailyQuestPanel")->AddComponent<DailyQuestPanel>();
    for (int i = 0; i < 5; ++i)
      panel->dailyQuestUIs.emplace_back(platform::GameObject::Create("Row")->AddComponent<DailyQuestUI>());
    view->dailyQuest = panel;
    panel->Initialize(view);
    ui->quests = view;
    view->LoadTab(static_cast<int32_t>(DailyQuestsView::DailyQuestTab::DailyQuest));
  });
  const auto record = Record();
  ASSERT_TRUE(record);
  const int32_t claimed = record->dailyQuestDatas[0]->questId;
  PlayerBehavior* serverPlayer = ServerPlayer();
  ASSERT_TRUE(serverPlayer);
  LogicWorld::In(*world.server,
                 [&] { serverPlayer->SetKillMobNumber(serverPlayer->GetKillMobNumber() + kKillsAsked); });

  const std::size_t before = OnClient(c, [&] { return c.session->localSettings.GetHistoryRewards().size(); });
  OnClient(c, [&] {
    for (const auto& row : panel->GetDailyQuestUIs())
      if (row->QuestId() == claimed) row->OnClickClaim();
  });
  ASSERT_TRUE(world.TickUntil(
      [&] { return OnClient(c, [&] { return c.session->localSettings.GetHistoryRewards().size() > before; }); }));
  EXPECT_EQ(record->dailyQuestDatas[0]->questState, QuestState::Rewarded);
  const auto lines = OnClient(c, [&] { return c.session->localSettings.GetHistoryRewards(); });
  int goldLines = 0;
  for (std::size_t i = before; i < lines.size(); ++i)
    if (const auto& line = lines[i]; line && line->notifyData.CurrencyID == BM::CurrencyID::Gold &&
                                     line->notifyData.IntParam == kGoldPerBox &&
                                     line->notifyData.Source == BM::BoxSourceType::Quest)
      ++goldLines;
  EXPECT_EQ(goldLines, 1) << "the box's gold, once";
  EXPECT_TRUE(view->isDailyTabDirty || !view->IsOpen()) << "the daily tab waits for its rebuild";
}

TEST_F(QuestWindowLoopback, ACyclicQuestIsAcceptedAnsweredInMixedCaseAndMovesToItsNextStep) {
  LogicWorld::In(*world.server, [&] {
    auto config = std::make_shared<BM::GameDataConfig>();
    config->questDuration = 0;  // the next step is due as soon as one is handed in
    world.hub->SetGameDataConfig(config);
  });
  Client& c = LogIn();
  DrivenQuestView* view = nullptr;
  std::vector<std::string> claims;
  OnClient(c, [&] {
    // The quest check the client scene holds.
    if (!QuestManager::Instance()) platform::GameObject::Create("QuestManager")->AddComponent<QuestManager>();
    auto* go = platform::GameObject::Create("QuestView");
    view = go->AddComponent<DrivenQuestView>();
    view->inputField = platform::GameObject::Create("Input", go)->AddComponent<platform::InputField>();
    view->buttonCompleteStep = platform::GameObject::Create("Complete", go)->AddComponent<platform::Button>();
    view->mapReady = [] { return true; };
    auto live = view->actions.completeQuests;
    view->actions.completeQuests = [&claims, live](BM::CompleteQuestRequest r) {
      claims.push_back(std::string(KDR::EnumName(r.QuestCategory)) + " '" + r.Anwser.str() + "'");
      live(std::move(r));
    };
    ui->cyclic = view;
    view->viewState = ViewState::Open;
    view->OnLoadDataUI(nullptr);
  });
  ASSERT_EQ(OnClient(c, [&] { return view->CurrentScreen(); }), QuestView::Screen::RarityList);

  // Accepting a Rare quest: the server's new records bring the text step.
  OnClient(c, [&] {
    view->OnButtonQuestClick(static_cast<int>(BM::RareType::Rare));
    view->OnClickAccept();
  });
  ASSERT_TRUE(
      world.TickUntil([&] { return OnClient(c, [&] { return view->CurrentScreen() == QuestView::Screen::Step; }); }));
  EXPECT_EQ(OnClient(c, [&] { return view->currentQuestType; }), BM::QuestType::Text);
  EXPECT_EQ(Record()->cyclicQuestDataQuestPoint->questId, kRarePoints);

  // The answer typed in mixed case is cleaned before it goes, and the server takes it.
  OnClient(c, [&] {
    view->inputField->SetText("ForWard");
    view->OnClickCompleteStep();
  });
  EXPECT_EQ(claims, std::vector<std::string>{"CyclicQuest 'forward'"});
  ASSERT_TRUE(world.TickUntil([&] { return Record()->questData->completedStep == 1; }));

  // The reply ends the step; the window asks for the next one and shows it once it is out.
  ASSERT_TRUE(world.TickUntil([&] {
    return OnClient(c, [&] {
      view->OnUpdate();
      return view->CurrentScreen() == QuestView::Screen::Step && view->currentQuestType == BM::QuestType::KillMobNumber;
    });
  }));
  EXPECT_EQ(Record()->questData->questLevel, 1);
  EXPECT_EQ(Record()->questData->receivedStep, 2);
}

}  // namespace quest_window_loopback_test
