// Commands on a store that answers in a later frame, as a database does: a friend request to a
// player the server does not hold, a rename (is the name stored anywhere?), a transfer (does the
// other server run on the store?) and a vault move of a player whose vault the hub let go wait for
// the store's answer while the server runs its frames, then go on; a client that leaves meanwhile
// changes nothing and leaves nothing behind; a question the store cannot answer refuses the command
// instead of passing for "no such player", "the name is free" or "a new vault".
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "data/records/CharacterData.h"
#include "data/records/ServerInfo.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "events/ClientManagerPorts.h"
#include "market/VaultCommands.h"
#include "server/tests/LateStore.h"
#include "server/tests/LoginTestWorld.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace command_store_answers_later_test {

using namespace login_test;
using BM::LoginType;

constexpr const char* kAnn = "ann_s1";
constexpr const char* kBob = "bob_s1";
constexpr int32_t kTokens = 5000;
constexpr platform::Vector2 kHarbour{404.5f, 397.25f};

bool Names(const BM::FriendEntryList& list, const std::string& user) {
  return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.username.str() == user; });
}

// One command, the store's question it waits on, and what it changed once it went on.
struct Command {
  const char* name;
  const char* kind;               // the look-up it asks later
  std::function<void()> prepare;  // on the server, before it is sent
  std::function<void(Client&)> send;
  std::function<bool(BattleManager&, LateStore&)> done;  // read on the server
};

class CommandsOnALateStore : public ::testing::Test {
 protected:
  template <class F>
  auto Server(F f) {
    return LogicWorld::In(*world.server, f);
  }
  void SetUp() override {
    LogicWorld::In(*world.server, [&] {
      store = UseFileStore<LateStore>(world.server->DataFolder() + "/late");
      world.store = store;
      store->running.insert("s2");
      auto& data = BM::DataHolder::Instance();
      for (const char* id : {"s1", "s2"}) {
        auto server = data.AddData<BM::ServerInfo>();
        server->ServerId = id;
        server->ServerName = std::string("Server ") + id;
        server->isAvailable = true;
        server->AllowTransfer = true;
        server->AllowTransferIn = true;
      }
      const platform::Vector2Int centre{static_cast<int>(kHarbour.x), static_cast<int>(kHarbour.y)};
      WorldManager::Instance()->GenerateNewLand(world_test::Land("ShipLand", centre, 4, 8, 8, 8, 4), centre, false, 1);
    });
    world.StartServer();
    // Bob is stored, and the server holds nothing of him (as after a start that did not load him).
    Client& b = world.AddClient("device-b");
    world.Login(b, "bob", "secret", LoginType::Register);
    ASSERT_TRUE(world.JoinedAs(b, kBob));
    ASSERT_TRUE(world.TickUntil([&] { return Server([&] { return world.hub->GetCharacterData(kBob) != nullptr; }); }));
    Leave(b);
    Server([&] { world.hub->SaveDueQueues(3600); });
    world.Tick(5);
    Server([&] {
      world.hub->accountInfos.erase(kBob);
      world.hub->characterDatas.erase(kBob);
      world.hub->walletDatas.erase(kBob);
      ASSERT_NE(store->LocalDataStorage::GetCharacterData(kBob), nullptr);
    });
    c = &world.AddClient("device-a");
    world.Login(*c, "ann", "secret", LoginType::Register);
    ASSERT_TRUE(world.JoinedAs(*c, kAnn));
    ASSERT_TRUE(world.TickUntil([&] {
      return LogicWorld::In(*c->context, [&] { return c->session->GetApiToken() != 0; }) &&
             Server([&] { return world.hub->GetWalletData(kAnn) != nullptr; });
    }));
    Server([&] {
      world.hub->GetWalletData(kAnn)->token = kTokens;
      world.hub->SaveWalletData(*world.hub->GetWalletData(kAnn));
      auto* player = dynamic_cast<PlayerBehavior*>(world.hub->GetOnlinePlayer(kAnn));
      ASSERT_NE(player, nullptr);
      player->transform().SetPosition({kHarbour.x, kHarbour.y, player->transform().position().z});
      player->UpdateLandData(false);
    });
    world.Tick(30);
    Server([&] {
      store->asked.clear();
      store->atOnce.clear();
    });
  }

  void Leave(Client& who) {
    LogicWorld::In(*who.context, [&] { ClientConnectionService::Disconnect(ClientDisconnectReason::Manual, false); });
    ASSERT_TRUE(world.Dropped(who));
    ASSERT_TRUE(world.TickUntil([&] { return world.ServerConnections() == 0; }));
  }
  // Ann's records and Bob's stored one as they stand: what a refused command must leave alone.
  struct Standing {
    std::string annName;
    int32_t annDiamond = 0, annTokens = 0;
    bool annInvited = false, bobInvited = false;
    bool operator==(const Standing&) const = default;
  };
  Standing Now() {
    return Server([&] {
      Standing s;
      if (auto ann = world.hub->GetCharacterData(kAnn)) {
        s.annName = ann->characterName.str();
        s.annDiamond = ann->diamond;
        s.annInvited = Names(ann->friendPendingOutgoing, kBob);
      }
      auto wallet = world.hub->GetWalletData(kAnn);
      if (!wallet) wallet = store->LocalDataStorage::GetWallet(kAnn);
      s.annTokens = wallet ? wallet->token : 0;
      auto bob = world.hub->GetCharacterData(kBob);
      if (!bob) bob = store->LocalDataStorage::GetCharacterData(kBob);
      s.bobInvited = bob && Names(bob->friendPendingIncoming, kAnn);
      return s;
    });
  }
  std::vector<Command> Commands() {
    const auto token = [this] { return LogicWorld::In(*c->context, [&] { return c->session->GetApiToken(); }); };
    return {
        {"friend request", "character", nullptr,
         [token](Client& to) {
           LogicWorld::In(*to.context, [&] {
             if (ILocalPlayer* p = ClientManagerPorts::LocalCharacter()) p->RequestAddFriend(kBob, token());
           });
         },
         [](BattleManager& hub, LateStore&) {
           auto bob = hub.GetCharacterData(kBob);
           auto ann = hub.GetCharacterData(kAnn);
           return bob && ann && Names(bob->friendPendingIncoming, kAnn) && Names(ann->friendPendingOutgoing, kBob);
         }},
        {"rename", "name", nullptr,
         [token](Client& to) {
           LogicWorld::In(*to.context, [&] { LoginWorld::LocalPlayer(to)->RequestChangeName("anna", "s1", token()); });
         },
         [](BattleManager& hub, LateStore&) {
           auto ann = hub.GetCharacterData(kAnn);
           return ann && ann->characterName.str() == "anna";
         }},
        // The file store cannot carry the character over: going on, the transfer reaches it and is
        // refused there, the price given back.
        {"transfer", "transfer", nullptr,
         [](Client& to) {
           LogicWorld::In(*to.context, [&] { LoginWorld::LocalPlayer(to)->RequestMoveServer("s2", false); });
         },
         [this](BattleManager&, LateStore&) { return log.Contains("each server keeps its records in a folder"); }},
        // The vault of a player the hub does not hold it for (written out and let go).
        {"vault", "wallet",
         [this] {
           world.hub->SaveDueQueues(3600);
           world.hub->walletDatas.erase(kAnn);
         },
         [token](Client& to) {
           LogicWorld::In(*to.context, [&] {
             VaultCommands::RequestMoveItemFromWallet(*LoginWorld::LocalPlayer(to), "nothing", token());
           });
         },
         [this](BattleManager&, LateStore&) { return log.Contains("refused: ann_s1 holds no vault item nothing"); }},
    };
  }
  // The answers waiting now go out (from the server's context), and the next ones wait again.
  void Release() {
    store->hold = false;
    store->RunCompletions();
    store->hold = true;
  }

  platform::LogCapture log;
  LoginWorld world{"loopback"};
  std::shared_ptr<LateStore> store;
  Client* c = nullptr;
};

TEST_F(CommandsOnALateStore, EachCommandWaitsForTheStoresAnswerWhileTheServerRunsThenGoesOn) {
  for (const Command& command : Commands()) {
    SCOPED_TRACE(command.name);
    if (command.prepare) Server(command.prepare);
    world.Tick(5);
    const Standing before = Now();
    Server([&] { store->hold = true; });
    command.send(*c);
    ASSERT_TRUE(world.TickUntil([&] { return Server([&] { return store->Waits(command.kind); }); }));
    world.Tick(30);
    EXPECT_EQ(Now(), before) << "nothing changed before the store answered";
    // Answered one question at a time (a transfer asks once more just before it hands over).
    ASSERT_TRUE(world.TickUntil([&] {
      return Server([&] {
        Release();
        return command.done(*world.hub, *store);
      });
    }));
    Server([&] {
      store->hold = false;
      EXPECT_TRUE(store->atOnce.empty()) << "the frame never waited on the store: " << store->atOnce.front();
    });
  }
  world.Tick(30);
  const Standing after = Now();
  EXPECT_EQ(after.annTokens, kTokens) << "the refused transfer took nothing";
  EXPECT_EQ(after.annName, "anna");
}

TEST_F(CommandsOnALateStore, AClientThatLeavesBeforeTheAnswerChangesNothingAndLeavesNothingBehind) {
  for (const Command& command : Commands()) {
    SCOPED_TRACE(command.name);
    if (command.prepare) Server(command.prepare);
    world.Tick(5);
    const Standing before = Now();
    Server([&] { store->hold = true; });
    command.send(*c);
    ASSERT_TRUE(world.TickUntil([&] { return Server([&] { return store->Waits(command.kind); }); }));
    Leave(*c);
    Server([&] { Release(); });
    world.Tick(30);
    Server([&] {
      store->hold = false;
      EXPECT_EQ(world.hub->GetOnlinePlayer(kAnn), nullptr);
      EXPECT_FALSE(world.hub->IsTransferring(kAnn)) << "no transfer left under way";
    });
    world.Tick(30);
    const Standing after = Now();
    EXPECT_EQ(after, before);
    // Back again, the player finds what it had.
    world.Login(*c, "ann", "secret");
    ASSERT_TRUE(world.JoinedAs(*c, kAnn));
    ASSERT_TRUE(world.TickUntil([&] {
      return LogicWorld::In(*c->context, [&] { return c->session->GetApiToken() != 0; }) &&
             Server([&] { return world.hub->GetWalletData(kAnn) != nullptr; });
    }));
    Server([&] {
      auto* player = dynamic_cast<PlayerBehavior*>(world.hub->GetOnlinePlayer(kAnn));
      ASSERT_NE(player, nullptr);
      player->transform().SetPosition({kHarbour.x, kHarbour.y, player->transform().position().z});
      player->UpdateLandData(false);
    });
    world.Tick(10);
  }
}

TEST_F(CommandsOnALateStore, AQuestionTheStoreCannotAnswerRefusesTheCommandAndChangesNothing) {
  for (const Command& command : Commands()) {
    SCOPED_TRACE(command.name);
    if (command.prepare) Server(command.prepare);
    world.Tick(5);
    const Standing before = Now();
    Server([&] { store->failing = command.kind; });
    command.send(*c);
    ASSERT_TRUE(world.TickUntil([&] {
      return Server([&] { return std::count(store->asked.begin(), store->asked.end(), command.kind) > 0; });
    }));
    world.Tick(60);
    EXPECT_EQ(Now(), before) << "refused: no friend made over the stored one, no name taken twice, nothing paid";
    Server([&] {
      EXPECT_FALSE(command.done(*world.hub, *store));
      EXPECT_FALSE(world.hub->IsTransferring(kAnn));
      EXPECT_EQ(world.hub->GetCharacterData(kBob), nullptr) << "no character made for Bob";
      if (std::string(command.kind) == "wallet") {
        EXPECT_EQ(world.hub->GetWalletData(kAnn), nullptr) << "no new vault in place of the stored one";
      }
      store->failing.clear();
      store->asked.clear();
    });
  }
  EXPECT_TRUE(log.Contains("cannot transfer to s2: the store could not be asked"));
  EXPECT_TRUE(log.Contains("the store could not be asked whether the name is taken"));
  EXPECT_TRUE(log.Contains("CmdTakeFromWallet refused: no account or vault"));
}

}  // namespace command_store_answers_later_test
