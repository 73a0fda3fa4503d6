// Player clans over a real server and two clients on the loopback transport: a player founds a
// clan and invites another, who sees the notice (closed after 30 s of frames) and joins; a join
// without an invitation, a second use of one invitation and a kick by a plain member are refused;
// roles change and a member leaves; an application is kept for the leader, who accepts it. Each
// client's clan state follows the replies.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clans/client/ClientClanManager.h"
#include "clans/protocol/ClanCommandSupport.h"
#include "clans/protocol/ClanMembershipCommands.h"
#include "clans/protocol/ClanRecruitmentCommands.h"
#include "clans/rules/ClanInviteRegistry.h"
#include "clans/ui/ClanManagerView.h"
#include "core/time/DataUtilsTime.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/QuestData.h"
#include "events/EventDispatcher.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/PeerConnection.h"
#include "platform/widgets/CanvasGroup.h"
#include "server/tests/LoginTestWorld.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"

namespace clan_membership_loopback_test {

using namespace login_test;
namespace DU = KDR::DataModel::Utils::DataUtils;

// The notice dialog as a real view: it opens on a notice and keeps the notice's accept action.
class InviteNoticeView : public BaseView, public INotificationView {
 public:
  // Keeps each message after the dialog has closed, so a test can wait for a notice to arrive
  // without catching it while it is open.
  std::vector<std::string> texts;
  platform::Ref<platform::Button> ok, cancel;
  bool RequiresPlayerForInput() const override { return false; }
  bool CanLoadBeforePlayer() const override { return true; }
  bool IsOpen() const override { return BaseView::IsOpen(); }
  platform::Button* okButton() const override { return ok.get(); }
  platform::Button* cancelButton() const override { return cancel.get(); }
  // The interface asks for a mutable object from a const method, hence the cast.
  platform::GameObject* sceneObject() const override { return &const_cast<InviteNoticeView*>(this)->gameObject(); }
  void LoadData(const std::string& message) override {
    texts.push_back(message);
    Load();
  }
  // The actions are not stored here. A test accepts by invoking onClick on the ok button, which
  // the caller reaches through okButton().
  void LoadData(const std::string& message, Action, Action, Action) override { LoadData(message); }
  void LoadData(platform::SpriteRef, const std::string&, bool, float) override {}
  platform::Color HighlightColor() const override { return platform::Color(1, 0, 0, 1); }
};

// The client's notices, with the notice dialog above.
class ClanNoticeUi : public FakeNoticeUi {
 public:
  // Stays empty until Join has built the dialog; up to then the lookup below falls through to the
  // base class.
  platform::Ref<InviteNoticeView> view;

 protected:
  void* FindViewAs(std::type_index type, Cast as, std::string_view name) override {
    // The result travels as a void pointer, so it must first be cast to the interface that was
    // asked for. The view has two bases, and the address of its INotificationView part can differ
    // from that of the whole object.
    if (type == typeid(INotificationView) && view.get()) return static_cast<INotificationView*>(view.get());
    return FakeNoticeUi::FindViewAs(type, as, name);
  }
};

// What one client heard on its event bus.
struct HeardReplies {
  // Replies are stored as copies, so they can be examined after the event has been dispatched.
  std::vector<BM::GetJoinClanDatasResponse> joinRequests;
  std::vector<BM::AcceptJoinClanDataResponse> accepted;
  void OnJoinRequests(const BM::GetJoinClanDatasResponse& r) { joinRequests.push_back(r); }
  void OnAccepted(const BM::AcceptJoinClanDataResponse& r) { accepted.push_back(r); }
};

// One player with the client-side objects the tests look at. The event dispatcher holds the
// address of heard, so a Player must stay in place once Join has run; as members of the fixture,
// ann and bob do.
struct Player {
  Client* client = nullptr;
  std::string account;
  ClientClanManager* clans = nullptr;
  std::unique_ptr<ClanNoticeUi> ui;
  InviteNoticeView* notice = nullptr;
  HeardReplies heard;
};

class ClanMembershipLoopback : public ::testing::Test {
 protected:
  // Runs f inside the server's logic world and hands back its result. Server state and services
  // must be reached through this, and a client's through In below.
  template <class F>
  auto OnServer(F f) {
    return LogicWorld::In(*world.server, f);
  }
  template <class F>
  auto In(Player& p, F f) {
    return LogicWorld::In(*p.client->context, f);
  }
  ClanMembershipLoopback() {
    // The command handlers are in place before the server starts and before the first client can
    // send a call.
    ClanMembershipCommands::ServeClanMembershipCalls();
    ClanRecruitmentCommands::ServeClanRecruitmentCalls();
    world.StartServer();
    Join(ann, "ann", "device-1");
    Join(bob, "bob", "device-2");
    OnServer([&] {
      // Starting from an empty registry gives meaning to the later check that 0 invitations are
      // pending.
      ClanInviteRegistry::Instance().Clear();
      // The founder asks for "Wolves" and the stored name carries the server index, so with index
      // 1 the tests would look for "Wolves_1".
      clanId = "Wolves_" + std::to_string(platform::Service<BM::IDataHub>::Get()->serverIndex());
    });
  }
  // This body runs before the members are destroyed, so both client worlds still exist. Each
  // player's objects are released inside its own world.
  ~ClanMembershipLoopback() override {
    for (Player* p : {&ann, &bob})
      In(*p, [&] {
        // The ui goes first because it refers to the notice destroyed on the next line. The notice
        // is null when Join stopped early at a failed assertion.
        p->ui.reset();
        if (p->notice) platform::DestroyImmediate(&p->notice->gameObject());
      });
  }

  // Registers and logs in one player, then builds the client objects that its tests need. A failed
  // ASSERT leaves this method but not the constructor that called it.
  void Join(Player& p, const std::string& user, const std::string& device) {
    p.client = &world.AddClient(device);
    // The user "ann" plays under the account "ann_s1", and hub lookups use that longer form.
    p.account = user + "_s1";
    world.Login(*p.client, user, "secret", BM::LoginType::Register);
    ASSERT_TRUE(world.JoinedAs(*p.client, p.account));
    // The commands are sent with the API token, so the player is not ready until its session holds
    // a nonzero one.
    ASSERT_TRUE(world.TickUntil([&] { return In(p, [&] { return p.client->session->GetApiToken() != 0; }); }));
    OnServer([&] {
      for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) {
        // A connection may have no identity, so that is checked before the component is looked up.
        // The match is on the authenticated account, which picks out this player among all
        // connections.
        auto* player = connection->identity() ? connection->identity()->GetComponent<PlayerBehavior>() : nullptr;
        if (player && player->authenticatedAccount() == p.account) world.hub->RegisterPlayerBehavior(p.account, player);
      }
    });
    In(p, [&] {
      // These objects are created inside the client's world, so they belong to this player and not
      // to the server or the other client.
      p.clans = platform::GameObject::Create("ClientClanManager")->AddComponent<ClientClanManager>();
      p.ui = std::make_unique<ClanNoticeUi>();
      platform::GameObject* go = platform::GameObject::Create("NotificationView");
      p.notice = go->AddComponent<InviteNoticeView>();
      // The fade group and both buttons are set before the view is initialized.
      p.notice->FadeGroup = go->AddComponent<platform::CanvasGroup>();
      p.notice->ok = platform::GameObject::Create("InviteOk", go)->AddComponent<platform::Button>();
      p.notice->cancel = platform::GameObject::Create("InviteCancel", go)->AddComponent<platform::Button>();
      // The initialization is a routine. Stepping it to its end here completes it without waiting
      // for frames.
      platform::Routine init = p.notice->InitializeInternal(nullptr);
      while (init.MoveNext()) {}
      // The dialog starts closed, so an open one later on means that a notice has arrived.
      p.notice->Close();
      p.ui->view = p.notice;
      HeardReplies* h = &p.heard;
      EventDispatcher::Register(GAME_EVENT_HANDLER(h, &HeardReplies::OnJoinRequests));
      EventDispatcher::Register(GAME_EVENT_HANDLER(h, &HeardReplies::OnAccepted));
    });
    world.Tick();
  }

  PlayerBehavior& Local(Player& p) { return *LoginWorld::LocalPlayer(*p.client); }
  // Read anew for each command, so a test does not hold on to an old token.
  int32_t Token(Player& p) {
    return In(p, [&] { return p.client->session->GetApiToken(); });
  }
  // Goes to the server's hub, so assertions on it show what the server decided and not what a
  // client believes.
  std::shared_ptr<BM::CharacterData> Record(const Player& p) {
    return OnServer([&] { return world.hub->GetCharacterData(p.account); });
  }
  // Null until the clan has been founded; the founding test relies on this.
  std::shared_ptr<BM::ClanData> Clan() {
    return OnServer([&] { return world.hub->GetClanData(clanId); });
  }
  std::vector<std::string> Toasts(Player& p) {
    return In(p, [&] { return p.ui->toasts; });
  }
  // Looks for an exact match among all toasts kept so far. The list is not cleared between steps,
  // so a text that was already shown would satisfy a later wait at once.
  bool Toasted(Player& p, const std::string& text) {
    for (const auto& t : Toasts(p))
      if (t == text) return true;
    return false;
  }
  // Runs `send` in the player's client and ticks until `done` holds.
  bool Send(Player& p, const std::function<void(PlayerBehavior&, int32_t)>& send, const std::function<bool()>& done) {
    // The command is sent from the player's own world, then both sides are ticked for up to 600
    // ticks. The result is false when done did not come true. Refusals pass a condition that stays
    // false: this uses up the whole wait, gives the server time to answer, and lets the test then
    // check that nothing has changed.
    In(p, [&] { send(Local(p), Token(p)); });
    return world.TickUntil(done, 600);
  }
  // Ticks long enough for a command and its reply to make the round trip.
  void Settle() { world.Tick(30); }
  // Toasts name a player by character name, while the commands take the account.
  std::string CharacterName(const Player& p) { return Record(p)->characterName.str(); }

  // Adds the current price to the founder's balance, so founding works whatever the hub charges.
  // It waits for the clan on the client, which means that both the server and the founder have it
  // on return.
  void Found() {
    OnServer([&] { world.hub->GetCharacterData(ann.account)->diamond += world.hub->creatClanCost; });
    ASSERT_TRUE(Send(
        ann,
        [](PlayerBehavior& me, int32_t token) {
          ClanMembershipCommands::RequestCreateClan(me, "Wolves", nullptr, token);
        },
        [&] { return In(ann, [&] { return ann.clans->clanData() != nullptr; }); }));
  }

  // Declared before the players, so it is destroyed after them.
  LoginWorld world{"loopback"};
  Player ann, bob;
  std::string clanId;
};

// Follows one invitation from the refused join without it, through accepting, roles and leaving,
// to the refused second use. The steps build on each other, so their order matters.
TEST_F(ClanMembershipLoopback, AnInvitedPlayerJoinsOnceAndRightsAreCheckedOnTheServer) {
  Found();
  EXPECT_EQ(In(ann, [&] { return ann.clans->clanData()->clanName.str(); }), clanId) << "the server adds the suffix";
  EXPECT_EQ(Record(ann)->clanId.str(), clanId);
  // The clan id on the live object arrives by replication, apart from the command's reply, so it
  // gets its own wait.
  EXPECT_TRUE(world.TickUntil([&] { return In(ann, [&] { return Local(ann).NetworkclanId().str() == clanId; }); }))
      << "the live object replicates the stored clan";

  // A join naming the leader, with no invitation held.
  Send(
      bob,
      [&](PlayerBehavior& me, int32_t token) {
        // The named inviter really is the leader. Naming one is not enough; the server has to hold
        // an invitation.
        ClanMembershipCommands::RequestJoinClan(me, clanId, ann.account, token);
      },
      [] { return false; });
  EXPECT_TRUE(Record(bob)->clanId.empty());
  EXPECT_FALSE(Clan()->GetClanMember(bob.account));
  EXPECT_FALSE(Toasted(bob, "d38 " + clanId)) << "no joined toast for a refused join";
  EXPECT_FALSE(In(bob, [&] { return bob.notice->texts.empty(); })) << "the failure's own notice";
  In(bob, [&] {
    // The refusal left a text and an open dialog. Both are reset so that the next wait ends on the
    // invitation and not on this older notice.
    bob.notice->texts.clear();
    bob.notice->Close();
  });

  // The invitation: the notice with the clan marked, closed by itself after 30 s.
  ASSERT_TRUE(Send(
      ann,
      [&](PlayerBehavior& me, int32_t token) {
        ClanMembershipCommands::RequestInviteClan(me, clanId, bob.account, token);
      },
      [&] { return In(bob, [&] { return !bob.notice->texts.empty(); }); }));
  const std::string text = In(bob, [&] { return bob.notice->texts.back(); });
  // FF0000 is the red that HighlightColor returns as (1, 0, 0).
  EXPECT_NE(text.find(" d24 <color=#FF0000>"), std::string::npos) << text;
  EXPECT_TRUE(In(bob, [&] { return bob.notice->IsOpen(); }));
  // The client remembers that an invitation is waiting and who sent it.
  EXPECT_TRUE(In(bob, [&] { return UIManager::instance()->haveInviteClan; }));
  EXPECT_EQ(In(bob, [&] { return UIManager::instance()->userInvite; }), ann.account);
  // At 60 ticks a second, 29 * 60 is 1740 ticks. The dialog must still be open then and must close
  // within the next 120, which puts the end between about 29 and 31 seconds. Closing does not
  // decline: the ok press that follows still joins.
  world.Tick(29 * 60);
  EXPECT_TRUE(In(bob, [&] { return bob.notice->IsOpen(); })) << "before 30 s";
  EXPECT_TRUE(world.TickUntil([&] { return In(bob, [&] { return !bob.notice->IsOpen(); }); }, 2 * 60));

  // Accepting the invitation.
  ASSERT_TRUE(Send(
      bob, [&](PlayerBehavior&, int32_t) { bob.notice->ok->onClick.Invoke(); },
      [&] { return Toasted(bob, "d38 " + clanId); }));
  // Membership is kept in two places, on the character's record and in the clan's member list, and
  // both must agree.
  EXPECT_EQ(Record(bob)->clanId.str(), clanId);
  ASSERT_TRUE(Clan()->GetClanMember(bob.account));
  EXPECT_EQ(Clan()->GetClanMember(bob.account)->memberRole, BM::MemberRole::Member);
  // The leader hears of the join in a message of its own, which may come after the new member's
  // toast.
  EXPECT_TRUE(world.TickUntil([&] { return Toasted(ann, CharacterName(bob) + " d39"); }, 120));
  EXPECT_EQ(OnServer([] { return ClanInviteRegistry::Instance().PendingCount(); }), 0u) << "consumed";

  // A kick by a plain member changes nothing.
  Send(
      bob,
      [&](PlayerBehavior& me, int32_t token) { ClanMembershipCommands::RequestKickMember(me, ann.account, token); },
      [] { return false; });
  EXPECT_TRUE(Clan()->IsLeader(ann.account));
  EXPECT_EQ(Record(ann)->clanId.str(), clanId);

  // The leader promotes and demotes; the member's live role follows.
  ASSERT_TRUE(Send(
      ann, [&](PlayerBehavior& me, int32_t token) { ClanMembershipCommands::RequestPromote(me, bob.account, token); },
      [&] { return Toasted(ann, CharacterName(bob) + " d204"); }));
  // The toast shows that the leader's client has its answer. The role on the member's own live
  // object is replicated separately, so that is waited for next.
  EXPECT_EQ(Clan()->GetClanMember(bob.account)->memberRole, BM::MemberRole::Coleader);
  EXPECT_TRUE(world.TickUntil(
      [&] { return In(bob, [&] { return Local(bob).memberRole.Value() == BM::MemberRole::Coleader; }); }, 120));
  ASSERT_TRUE(Send(
      ann, [&](PlayerBehavior& me, int32_t token) { ClanMembershipCommands::RequestDemote(me, bob.account, token); },
      [&] { return Toasted(ann, CharacterName(bob) + " d202"); }));
  // The demotion has a different toast, d202 instead of d204, so the promotion's toast cannot end
  // its wait early.
  EXPECT_EQ(Clan()->GetClanMember(bob.account)->memberRole, BM::MemberRole::Member);

  // The leader's client reads its clan and members again.
  ASSERT_TRUE(Send(
      ann, [&](PlayerBehavior& me, int32_t) { ClanMembershipCommands::RequestGetClanMembers(me, clanId); },
      [&] { return In(ann, [&] { return ann.clans->ClanMembers().size() == 2; }); }));
  // The two members are the founder and the player who was invited.
  EXPECT_TRUE(In(ann, [&] { return ann.clans->FindClanMember(bob.account) != nullptr; }));

  // The member leaves: its client drops the clan, the leader's keeps it and hears of it.
  ASSERT_TRUE(Send(
      bob, [&](PlayerBehavior& me, int32_t token) { ClanMembershipCommands::RequestLeaveClan(me, token); },
      [&] { return Toasted(ann, CharacterName(bob) + "d919"); }));
  EXPECT_TRUE(Record(bob)->clanId.empty());
  // Leaving stamps a time on the record, which starts the cool-down that the last step has to
  // clear.
  EXPECT_FALSE(Record(bob)->leaveClanTime.empty());
  EXPECT_TRUE(world.TickUntil([&] { return In(bob, [&] { return bob.clans->clanData() == nullptr; }); }, 120));
  EXPECT_NE(In(ann, [&] { return ann.clans->clanData(); }), nullptr) << "another member left";

  // The used invitation cannot bring the member back, even once its cool-down is over.
  OnServer([&] { world.hub->GetCharacterData(bob.account)->leaveClanTime = ""; });
  // This is the same request as the first refused join. With the leave time emptied, the cool-down
  // cannot be what refuses it, so the used invitation is.
  Send(
      bob,
      [&](PlayerBehavior& me, int32_t token) {
        ClanMembershipCommands::RequestJoinClan(me, clanId, ann.account, token);
      },
      [] { return false; });
  EXPECT_TRUE(Record(bob)->clanId.empty());
  EXPECT_FALSE(Clan()->GetClanMember(bob.account));
}

// Takes an application through a clan that asks for permission: it is stored, hidden from the
// applicant, and cleared on both sides once the leader accepts.
TEST_F(ClanMembershipLoopback, AnApplicationWaitsForTheLeaderWhoAcceptsIt) {
  Found();
  auto settings = std::make_shared<BM::ClanRecruitment>();
  settings->isCruiting = true;
  settings->recruitType = BM::ClanRecruitType::Permission;
  // A threshold of 0 trophies keeps the condition from turning away a newly registered player.
  settings->recruitConditions.push_back(
      std::make_shared<BM::ClanRecruitCondition>(true, BM::ClanRecruitElement::PlayerTrophy, 0));
  Send(
      ann,
      [&](PlayerBehavior& me, int32_t token) {
        ClanRecruitmentCommands::RequestUpdateClanRecruitmentData(me, clanId, settings, token);
      },
      [&] { return Clan()->clanRecruitment->isCruiting; });
  // The wait above watches the recruiting flag alone, so the type is checked separately before the
  // rest depends on it.
  ASSERT_EQ(Clan()->clanRecruitment->recruitType, BM::ClanRecruitType::Permission);

  // A plain player may not change another clan's settings.
  auto closed = std::make_shared<BM::ClanRecruitment>(*settings);
  // A copy is changed, so the settings already sent by the leader stay as they were.
  closed->isCruiting = false;
  Send(
      bob,
      [&](PlayerBehavior& me, int32_t token) {
        ClanRecruitmentCommands::RequestUpdateClanRecruitmentData(me, clanId, closed, token);
      },
      [] { return false; });
  EXPECT_TRUE(Clan()->clanRecruitment->isCruiting);

  Send(
      bob, [&](PlayerBehavior& me, int32_t token) { ClanRecruitmentCommands::RequestApplyClan(me, clanId, token); },
      [&] { return Clan()->requestJoinClans.size() == 1; });
  // The application is recorded both in the clan and on the applicant. Accepting it must clear the
  // two together, as the end of this test checks.
  ASSERT_EQ(Clan()->requestJoinClans.size(), 1u);
  EXPECT_EQ(Record(bob)->appliedClans.size(), 1u);
  EXPECT_TRUE(Record(bob)->clanId.empty()) << "a Permission clan keeps the application";

  // The applicant cannot read the clan's applications; the leader can.
  Send(
      bob,
      [&](PlayerBehavior& me, int32_t token) {
        ClanRecruitmentCommands::RequestGetJoinClanRequests(me, clanId, token);
      },
      [&] { return In(bob, [&] { return !bob.heard.joinRequests.empty(); }); });
  // A refused read is still answered. The wait therefore ends on the reply itself, and the error
  // code and the empty list show the refusal.
  EXPECT_EQ(In(bob, [&] { return bob.heard.joinRequests.back().ErrorCode; }), BM::ErrorCode::ClanRecruitAccessDenied);
  EXPECT_TRUE(In(bob, [&] { return bob.heard.joinRequests.back().RequestJoinClanDatas.empty(); }));
  ASSERT_TRUE(Send(
      ann,
      [&](PlayerBehavior& me, int32_t token) {
        ClanRecruitmentCommands::RequestGetJoinClanRequests(me, clanId, token);
      },
      [&] { return In(ann, [&] { return !ann.heard.joinRequests.empty(); }); }));
  // The size is asserted first because the next check reads element 0.
  ASSERT_EQ(In(ann, [&] { return ann.heard.joinRequests.back().RequestJoinClanDatas.size(); }), 1u);
  EXPECT_EQ(In(ann, [&] { return ann.heard.joinRequests.back().RequestJoinClanDatas[0]->username.str(); }),
            bob.account);

  // The applicant accepting itself is refused; the leader's accept lets it in.
  Send(
      bob,
      [&](PlayerBehavior& me, int32_t token) {
        // The applicant passes its own account, so the name is valid and it is the sender's right
        // that gets tested.
        ClanRecruitmentCommands::RequestAcceptApplyClan(me, clanId, bob.account, token);
      },
      [] { return false; });
  EXPECT_TRUE(Record(bob)->clanId.empty());
  ASSERT_TRUE(Send(
      ann,
      [&](PlayerBehavior& me, int32_t token) {
        ClanRecruitmentCommands::RequestAcceptApplyClan(me, clanId, bob.account, token);
      },
      [&] { return In(ann, [&] { return !ann.heard.accepted.empty(); }); }));
  EXPECT_EQ(In(ann, [&] { return ann.heard.accepted.back().ErrorCode; }), BM::ErrorCode::Success);
  // The reply carries the applications that remain. There was one and it has just been accepted,
  // so the list is empty.
  EXPECT_TRUE(In(ann, [&] { return ann.heard.accepted.back().RequestJoinClanDatas.empty(); }));
  EXPECT_EQ(Record(bob)->clanId.str(), clanId);
  EXPECT_TRUE(Record(bob)->appliedClans.empty());
  EXPECT_TRUE(Clan()->requestJoinClans.empty());
  EXPECT_TRUE(
      world.TickUntil([&] { return In(bob, [&] { return Local(bob).NetworkclanId().str() == clanId; }); }, 120));

  // The new member's client loads its clan as the login does.
  ASSERT_TRUE(Send(
      bob, [&](PlayerBehavior&, int32_t) { bob.clans->RequestInitGetClanData(); },
      [&] { return In(bob, [&] { return bob.clans->clanData() != nullptr; }); }));
  EXPECT_TRUE(In(bob, [&] { return bob.clans->HaveData(); }));
  // The count comes from the new member's own client and covers the founder and itself.
  EXPECT_EQ(In(bob, [&] { return bob.clans->clanData()->GetNumberMember(); }), 2);
}

// Sets the price and the balance by hand instead of calling Found, which would top up the diamonds
// and hide the charge.
TEST_F(ClanMembershipLoopback, FoundingAClanCostsTheHubsPriceInDiamondsOnceAndIsRefusedWithoutIt) {
  // Uses up the full wait even when founding succeeds, so a second charge arriving late would
  // still show in the balance.
  const auto create = [&](const std::string& name) {
    Send(
        ann,
        [&](PlayerBehavior& me, int32_t token) { ClanMembershipCommands::RequestCreateClan(me, name, nullptr, token); },
        [] { return false; });
  };
  OnServer([&] {
    // A price of 25 against 24 diamonds tests the largest balance that must be refused.
    world.hub->creatClanCost = 25;
    world.hub->GetCharacterData(ann.account)->diamond = 24;
  });
  create("Wolves");
  EXPECT_EQ(Clan(), nullptr) << "one diamond short";
  EXPECT_TRUE(Record(ann)->clanId.empty());
  EXPECT_EQ(Record(ann)->diamond, 24) << "a refusal charges nothing";
  EXPECT_EQ(In(ann, [&] { return ann.clans->clanData(); }), nullptr);

  OnServer([&] { world.hub->GetCharacterData(ann.account)->diamond = 30; });
  create("Wolves");
  ASSERT_NE(Clan(), nullptr);
  EXPECT_EQ(Record(ann)->clanId.str(), clanId);
  // 30 diamonds less the price of 25 leaves 5; the refused attempt before it took nothing.
  EXPECT_EQ(Record(ann)->diamond, 5) << "charged once";
  EXPECT_TRUE(world.TickUntil([&] { return In(ann, [&] { return ann.clans->clanData() != nullptr; }); }, 120));

  create("Bears");
  EXPECT_EQ(Record(ann)->diamond, 5) << "a founder of a clan founds no second one, and pays nothing";
  EXPECT_EQ(Record(ann)->clanId.str(), clanId);
}

// Drives the server's member rules directly, without commands or ticks, so the state can be
// compared right after each step. The same player joins and leaves repeatedly, and each step
// starts from the lists the previous one left.
TEST_F(ClanMembershipLoopback, LeavingLocksTheClanQuestsAndAJoinDropsOnlyAnEarlierDaysLists) {
  Found();
  // Builds quests that are all in progress, with ids counting up from 100, so quests(2) holds 100
  // and 101.
  const auto quests = [](int32_t count) {
    platform::List<std::shared_ptr<BM::QuestData>> list;
    for (int32_t i = 0; i < count; ++i) {
      auto q = std::make_shared<BM::QuestData>();
      q->questId = 100 + i;
      q->questState = BM::QuestState::Inprogress;
      list.push_back(q);
    }
    return list;
  };
  // Reduces a list to its states, so that one comparison checks both its length and each quest.
  const auto states = [](const platform::List<std::shared_ptr<BM::QuestData>>& list) {
    std::vector<BM::QuestState> out;
    for (const auto& q : list) out.push_back(q->questState);
    return out;
  };
  using S = BM::QuestState;
  OnServer([&] {
    BM::IDataHub& hub = *platform::Service<BM::IDataHub>::Get();
    auto clan = hub.GetClanData(clanId);
    auto bobs = hub.GetCharacterData(bob.account);
    // The date comes from the hub's own clock, so "today" here is the hub's day.
    const std::string today = DU::TimeToString(hub.LocalNow());
    bobs->clanDailyQuestData = quests(2);
    bobs->clanDailyQuestDataQuestPoint = quests(1);
    // The two lists have separate creation times. Both must be set, as each is checked for its
    // age.
    bobs->clanDailyQuestCreateTime = bobs->clanDailyQuestPointCreateTime = today;

    ClanCommandSupport::AddMember(hub, *clan, *bobs, BM::MemberRole::Member);
    EXPECT_EQ(states(bobs->clanDailyQuestData), (std::vector<S>{S::Inprogress, S::Inprogress})) << "today's stay";
    // Leaving keeps the lists but marks each quest as Rewarded, so there is nothing left to
    // collect and the next join on the same day finds them locked.
    ClanCommandSupport::RemoveMember(hub, *clan, *bobs);
    EXPECT_EQ(states(bobs->clanDailyQuestData), (std::vector<S>{S::Rewarded, S::Rewarded})) << "locked on leaving";
    EXPECT_EQ(states(bobs->clanDailyQuestDataQuestPoint), (std::vector<S>{S::Rewarded}));

    ClanCommandSupport::AddMember(hub, *clan, *bobs, BM::MemberRole::Member);
    EXPECT_EQ(states(bobs->clanDailyQuestData), (std::vector<S>{S::Rewarded, S::Rewarded}))
        << "joining again the same day pays no clan quest twice";
    // The player has to be out of the clan again before the next join can be tried.
    ClanCommandSupport::RemoveMember(hub, *clan, *bobs);

    // Going back two days gives an earlier date at whatever hour the test runs.
    const std::string earlier = DU::TimeToString(hub.LocalNow().AddDays(-2));
    bobs->clanDailyQuestCreateTime = bobs->clanDailyQuestPointCreateTime = earlier;
    ClanCommandSupport::AddMember(hub, *clan, *bobs, BM::MemberRole::Member);
    EXPECT_TRUE(bobs->clanDailyQuestData.empty()) << "an earlier day's lists go: the new clan's are drawn";
    // The creation times are emptied together with the lists, so no old date is left behind for
    // lists that are gone.
    EXPECT_TRUE(bobs->clanDailyQuestCreateTime.empty());
    EXPECT_TRUE(bobs->clanDailyQuestDataQuestPoint.empty());
    EXPECT_TRUE(bobs->clanDailyQuestPointCreateTime.empty());
  });
}

// Works the window's own handlers in the applicant's client and checks the effect on the server,
// then on the buttons. Opening the detail panel picks the current clan and decides which button is
// shown.
TEST_F(ClanMembershipLoopback, TheClanManagerWindowSendsAnApplicationAndRedrawsFromTheCancelReply) {
  Found();
  auto settings = std::make_shared<BM::ClanRecruitment>();
  settings->isCruiting = true;
  settings->recruitType = BM::ClanRecruitType::Permission;
  ASSERT_TRUE(Send(
      ann,
      [&](PlayerBehavior& me, int32_t token) {
        ClanRecruitmentCommands::RequestUpdateClanRecruitmentData(me, clanId, settings, token);
      },
      [&] { return Clan()->clanRecruitment->isCruiting; }));
  // The window is built in the applicant's world and its initialization is stepped to the end by
  // hand, as for the notice. The search entry carries just the clan's name.
  ClanManagerView* window = In(bob, [&] {
    auto* view = platform::GameObject::Create("ClanManagerView")->AddComponent<ClanManagerView>();
    platform::Routine init = view->InitializeInternal(nullptr);
    while (init.MoveNext()) {}
    auto wolves = std::make_shared<BM::ClanSearchDataBrief>();
    wolves->clanName = clanId;
    view->OnClickClanDetailPanel(wolves);
    return view;
  });
  EXPECT_TRUE(In(bob, [&] { return window->applyButtonShown && !window->cancelButtonShown; }))
      << "a player without a clan who has not applied";

  // The handler takes no clan argument; it applies to the clan whose detail panel was opened last.
  In(bob, [&] { window->OnClickApplyClan(); });
  ASSERT_TRUE(world.TickUntil([&] { return Clan()->requestJoinClans.size() == 1; }, 600));
  EXPECT_EQ(Record(bob)->appliedClans.size(), 1u);

  // The window's list of applications is filled in by hand here, and the panel is opened again so
  // that the buttons are decided from the new list.
  In(bob, [&] {
    BM::ClanSearchDataBriefList applied;
    applied.push_back(window->currentClanSearchData);
    window->HandleUpdateMyApplyClanData(applied);
    window->OnClickClanDetailPanel(window->currentClanSearchData);
  });
  EXPECT_TRUE(In(bob, [&] { return window->cancelButtonShown && !window->applyButtonShown; })) << "applied";

  In(bob, [&] { window->OnClickCancelCurrent(); });
  ASSERT_TRUE(world.TickUntil([&] { return Clan()->requestJoinClans.empty(); }, 600));
  // The server clears the applicant's record as well as the clan's list; the window still has to
  // hear of it through the reply.
  EXPECT_TRUE(Record(bob)->appliedClans.empty());
  // The cancel reply reaches the window on the event bus and it draws the list it carries.
  EXPECT_TRUE(world.TickUntil([&] { return In(bob, [&] { return window->myRequestApplyClan.empty(); }); }));
  // Opening the panel once more decides the buttons from the emptied list, which brings back the
  // apply button.
  In(bob, [&] { window->OnClickClanDetailPanel(window->currentClanSearchData); });
  EXPECT_TRUE(In(bob, [&] { return window->applyButtonShown && !window->cancelButtonShown; }));
  // The fixture's teardown covers the ui and the notice but not this window, so the test destroys
  // it itself, in the world that created it.
  In(bob, [&] { platform::DestroyImmediate(&window->gameObject()); });
}

}  // namespace clan_membership_loopback_test
