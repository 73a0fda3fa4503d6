/*
 * Runs one server and the clients that join it in a single process, so a test can act on one side
 * and look at the result on the other. The constructor starts the server and ticks until its data
 * is ready; Join then adds a client, hooks up its listeners, logs it in and returns it with an
 * empty log. Work for a side has to run inside that side's context, through OnServer, OnClient or
 * InClient, and Settle lets the traffic between them pass. The listeners write straight into the
 * player's record, so the destructor takes them off the bus while the records still exist.
 */
#pragma once
// A real server and its players' clients over the loopback transport for the friend, mail,
// moderation and leaderboard-claim tests: each client runs its friend, mail and leaderboard
// managers and records the bus events it sees, in order, and the notices shown to it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "data/records/CharacterData.h"
#include "events/ClientFriendManager.h"
#include "events/ClientMailManager.h"
#include "events/EventDispatcher.h"
#include "events/LeaderboardEvents.h"
#include "events/MailEvents.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkServer.h"
#include "server/services/GameLogicBehavior.h"
#include "server/tests/LoginTestWorld.h"
#include "social/friends/PlayerFriendCache.h"
#include "world/view/MapBehavior.h"

namespace social_loopback {

using namespace login_test;

// The bus events one client saw, by name in arrival order, with the payloads kept.
struct SeenEvents {
  // The names are the short ones given in Listen, and each payload goes to the list of its own
  // type. The second "result" in this order is therefore results[1].
  std::vector<std::string> order;
  std::vector<BM::FriendListUpdatedEvent> lists;
  std::vector<BM::FriendOperationResultEvent> results;
  std::vector<BM::CreateMailDataResponse> created;
  std::vector<BM::UpdateMailDataResponse> updated;
  std::vector<BM::ClaimAllMailDatasResponse> claimedAll;
  std::vector<BM::DeleteAllMailDatasResponse> deletedAll;
  std::vector<BM::ClaimLeaderboardRewardResponse> rewardClaims;
  std::vector<LeaderboardEventRewardEntry> rewardEntries;
  // The friend cache's size when each friend list event arrived.
  std::vector<std::size_t> cacheAtListEvent;
};

// The bus handlers hold this object's address and use it as their owner, so it must not move or be
// destroyed while they are registered.
struct SocialPlayer {
  Client* client = nullptr;
  std::string account;
  SeenEvents seen;
  std::vector<std::string>& notices() { return client->notices->notices; }
};

class SocialLoopback : public ::testing::Test {
 protected:
  SocialLoopback() {
    world.StartServer();
    LogicWorld::In(*world.server,
                   [&] { EXPECT_TRUE(platform::NetworkServer::Spawn(GameLogicBehavior::Template().create())); });
    // Join needs the server's data for registering accounts, so no client is added until this flag
    // is set.
    EXPECT_TRUE(world.TickUntil(
        [&] { return LogicWorld::In(*world.server, [&] { return world.hub->isDataServerInitialized; }); }));
  }
  ~SocialLoopback() override {
    // This runs before the members are destroyed, and in the client context where the handlers
    // were registered.
    for (auto& p : players_) LogicWorld::In(*p->client->context, [&] { UnlistenAll(*p); });
  }

  // Runs f in the server's context and hands back its result.
  template <class F>
  auto OnServer(F f) {
    return LogicWorld::In(*world.server, f);
  }
  // Runs on the player's client with its local player object and request token.
  void OnClient(SocialPlayer& p, const std::function<void(PlayerBehavior&, int32_t)>& f) {
    PlayerBehavior* local = LoginWorld::LocalPlayer(*p.client);
    // ASSERT_NE returns from this function, which is why it is void. Without a local player f
    // never runs, and only the recorded failure shows it.
    ASSERT_NE(local, nullptr);
    LogicWorld::In(*p.client->context, [&] { f(*local, p.client->session->GetApiToken()); });
  }
  // Unlike OnClient, this needs no local player and can return a value.
  template <class F>
  auto InClient(SocialPlayer& p, F f) {
    return LogicWorld::In(*p.client->context, f);
  }
  // A registered player, logged in, whose client listens to the social events.
  SocialPlayer& Join(const std::string& name) {
    auto made = std::make_unique<SocialPlayer>();
    SocialPlayer& p = *made;
    // The record sits on the heap and only its pointer moves into the list, so the references
    // returned by earlier Joins, and those held by the handlers, stay valid when the list grows.
    players_.push_back(std::move(made));
    p.client = &world.AddClient("device-" + name);
    p.account = name + "_s1";
    Client& c = *p.client;
    LogicWorld::In(*c.context, [&] {
      // The prefabs, the friend manager and the listeners are set up before the login, since
      // objects and events may arrive as soon as it goes through.
      c.network->spawnPrefabs = {GameLogicBehavior::Template(), MapBehavior::Template()};
      platform::GameObject::Create("ClientFriendManager")->AddComponent<ClientFriendManager>();
      Listen(p);
    });
    world.Login(c, name, "secret", BM::LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(c, p.account));
    // OnClient passes this token on with requests, so Join waits until it is no longer 0.
    EXPECT_TRUE(
        world.TickUntil([&] { return LogicWorld::In(*c.context, [&] { return c.session->GetApiToken() != 0; }); }));
    OnServer([&] {
      // The server's player services register every online player object under its account.
      for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) {
        // A connection may have no player object yet, in which case its identity is null and it is
        // skipped.
        auto* player = connection->identity() ? connection->identity()->GetComponent<PlayerBehavior>() : nullptr;
        if (player && player->authenticatedAccount() == p.account) world.hub->RegisterPlayerBehavior(p.account, player);
      }
    });
    // What the login set off has to arrive before the log and the notices are emptied, or it would
    // show up among the test's own events. The log is cleared by assignment, so the lists the
    // handlers refer to stay in place.
    Settle();
    p.seen = {};
    p.notices().clear();
    return p;
  }

  std::shared_ptr<BM::CharacterData> Record(const SocialPlayer& p) {
    return OnServer([&] { return world.hub->GetCharacterData(p.account); });
  }
  // The server's player object of that player.
  PlayerBehavior* ServerPlayer(const SocialPlayer& p) {
    // Gives null when the account is not online or its entry is not a PlayerBehavior.
    return OnServer([&] { return dynamic_cast<PlayerBehavior*>(world.hub->GetOnlinePlayer(p.account)); });
  }
  // The object of `of` as the client of `on` sees it.
  PlayerBehavior* SeenOn(SocialPlayer& on, const SocialPlayer& of) {
    // Looks through the objects spawned on that client and matches the replicated user name to the
    // account; null means that this client does not see the player.
    return InClient(on, [&]() -> PlayerBehavior* {
      for (platform::NetworkIdentity* identity : platform::NetworkClient::SpawnedObjects())
        if (auto* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
            player && player->userName.Value() == of.account)
          return player;
      return nullptr;
    });
  }
  // The wait is a fixed number of ticks and not a condition, so it also serves tests that expect
  // nothing to arrive.
  void Settle() { world.Tick(20); }

  // Declared ahead of the world, so it exists before the world is built and outlives it.
  platform::LogCapture log;
  LoginWorld world{"loopback"};

 private:
  // Registers one handler under the record's address and a fixed name; UnlistenTo needs the same
  // pair to find it again.
  template <class T>
  void ListenTo(SocialPlayer& p, const char* name, std::vector<T>& into) {
    EventDispatcher::Register(EventHandler<T>::Named(&p, "social-loopback", [&p, name, &into](const T& event) {
      p.seen.order.push_back(name);
      into.push_back(event);
    }));
  }
  template <class T>
  static void UnlistenTo(SocialPlayer& p) {
    // The empty callback is only there to form a handler: the entry to remove is told by its type,
    // owner and name.
    EventDispatcher::Unregister(EventHandler<T>::Named(&p, "social-loopback", [](const T&) {}));
  }
  void Listen(SocialPlayer& p) {
    // This event has a handler of its own because it also notes the friend cache's size at that
    // moment, which shows whether the cache was filled before or after the event went out. A size
    // of 0 can also mean that there was no local player yet.
    EventDispatcher::Register(EventHandler<BM::FriendListUpdatedEvent>::Named(
        &p, "social-loopback", [&p](const BM::FriendListUpdatedEvent& event) {
          p.seen.order.push_back("list");
          p.seen.lists.push_back(event);
          PlayerBehavior* local = LoginWorld::LocalPlayer(*p.client);
          p.seen.cacheAtListEvent.push_back(local ? CacheSize(*local) : 0);
        }));
    ListenTo(p, "result", p.seen.results);
    ListenTo(p, "created", p.seen.created);
    ListenTo(p, "updated", p.seen.updated);
    ListenTo(p, "claimedAll", p.seen.claimedAll);
    ListenTo(p, "deletedAll", p.seen.deletedAll);
    ListenTo(p, "rewardClaim", p.seen.rewardClaims);
    ListenTo(p, "rewardEntry", p.seen.rewardEntries);
  }
  // This has to match Listen type by type. A type added there and forgotten here would leave a
  // handler on the bus that points to a destroyed record.
  void UnlistenAll(SocialPlayer& p) {
    UnlistenTo<BM::FriendListUpdatedEvent>(p);
    UnlistenTo<BM::FriendOperationResultEvent>(p);
    UnlistenTo<BM::CreateMailDataResponse>(p);
    UnlistenTo<BM::UpdateMailDataResponse>(p);
    UnlistenTo<BM::ClaimAllMailDatasResponse>(p);
    UnlistenTo<BM::DeleteAllMailDatasResponse>(p);
    UnlistenTo<BM::ClaimLeaderboardRewardResponse>(p);
    UnlistenTo<LeaderboardEventRewardEntry>(p);
  }
  static std::size_t CacheSize(PlayerBehavior& player) { return PlayerFriendCache::Of(player).FriendCache().size(); }

  std::vector<std::unique_ptr<SocialPlayer>> players_;
};

}  // namespace social_loopback
