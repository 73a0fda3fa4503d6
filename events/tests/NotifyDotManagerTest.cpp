#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IQuestManager.h"
#include "data/records/LeaderboardConfig.h"
#include "data/records/QuestReciveCondition.h"
#include "data/testing/NullClientClanManager.h"
#include "data/testing/NullDataHub.h"
#include "data/testing/NullQuestManager.h"
#include "events/ClientLeaderboardManager.h"
#include "events/ClientManagerPorts.h"
#include "events/ClientQuestManager.h"
#include "events/EventDispatcher.h"
#include "events/NotifyDotManager.h"
#include "events/QuestEvents.h"
#include "events/testing/NullLocalPlayer.h"
#include "events/testing/NullSession.h"
#include "events/testing/NullUIManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

using KDR::DataModels::BaseModels::QuestData;
using KDR::DataModels::BaseModels::QuestState;

namespace notify_dot_manager_test {

using namespace platform;
using namespace KDR::Manager::Client;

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

// The UI manager with the HUD, the chat and the quest window; no clan window.
class FakeWindows : public NullUIManager {
 public:
  FakeHud hudView;
  FakeChat chat;
  FakeQuestView quests;
  IShopPanel* GetShopUI(ShopId) override { return nullptr; }
  std::string GetDialog(int32_t) override { return {}; }
  void Bind() { binding_.emplace(this); }

 protected:
  void* FindViewAs(std::type_index type, Cast, std::string_view) override {
    if (type == typeid(IHudDotBridge)) return static_cast<IHudDotBridge*>(&hudView);
    if (type == typeid(IChatDotBridge)) return static_cast<IChatDotBridge*>(&chat);
    if (type == typeid(IQuestDotBridge)) return static_cast<IQuestDotBridge*>(&quests);
    return nullptr;
  }

 private:
  std::optional<ServiceBinding<IUIManager>> binding_;
};

// What the computed dots read: the quest rules (which refuse quest 13), the client clan manager,
// the session's character with its claimed social rewards (none: no character) and the hub's season.
class FakeSources {
 public:
  bool canCompute = true;  // false: the character lacks its item components
  bool character = true;   // false: the session has no character
  std::optional<platform::List<platform::Str>> claimed;
  std::optional<int32_t> season;

  void Bind() {
    quests_.emplace(this);
    clans_.emplace(&clanManager_);
    session_.emplace(&session);
    hub_.emplace(&hub);
  }

 private:
  struct Quests : KDR::DataModels::BaseModels::NullQuestManager {
    explicit Quests(FakeSources* s) : s_(s) {}
    void Prepare(const KDR::DataModels::BaseModels::CharacterData&) override {}
    KDR::DataModels::BaseModels::QuestCheckResult CheckQuest(const QuestData& q) override {
      KDR::DataModels::BaseModels::QuestCheckResult r;
      if (q.questId != 13) r.errorCode = KDR::DataModels::BaseModels::ErrorCode::Success;
      return r;
    }
    const KDR::QuestModule::QuestProperties* Properties() const override { return nullptr; }
    bool Check(const KDR::QuestModule::QuestReciveConditionBase&,
               const KDR::QuestModule::QuestProperties&) const override {
      return false;
    }
    FakeSources* s_;
    ServiceBinding<KDR::DataModels::BaseModels::IQuestManager> binding_{this};
  };
  struct Clans : NullClientClanManager {
    std::shared_ptr<const KDR::DataModels::BaseModels::ClanData> clanData() const override { return nullptr; }
  };
  struct Player : NullLocalPlayer {
    explicit Player(const FakeSources* s) : s_(s) {}
    bool HasCharacterInventory() const override { return s_->canCompute; }
    bool HasCharacterEquipment() const override { return s_->canCompute; }
    bool HasCharacterIngredient() const override { return s_->canCompute; }
    platform::List<platform::Str> ClaimedSocialRewards() const override {
      return s_->claimed.value_or(platform::List<platform::Str>(nullptr));
    }
    const FakeSources* s_;
  };
  struct Session : NullSession {
    explicit Session(FakeSources* s) : s_(s), player(s) {}
    ILocalPlayer* myCharacter() override { return s_->character ? &player : nullptr; }
    FakeSources* s_;
    Player player;
  };
  struct Hub : KDR::DataModels::BaseModels::NullDataHub {
    explicit Hub(const FakeSources* s) : s_(s) {}
    std::optional<int32_t> GetServerSeason() const override { return s_->season; }
    const FakeSources* s_;
  };

  Clans clanManager_;
  Session session{this};
  Hub hub{this};
  std::optional<Quests> quests_;
  std::optional<ServiceBinding<IClientClanManager>> clans_;
  std::optional<ServiceBinding<ISession>> session_;
  std::optional<ServiceBinding<KDR::DataModels::BaseModels::IDataHub>> hub_;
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
  ~NotifyDotManagerTest() override { engine_.Shutdown(); }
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
  windows.Bind();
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
  windows.Bind();
  quests->SetDailyQuest(std::make_shared<ClientQuestManager::QuestList>(
      ClientQuestManager::QuestList{Quest(1, QuestState::Rewarded), nullptr, Quest(2)}));
  quests->SetTutorial(Quest(13));  // the quest check refuses it
  quests->SetClanQuestPointData(
      std::make_shared<ClientQuestManager::QuestList>(ClientQuestManager::QuestList{Quest(3)}));

  m_->RefreshQuestNotifications();  // no sources: every quest dot off
  EXPECT_FALSE(m_->IsActive("Quest.Daily"));

  sources.Bind();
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
  sources.character = false;
  sources.Bind();
  EXPECT_FALSE(m_->HasUnclaimedSocialReward());  // no character
  sources.character = true;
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

  ClientManagerPorts::SetDot("Mail.Root", true);
  EXPECT_TRUE(m_->IsActive("Hud.Menu"));
  EventDispatcher::Raise(FeatureUnlockedEvent{platform::Str("Feature.Vault")});
  EXPECT_TRUE(m_->IsActive("Feature.Vault"));
  EventDispatcher::Raise(FeatureUnlockedEvent{});

  DestroyImmediate(&m_->gameObject());
  EXPECT_EQ(Service<INotifyDotManager>::Get(), nullptr);
  EXPECT_EQ(EventDispatcher::HandlerCount<FeatureUnlockedEvent>(), 0u);
  ClientManagerPorts::SetDot("Mail.Root", false);  // nobody there: nothing happens
}

}  // namespace notify_dot_manager_test
