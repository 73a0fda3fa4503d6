// Chat between a real server and two clients over the loopback transport: clan, friend and world
// lines with their histories, the server's checks of who speaks, the bubbles of the game-logic
// object, the world senders' briefs and the paid announcement.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "events/ClientWindows.h"
#include "server/services/GameLogicBehavior.h"
#include "server/tests/LoginTestWorld.h"
#include "social/chat/BadWordFilter.h"
#include "social/chat/ChatNetworkBehavior.h"
#include "social/chat/ChatService.h"
#include "ui/ports/IChatWindow.h"
#include "ui/testing/NullChatWindow.h"

namespace chat_loopback_test {

using namespace login_test;
using BM::ChatID;
using ChatLine = std::shared_ptr<BM::ChatData>;
using ChatLines = platform::List<ChatLine>;
using Briefs = platform::List<std::shared_ptr<BM::CharacterBrief>>;

// A client's notice windows, chat window and friend window, recording what reaches them.
class ChatClientUi : public FakeNoticeUi, public NullChatWindow, public IFriendWindow {
 public:
  std::vector<ChatLine> clanLines, globalLines, friendLines;
  // Grows in step with globalLines: entry i is the brief that came with line i, and it may be
  // null.
  std::vector<std::shared_ptr<BM::CharacterBrief>> globalSenders;
  std::vector<ChatLines> clanHistories, globalHistories, friendHistories;
  // One entry per answer, even an empty one, so a request answered with no briefs can be told from
  // a request without an answer.
  std::vector<Briefs> briefAnswers;

  void OnHaveNewClanChat(ChatLine line) override { clanLines.push_back(std::move(line)); }
  void RequestGetChatsCallback(const ChatLines& history) override { clanHistories.push_back(history); }
  void OnHaveNewGlobalChat(ChatLine line, std::shared_ptr<BM::CharacterBrief> sender) override {
    globalLines.push_back(std::move(line));
    globalSenders.push_back(std::move(sender));
  }
  void RequestGetGlobalChatCallBack(const ChatLines& history) override { globalHistories.push_back(history); }
  void RequestGetGlobalChatCharacterBriefCallback(const Briefs& briefs) override { briefAnswers.push_back(briefs); }

  // Reports closed throughout; the friend lines still reach OnHaveNewFriendChat, as the friend
  // test shows.
  bool IsOpen() const override { return false; }
  void ReloadTabs(const platform::List<BM::FriendEntry>&, const platform::List<BM::FriendEntry>&,
                  const platform::List<BM::FriendEntry>&) override {}
  void SwitchTab(int32_t) override {}
  void ActiveNotifyNewRequest(bool) override {}
  void OnHaveNewFriendChat(ChatLine line) override { friendLines.push_back(std::move(line)); }
  void OnGetFriendChatHistory(const ChatLines& history) override { friendHistories.push_back(history); }

 protected:
  // The result is a void pointer, so each interface is cast to its own base first. With several
  // bases these sit at different addresses, and a bare this would give the caller the wrong one.
  // Other types go on to the notice UI.
  void* FindViewAs(std::type_index type, Cast cast, std::string_view name) override {
    if (type == typeid(IChatWindow)) return static_cast<IChatWindow*>(this);
    if (type == typeid(IFriendWindow)) return static_cast<IFriendWindow*>(this);
    return FakeNoticeUi::FindViewAs(type, cast, name);
  }
};

// One logged-in player of a test. The client belongs to the test world and is only pointed to; the
// windows and the tap on its transport are held here.
struct Speaker {
  Client* client = nullptr;
  std::string account;
  std::unique_ptr<ChatClientUi> ui;
  std::shared_ptr<TapTransport> tap;
};

// Sets only the kind and the text. Sender, target and time stay at their defaults, so whatever a
// received line shows in them was filled in after sending.
ChatLine Line(ChatID kind, const std::string& text) {
  auto line = std::make_shared<BM::ChatData>();
  line->ChatId = kind;
  line->PlayerChat = text;
  return line;
}

// Each test gets a fresh server with both chat objects spawned and two registered, logged-in
// clients. Tests queue requests, call Settle, then read what the windows, taps and log recorded.
class ChatLoopback : public ::testing::Test {
 protected:
  ChatLoopback() {
    world.StartServer();
    LogicWorld::In(*world.server, [&] {
      // Both spawns run in the server's context and come before the clients join.
      EXPECT_TRUE(platform::NetworkServer::Spawn(GameLogicBehavior::Template().create()));
      EXPECT_TRUE(platform::NetworkServer::Spawn(ChatNetworkBehavior::Template().create()));
    });
    // The game logic starts the hub's start-up, which answers logins with maintenance until done.
    EXPECT_TRUE(world.TickUntil(
        [&] { return LogicWorld::In(*world.server, [&] { return world.hub->isDataServerInitialized; }); }));
    Join(ann, "ann", "device-1");
    Join(bob, "bob", "device-2");
  }
  // The windows must go while their own client's context is active. Left to the members'
  // destructors they would be destroyed outside it. A speaker without a client is skipped.
  ~ChatLoopback() override {
    for (Speaker* s : {&ann, &bob})
      if (s->client) LogicWorld::In(*s->client->context, [&] { s->ui.reset(); });
  }

  // Prefabs, tap and windows are in place before the login, so nothing that the login brings to
  // the client is missed.
  void Join(Speaker& s, const std::string& name, const std::string& device) {
    s.client = &world.AddClient(device);
    // The login name gains a suffix: "ann" becomes "ann_s1", the account name that the requests,
    // records and log lines of the tests use.
    s.account = name + "_s1";
    Client& c = *s.client;
    LogicWorld::In(*c.context, [&] {
      c.network->spawnPrefabs = {GameLogicBehavior::Template(), ChatNetworkBehavior::Template()};
      // The tap wraps the transport already in place and then takes its place, so it has to be
      // built before the assignment.
      s.tap = std::make_shared<TapTransport>(c.network->transport);
      c.network->transport = s.tap;
      s.ui = std::make_unique<ChatClientUi>();
    });
    world.Login(c, name, "secret", BM::LoginType::Register);
    // A fatal failure here only leaves Join, but googletest then skips the test body, since it
    // happened within the fixture's constructor.
    ASSERT_TRUE(world.JoinedAs(c, s.account));
    // Waits for both the request token and the client's chat object. Without them OnChat would
    // fail on its null check or send a zero token.
    ASSERT_TRUE(world.TickUntil([&] {
      return LogicWorld::In(*c.context,
                            [&] { return c.session->GetApiToken() != 0 && ChatNetworkBehavior::Instance(); });
    }));
  }

  // Runs on the speaker's client with its chat object and request token.
  void OnChat(Speaker& s, const std::function<void(ChatNetworkBehavior&, int32_t)>& f) {
    LogicWorld::In(*s.client->context, [&] {
      ChatNetworkBehavior* chat = ChatNetworkBehavior::Instance();
      // The assertion returns from the inner lambda only: f is not run, the failure is recorded
      // and the calling test goes on.
      ASSERT_NE(chat, nullptr);
      f(*chat, s.client->session->GetApiToken());
    });
  }
  // As OnChat, but for the requests that go through the client's own player object.
  void OnPlayer(Speaker& s, const std::function<void(PlayerBehavior&, int32_t)>& f) {
    PlayerBehavior* local = LoginWorld::LocalPlayer(*s.client);
    ASSERT_NE(local, nullptr);
    LogicWorld::In(*s.client->context, [&] { f(*local, s.client->session->GetApiToken()); });
  }
  template <class F>
  auto OnServer(F f) {
    return LogicWorld::In(*world.server, f);
  }
  // Asks the hub anew at each call, so a test that checks a value after a step sees the state of
  // that moment.
  std::shared_ptr<BM::CharacterData> Record(const Speaker& s) {
    return OnServer([&] { return world.hub->GetCharacterData(s.account); });
  }
  std::string NameOf(const Speaker& s) { return Record(s)->characterName.str(); }
  // Writes both sides of a membership straight into the hub: the clan's member list and each
  // character's clan id. The members must already have joined, as their records are dereferenced
  // unchecked.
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
  // One-sided: the name goes into the list of one character only, which lets the friend test have
  // Ann list Bob while Bob does not list Ann.
  void MakeFriends(Speaker& of, const std::string& friendName) {
    OnServer([&] { world.hub->GetCharacterData(of.account)->friends.emplace_back(friendName, 0.0f, nullptr, true); });
  }
  // The client now stands in the centre land (a new character begins in the beginner land).
  void LeaveBeginnerLand(Speaker& s) {
    // Calls the client's handler directly instead of having the server send it, so this step
    // itself changes nothing in the server's records.
    OnPlayer(s, [](PlayerBehavior& p, int32_t) {
      p.UserCode_RpcLoadCharacterData(nullptr, "", BM::LandType::CenterLand, {0, 0}, {});
    });
  }
  // Long enough for the replies and for every send slot to open again.
  void Settle() { world.Tick(70); }

  // Declared first, so it is built before the world and destroyed after it, and captures start-up
  // and shutdown too. The speakers come last and go first, while the world that owns their clients
  // still exists.
  platform::LogCapture log;
  LoginWorld world{"loopback"};
  Speaker ann, bob;
};

TEST_F(ChatLoopback, AClanLineReachesEveryMemberAndItsSenderOnce) {
  InClan("Wolves", {&ann, &bob});
  OnChat(ann, [](ChatNetworkBehavior& chat, int32_t token) {
    chat.RequestSendClanChat("hello <b>clan</b>", "ann_s1", Line(ChatID::Player, "hello <b>clan</b>"), token);
  });
  Settle();
  for (Speaker* s : {&ann, &bob}) {
    // Exactly one line for Ann too: she gets the server's copy and no second one from her own
    // client.
    ASSERT_EQ(s->ui->clanLines.size(), 1u) << s->account;
    const BM::ChatData& line = *s->ui->clanLines[0];
    EXPECT_EQ(line.PlayerChat, "hello clan");
    EXPECT_EQ(line.ChatId, ChatID::Player);
    EXPECT_EQ(line.SenderCharacterName, NameOf(ann));
    // 24 characters is the length of a UTC time with milliseconds, such as
    // 1999-01-01T00:00:00.000Z: 10 for the date, 12 for the time, plus the T and the Z.
    EXPECT_EQ(line.TimeSend.size(), 24u) << "the server's time: " << line.TimeSend;
  }

  // The kept line comes back with the history; a member who left gets the failure toast.
  OnChat(ann, [](ChatNetworkBehavior& chat, int32_t token) { chat.RequestGetClanChatHistory("ann_s1", token); });
  // Comes before Bob's request is sent, so the server judges him as a former member. Ann's
  // request, already queued, is unaffected because she is still listed.
  OnServer([&] { world.hub->clanDatas["Wolves"]->RemoveClanMember(bob.account); });
  OnChat(bob, [](ChatNetworkBehavior& chat, int32_t token) { chat.RequestGetClanChatHistory("bob_s1", token); });
  Settle();
  ASSERT_EQ(ann.ui->clanHistories.size(), 1u);
  ASSERT_EQ(ann.ui->clanHistories[0].size(), 1u);
  EXPECT_EQ(ann.ui->clanHistories[0][0]->PlayerChat, "hello clan");
  EXPECT_TRUE(bob.ui->clanHistories.empty());
  EXPECT_EQ(bob.ui->toasts, std::vector<std::string>{"Get Chat Error"});

  // The hub keeps the same list for the world state.
  OnServer([&] {
    ASSERT_TRUE(world.hub->clanChats.count("Wolves"));
    // Still one entry: neither history request added to the list.
    EXPECT_EQ(world.hub->clanChats.at("Wolves")->size(), 1u);
  });
}

TEST_F(ChatLoopback, TheServerRebuildsEveryTypedLine) {
  InClan("Wolves", {&ann, &bob});
  OnChat(ann, [](ChatNetworkBehavior& chat, int32_t token) {
    // Each field a client could abuse gets a value other than its default, so the defaults checked
    // on arrival prove that the server did not pass them on.
    auto forged = Line(ChatID::TakeItemFromStorage, "gave you my sword");
    forged->DialogId = 9;
    forged->IndexDataHolder = 171;
    forged->Equipment = std::make_shared<BM::Equipment>();
    forged->SenderCharacterName = "Storage";
    forged->TargetCharacterName = "bob";
    forged->TimeSend = "1999-01-01T00:00:00.000Z";
    chat.RequestSendClanChat("gave you my sword", "ann_s1", forged, token);
  });
  Settle();
  OnChat(ann, [](ChatNetworkBehavior& chat, int32_t token) {
    // The position stands only in the text argument, while the line's own text is empty. The
    // claimed kind is kept here because that text really is a position.
    chat.RequestSendClanChat("My position [12,-3]", "ann_s1", Line(ChatID::PlayerPosition, ""), token);
  });
  Settle();
  ASSERT_EQ(bob.ui->clanLines.size(), 2u);
  const BM::ChatData& plain = *bob.ui->clanLines[0];
  EXPECT_EQ(plain.ChatId, ChatID::Player) << "a forged storage line is a plain player line";
  EXPECT_EQ(plain.DialogId, 0);
  EXPECT_EQ(plain.IndexDataHolder, 0);
  EXPECT_EQ(plain.Equipment, nullptr);
  EXPECT_EQ(plain.SenderCharacterName, NameOf(ann));
  // Null and not merely empty: the difference survives the trip over the wire.
  EXPECT_TRUE(plain.TargetCharacterName.IsNull());
  EXPECT_NE(plain.TimeSend, "1999-01-01T00:00:00.000Z");
  EXPECT_EQ(bob.ui->clanLines[1]->ChatId, ChatID::PlayerPosition) << "a real position link keeps its kind";
}

TEST_F(ChatLoopback, ACommandThatClaimsAnotherSenderOrCarriesABadTokenIsRefused) {
  InClan("Wolves", {&ann, &bob});
  OnChat(ann, [](ChatNetworkBehavior& chat, int32_t token) {
    // The token is valid in both calls, so only the claimed sender can cause the refusal.
    chat.RequestSendClanChat("it was bob", "bob_s1", Line(ChatID::Player, "it was bob"), token);
    chat.RequestSendGlobalChat("it was bob", "bob_s1", Line(ChatID::Global, "it was bob"), token);
  });
  Settle();
  OnChat(ann, [](ChatNetworkBehavior& chat, int32_t token) {
    // The reverse case: the right sender with a token that is off by one.
    chat.RequestSendClanChat("no token", "ann_s1", Line(ChatID::Player, "no token"), token + 1);
  });
  Settle();
  EXPECT_TRUE(ann.ui->clanLines.empty());
  EXPECT_TRUE(bob.ui->clanLines.empty());
  EXPECT_TRUE(log.Contains("CmdSendClanChat refused: the connection of 'ann_s1' claimed to be 'bob_s1'"));
  EXPECT_TRUE(log.Contains("CmdSendClanChat from ann_s1 carried a request token that is not valid"));
  // A single notice for three refused lines: the two clan refusals leave only log entries.
  EXPECT_EQ(ann.ui->notices, std::vector<std::string>{"d1585"}) << "a refused world line says so";
  // Counted at the transport, because Bob is still in the beginner land, where his window would
  // stay empty even if the line had been sent.
  EXPECT_EQ(bob.tap->CallPayloads(ChatNetworkBehavior::kClientReceiveGlobalChat).size(), 0u);
}

TEST_F(ChatLoopback, FriendLinesNeedTheTargetInTheSendersFriendList) {
  OnChat(ann, [](ChatNetworkBehavior& chat, int32_t token) {
    chat.RequestSendFriendChat("ann_s1", "bob_s1", Line(ChatID::Friend, "psst"), token);
  });
  Settle();
  EXPECT_TRUE(bob.ui->friendLines.empty());
  EXPECT_TRUE(log.Contains("CmdSendFriendChat refused: 'bob_s1' is not a friend of 'ann_s1'"));

  MakeFriends(ann, "bob_s1");
  OnChat(ann, [](ChatNetworkBehavior& chat, int32_t token) {
    // The list holds "bob_s1" and the request says "BOB_S1"; the line still arrives, so the friend
    // check ignores case.
    chat.RequestSendFriendChat("ann_s1", "BOB_S1", Line(ChatID::Friend, "psst"), token);
  });
  Settle();
  for (Speaker* s : {&bob, &ann}) {
    // One line each also proves that the first, refused attempt reached neither of them.
    ASSERT_EQ(s->ui->friendLines.size(), 1u) << s->account;
    EXPECT_EQ(s->ui->friendLines[0]->ChatId, ChatID::Friend);
    EXPECT_EQ(s->ui->friendLines[0]->SenderCharacterName, NameOf(ann));
    EXPECT_EQ(s->ui->friendLines[0]->TargetCharacterName, NameOf(bob));
  }

  // Ann's history of the pair; Bob has not listed Ann, so his request fails.
  OnChat(ann,
         [](ChatNetworkBehavior& chat, int32_t token) { chat.RequestGetFriendChatHistory("ann_s1", "bob_s1", token); });
  OnChat(bob,
         [](ChatNetworkBehavior& chat, int32_t token) { chat.RequestGetFriendChatHistory("bob_s1", "ann_s1", token); });
  Settle();
  ASSERT_EQ(ann.ui->friendHistories.size(), 1u);
  // The refused line was not stored either, otherwise there would be two.
  ASSERT_EQ(ann.ui->friendHistories[0].size(), 1u);
  EXPECT_EQ(ann.ui->friendHistories[0][0]->PlayerChat, "psst");
  EXPECT_TRUE(bob.ui->friendHistories.empty());
  EXPECT_TRUE(log.Contains("[ChatNetworkBehavior] Failed to get friend chat history"));
}

TEST_F(ChatLoopback, WorldLinesHistoriesAndTheirSendersBriefs) {
  OnChat(ann, [](ChatNetworkBehavior& chat, int32_t token) {
    chat.RequestSendGlobalChat("hi world", "ann_s1", Line(ChatID::Global, "hi world"), token);
  });
  Settle();
  // In the beginner land the world tabs are hidden: the line arrives and is dropped.
  EXPECT_EQ(bob.tap->CallPayloads(ChatNetworkBehavior::kClientReceiveGlobalChat).size(), 1u);
  EXPECT_TRUE(bob.ui->globalLines.empty());

  LeaveBeginnerLand(bob);
  OnChat(ann, [](ChatNetworkBehavior& chat, int32_t token) {
    chat.RequestSendGlobalChat("again", "ann_s1", Line(ChatID::Global, "again"), token);
    // Sent in the same frame as "again", so the send slot is still closed. The Settle before them
    // had reopened it after "hi world".
    chat.RequestSendGlobalChat("too soon", "ann_s1", Line(ChatID::Global, "too soon"), token);
  });
  Settle();
  ASSERT_EQ(bob.ui->globalLines.size(), 1u);
  EXPECT_EQ(bob.ui->globalLines[0]->PlayerChat, "again");
  EXPECT_EQ(bob.ui->globalLines[0]->ChatId, ChatID::Global);
  ASSERT_NE(bob.ui->globalSenders[0], nullptr);
  EXPECT_EQ(bob.ui->globalSenders[0]->id, ann.account);
  EXPECT_EQ(ann.ui->notices, std::vector<std::string>{"d1585"}) << "the second line within a second";

  OnChat(bob, [](ChatNetworkBehavior& chat, int32_t token) { chat.RequestGetGlobalChatHistory("bob_s1", token); });
  OnPlayer(bob, [](PlayerBehavior& p, int32_t token) {
    // Asks for up to five senders from index 0. The history holds two lines, both Ann's, and she
    // is listed once.
    p.RequestGetGlobalChatCharacterBrief(token, 0, 5);
    p.RequestGetGlobalChatCharacterBrief(token, -1, 3);
  });
  Settle();
  ASSERT_EQ(bob.ui->globalHistories.size(), 1u);
  // The history keeps "hi world", which Bob's client had dropped, and lacks the refused "too
  // soon". The oldest line comes first.
  ASSERT_EQ(bob.ui->globalHistories[0].size(), 2u);
  EXPECT_EQ(bob.ui->globalHistories[0][0]->PlayerChat, "hi world");
  ASSERT_EQ(bob.ui->briefAnswers.size(), 2u);
  ASSERT_EQ(bob.ui->briefAnswers[0].size(), 1u) << "one brief for the one sender of both lines";
  EXPECT_EQ(bob.ui->briefAnswers[0][0]->id, ann.account);
  EXPECT_TRUE(bob.ui->briefAnswers[1].empty()) << "a negative range is refused";
}

TEST_F(ChatLoopback, ABriefRequestAnswersAtMostTenSendersAndStopsAtTheHistorysEnd) {
  OnServer([&] {
    // Filling the store directly avoids twelve logins and the wait between world lines.
    ChatService* store = ChatNetworkBehavior::Store();
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 12; ++i) {
      const std::string user = "talker" + std::to_string(i);
      // Gives each sender a character record in the hub alongside the stored line.
      AddCharacter(*world.hub, user, 0);
      ASSERT_TRUE(store->HandleGlobalChat(user, user + "-name", "line " + std::to_string(i), nullptr, {}));
    }
  });
  OnPlayer(bob, [](PlayerBehavior& p, int32_t token) {
    p.RequestGetGlobalChatCharacterBrief(token, 0, 12);
    // The twelve senders have indexes 0 to 11, so a request for five from index 11 finds only the
    // last, "talker11". The request above asks for twelve and is cut to ten.
    p.RequestGetGlobalChatCharacterBrief(token, 11, 5);
  });
  Settle();
  ASSERT_EQ(bob.ui->briefAnswers.size(), 2u);
  EXPECT_EQ(bob.ui->briefAnswers[0].size(), 10u);
  ASSERT_EQ(bob.ui->briefAnswers[1].size(), 1u);
  EXPECT_EQ(bob.ui->briefAnswers[1][0]->id, "talker11");
}

TEST_F(ChatLoopback, BubblesCarryTheSendersAccountAndANormalisedText) {
  OnServer([] {});
  auto bubble = [&](const std::string& claimed, const std::string& text, ChatID kind) {
    LogicWorld::In(*ann.client->context, [&] {
      GameLogicBehavior* logic = platform::FindObjectOfType<GameLogicBehavior>();
      ASSERT_NE(logic, nullptr);
      logic->RequestSendChat(text, claimed, kind, ann.client->session->GetApiToken());
    });
  };
  // The first bubble loses its leading spaces and its tags; the second, sent in the same frame,
  // falls under the half-second limit.
  bubble("ann_s1", "  hi <b>there</b>", ChatID::Local);
  bubble("ann_s1", "second in the same frame", ChatID::Local);
  Settle();
  // An emote's text is treated as a number, so "007" is sent on as "7".
  bubble("ann_s1", "007", ChatID::Emote);
  Settle();
  bubble("ann_s1", "shout", ChatID::Global);
  bubble("bob_s1", "as bob", ChatID::Local);
  Settle();
  const auto payloads = bob.tap->CallPayloads(GameLogicBehavior::kSendChat);
  // Five bubbles were sent and two passed. Each of the other three is refused for a different
  // reason, matched by the log checks at the end.
  ASSERT_EQ(payloads.size(), 2u);
  struct Shown {
    std::string user, text;
    ChatID kind;
  };
  const Shown expected[] = {{"ann_s1", "hi there", ChatID::Local}, {"ann_s1", "7", ChatID::Emote}};
  for (std::size_t i = 0; i < payloads.size(); ++i) {
    // Values have to be read in the order they were written: account, text, kind. Each read moves
    // the reader on.
    platform::NetworkReader reader(payloads[i]);
    EXPECT_EQ(reader.Read<platform::Str>().str(), expected[i].user);
    EXPECT_EQ(reader.Read<platform::Str>().str(), expected[i].text);
    EXPECT_EQ(reader.Read<ChatID>(), expected[i].kind);
  }
  EXPECT_TRUE(log.Contains("CmdSendChat refused: 'ann_s1' sent a bubble less than half a second after the last"));
  EXPECT_TRUE(log.Contains("CmdSendChat refused: 'ann_s1' sent a bubble of kind 12"));
  EXPECT_TRUE(log.Contains("CmdSendChat refused: the connection of 'ann_s1' claimed to be 'bob_s1'"));
}

TEST_F(ChatLoopback, AnAnnouncementCostsOneAndIsShownOnceToEveryone) {
  OnServer([&] {
    world.hub->GetCharacterData(ann.account)->announcement = 1;
    world.hub->badWordFilter->bannedWords = {"darn"};
    // The cache is rebuilt after the list changes, so that the filter works with the new word.
    world.hub->badWordFilter->BuildRegexCache();
  });
  auto announce = [&](const std::string& text) {
    OnPlayer(ann, [&](PlayerBehavior& p, int32_t token) {
      auto line = Line(ChatID::Player, text);
      line->SenderCharacterName = "Somebody Else";
      p.RequestSendAnnouncement(line, token);
    });
    Settle();
  };
  // Tried while one announcement is still left, so the refusal can only come from the word and not
  // from an empty balance.
  announce("darn it");
  EXPECT_EQ(Record(ann)->announcement, 1) << "a banned word costs nothing";
  announce("Big <b>sale</b> today");
  for (Speaker* s : {&ann, &bob}) EXPECT_EQ(s->ui->announcements, std::vector<std::string>{"Big sale today"});
  EXPECT_EQ(Record(ann)->announcement, 0);
  announce("one more");
  // The count stays at one from the earlier announcement, now that the balance is zero.
  for (Speaker* s : {&ann, &bob}) EXPECT_EQ(s->ui->announcements.size(), 1u) << "none left";
  EXPECT_TRUE(log.Contains("CmdSendAnnouncement from 'ann_s1' refused: no announcement left"));
  EXPECT_TRUE(log.Contains("CmdSendAnnouncement from 'ann_s1' refused: a banned word"));
}

}  // namespace chat_loopback_test
