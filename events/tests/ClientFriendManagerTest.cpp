/*
 * Drives the friend manager through dispatcher events and direct requests, then checks one shared,
 * ordered call log that fake windows, toasts and server calls all write to. Red dots are kept
 * apart from that log and checked on their own. The last tests need no manager: they call the
 * orphan rules directly, with a fixed clock and a lookup supplying the state of each peer.
 */
#include <gtest/gtest.h>

#include "events/ClientFriendManager.h"
#include "events/EventDispatcher.h"
#include "events/FriendConsistencyRules.h"
#include "events/IngameNotifyManager.h"
#include "events/testing/NullUIManager.h"
#include "events/tests/ClientManagerTestSupport.h"

namespace clientmgr_test {
namespace client_friend_manager_test {

// The UI manager with the fixture's windows and a toast column: dialog texts are "<D1076>", toasts
// go to the shared log.
struct FakeNoticeUi : NullUIManager, IToastView {
  // Both arguments are borrowed from the fixture and must outlive this object. The log is the one
  // the windows write to, so toasts and window calls can be compared in a single sequence.
  FakeNoticeUi(CallLog& log, FakeViews& windows) : calls(&log), views(&windows) {}
  CallLog* calls;
  FakeViews* views;
  IShopPanel* GetShopUI(ShopId id) override { return views->GetShopUI(id); }
  std::string GetDialog(int32_t id) override { return "<D" + std::to_string(id) + ">"; }
  bool IsOpen() const override { return true; }
  void Load(const std::string& text) override { calls->push_back("Toast(" + text + ")"); }
  void Load(const NotifyData&, bool) override { calls->push_back("RichToast"); }

 protected:
  // Returns an untyped pointer, so the toast case casts to IToastView first: with two base
  // classes, the address of that part may differ from the address of the whole object. The
  // notification view and notice HUD are reported as absent, and other types go to the fixture's
  // windows.
  void* FindViewAs(std::type_index type, Cast, std::string_view) override {
    if (type == typeid(IToastView)) return static_cast<IToastView*>(this);
    if (type == typeid(INotificationView) || type == typeid(INoticeHud)) return nullptr;
    return views->Lookup(type);
  }
};

// The orphan rules read sortingId as the time the entry was made, in seconds, so the default of 0
// means a very old entry.
FriendEntry Entry(const std::string& name, float sortingId = 0) { return FriendEntry(name, sortingId, nullptr, true); }

class ClientFriendManagerTest : public ClientManagerFixture {
 protected:
  ClientFriendManagerTest() : noticeUi(calls, views) {
    // Replaces the fixture's view binding with noticeUi, which is already constructed by the time
    // this body runs. It comes before the managers are created, so they find this UI from the
    // start.
    viewsBinding.emplace(&noticeUi);
    platform::GameObject::Create("Notices")->AddComponent<IngameNotifyManager>();
    friends = Make<ClientFriendManager>("Friends");
    // Drops whatever was logged during set-up, so that tests can compare the whole log exactly.
    calls.clear();
  }
  // The binding is a member of the base fixture and would outlive noticeUi, so it is released
  // here, before noticeUi is destroyed.
  ~ClientFriendManagerTest() override { viewsBinding.reset(); }
  // The windows are missing; the toast column stays.
  void Headless() { views.present = false; }

  // Ann is always the owner and Bob the target, so the expected texts show which of the two names
  // an operation prints.
  void Result(FriendOperationType op, ErrorCode code = ErrorCode::Success) {
    FriendOperationResultEvent e;
    e.ownerCharacterName = "Ann";
    e.targetCharacterName = "Bob";
    e.operationType = op;
    e.errorCode = code;
    EventDispatcher::Raise(e);
  }

  FakeNoticeUi noticeUi;
  ClientFriendManager* friends = nullptr;
};

TEST_F(ClientFriendManagerTest, SnapshotReplacesOnlyTheListsItCarries) {
  FriendListUpdatedEvent full;
  full.snapshot.friends = {Entry("a"), Entry("b")};
  full.snapshot.incomingPending = {Entry("c")};
  full.snapshot.outgoingPending = {Entry("d")};
  full.snapshot.blocked = {Entry("e")};
  EventDispatcher::Raise(full);

  FriendListUpdatedEvent partial;
  // A null list means "not carried" and leaves the stored one alone. The friends therefore stay at
  // 2 while the incoming requests go from 1 to 3, which is why the second reload logs (2,3,1).
  partial.snapshot.friends = nullptr;
  partial.snapshot.incomingPending = {Entry("x"), Entry("y"), Entry("z")};
  partial.snapshot.outgoingPending = nullptr;
  partial.snapshot.blocked = nullptr;
  EventDispatcher::Raise(partial);

  EXPECT_EQ(friends->friends().size(), 2u);
  EXPECT_EQ(friends->incomingPending().size(), 3u);
  EXPECT_EQ(friends->outgoingPending().size(), 1u);
  EXPECT_EQ(friends->blocked().size(), 1u);
  EXPECT_EQ(calls, (CallLog{"Friends.ReloadTabs(2,1,1)", "Friends.ReloadTabs(2,3,1)"}));
}

TEST_F(ClientFriendManagerTest, SuccessfulOperationsToastTheirTexts) {
  struct Case {
    FriendOperationType op;
    CallLog expected;
  };
  // An empty list means the operation must stay silent. The friends window is closed here, so
  // Accept logs its toast and no tab switch.
  const Case cases[] = {
      {FriendOperationType::Add, {"Toast(<D1076>Bob)"}},
      {FriendOperationType::Remove, {"Toast(Bob<D1078>)"}},
      {FriendOperationType::Accept, {"Toast(Ann <D963> Bob<D1080>)"}},
      {FriendOperationType::RejectInvite, {"Toast(<D1081>Bob)"}},
      {FriendOperationType::Block, {}},
      {FriendOperationType::Unblock, {}},
      {FriendOperationType::Get, {}},
      {FriendOperationType::HasBeenRemove, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KDR::EnumName(c.op));
    calls.clear();
    Result(c.op);
    EXPECT_EQ(calls, c.expected);
  }
}

TEST_F(ClientFriendManagerTest, AcceptSwitchesAnOpenWindowToAllFriends) {
  views.friends.open = true;
  Result(FriendOperationType::Accept);
  EXPECT_TRUE(Called("Friends.SwitchTab(0)"));
}

TEST_F(ClientFriendManagerTest, InviteWithTheWindowClosedLightsEveryMarker) {
  Result(FriendOperationType::ReceiveInvite);
  // The whole log is compared, so the order of toast, window marker and HUD markers is part of the
  // expectation.
  EXPECT_EQ(calls, (CallLog{"Toast(Ann<D1077>)", "Friends.ActiveNotifyNewRequest(true)",
                            "Hud.ActiveNewNotifyHUDMenu(true)", "Hud.ActiveNewNotify(-1273337454,true)"}));
  EXPECT_TRUE(dots.On("Friend.Root"));
}

TEST_F(ClientFriendManagerTest, InviteWithTheWindowOpenOnlySwitchesToRequests) {
  views.friends.open = true;
  Result(FriendOperationType::ReceiveInvite);
  EXPECT_EQ(calls, (CallLog{"Toast(Ann<D1077>)", "Friends.SwitchTab(1)"}));
  // With the window open the player is taken to the requests directly, so no marker is lit and the
  // dot stays off.
  EXPECT_FALSE(dots.On("Friend.Root"));
}

TEST_F(ClientFriendManagerTest, InviteWithoutWindowsStillTurnsTheDotOn) {
  Headless();
  Result(FriendOperationType::ReceiveInvite);
  EXPECT_EQ(calls, CallLog{"Toast(Ann<D1077>)"});
  // The dot does not depend on any window being found; only the window and HUD calls drop out of
  // the log.
  EXPECT_TRUE(dots.On("Friend.Root"));
}

TEST_F(ClientFriendManagerTest, AnErrorShowsOnlyTheErrorToast) {
  // ReceiveInvite is included because on success it also lights the dot. On an error both
  // operations stop after a toast with the name of the error code.
  for (FriendOperationType op : {FriendOperationType::Add, FriendOperationType::ReceiveInvite}) {
    calls.clear();
    Result(op, ErrorCode::InvalidParams);
    EXPECT_EQ(calls, CallLog{"Toast(InvalidParams)"});
  }
  EXPECT_FALSE(dots.On("Friend.Root"));
}

TEST_F(ClientFriendManagerTest, ResultsWithoutACharacterAreDropped) {
  session.character = nullptr;
  Result(FriendOperationType::ReceiveInvite);
  // Without a character even the error toast is suppressed.
  Result(FriendOperationType::Add, ErrorCode::InvalidParams);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ClientFriendManagerTest, RequestsCarryTheToken) {
  // Callers pass only the user; the manager adds the 77. With the character gone, the last request
  // below is dropped without a call or a toast.
  friends->RequestAddFriend("u1");
  friends->RequestRemoveFriend("u2");
  friends->RequestAcceptFriend("u3");
  friends->RequestRejectFriend("u4");
  friends->RequestRefreshFriendList();
  EXPECT_EQ(calls, (CallLog{"AddFriend(u1,77)", "RemoveFriend(u2,77)", "AcceptFriend(u3,77)", "RejectFriend(u4,77)",
                            "GetFriendList(77)"}));
  calls.clear();
  session.character = nullptr;
  friends->RequestAddFriend("u1");
  EXPECT_TRUE(calls.empty());
}

// ---- orphan rules

constexpr double kNow = 1048576.0;  // a float holds kNow - 599, - 600 and - 601 exactly
// The flags are, in order: data available, active, lists the owner, pending. This peer passes each
// check, so only the name and age of an entry can keep it from being an orphan.
const FriendPeerState kOrphanPeer{true, true, false, false};

TEST(FriendConsistencyRulesTest, VerdictOfOneEntry) {
  struct Case {
    const char* name;
    std::string user;
    double madeAgo;
    FriendPeerState peer;
    FriendEntryVerdict verdict;
  };
  // Several rows set more than one flag to fix the order of the checks. No data wins over listing
  // the owner, listing the owner wins over inactive and pending, and inactive wins over pending.
  // The last three rows fix the age limit: 599 seconds is still recent, 600 is not.
  const Case cases[] = {
      {"empty name", "", 5000, kOrphanPeer, FriendEntryVerdict::Consistent},
      {"the owner in other case", "OWNER", 5000, kOrphanPeer, FriendEntryVerdict::Consistent},
      {"no data beats listing the owner", "p", 5000, {false, true, true, false}, FriendEntryVerdict::SkippedNoData},
      {"lists the owner", "p", 5000, {true, false, true, true}, FriendEntryVerdict::Consistent},
      {"inactive", "p", 5000, {true, false, false, true}, FriendEntryVerdict::SkippedInactive},
      {"pending", "p", 5000, {true, true, false, true}, FriendEntryVerdict::SkippedPending},
      {"599 seconds old", "p", 599, kOrphanPeer, FriendEntryVerdict::SkippedRecent},
      {"600 seconds old", "p", 600, kOrphanPeer, FriendEntryVerdict::Orphan},
      {"601 seconds old", "p", 601, kOrphanPeer, FriendEntryVerdict::Orphan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FriendEntry e = Entry(c.user, static_cast<float>(kNow - c.madeAgo));
    EXPECT_EQ(FriendConsistencyRules::Evaluate("owner", e, kNow, c.peer), c.verdict);
    EXPECT_EQ(FriendConsistencyRules::IsOrphan("owner", e, kNow, c.peer), c.verdict == FriendEntryVerdict::Orphan);
  }
}

TEST(FriendConsistencyRulesTest, FindOrphansCountsSkipsAndIgnoresRepeatedNames) {
  const std::map<std::string, FriendPeerState> peers = {
      {"Orphan", kOrphanPeer},
      {"nodata", {false, false, false, false}},
      {"inactive", {true, false, false, false}},
      {"pending", {true, true, false, true}},
      {"friend", {true, true, true, false}},
  };
  auto lookup = [&](const FriendEntry& e) {
    auto it = peers.find(e.username);
    return it == peers.end() ? kOrphanPeer : it->second;
  };
  // Trace: "Orphan" is reported, and "ORPHAN" is dropped as the same name in another case. The
  // next four are each counted under one skip reason. "friend", the empty name and "Owner" are
  // consistent and not counted. "second" is absent from the map, gets the orphan peer and is
  // reported, giving two orphans and four skips.
  const std::vector<FriendEntry> list = {Entry("Orphan"),  Entry("ORPHAN"),
                                         Entry("nodata"),  Entry("inactive"),
                                         Entry("pending"), Entry("recent", static_cast<float>(kNow - 10)),
                                         Entry("friend"),  Entry(""),
                                         Entry("Owner"),   Entry("second")};

  FriendSkipCounts skipped;
  auto orphans = FriendConsistencyRules::FindOrphansWithSkips("owner", &list, kNow, lookup, skipped);
  EXPECT_EQ(orphans, (std::vector<std::string>{"Orphan", "second"}));
  EXPECT_EQ(skipped.NoData, 1);
  EXPECT_EQ(skipped.Inactive, 1);
  EXPECT_EQ(skipped.Pending, 1);
  EXPECT_EQ(skipped.Recent, 1);
  EXPECT_EQ(skipped.Total(), 4);

  FriendConsistencyRules::FindOrphansWithSkips("owner", &list, kNow, lookup, skipped);
  EXPECT_EQ(skipped.Total(), 8);  // the counters add up across calls

  EXPECT_EQ(FriendConsistencyRules::FindOrphans("owner", &list, kNow, lookup), orphans);
}

TEST(FriendConsistencyRulesTest, MissingInputGivesNothing) {
  FriendSkipCounts skipped;
  const std::vector<FriendEntry> empty;
  const std::vector<FriendEntry> one = {Entry("p")};
  auto lookup = [](const FriendEntry&) { return FriendPeerState{}; };
  EXPECT_TRUE(FriendConsistencyRules::FindOrphansWithSkips("o", nullptr, kNow, lookup, skipped).empty());
  EXPECT_TRUE(FriendConsistencyRules::FindOrphansWithSkips("o", &empty, kNow, lookup, skipped).empty());
  // The list has an entry here but there is no lookup to judge it by; the result is empty and the
  // entry is not counted as NoData.
  EXPECT_TRUE(FriendConsistencyRules::FindOrphansWithSkips("o", &one, kNow, nullptr, skipped).empty());
  EXPECT_EQ(skipped.Total(), 0);
}

}  // namespace client_friend_manager_test
using namespace client_friend_manager_test;  // the code below reads the helpers above
}  // namespace clientmgr_test
