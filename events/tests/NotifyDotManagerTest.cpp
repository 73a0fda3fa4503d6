#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records/LeaderboardConfig.h"
#include "events/ClientLeaderboardManager.h"
#include "events/ClientManagerServices.h"
#include "events/ClientQuestManager.h"
#include "events/EventDispatcher.h"
#include "events/NotifyDotManager.h"
#include "events/QuestEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

using namespace platform;
using namespace KDR::Manager::Client;
using KDR::DataModels::BaseModels::QuestData;
using KDR::DataModels::BaseModels::QuestState;

namespace {

class Dot : public NotifyDotListener {
 public:
  std::string key;
  bool active = false;
  int calls = 0;
  std::string featureId() const override { return key; }
  void SetDotActive(bool a) override {
    active = a;
    ++calls;
  }
};

class FakeHud : public IHudDotBridge {
 public:
  bool menuPanel = true;
  std::vector<int32_t> hidden;  // menu entries the HUD menu does not show
  bool menuDot = false, questMarker = false, questMenuDot = false;
  std::map<int32_t, bool> shortcuts, entries;
  bool HasMenuPanel() const override { return menuPanel; }
  bool IsMenuItemVisible(int32_t e) const override {
    return std::find(hidden.begin(), hidden.end(), e) == hidden.end();
  }
  void ActiveNewNotifyHUDMenu(bool a) override { menuDot = a; }
  void NotifyMenuPanelNewQuest(bool a) override { questMarker = a; }
  void SetActiveShortcutNotify(int32_t e, bool a) override { shortcuts[e] = a; }
  void ActiveQuestNotify(bool a) override { questMenuDot = a; }
  void ActiveNewNotify(int32_t e, bool a) override { entries[e] = a; }
};

class FakeChat : public IChatDotBridge {
 public:
  std::vector<bool> last;
  void ApplyNotificationState(bool w, bool c, bool s, bool m) override { last = {w, c, s, m}; }
};

class FakeQuestView : public IQuestDotBridge {
 public:
  std::vector<bool> last;
  void ApplyNotificationState(bool main, bool daily, bool ach, bool login) override {
    last = {main, daily, ach, login};
  }
};

class FakeWindows : public INotifyDotWindows {
 public:
  FakeHud hudView;
  FakeChat chat;
  FakeQuestView quests;
  IHudDotBridge* hud() override { return &hudView; }
  IChatDotBridge* chatView() override { return &chat; }
  IQuestDotBridge* dailyQuestsView() override { return &quests; }
  IClanDotBridge* clanView() override { return nullptr; }
};

class FakeSources : public INotifyDotSources {
 public:
  bool canCompute = true;
  std::optional<platform::List<platform::Str>> claimed;
  std::optional<int32_t> season;
  bool CanComputeQuestDots() const override { return canCompute; }
  bool CheckQuest(const QuestData& q) const override { return q.questId != 13; }
  std::optional<platform::List<platform::Str>> ClaimedSocialRewards() const override { return claimed; }
  std::optional<int32_t> CurrentSeasonId() const override { return season; }
};

std::shared_ptr<QuestData> Quest(int id, QuestState state = QuestState::Inprogress) {
  auto q = std::make_shared<QuestData>();
  q->questId = id;
  q->questState = state;
  return q;
}

class NotifyDotManagerTest : public ::testing::Test {
 protected:
  NotifyDotManagerTest() : engine_(EngineOptions{"dots", true, -1}), scope_(engine_) {
    m_ = NotifyDotManager::Instance();
  }
  ~NotifyDotManagerTest() override {
    NotifyDotManager::SetWindows(nullptr);
    NotifyDotManager::SetSources(nullptr);
    engine_.Shutdown();
  }
  Dot* NewDot(const std::string& key) {
    auto* d = GameObject::Create("dot " + key)->AddComponent<Dot>();
    d->key = key;
    m_->Register(d);
    return d;
  }

  Engine engine_;
  EngineScope scope_;
  NotifyDotManager* m_ = nullptr;
};

TEST_F(NotifyDotManagerTest, ALeafTurnsItsParentsOnUpToTheHudMenu) {
  ASSERT_TRUE(m_);
  EXPECT_EQ(m_->gameObject().name(), "NotifyDotManager");
  m_->SetState("Quest.Daily", true);
  EXPECT_TRUE(m_->IsActive("Quest.Root"));
  EXPECT_TRUE(m_->IsActive("Hud.Menu"));
  m_->SetState("Quest.Login", true);
  m_->SetState("Quest.Daily", false);
  EXPECT_TRUE(m_->IsActive("Hud.Menu"));  // another child is still on
  m_->SetState("Quest.Login", false);
  EXPECT_FALSE(m_->IsActive("Quest.Root"));
  EXPECT_FALSE(m_->IsActive("Hud.Menu"));

  // Two levels in one refresh: member chat -> clan chat -> chat root.
  m_->SetState("Clan.Chat.Member", true);
  EXPECT_TRUE(m_->IsActive("Clan.Chat"));
  EXPECT_TRUE(m_->IsActive("Chat.Root"));
  EXPECT_FALSE(m_->IsActive("Hud.Menu"));  // chat is not under the menu

  m_->SetState("", true);
  EXPECT_FALSE(m_->IsActive(""));
  m_->ShowDot("Feature.Bag");  // outside the tree: stored like any other
  EXPECT_TRUE(m_->IsDotActive("Feature.Bag"));
  m_->HideDot("Feature.Bag");
  EXPECT_FALSE(m_->IsDotActive("Feature.Bag"));
}

TEST_F(NotifyDotManagerTest, WidgetsShowTheirKey) {
  Dot* never = NewDot("Mail.Root");
  never->active = true;  // a key never set keeps the widget's own state
  EXPECT_EQ(never->calls, 0);
  EXPECT_TRUE(never->active);

  m_->SetState("Friend.Root", true);
  Dot* late = NewDot("Friend.Root");
  EXPECT_TRUE(late->active);  // registered after the key was set
  m_->Register(late);         // no duplicate
  EXPECT_EQ(m_->ComponentCount(), 2u);

  Dot* menu = NewDot("Hud.Menu");
  int before = menu->calls;
  m_->SetState("Friend.Root", true);  // same state: widgets untouched, parents still refreshed
  EXPECT_EQ(menu->calls, before);
  m_->SetState("Friend.Root", false);
  EXPECT_FALSE(late->active);
  EXPECT_FALSE(menu->active);

  DestroyImmediate(&late->gameObject());  // never unregistered
  m_->SetState("Social.Root", true);
  EXPECT_EQ(m_->ComponentCount(), 2u);
  m_->Unregister(never);
  m_->Unregister(nullptr);
  m_->Register(nullptr);
  EXPECT_EQ(m_->ComponentCount(), 1u);
}

TEST_F(NotifyDotManagerTest, BridgesReachOnlyTheWindowsThatExist) {
  m_->SetState("Quest.Daily", true);  // no windows installed: nothing to reach, nothing breaks
  FakeWindows windows;
  NotifyDotManager::SetWindows(&windows);
  m_->SetState("Mail.Root", true);
  EXPECT_TRUE(windows.hudView.menuDot);
  EXPECT_TRUE(windows.hudView.questMarker);
  EXPECT_TRUE(windows.hudView.questMenuDot);
  EXPECT_TRUE(windows.hudView.entries[NotifyDotManager::kMailElement]);
  EXPECT_FALSE(windows.hudView.entries[NotifyDotManager::kFriendElement]);

  // A root that is on but whose entry the menu hides does not light the menu button.
  m_->SetState("Quest.Daily", false);
  m_->SetState("Mail.Root", false);
  windows.hudView.hidden = {NotifyDotManager::kSocialElement};
  m_->SetState("Social.Root", true);
  EXPECT_FALSE(windows.hudView.menuDot);
  EXPECT_FALSE(windows.hudView.entries[NotifyDotManager::kInputCodeElement]);

  // Shortcuts follow the states themselves.
  m_->SetState("ClanQuest.Our", true);
  EXPECT_TRUE(windows.hudView.shortcuts[NotifyDotManager::kClanElement]);
  m_->SetState("Chat.World", true);
  EXPECT_TRUE(windows.hudView.shortcuts[NotifyDotManager::kChatElement]);
  EXPECT_TRUE(windows.hudView.shortcuts[NotifyDotManager::kChatShortcutElement]);
  EXPECT_EQ(windows.chat.last, (std::vector<bool>{true, false, false, false}));

  windows.hudView.menuPanel = false;
  windows.hudView.entries.clear();
  m_->SetState("Mail.Root", true);
  EXPECT_FALSE(windows.hudView.menuDot);
  EXPECT_TRUE(windows.hudView.entries.empty());
}

TEST_F(NotifyDotManagerTest, QuestDotsComeFromClaimableQuests) {
  auto* quests = GameObject::Create("quests")->AddComponent<ClientQuestManager>();
  FakeSources sources;
  FakeWindows windows;
  NotifyDotManager::SetWindows(&windows);
  quests->SetDailyQuest(std::make_shared<ClientQuestManager::QuestList>(
      ClientQuestManager::QuestList{Quest(1, QuestState::Rewarded), nullptr, Quest(2)}));
  quests->SetTutorial(Quest(13));  // the quest check refuses it
  quests->SetClanQuestPointData(
      std::make_shared<ClientQuestManager::QuestList>(ClientQuestManager::QuestList{Quest(3)}));

  m_->RefreshQuestNotifications();  // no sources: every quest dot off
  EXPECT_FALSE(m_->IsActive("Quest.Daily"));

  NotifyDotManager::SetSources(&sources);
  m_->RefreshQuestNotifications();
  EXPECT_TRUE(m_->IsActive("Quest.Daily"));
  EXPECT_FALSE(m_->IsActive("Quest.Main"));
  EXPECT_TRUE(m_->IsActive("ClanQuest.Our"));
  EXPECT_TRUE(m_->IsActive("ClanQuest.Root"));
  EXPECT_FALSE(m_->IsActive("ClanQuest.Other"));
  EXPECT_TRUE(m_->IsActive("Hud.Menu"));
  EXPECT_EQ(windows.quests.last, (std::vector<bool>{false, true, false, false}));

  // "ClanQuest.Other" set by hand is turned off again by the quest refresh.
  quests->SetClanQuestPointData(nullptr);
  m_->SetState("ClanQuest.Other", true);
  m_->RefreshQuestNotifications();
  EXPECT_FALSE(m_->IsActive("ClanQuest.Root"));

  sources.canCompute = false;
  m_->RefreshQuestNotifications();
  EXPECT_FALSE(m_->IsActive("Quest.Daily"));
  EXPECT_FALSE(m_->IsActive("Hud.Menu"));
}

TEST_F(NotifyDotManagerTest, SocialAndLeaderboardDots) {
  FakeSources sources;
  NotifyDotManager::SetSources(&sources);
  EXPECT_FALSE(m_->HasUnclaimedSocialReward());  // no character
  sources.claimed = platform::List<platform::Str>(nullptr);
  EXPECT_TRUE(m_->HasUnclaimedSocialReward());  // nothing claimed
  sources.claimed = platform::List<platform::Str>{platform::Str("Fanpage"), platform::Str("Discord"),
                                                  platform::Str("TikTok"), platform::Str("Youtube")};
  m_->RefreshSocialNotifications();
  EXPECT_TRUE(m_->IsActive("Social.Root"));
  sources.claimed->push_back(platform::Str("Game Wiki"));
  m_->RefreshSocialNotifications();
  EXPECT_FALSE(m_->IsActive("Social.Root"));

  auto* boards = GameObject::Create("boards")->AddComponent<ClientLeaderboardManager>();
  auto reward = std::make_shared<ClientLeaderboardManager::RewardEntry>();
  reward->seasonId = 3;
  boards->GetMyRewards()->push_back(reward);
  sources.season = 4;
  m_->RefreshAllNotifications();
  EXPECT_FALSE(m_->IsActive("Leaderboard.Root"));  // an earlier season left pending
  sources.season = 3;
  m_->RefreshAllNotifications();
  EXPECT_TRUE(m_->IsActive("Leaderboard.Root"));
  EXPECT_TRUE(m_->IsActive("Hud.Menu"));
  sources.season.reset();
  m_->RefreshAllNotifications();
  EXPECT_FALSE(m_->IsActive("Leaderboard.Root"));
}

TEST_F(NotifyDotManagerTest, OneManagerServesTheClientManagersAndTheUnlockEvent) {
  EXPECT_EQ(NotifyDotManager::Instance(), m_);
  Ref<GameObject> second(GameObject::Create("second"));
  second->AddComponent<NotifyDotManager>();
  engine_.Tick(0.016f);
  EXPECT_FALSE(second);
  EXPECT_EQ(EventDispatcher::HandlerCount<FeatureUnlockedEvent>(), 1u);

  ClientManagerServices::SetDot("Mail.Root", true);
  EXPECT_TRUE(m_->IsActive("Hud.Menu"));
  EventDispatcher::Raise(FeatureUnlockedEvent{platform::Str("Feature.Vault")});
  EXPECT_TRUE(m_->IsActive("Feature.Vault"));
  EventDispatcher::Raise(FeatureUnlockedEvent{});

  DestroyImmediate(&m_->gameObject());
  EXPECT_EQ(ClientManagerServices::Current().dots, nullptr);
  EXPECT_EQ(EventDispatcher::HandlerCount<FeatureUnlockedEvent>(), 0u);
  ClientManagerServices::SetDot("Mail.Root", false);  // nobody there: nothing happens
}

}  // namespace
