// The chat window between a real server and two clients over the loopback transport: a clan line
// typed in one window reaches the other's clan list with its dot and the sender's list once, the
// world senders are asked for in ranges and a lost reply does not block the next request, a
// friend line reaches only the friend, and a local line shows in the scene's bubble over its
// speaker on the other client. Two of the clients use the windows of the client's own UI scene,
// the third a window built here from its least parts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/tests/PlayerTestFakes.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/replication/Batcher.h"
#include "platform/replication/Hash.h"
#include "platform/replication/NetworkMessages.h"
#include "platform/replication/NetworkReader.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextMeasurer.h"
#include "server/services/GameLogicBehavior.h"
#include "server/tests/LoginTestWorld.h"
#include "social/chat/ChatLink.h"
#include "social/chat/ChatNetworkBehavior.h"
#include "social/chat/ChatPanel.h"
#include "social/chat/ChatService.h"
#include "social/chat/ChatUI.h"
#include "social/chat/ChatView.h"
#include "social/chat/MemberChatController.h"
#include "social/chat/SocialListView.h"
#include "social/friends/FriendChatPanel.h"
#include "social/friends/FriendView.h"
#include "ui/UIManager.h"
#include "ui/manager/ChatBubble.h"
#include "ui/ports/IChatWindow.h"
#include "ui/widgets/TabsUI.h"
#include "uiscene/ClientUIScene.h"

namespace chat_window_loopback_test {

using namespace login_test;
using BM::ChatID;

// Records the commands a client sends and can hold back the replies of one call.
class CommandTap : public TapTransport {
 public:
  using TapTransport::TapTransport;
  std::vector<std::vector<uint8_t>> sent;
  void ClientSend(std::span<const uint8_t> d, int ch) override {
    sent.emplace_back(d.begin(), d.end());
    TapTransport::ClientSend(d, ch);
  }
  // The payloads of the commands with that signature, in order.
  std::vector<std::vector<uint8_t>> CommandPayloads(std::string_view signature) const {
    std::vector<std::vector<uint8_t>> out;
    const uint16_t id = platform::NetworkMessages::Id<platform::CommandMessage>();
    const uint16_t hash = platform::FunctionId(signature);
    for (const auto& batch : sent)
      platform::ForEachBatchedMessage(batch, [&](double, std::span<const uint8_t> m) {
        if (m.size() < 2 || (m[0] | (m[1] << 8)) != id) return true;
        platform::NetworkReader reader(m.subspan(2));
        const auto call = reader.Read<platform::CommandMessage>();
        if (call.functionHash == hash) out.emplace_back(call.payload.begin(), call.payload.end());
        return true;
      });
    return out;
  }
  static bool Carries(std::span<const uint8_t> batch, std::string_view signature) {
    bool found = false;
    const uint16_t id = platform::NetworkMessages::Id<platform::RpcMessage>();
    const uint16_t hash = platform::FunctionId(signature);
    platform::ForEachBatchedMessage(batch, [&](double, std::span<const uint8_t> m) {
      if (m.size() < 2 || (m[0] | (m[1] << 8)) != id) return true;
      platform::NetworkReader reader(m.subspan(2));
      if (reader.Read<platform::RpcMessage>().functionHash == hash) found = true;
      return true;
    });
    return found;
  }
};

// The client's notices, and its chat window found by its port.
class WindowUi : public FakeNoticeUi {
 public:
  platform::Ref<ChatView> chat;
  platform::Ref<FriendView> friends;

 protected:
  void* FindViewAs(std::type_index type, Cast cast, std::string_view name) override {
    if (type == typeid(IChatWindow)) return chat ? static_cast<IChatWindow*>(chat.get()) : nullptr;
    if (type == typeid(IFriendWindow)) return friends ? static_cast<IFriendWindow*>(friends.get()) : nullptr;
    return FakeNoticeUi::FindViewAs(type, cast, name);
  }
};

struct Window {
  ChatView* view = nullptr;
  FriendView* friends = nullptr;
  platform::InputField* friendField = nullptr;
  platform::Button* friendSend = nullptr;
  platform::GameObject* memberDot = nullptr;
  platform::GameObject* worldDot = nullptr;
  platform::InputField* clanField = nullptr;
  platform::Button* clanSend = nullptr;
};

struct Speaker {
  Client* client = nullptr;
  std::string account;
  std::unique_ptr<WindowUi> ui;
  std::shared_ptr<CommandTap> tap;
  Window window;
  bool dropBriefReplies = false;
  std::unique_ptr<ClientUIScene> scene;
  // A scene with the UI manager running over it, which shows the bubbles of this client.
  std::unique_ptr<ClientUIScene> managedScene;
};

MemberChatController* MakeList(platform::GameObject* parent, const std::string& name) {
  auto* go = platform::GameObject::Create(name, parent);
  auto* list = go->AddComponent<SocialListView>();
  auto* controller = go->AddComponent<MemberChatController>();
  controller->scroller = list;
  auto* row = platform::GameObject::Create("Row", go);
  auto* link = row->AddComponent<ChatLink>();
  link->message = platform::GameObject::Create("Message", row)->AddComponent<platform::Text>();
  row->SetActive(false);
  controller->chatTemplate = link;
  return controller;
}

ChatPanel* MakePanel(platform::GameObject* parent, platform::InputField** field, platform::Button** send) {
  auto* go = platform::GameObject::Create("Panel", parent);
  auto* panel = go->AddComponent<ChatPanel>();
  panel->chatInput = *field = platform::GameObject::Create("Field", go)->AddComponent<platform::InputField>();
  panel->sendChatButton = *send = platform::GameObject::Create("Send", go)->AddComponent<platform::Button>();
  return panel;
}

class ChatWindowLoopback : public ::testing::Test {
 protected:
  ChatWindowLoopback() {
    world.StartServer();
    LogicWorld::In(*world.server, [&] {
      EXPECT_TRUE(platform::NetworkServer::Spawn(GameLogicBehavior::Template().create()));
      EXPECT_TRUE(platform::NetworkServer::Spawn(ChatNetworkBehavior::Template().create()));
    });
    EXPECT_TRUE(world.TickUntil(
        [&] { return LogicWorld::In(*world.server, [&] { return world.hub->isDataServerInitialized; }); }));
    Join(ann, "ann", "device-1");
    Join(bob, "bob", "device-2");
    Join(cid, "cid", "device-3");
    OpenSceneWindows(ann);
    OpenSceneWindows(bob);
    OpenWindow(cid);
    for (Speaker* s : {&ann, &bob, &cid}) CloseWindows(*s);
  }
  ~ChatWindowLoopback() override {
    for (Speaker* s : {&ann, &bob, &cid})
      if (s->client)
        LogicWorld::In(*s->client->context, [&] {
          s->ui.reset();
          s->scene.reset();
          s->managedScene.reset();
        });
  }

  void Join(Speaker& s, const std::string& name, const std::string& device) {
    s.client = &world.AddClient(device);
    s.account = name + "_s1";
    Client& c = *s.client;
    LogicWorld::In(*c.context, [&] {
      c.network->spawnPrefabs = {GameLogicBehavior::Template(), ChatNetworkBehavior::Template()};
      s.tap = std::make_shared<CommandTap>(c.network->transport);
      c.network->transport = s.tap;
      s.ui = std::make_unique<WindowUi>();
    });
    world.Login(c, name, "secret", BM::LoginType::Register);
    ASSERT_TRUE(world.JoinedAs(c, s.account));
    ASSERT_TRUE(world.TickUntil([&] {
      return LogicWorld::In(*c.context,
                            [&] { return c.session->GetApiToken() != 0 && ChatNetworkBehavior::Instance(); });
    }));
    // A lost reply: the brief answers are dropped on their way in while asked.
    LogicWorld::In(*c.context, [&] {
      auto deliver = s.tap->OnClientDataReceived;
      Speaker* who = &s;
      s.tap->OnClientDataReceived = [who, deliver](std::span<const uint8_t> d, int ch) {
        if (who->dropBriefReplies &&
            CommandTap::Carries(d, PlayerCallRegistry::RequirePlayerSignature("RpcGetGlobalChatCharacterBrief")))
          return;
        if (deliver) deliver(d, ch);
      };
    });
  }

  // A chat window as the UI manager starts it: initialised, then closed (its lists stay active).
  void OpenWindow(Speaker& s) {
    LogicWorld::In(*s.client->context, [&] {
      auto* go = platform::GameObject::Create("ChatView");
      ChatView* view = go->AddComponent<ChatView>();
      view->globalChatController = MakeList(go, "World");
      view->systemChatController = MakeList(go, "System");
      view->memberChatController = MakeList(go, "Members");
      view->clanChatPanel = MakePanel(go, &s.window.clanField, &s.window.clanSend);
      s.window.memberDot = platform::GameObject::Create("MemberDot", go);
      s.window.worldDot = platform::GameObject::Create("WorldDot", go);
      s.window.memberDot->SetActive(false);
      s.window.worldDot->SetActive(false);
      view->notifyDots = {{ChatNotifyDotTarget::ClanMember, s.window.memberDot},
                          {ChatNotifyDotTarget::World, s.window.worldDot}};
      view->StartCoroutine(view->InitializeInternal(nullptr));
      s.window.view = view;
      s.ui->chat = view;
    });
    LogicWorld::In(*s.client->context, [&] {
      auto* go = platform::GameObject::Create("FriendView");
      FriendView* friends = go->AddComponent<FriendView>();
      auto* chatGo = platform::GameObject::Create("FriendChat", go);
      FriendChatPanel* panel = chatGo->AddComponent<FriendChatPanel>();
      panel->chatController = MakeList(chatGo, "Lines");
      panel->chatPanel = MakePanel(chatGo, &s.window.friendField, &s.window.friendSend);
      friends->chatPanel = panel;
      friends->StartCoroutine(friends->InitializeInternal(nullptr));
      s.window.friends = friends;
      s.ui->friends = friends;
    });
  }
  // The chat and friends windows of the client's UI scene, started as the UI manager starts them.
  void OpenSceneWindows(Speaker& s) {
    LogicWorld::In(*s.client->context, [&] {
      s.scene = std::make_unique<ClientUIScene>();
      s.scene->AddSocialWindows();
      ChatView* view = platform::FindObjectOfType<ChatView>();
      FriendView* friends = platform::FindObjectOfType<FriendView>();
      ASSERT_TRUE(view && friends);
      ASSERT_TRUE(view->clanChatPanel && friends->chatPanel && friends->chatPanel->chatPanel);
      s.window.clanField = view->clanChatPanel->chatInput.get();
      s.window.clanSend = view->clanChatPanel->sendChatButton.get();
      s.window.memberDot = view->GetNotifyDot(ChatNotifyDotTarget::ClanMember);
      s.window.worldDot = view->GetNotifyDot(ChatNotifyDotTarget::World);
      s.window.friendField = friends->chatPanel->chatPanel->chatInput.get();
      s.window.friendSend = friends->chatPanel->chatPanel->sendChatButton.get();
      for (auto* part : {static_cast<void*>(s.window.clanField), static_cast<void*>(s.window.clanSend),
                         static_cast<void*>(s.window.memberDot), static_cast<void*>(s.window.worldDot),
                         static_cast<void*>(s.window.friendField), static_cast<void*>(s.window.friendSend)})
        EXPECT_NE(part, nullptr);
      // The lists' views stand 600 units high, whatever the screen lays them out as: the counts of
      // rows in view below are reckoned with that.
      for (SocialListView* list : view->gameObject().GetComponentsInChildren<SocialListView>(true)) {
        list->viewportFromRect = false;
        list->viewportHeight = 600;
      }
      view->StartCoroutine(view->InitializeInternal(nullptr));
      friends->StartCoroutine(friends->InitializeInternal(nullptr));
      s.window.view = view;
      s.window.friends = friends;
      s.ui->chat = view;
      s.ui->friends = friends;
    });
  }
  void CloseWindows(Speaker& s) {
    world.Tick(30);
    LogicWorld::In(*s.client->context, [&] {
      s.window.view->Close();
      s.window.friends->Close();
    });
  }

  template <class F>
  auto On(Speaker& s, F f) {
    return LogicWorld::In(*s.client->context, f);
  }
  template <class F>
  auto OnServer(F f) {
    return LogicWorld::In(*world.server, f);
  }
  std::string NameOf(const Speaker& s) {
    return OnServer([&] { return world.hub->GetCharacterData(s.account)->characterName.str(); });
  }
  void InClan(const std::string& clan, std::initializer_list<Speaker*> members) {
    OnServer([&] {
      auto record = std::make_shared<BM::ClanData>();
      record->clanName = clan;
      for (Speaker* s : members) {
        record->clanMembers.push_back(std::make_shared<BM::ClanMember>(s->account, BM::MemberRole::Member));
        world.hub->GetCharacterData(s->account)->clanId = clan;
      }
      world.hub->clanDatas[clan] = record;
    });
  }
  // The (start, count) of each world brief request the client sent.
  std::vector<std::pair<int32_t, int32_t>> BriefRequests(Speaker& s) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& payload :
         s.tap->CommandPayloads(PlayerCallRegistry::RequirePlayerSignature("CmdGetGlobalChatCharacterBrief"))) {
      platform::NetworkReader reader(payload);
      reader.Read<int32_t>();  // the request token
      const int32_t start = reader.Read<int32_t>();
      const int32_t count = reader.Read<int32_t>();
      out.emplace_back(start, count);
    }
    return out;
  }
  // The client now stands in the centre land (a new character begins in the beginner land).
  void LeaveBeginnerLand(Speaker& s) {
    PlayerBehavior* local = LoginWorld::LocalPlayer(*s.client);
    ASSERT_NE(local, nullptr);
    On(s, [&] { local->UserCode_RpcLoadCharacterData(nullptr, "", BM::LandType::CenterLand, {0, 0}, {}); });
  }
  void Settle() { world.Tick(70); }
  // The player opens the chat window on its clan members' tab before typing: a closed window takes
  // no clicks, and the typing strip of a tab not shown does not count its cool-down down.
  void OpenClanMemberTab(Speaker& s) {
    LeaveBeginnerLand(s);
    On(s, [&] {
      ChatView* view = s.window.view;
      view->Load();
      ASSERT_TRUE(view->tabsUI && view->clanTabsUI);
      view->tabsUI->ChangeTab(ChatView::TAB_CLAN_CHAT);
      view->clanTabsUI->ChangeTab(ChatView::TAB_CLAN_MEMBER);
    });
  }

  platform::LogCapture log;
  LoginWorld world{"loopback"};
  Speaker ann, bob, cid;
};

TEST_F(ChatWindowLoopback, AClanLineTypedInOneWindowReachesTheOthersClanListWithItsDot) {
  InClan("Wolves", {&ann, &bob});
  OpenClanMemberTab(ann);
  // The input strip starts in its cool-down.
  world.Tick(200);
  On(ann, [&] {
    ann.window.clanField->SetText("  hello wolves  ");
    ann.window.clanSend->Click();
  });
  Settle();
  On(bob, [&] {
    MemberChatController* members = bob.window.view->memberChatController.get();
    ASSERT_EQ(members->Count(), 1);
    EXPECT_EQ(members->LineAt(0)->PlayerChat, "hello wolves");
    EXPECT_EQ(members->LineAt(0)->ChatId, ChatID::Player);
    EXPECT_TRUE(bob.window.memberDot->activeSelf()) << "a closed window shows the member dot";
    EXPECT_TRUE(bob.window.view->isNewMemberChat);
  });
  const std::string annName = NameOf(ann);
  On(ann, [&] {
    MemberChatController* members = ann.window.view->memberChatController.get();
    ASSERT_EQ(members->Count(), 1) << "the sender's own line comes back once";
    EXPECT_EQ(members->LineAt(0)->SenderCharacterName, annName);
    EXPECT_FALSE(ann.window.memberDot->activeSelf()) << "an own line never lights the dot";
  });
}

TEST_F(ChatWindowLoopback, WorldSendersAreAskedForInRangesAndALostReplyTimesOut) {
  OnServer([&] {
    ChatService::ChatHistory lines;
    for (int i = 0; i < 25; ++i) {
      auto line = std::make_shared<BM::ChatData>();
      line->ChatId = ChatID::Global;
      line->PlayerChat = "line " + std::to_string(i);
      line->SenderCharacterName = "someone" + std::to_string(i % 3);
      line->TimeSend = ChatService::TimeSendNow();
      lines.push_back(line);
    }
    ChatNetworkBehavior::Store()->SetGlobalChatHistory(lines);
  });
  LeaveBeginnerLand(bob);
  bob.dropBriefReplies = true;
  On(bob, [&] { bob.window.view->OnTabChange(ChatView::TAB_GLOBAL_CHAT); });
  Settle();
  On(bob, [&] {
    EXPECT_EQ(bob.window.view->globalChatController->Count(), 25);
    EXPECT_TRUE(bob.window.view->firstLoadGlobalChat);
  });
  ASSERT_EQ(BriefRequests(bob), (std::vector<std::pair<int32_t, int32_t>>{{15, 10}}));

  // The reply was lost: a row asking for its sender waits for the time-out, then asks again.
  On(bob, [&] { bob.window.view->RequestGlobalChatCharacterBriefAroundIndex(3); });
  EXPECT_EQ(BriefRequests(bob).size(), 1u);
  bob.dropBriefReplies = false;
  world.Tick(static_cast<int>(ChatView::kGlobalBriefTimeoutSeconds * 60) + 10);
  On(bob, [&] { bob.window.view->RequestGlobalChatCharacterBriefAroundIndex(3); });
  Settle();
  EXPECT_EQ(BriefRequests(bob), (std::vector<std::pair<int32_t, int32_t>>{{15, 10}, {0, 10}}));
  On(bob, [&] {
    EXPECT_FALSE(bob.window.view->isRequestingGlobalBriefs) << "the answer arrived";
    // Row 3 was asked for already: no new request.
    bob.window.view->RequestGlobalChatCharacterBriefAroundIndex(3);
  });
  Settle();
  EXPECT_EQ(BriefRequests(bob).size(), 2u);
}

TEST_F(ChatWindowLoopback, AFriendLineTypedInTheFriendChatReachesOnlyTheFriend) {
  OnServer([&] {
    world.hub->GetCharacterData(ann.account)->friends.emplace_back(bob.account, 0.0f, nullptr, true);
    world.hub->GetCharacterData(bob.account)->friends.emplace_back(ann.account, 0.0f, nullptr, true);
  });
  const std::string annName = NameOf(ann), bobName = NameOf(bob);
  auto brief = [](const std::string& name) {
    auto b = std::make_shared<BM::CharacterBrief>();
    b->characterName = name;
    return b;
  };
  On(ann, [&] {
    ann.window.friends->Load();  // the player opens the friends window, then the friend's chat
    ann.window.friends->chatPanel->OnLoadDataUI(bob.account, brief(bobName));
  });
  On(bob, [&] { bob.window.friends->chatPanel->OnLoadDataUI(ann.account, brief(annName)); });
  // cid's panel is open on bob: a line between ann and bob is not cid's to see.
  On(cid, [&] { cid.window.friends->chatPanel->OnLoadDataUI(bob.account, brief(bobName)); });
  world.Tick(200);
  On(ann, [&] {
    ann.window.friendField->SetText("psst");
    ann.window.friendSend->Click();
  });
  Settle();
  On(bob, [&] {
    MemberChatController* lines = bob.window.friends->chatPanel->chatController.get();
    ASSERT_EQ(lines->Count(), 1);
    EXPECT_EQ(lines->LineAt(0)->PlayerChat, "psst");
    EXPECT_EQ(lines->LineAt(0)->SenderCharacterName, annName);
  });
  On(ann, [&] { EXPECT_EQ(ann.window.friends->chatPanel->chatController->Count(), 1) << "the sender sees it once"; });
  On(cid, [&] { EXPECT_EQ(cid.window.friends->chatPanel->chatController->Count(), 0); });
  EXPECT_EQ(cid.tap->CallPayloads(ChatNetworkBehavior::kRpcReceiveFriendChat).size(), 0u);
}

TEST_F(ChatWindowLoopback, ALocalLineShowsInTheScenesBubbleOverItsSpeakerOnTheOtherClient) {
  // bob's client runs the UI manager of a scene of its own in place of the test world's bare one;
  // ann's figure there has a body.
  chartest::FakeBody* annBody = nullptr;
  PlayerBehavior* annThere = nullptr;
  On(bob, [&] {
    if (UIManager* bare = UIManager::instance()) platform::DestroyImmediate(&bare->gameObject());
    bob.managedScene = std::make_unique<ClientUIScene>();
    bob.managedScene->AddSocialWindows();
    bob.managedScene->StartManager();
    for (PlayerBehavior* p : platform::FindObjectsOfType<PlayerBehavior>())
      if (p->GetUserName() == ann.account) annThere = p;
    if (annThere) annBody = chartest::AddBody(&annThere->gameObject());
  });
  ASSERT_NE(annBody, nullptr) << "ann is in bob's view";
  // ann's client sends a local line through the game logic object, as the session sends a line
  // of the local tab.
  On(ann, [&] {
    GameLogicBehavior* logic = platform::FindObjectOfType<GameLogicBehavior>();
    ASSERT_NE(logic, nullptr);
    logic->RequestSendChat("hello there", ann.account, ChatID::Local, ann.client->session->GetApiToken());
  });
  Settle();
  On(bob, [&] {
    UIManager* ui = UIManager::instance();
    ASSERT_TRUE(ui && ui == bob.managedScene->ui);
    platform::GameObject* go = ui->Chat().Shown(ann.account);
    ASSERT_NE(go, nullptr) << "the bubble comes from the scene's template";
    auto* bubble = go->GetComponent<ChatUI>();
    ASSERT_TRUE(bubble && bubble->chatText && bubble->emoteRenderer);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(bubble->chatText->text(), "hello there");
    EXPECT_EQ(bubble->ownerUserName(), ann.account);
    EXPECT_EQ(go->transform().position(), annThere->transform().position()) << "over its speaker";
    EXPECT_EQ(bubble->sortingOrder, annBody->SortingOrder() + 1) << "drawn just above the body";
    EXPECT_EQ(bubble->emoteRenderer->sortingOrder, bubble->sortingOrder);
  });
  world.Tick(static_cast<int>(5 * 60));
  On(bob, [&] {
    ChatBubbles& bubbles = UIManager::instance()->Chat();
    EXPECT_EQ(bubbles.Shown(ann.account), nullptr) << "its time is up";
    EXPECT_EQ(bubbles.ShownCount(), 0u);
    EXPECT_EQ(bubbles.PooledCount(), 1u) << "back in the pool for the next line";
  });
}

}  // namespace chat_window_loopback_test
