// Another player's profile between a real server and its clients on the loopback transport: a
// clan member's profile receives the other's real items while a player outside the clan asking
// for them gets nothing; the invite button sends the invitation and toasts; a moderator's jail
// button reaches the server while a plain player's forged jail request is refused there; the
// profile replies carry the arena and clan-war counts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clans/client/ClientClanManager.h"
#include "clans/protocol/ClanCommandSupport.h"
#include "clans/protocol/ClanMembershipCommands.h"
#include "core/time/DataUtilsTime.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Clan.h"
#include "hud/tests/ViewTestSupport.h"
#include "quests/profile/CharacterInfoView.h"
#include "server/datahub/FeatureCalls.h"
#include "social/moderation/ModerationCommands.h"
#include "social/tests/SocialLoopbackWorld.h"
#include "ui/ports/IItemUI.h"
#include "ui/testing/NullItemUI.h"
#include "ui/widgets/UINoticeBridge.h"

namespace profile_loopback_test {

using namespace social_loopback;
using BM::EquipmentType;

// A preview slot that shows what it was given.
class ShownSlot : public platform::Component, public NullItemUI {
 public:
  // The id of the item on show, or empty when there is none, so a test can tell which item reached
  // the slot.
  std::string shown;
  void SetFocus(platform::Image*) override {}
  void LoadData(const std::shared_ptr<BM::Equipment>& item) override { shown = item ? item->id.str() : ""; }
  void ClearAndDeActiveInfo() override { shown.clear(); }
};

// The client's notices, which also find the profile window.
class ProfileUi : public FakeNoticeUi {
 public:
  // Null until MakeProfile sets it; until then a look-up of the profile window falls through to
  // the base fake.
  platform::Ref<CharacterInfoView> profile;

 protected:
  void* FindViewAs(std::type_index type, Cast as, std::string_view name) override {
    // The result travels as a void pointer, so the view is converted to the interface first. The
    // interface part of an object may lie at another address than the object itself, and a plain
    // view pointer would then be read wrongly.
    if (type == typeid(IOtherCharacterInfoWindow) && profile)
      return static_cast<IOtherCharacterInfoWindow*>(profile.get());
    return FakeNoticeUi::FindViewAs(type, as, name);
  }
};

// Plain pointers into one client's scene, which this struct does not own. They are to be used
// inside InClient for the client they were made on.
struct Profile {
  CharacterInfoView* view = nullptr;
  ShownSlot* weaponSlot = nullptr;
};

class ProfileLoopback : public SocialLoopback {
 protected:
  ProfileLoopback() { ServeFeatureCalls(); }

  // The profile window on that client, found by the client's UI.
  Profile MakeProfile(SocialPlayer& on) {
    // Everything is created inside InClient so that it is made for this player's client, since the
    // server and the other clients run in the same test.
    Profile p = InClient(on, [&] {
      Profile made;
      auto& client = *on.client;
      // The old notices are destroyed before the new ones are constructed, so the two never exist
      // side by side. The assignment further down alone would destroy them only after the new ones
      // were built.
      client.notices.reset();
      auto ui = std::make_unique<ProfileUi>();
      // The game scene's notice service, handing notices and toasts to the notice manager.
      if (!platform::Service<INoticeManager>::Get())
        platform::GameObject::Create("Notices")->AddComponent<UINoticeBridge>();
      platform::GameObject* go = platform::GameObject::Create("CharacterInfoView");
      made.view = go->AddComponent<CharacterInfoView>();
      made.view->FadeGroup = go->AddComponent<platform::CanvasGroup>();
      auto* preview = platform::GameObject::Create("Equipment", go)->AddComponent<CharacterView>();
      preview->FadeGroup = preview->gameObject().AddComponent<platform::CanvasGroup>();
      made.weaponSlot = platform::GameObject::Create("Weapon", &preview->gameObject())->AddComponent<ShownSlot>();
      // Ties items of type Weapons to this slot, which is how the id of a sword in the shown
      // equipment ends up in its text.
      preview->itemUiTypes.push_back({"weapon", made.weaponSlot, EquipmentType::Weapons});
      made.view->characterView = preview;
      made.view->playername = platform::GameObject::Create("Name", go)->AddComponent<platform::Text>();
      made.view->buttonInviteClan = platform::GameObject::Create("Invite", go)->AddComponent<platform::Button>();
      made.view->buttonBanPlayer = platform::GameObject::Create("Ban", go)->AddComponent<platform::Button>();
      made.view->lockDurationDropdown = platform::GameObject::Create("Hours", go)->AddComponent<platform::Dropdown>();
      // Initialised as the UI manager does it, over frames.
      made.view->StartCoroutine(made.view->InitializeInternal(nullptr));
      // The view is handed over while `ui` is still held here, because the next line moves the
      // ownership to the client and leaves `ui` empty.
      ui->profile = made.view;
      client.notices = std::move(ui);
      return made;
    });
    // The initialisation is a coroutine spread over frames, so the world has to tick before the
    // window is touched. Closing it afterwards gives the tests a closed window to start from.
    world.Tick(30);
    InClient(on, [&] { p.view->Close(); });
    return p;
  }
  // Opens the window on one client for another player as that client sees them: the target is the
  // client's own copy, not the server's object. The copy must exist already. A failed assertion
  // here leaves only this helper, and the calling test goes on.
  void Open(SocialPlayer& on, const Profile& p, const SocialPlayer& of) {
    PlayerBehavior* shown = SeenOn(on, of);
    ASSERT_NE(shown, nullptr);
    InClient(on, [&] {
      // Closing first makes this a new opening even when the window still shows a player from an
      // earlier call.
      p.view->Close();
      p.view->SetTargetCharacter(shown);
      p.view->Load();
    });
    Settle();
  }
  // Only for a player who has been through MakeProfile: the cast is unchecked, and it is
  // MakeProfile that installs notices of this type.
  ProfileUi& UiOf(SocialPlayer& p) { return static_cast<ProfileUi&>(*p.client->notices); }

  // `leader` founds the clan on the server and `member` joins it; both live objects follow.
  std::string FoundClan(SocialPlayer& leader, SocialPlayer& member) {
    const std::string clanId = OnServer([&] {
      BM::IDataHub& hub = *platform::Service<BM::IDataHub>::Get();
      // The clan's id ends in the server's index, so on a server with index 1 it is "Wolves_1".
      // The id is returned because the tests wait for it or ask by it.
      const std::string id = "Wolves_" + std::to_string(hub.serverIndex());
      EXPECT_TRUE(hub.CreateClan(id, nullptr, leader.account));
      auto clan = hub.GetClanData(id);
      ClanCommandSupport::AddMember(hub, *clan, *hub.GetCharacterData(member.account), BM::MemberRole::Member);
      // The clan and its members are changed in the records first; the sync then brings the live
      // objects into line with them. Syncing before AddMember would miss the member's new clan.
      ClanCommandSupport::SyncLiveMembership(hub, leader.account);
      ClanCommandSupport::SyncLiveMembership(hub, member.account);
      return id;
    });
    Settle();
    return clanId;
  }
};

TEST_F(ProfileLoopback, OnlyAClanMembersProfileReceivesTheRealItems) {
  SocialPlayer& ann = Join("ann");
  SocialPlayer& bob = Join("bob");
  SocialPlayer& cat = Join("cat");
  // The sword is added to the record on the server only, so its id can reach the other client's
  // window only through the server's reply.
  OnServer([&] {
    auto sword = std::make_shared<BM::Equipment>();
    sword->id = "sword-1";
    sword->itemId = 5;
    sword->equipmentType = EquipmentType::Weapons;
    Record(bob)->equipments.push_back(sword);
  });
  const std::string clanId = FoundClan(ann, bob);
  // The clan id reaches this client's copy of the other player some ticks after the server has it.
  // The test waits for it, since a profile opened sooner could still find a player without the
  // clan.
  ASSERT_TRUE(world.TickUntil([&] {
    PlayerBehavior* seen = SeenOn(ann, bob);
    return seen && InClient(ann, [&] { return seen->NetworkclanId().str() == clanId; });
  }));

  Profile annSees = MakeProfile(ann);
  Open(ann, annSees, bob);
  EXPECT_TRUE(world.TickUntil([&] { return InClient(ann, [&] { return annSees.weaponSlot->shown == "sword-1"; }); }))
      << "a member of the own clan shows the real item";

  // Someone outside the clan asks anyway: the server sends nothing.
  OnClient(cat, [&](PlayerBehavior& me, int32_t) { me.RequestGetOtherEquipments(platform::Str(bob.account)); });
  Settle();
  // This client made no earlier request for equipment, so null means that no reply came and cannot
  // be hiding an older one.
  EXPECT_TRUE(InClient(cat, [&] { return LoginWorld::LocalPlayer(*cat.client)->LastOtherEquipments().IsNull(); }));
  // A member asking for someone outside the clan gets nothing either.
  OnClient(bob, [&](PlayerBehavior& me, int32_t) { me.RequestGetOtherEquipments(platform::Str(cat.account)); });
  Settle();
  EXPECT_TRUE(InClient(bob, [&] { return LoginWorld::LocalPlayer(*bob.client)->LastOtherEquipments().IsNull(); }));
}

TEST_F(ProfileLoopback, TheInviteButtonSendsTheInvitationAndToasts) {
  SocialPlayer& ann = Join("ann");
  SocialPlayer& bob = Join("bob");
  SocialPlayer& cat = Join("cat");
  // Created before the clan data is requested, because this object keeps the answer, and the wait
  // below reads it there.
  ClientClanManager* clans = InClient(
      ann, [] { return platform::GameObject::Create("ClientClanManager")->AddComponent<ClientClanManager>(); });
  const std::string clanId = FoundClan(ann, bob);
  // FoundClan works on the server, so the leader's client still has to ask for the clan's data.
  // The invite button is looked at only after it has arrived.
  OnClient(ann, [&](PlayerBehavior& me, int32_t token) {
    ClanMembershipCommands::RequestInitGetClanData(me, clanId, token);
  });
  ASSERT_TRUE(world.TickUntil([&] { return InClient(ann, [&] { return clans->clanData() != nullptr; }); }));

  Profile annSees = MakeProfile(ann);
  Open(ann, annSees, cat);
  ASSERT_TRUE(InClient(ann, [&] { return annSees.view->buttonInviteClan->gameObject().activeSelf(); }))
      << "a clanless player, a leader with room";
  InClient(ann, [&] { annSees.view->buttonInviteClan->onClick.Invoke(); });
  Settle();
  const auto toasts = InClient(ann, [&] { return UiOf(ann).toasts; });
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "d35"), toasts.end());
  EXPECT_FALSE(InClient(ann, [&] { return annSees.view->IsOpen(); }));
  // The invited player never went through MakeProfile, so the notices are read through the
  // client's own pointer and not with UiOf, whose cast needs a ProfileUi.
  const auto invited = InClient(cat, [&] { return cat.client->notices->notices; });
  ASSERT_FALSE(invited.empty()) << "the invitation reached the other player";
  EXPECT_NE(invited.back().find("d24"), std::string::npos) << invited.back();
}

TEST_F(ProfileLoopback, AModeratorsJailButtonReachesTheServerAndAForgedRequestIsRefused) {
  SocialPlayer& mod = Join("mod");
  SocialPlayer& bob = Join("bob");
  SocialPlayer& cat = Join("cat");
  PlayerBehavior* modOnServer = ServerPlayer(mod);
  ASSERT_NE(modOnServer, nullptr);
  OnServer([&] {
    // The role is written to both the stored record and the live networked object, so that the two
    // agree and the moderator's client receives it.
    Record(mod)->characterRole = BM::CharacterRole::Mod;
    modOnServer->NetworkcharacterRole(BM::CharacterRole::Mod);
    Record(cat)->landType = BM::LandType::CenterLand;
  });
  Settle();

  // A plain player sends the jail request the window would never offer it.
  OnClient(bob,
           [&](PlayerBehavior& me, int32_t token) { ModerationCommands::RequestLockJail(me, token, cat.account, 3); });
  Settle();
  // A player who is free has the jail id -1. Zero is a real jail, as the check after the
  // confirmation shows, so it must not be read as none.
  EXPECT_EQ(Record(cat)->jailId, -1) << "refused on the server";
  EXPECT_FLOAT_EQ(Record(cat)->jailTime, 0);

  Profile bobSees = MakeProfile(bob);
  Open(bob, bobSees, cat);
  EXPECT_FALSE(InClient(bob, [&] { return bobSees.view->buttonBanPlayer->gameObject().activeSelf(); }));

  Profile modSees = MakeProfile(mod);
  Open(mod, modSees, cat);
  ASSERT_TRUE(InClient(mod, [&] { return modSees.view->buttonBanPlayer->gameObject().activeSelf(); }));
  InClient(mod, [&] {
    // The click and the chosen entry lead to a confirmation, whose OK callback the test runs
    // itself below. The value 3 is the entry's index and not the hours, which are 6 for that
    // entry.
    modSees.view->buttonBanPlayer->onClick.Invoke();
    modSees.view->lockDurationDropdown->SetValue(3);  // "6"
  });
  const auto asked_all = InClient(mod, [&] { return UiOf(mod).notices; });
  ASSERT_FALSE(asked_all.empty()) << "the jail asks for confirmation";
  const std::string& asked = asked_all.back();
  EXPECT_NE(asked.find("<color=#8E44AD>6 d769</color>"), std::string::npos) << asked;
  EXPECT_EQ(InClient(mod, [&] { return modSees.view->lockDurationDropdown->value(); }), 0) << "back to the caption";
  InClient(mod, [&] {
    // Run inside the moderator's client, as a tap on OK would be. The check for an empty callback
    // leaves a missing one to be caught by the record checks that follow.
    if (UiOf(mod).lastOk) UiOf(mod).lastOk();
  });
  Settle();
  EXPECT_EQ(Record(cat)->jailId, 0);
  // The hours are stored as seconds: 6 x 3600 is 21600.
  EXPECT_FLOAT_EQ(Record(cat)->jailTime, 6 * 3600.0f);

  // Once the player is in jail the window offers no jail; the own character closes it at once.
  ASSERT_TRUE(world.TickUntil([&] {
    // The window judges by its own client's copy of the player, and that copy learns of the jail
    // later than the server's record. Opening it before the copy has the id 0 could still show the
    // button.
    PlayerBehavior* seen = SeenOn(mod, cat);
    return seen && InClient(mod, [&] { return seen->jailId.Value() == 0; });
  }));
  Open(mod, modSees, cat);
  EXPECT_FALSE(InClient(mod, [&] { return modSees.view->buttonBanPlayer->gameObject().activeSelf(); }));
  Open(mod, modSees, mod);
  EXPECT_FALSE(InClient(mod, [&] { return modSees.view->IsOpen(); }));
}

// The profile's counters are the server's, for the player shown: a reply naming anyone else, as a
// late one for a player shown before would, leaves them.
TEST_F(ProfileLoopback, TheCountersAreTheServersForThePlayerShownAndAReplyForAnotherIsDropped) {
  SocialPlayer& ann = Join("ann");
  SocialPlayer& bob = Join("bob");
  SocialPlayer& cat = Join("cat");
  OnServer([&] {
    // Two different scores, so that the number in the window tells whose reply filled it.
    Record(bob)->questScore = 17;
    Record(cat)->questScore = 5;
  });
  Profile annSees = MakeProfile(ann);
  // MakeProfile leaves the score text out, so it is added before Open; a reply needs it in order
  // to show anything.
  InClient(ann, [&] {
    annSees.view->questScore =
        platform::GameObject::Create("QuestScore", &annSees.view->gameObject())->AddComponent<platform::Text>();
  });
  Open(ann, annSees, bob);
  EXPECT_EQ(InClient(ann, [&] { return annSees.view->questScore->text(); }), "17");

  // Replies are handed to the view directly while bob is shown. One carries another player's
  // account and one an empty name; both return false, and the text keeps 17 instead of taking the
  // 5.
  BM::GamePlayerInfo other;
  other.questScore = 5;
  EXPECT_FALSE(InClient(ann, [&] { return annSees.view->OnGetOtherPlayerInfo(cat.account, other); }));
  EXPECT_FALSE(InClient(ann, [&] { return annSees.view->OnGetOtherPlayerInfo("", other); }));
  EXPECT_EQ(InClient(ann, [&] { return annSees.view->questScore->text(); }), "17");

  // With cat as the player shown the same score of 5 is taken, so the refusals above hung on the
  // name and not on the number.
  Open(ann, annSees, cat);
  EXPECT_EQ(InClient(ann, [&] { return annSees.view->questScore->text(); }), "5");
}

// The arena counts the character windows show and the arena-count quests read come with the
// profile replies, the player's own (both of its requests) and another's.
TEST_F(ProfileLoopback, TheProfileRepliesCarryTheArenaAndClanWarCounts) {
  SocialPlayer& ann = Join("ann");
  SocialPlayer& bob = Join("bob");
  OnServer([&] {
    // The four counts all differ, so mixing up the two kinds of arena or the two players would
    // show up as a wrong number.
    Record(ann)->arenaCount = 4;
    Record(ann)->clanArenaCount = 2;
    Record(bob)->arenaCount = 9;
    Record(bob)->clanArenaCount = 1;
  });
  // Both requests pass an empty name, which here yields the asking player's own counts. They are
  // separate calls, and each must bring the counts by itself.
  const struct {
    const char* what;
    std::function<void(PlayerBehavior&, int32_t)> ask;
  } asks[] = {
      {"the login's own profile", [](PlayerBehavior& p, int32_t) { p.RequestGetMyPlayerInfoInit(""); }},
      {"the own character window's", [](PlayerBehavior& p, int32_t token) { p.RequestGetPlayerInfo("", token); }},
  };
  for (const auto& a : asks) {
    // Both counters go back to 0 before each request. Without this the 4 and 2 left by the first
    // request would let the second pass even if its reply carried nothing.
    InClient(ann, [&] {
      ann.client->session->SetMyPvPCount(0);
      ann.client->session->SetMyClanWarCount(0);
    });
    OnClient(ann, a.ask);
    Settle();
    EXPECT_EQ(InClient(ann, [&] { return ann.client->session->GetMyPvPCount(); }), 4) << a.what;
    EXPECT_EQ(InClient(ann, [&] { return ann.client->session->GetMyClanWarCount(); }), 2) << a.what;
  }

  Profile annSees = MakeProfile(ann);
  // These two texts are not part of MakeProfile's window either, and they have to be in place
  // before Open brings the reply.
  InClient(ann, [&] {
    auto& go = annSees.view->gameObject();
    annSees.view->pvpArenaCount = platform::GameObject::Create("Pvp", &go)->AddComponent<platform::Text>();
    annSees.view->clanArenaCount = platform::GameObject::Create("ClanWar", &go)->AddComponent<platform::Text>();
  });
  Open(ann, annSees, bob);
  EXPECT_EQ(InClient(ann, [&] { return annSees.view->pvpArenaCount->text(); }), "9");
  EXPECT_EQ(InClient(ann, [&] { return annSees.view->clanArenaCount->text(); }), "1");
}

TEST(ProfileTexts, TheJailConfirmationEscapesTheName) {
  const std::string text = CharacterInfoView::JailConfirmationText("<b>Eve</b>", "12");
  // The text has colour tags of its own, so a tag inside a player's name must not survive as one:
  // "<b>" has to be gone while the closing colour tag stays.
  EXPECT_EQ(text.find("<b>"), std::string::npos) << text;
  EXPECT_NE(text.find("</color>"), std::string::npos);
  EXPECT_TRUE(CharacterInfoView::RoleMayJail(BM::CharacterRole::Mod));
  EXPECT_TRUE(CharacterInfoView::RoleMayJail(BM::CharacterRole::RoyalGuard));
  EXPECT_FALSE(CharacterInfoView::RoleMayJail(BM::CharacterRole::Reporter));
  EXPECT_FALSE(CharacterInfoView::RoleMayJail(BM::CharacterRole::Player));
}

}  // namespace profile_loopback_test

namespace profile_window_test {

namespace BM = KDR::DataModels::BaseModels;

// Sets the shown character on the view directly instead of opening the window through a server's
// replies, so that one display method can be called at a time. Only the widgets those methods are
// checked by are created.
class ProfileWindow : public hudtest::ViewTest {
 protected:
  ProfileWindow() {
    view = platform::GameObject::Create("Profile")->AddComponent<CharacterInfoView>();
    view->buttonAddFriend = platform::GameObject::Create("Friend")->AddComponent<platform::Button>();
    view->buttonInviteClan = platform::GameObject::Create("Invite")->AddComponent<platform::Button>();
    view->leaveClanTimeCountdown = platform::GameObject::Create("Cooldown")->AddComponent<platform::Text>();
    shown = platform::GameObject::Create("Shown")->AddComponent<PlayerBehavior>();
    shown->NetworkuserName(platform::Str("Bob_s1"));
    view->currentChar = shown;
  }
  CharacterInfoView* view = nullptr;
  PlayerBehavior* shown = nullptr;
};

TEST_F(ProfileWindow, TheFriendButtonHidesForAFriendWhateverTheLetterCase) {
  using Entry = BM::FriendEntry;
  struct Case {
    std::vector<Entry> friends;
    bool shownButton;
  };
  // The shown player is "Bob_s1", so "bob_S1" counts as the same friend and hides the button. The
  // last two entries differ in their final flag as well, and the button is hidden for either
  // value.
  const Case cases[] = {{{}, true},
                        {{Entry("ann_s1", 0, nullptr, true)}, true},
                        {{Entry("bob_S1", 0, nullptr, true)}, false},
                        {{Entry("Bob_s1", 0, nullptr, false)}, false}};
  for (const Case& c : cases) {
    view->ReloadAddFriendButton(c.friends);
    EXPECT_EQ(view->buttonAddFriend->gameObject().activeSelf(), c.shownButton) << c.friends.size();
  }
  view->currentChar = nullptr;
  view->ReloadAddFriendButton({});
  EXPECT_FALSE(view->buttonAddFriend->gameObject().activeSelf()) << "no shown character";
}

TEST_F(ProfileWindow, TheLeaveCooldownShowsOnlyWhileSomeIsLeft) {
  namespace DU = KDR::DataModel::Utils::DataUtils;
  view->DisplayLeaveClanState("");
  EXPECT_TRUE(view->buttonInviteClan->gameObject().activeSelf()) << "no leave time: the player may be invited";
  EXPECT_FALSE(view->leaveClanTimeCountdown->gameObject().activeSelf());

  // Left 1 h 30 s ago, with the 6 h cooldown: 4 h 59 m 30 s to go (the minute holds for 30 s).
  view->DisplayLeaveClanState(DU::TimeToString(platform::DateTime::UtcNow().AddSeconds(-3630)));
  EXPECT_FALSE(view->buttonInviteClan->gameObject().activeSelf());
  EXPECT_TRUE(view->leaveClanTimeCountdown->gameObject().activeSelf());
  // Only hours and minutes are compared, because the clock is the real one and the seconds may
  // move on between the call and this check.
  EXPECT_EQ(view->leaveClanTimeCountdown->text().substr(0, 6), "04h59m") << view->leaveClanTimeCountdown->text();

  // Seven hours ago is one hour past the six-hour cooldown, so a leave time that is set but old
  // counts like no leave time at all.
  view->DisplayLeaveClanState(DU::TimeToString(platform::DateTime::UtcNow().AddSeconds(-7 * 3600)));
  EXPECT_TRUE(view->buttonInviteClan->gameObject().activeSelf()) << "a cooldown that has passed";
}

}  // namespace profile_window_test
