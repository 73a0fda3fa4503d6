// Friends between a real server and two clients: invitations, acceptance and removal reaching both
// sides in the order cache, list event, result event; the refusals that change nothing; and a gift
// that moves a vault item once behind the wallet PIN.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/persistence/AdapterStorage.h"
#include "data/records/WalletData.h"
#include "social/friends/FriendCommands.h"
#include "social/friends/PlayerFriendCache.h"
#include "social/tests/SocialLoopbackWorld.h"

namespace friend_loopback_test {

using namespace social_loopback;
using BM::ErrorCode;
using BM::FriendOperationType;

class FriendLoopback : public SocialLoopback {
 protected:
  // Runs one request in the player's client and then lets the world settle, so that both sides
  // have handled it when the call returns. The assertion inside the lambda leaves only the lambda:
  // a missing manager fails the test, but the test body runs on.
  void Friends(SocialPlayer& p, const std::function<void(ClientFriendManager&)>& f) {
    InClient(p, [&] {
      ClientFriendManager* manager = ClientFriendManager::Instance();
      ASSERT_NE(manager, nullptr);
      f(*manager);
    });
    Settle();
  }
  static std::vector<std::string> Usernames(const platform::List<BM::FriendEntry>& list) {
    std::vector<std::string> out;
    for (const auto& e : list) out.push_back(e.username.str());
    return out;
  }
  std::size_t CacheOf(SocialPlayer& p) {
    // Each client has its own local player, and the cache hangs on that player. This is what the
    // client believes, while Lists reads what the server has stored.
    PlayerBehavior* local = LoginWorld::LocalPlayer(*p.client);
    return InClient(p, [&] { return PlayerFriendCache::Of(*local).FriendCache().size(); });
  }
  // The four lists of the server's record, as user names.
  std::vector<std::vector<std::string>> Lists(const SocialPlayer& p) {
    // The order is part of the contract: friends, incoming, outgoing, blocked. Tests compare the
    // whole set or pick by position, such as index 2 for the outgoing invitations.
    auto r = Record(p);
    return {Usernames(r->friends), Usernames(r->friendPendingIncoming), Usernames(r->friendPendingOutgoing),
            Usernames(r->friendBlocked)};
  }
  // The two requests must stay in this order and each must settle first. An accept that arrives
  // before the invitation is on record would be answered with NotPending.
  void Befriend(SocialPlayer& a, SocialPlayer& b) {
    Friends(a, [&](ClientFriendManager& m) { m.RequestAddFriend(b.account); });
    Friends(b, [&](ClientFriendManager& m) { m.RequestAcceptFriend(a.account); });
  }
};

TEST_F(FriendLoopback, AnInvitationAnAcceptAndARemovalReachBothSides) {
  SocialPlayer& ann = Join("ann");
  SocialPlayer& bob = Join("bob");
  using Names = std::vector<std::string>;

  Friends(ann, [&](ClientFriendManager& m) { m.RequestAddFriend(bob.account); });
  ASSERT_EQ(ann.seen.results.size(), 1u);
  EXPECT_EQ(ann.seen.results[0].operationType, FriendOperationType::Add);
  EXPECT_EQ(ann.seen.results[0].errorCode, ErrorCode::Success);
  EXPECT_EQ(InClient(ann, [] { return Usernames(ClientFriendManager::Instance()->outgoingPending()); }),
            Names{bob.account});
  ASSERT_EQ(bob.seen.results.size(), 1u) << "the invited player hears at once";
  EXPECT_EQ(bob.seen.results[0].operationType, FriendOperationType::ReceiveInvite);
  // The invitation names its sender by character name, whereas the pending lists hold the account
  // name.
  EXPECT_EQ(bob.seen.results[0].ownerCharacterName, Record(ann)->characterName);
  EXPECT_EQ(InClient(bob, [] { return Usernames(ClientFriendManager::Instance()->incomingPending()); }),
            Names{ann.account});

  Friends(bob, [&](ClientFriendManager& m) { m.RequestAcceptFriend(ann.account); });
  for (SocialPlayer* p : {&ann, &bob}) {
    // The events add up over the test: the invitation gave each side a list and a result, and the
    // accept gives two more. Positions 2 and 3 therefore belong to the accept.
    ASSERT_EQ(p->seen.order.size(), 4u) << p->account;
    EXPECT_EQ(p->seen.order[2], "list") << "the lists come before the result";
    EXPECT_EQ(p->seen.order[3], "result");
    EXPECT_EQ(p->seen.results.back().operationType, FriendOperationType::Accept);
    EXPECT_EQ(p->seen.cacheAtListEvent.back(), 1u) << "the cache is filled before the list event";
    EXPECT_EQ(CacheOf(*p), 1u);
  }
  EXPECT_EQ(Lists(ann), (std::vector<Names>{{bob.account}, {}, {}, {}}));
  EXPECT_EQ(Lists(bob), (std::vector<Names>{{ann.account}, {}, {}, {}}));
  const auto shown = InClient(ann, [] { return ClientFriendManager::Instance()->friends(); });
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_NE(shown[0].characterBrief, nullptr) << "entries carry the friend's brief";
  EXPECT_TRUE(shown[0].isActive);

  // The two sides get different codes here: Remove for the one who asked and HasBeenRemove for the
  // other. An accept, by contrast, gives both the same code.
  Friends(ann, [&](ClientFriendManager& m) { m.RequestRemoveFriend(bob.account); });
  EXPECT_EQ(ann.seen.results.back().operationType, FriendOperationType::Remove);
  EXPECT_EQ(bob.seen.results.back().operationType, FriendOperationType::HasBeenRemove);
  for (SocialPlayer* p : {&ann, &bob}) {
    EXPECT_EQ(CacheOf(*p), 0u) << p->account;
    EXPECT_EQ(Lists(*p), (std::vector<Names>{{}, {}, {}, {}}));
  }
}

TEST_F(FriendLoopback, RefusalsAnswerTheirCodeAndChangeNothing) {
  SocialPlayer& ann = Join("ann");
  SocialPlayer& bob = Join("bob");
  SocialPlayer& cat = Join("cat");
  // The block is written straight into cat's record on the server, so no event is sent that would
  // disturb the counts taken below.
  OnServer([&] { Record(cat)->friendBlocked.emplace_back(ann.account, 0.0f, nullptr, false); });
  struct Case {
    const char* what;
    std::string target;
    std::function<void()> arrange;
    ErrorCode code;
  };
  // What a row arranges stays in place for the rows after it, so the full list comes last; earlier
  // it could hide the other refusals. "ANN_S1" shows that a player is recognised as herself
  // whatever the case of the letters.
  const std::vector<Case> cases = {
      {"self", ann.account, [] {}, ErrorCode::CannotAddSelf},
      {"self in other letters", "ANN_S1", [] {}, ErrorCode::CannotAddSelf},
      {"unknown", "nobody_s1", [] {}, ErrorCode::FriendUserNotFound},
      {"blocked by the target", cat.account, [] {}, ErrorCode::FriendBlocked},
      {"own list full", bob.account,
       [&] {
         OnServer([&] {
           auto r = Record(ann);
           // Fills the list to exactly the limit, so the next friend is the first one too many.
           // The filler names need no accounts behind them.
           for (std::size_t i = 0; i < FriendCommands::kMaxFriends; ++i)
             r->friends.emplace_back("filler" + std::to_string(i), 0.0f, nullptr, false);
         });
       },
       ErrorCode::FriendListFullOwner},
  };
  for (const Case& c : cases) {
    c.arrange();
    // Taken after arrange, so that the fillers count as the state before the request. What is
    // compared is the effect of the refused invitation alone.
    const auto annBefore = Lists(ann), bobBefore = Lists(bob), catBefore = Lists(cat);
    const std::size_t heard = bob.seen.results.size() + cat.seen.results.size();
    Friends(ann, [&](ClientFriendManager& m) { m.RequestAddFriend(c.target); });
    ASSERT_FALSE(ann.seen.results.empty()) << c.what;
    EXPECT_EQ(ann.seen.results.back().errorCode, c.code) << c.what;
    EXPECT_EQ(Lists(ann), annBefore) << c.what;
    EXPECT_EQ(Lists(bob), bobBefore) << c.what;
    EXPECT_EQ(Lists(cat), catBefore) << c.what;
    EXPECT_EQ(bob.seen.results.size() + cat.seen.results.size(), heard) << c.what << ": nobody else hears";
  }
  // Accepting or refusing an invitation nobody sent.
  Friends(bob, [&](ClientFriendManager& m) { m.RequestAcceptFriend(cat.account); });
  // Nobody is added by the refused accept, and the reject that follows gets the same code: both
  // need a pending invitation from that very player.
  EXPECT_EQ(bob.seen.results.back().errorCode, ErrorCode::NotPending);
  Friends(bob, [&](ClientFriendManager& m) { m.RequestRejectFriend(cat.account); });
  EXPECT_EQ(bob.seen.results.back().errorCode, ErrorCode::NotPending);
  EXPECT_TRUE(Record(bob)->friends.empty());
}

TEST_F(FriendLoopback, AGiftArrivesOnceAndAWrongPinMovesNothing) {
  SocialPlayer& ann = Join("ann");
  SocialPlayer& bob = Join("bob");
  Befriend(ann, bob);
  bool pinSet = false;
  // Prepares ann's wallet on the server with the item, some tokens and a PIN. If the item cannot
  // be added, the assertion leaves this lambda before the PIN is requested, and the wait below
  // then fails too.
  OnServer([&] {
    auto wallet = world.hub->GetOrCreateWalletData(ann.account);
    auto sword = std::make_shared<BM::Equipment>();
    sword->id = "gift-sword";
    sword->itemId = 1;
    ASSERT_TRUE(world.hub->AddWalletItem(*wallet, sword, "test", ""));
    world.hub->AddToken(*wallet, 1000, "test", "");
    world.hub->SetWalletPassCodeLater(
        ann.account, world.hub->GenWalletPassCode("2468"),
        [&](BM::IDataHub::SecretOutcome o) { pinSet = o == BM::IDataHub::SecretOutcome::Done; });
  });
  // The PIN is stored later and reported through the callback, so a gift sent before this point
  // could be refused for want of a PIN. The callback writes to pinSet, which must still exist when
  // it comes.
  ASSERT_TRUE(world.TickUntil([&] { return pinSet; }));
  // Looks the item up by its id in the wallet on the server, so the answer does not depend on what
  // a client has been told.
  const auto vaultHolds = [&](const SocialPlayer& p) {
    return OnServer([&] { return world.hub->GetWalletData(p.account)->GetEquipment("gift-sword") != nullptr; });
  };
  const auto give = [&](const std::string& pin) {
    // Cleared first because the wait below ends at the first notice. One left over from an earlier
    // gift would end it before the server has answered this one.
    ann.notices().clear();
    OnClient(ann, [&](PlayerBehavior& player, int32_t token) {
      BM::FriendSendGiftData gift;
      gift.equipmentId = "gift-sword";
      gift.reciever = bob.account;
      gift.passCode = pin;
      FriendCommands::RequestSendGiftToFriend(player, gift, token);
    });
    world.TickUntil([&] { return !ann.notices().empty(); });
    Settle();
  };

  // The wrong PIN is tried while the sword is still in ann's vault, so the PIN is the reason why
  // nothing moves.
  give("1111");
  EXPECT_TRUE(vaultHolds(ann)) << "a wrong PIN moves nothing";
  EXPECT_FALSE(vaultHolds(bob));
  EXPECT_FALSE(ann.notices().empty());

  give("2468");
  EXPECT_FALSE(vaultHolds(ann));
  EXPECT_TRUE(vaultHolds(bob)) << "the gift arrives";
  ASSERT_FALSE(ann.notices().empty());
  // Kept so that the answer to the second gift can be compared with it. The test needs no
  // knowledge of the wording, only that the two differ.
  const std::string success = ann.notices().back();

  give("2468");
  EXPECT_TRUE(vaultHolds(bob)) << "a second gift of the same item finds nothing to give";
  EXPECT_NE(ann.notices().back(), success);
  // Quoted, as a record or a message would carry it: four bare digits may stand in any random id.
  EXPECT_FALSE(log.Contains("\"2468\"") || log.Contains("'2468'")) << "the PIN is never logged";
}

TEST_F(FriendLoopback, TheCacheKeepsItsFriendsWhenAReplyCarriesNone) {
  SocialPlayer& ann = Join("ann");
  PlayerBehavior* local = LoginWorld::LocalPlayer(*ann.client);
  InClient(ann, [&] {
    BM::FriendListSnapshot two;
    // An empty list is assigned first, so the snapshot does carry a list. A default snapshot, as
    // used further down, counts as having none, and the cache treats the two cases differently.
    two.friends = platform::List<BM::FriendEntry>{};
    two.friends.emplace_back("Bob_S1", 0.0f, nullptr, true);
    two.friends.emplace_back("bob_s1", 0.0f, nullptr, true);
    PlayerFriendCache& cache = PlayerFriendCache::Of(*local);
    cache.UpdateFriendCache(two);
    EXPECT_EQ(cache.FriendCache().size(), 1u) << "one friend in two spellings";
    cache.UpdateFriendCache(BM::FriendListSnapshot{});
    EXPECT_EQ(cache.FriendCache().size(), 1u) << "a reply without a friends list leaves the cache";
  });
}

// A player who was inactive when the server started is in the store but not held by the hub: an
// invitation still finds the record and reaches it.
TEST_F(FriendLoopback, AnInvitationFindsAStoredPlayerTheHubHasNotLoaded) {
  SocialPlayer& ann = Join("ann");
  const std::string away = "dan_s1";
  // The record goes directly to storage and the hub is not told, which gives a player who is
  // stored but not held in memory.
  OnServer([&] {
    auto dan = std::make_shared<BM::CharacterData>();
    dan->id = away;
    dan->characterName = "dan";
    KDR::Persistence::AdapterStorage::singleton().SaveCharacter(dan, true);
  });
  ASSERT_EQ(OnServer([&] { return world.hub->GetCharacterData(away); }), nullptr) << "not held before the invitation";

  Friends(ann, [&](ClientFriendManager& m) { m.RequestAddFriend(away); });
  ASSERT_EQ(ann.seen.results.size(), 1u);
  EXPECT_EQ(ann.seen.results[0].errorCode, ErrorCode::Success);
  EXPECT_EQ(Lists(ann)[2], std::vector<std::string>{away});
  // The same lookup gave null before the invitation. Now the hub holds the record, with the
  // invitation already in it.
  const auto dan = OnServer([&] { return world.hub->GetCharacterData(away); });
  ASSERT_NE(dan, nullptr);
  EXPECT_EQ(Usernames(dan->friendPendingIncoming), std::vector<std::string>{ann.account});
}

}  // namespace friend_loopback_test
