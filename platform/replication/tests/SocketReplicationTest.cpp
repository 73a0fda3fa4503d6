// The same world over real sockets on 127.0.0.1.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/replication/tests/ReplicationTestSupport.h"
#include "platform/transport/TcpTransport.h"
#include "platform/transport/UdpTransport.h"

namespace socket_replication_test {

using namespace rt;

std::shared_ptr<Transport> MakeTransport(const std::string& kind) {
  TransportOptions options;
  options.bindAddress = "127.0.0.1";
  if (kind == "tcp") return std::make_shared<TcpTransport>(options);
  return std::make_shared<UdpTransport>(options);
}

class Sockets : public ::testing::TestWithParam<std::string> {
 protected:
  World world{[this] { return MakeTransport(GetParam()); }, true};
  LogCapture log;
};

TEST_P(Sockets, ConnectSpawnCallAndDisconnect) {
  ASSERT_TRUE(world.ConnectBoth());
  Hero* localA = World::LocalHero(world.a);
  const uint32_t netA = localA->netId();
  Hero* serverA = world.ServerHero(netA);
  ASSERT_NE(World::CopyOn(world.b, netA), nullptr);

  world.a.In([&] { localA->CmdHeal(5); });
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.b, netA)->health.Value() == 105; }, 3000));

  RemoteClient* connB = world.ServerConnectionOf(world.b);
  world.server.In([&] { serverA->TargetWhisper(connB, Str("psst")); });
  world.server.In([&] { serverA->RpcAnnounce(Str("all"), true); });
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.b, netA)->calls.size() == 2; }, 3000));
  ASSERT_TRUE(world.TickUntil([&] { return localA->calls.size() == 1; }, 3000));
  EXPECT_EQ(localA->calls[0], "Announce:all");

  // Unreliable traffic travels too.
  world.server.In(
      [&] { serverA->SendRpc(Hero::kRpcAnnounce, Hero::kRpcAnnounceHash, Channels::Unreliable, true, Str("u")); });
  world.TickUntil([&] { return localA->calls.size() == 2; }, 3000);

  world.a.In([&] { world.a.manager->StopClient(); });
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.b, netA) == nullptr; }, 3000));
  EXPECT_EQ(world.server.In([] { return NetworkServer::Connections().size(); }), 1u);
}

// Over TCP each connection's batches are also handed to the transport on the thread that filled them.
TEST_P(Sockets, UnreliableCallsSharedAmongThreadsReachEachObserverOnceInOrder) {
  if (GetParam() != "tcp") GTEST_SKIP() << "the test counts every unreliable call, which UDP may drop";
  ThreadedFanOut threaded;
  ExpectEachObserverGetsEachCallOnceInOrder(world, 3000);
}

TEST_P(Sockets, StateChangesSharedAmongThreadsReachEachObserverOnce) {
  ThreadedFanOut threaded;
  ExpectEachObserverGetsEachStateOnce(world, 3000);
}

// A frame with nothing queued for observers still hands each connection's own messages over on
// the threads that share the fan-out; they arrive, each once and in order.
TEST_P(Sockets, OwnMessagesOfAFrameWithNothingQueuedArriveInOrderWhenShared) {
  ThreadedFanOut threaded;
  ASSERT_TRUE(world.ConnectBoth());
  const uint32_t netA = World::LocalHero(world.a)->netId();
  Hero* serverA = world.ServerHero(netA);
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.b, netA) != nullptr; }, 3000));
  RemoteClient* connB = world.ServerConnectionOf(world.b);
  constexpr int kWhispers = 40;
  world.server.In([&] {
    for (int i = 0; i < kWhispers; ++i) serverA->TargetWhisper(connB, Str(std::to_string(i)));
  });
  ASSERT_TRUE(world.TickUntil(
      [&] { return World::CopyOn(world.b, netA)->calls.size() >= static_cast<std::size_t>(kWhispers); }, 3000));
  world.Tick(5);
  const std::vector<std::string>& calls = World::CopyOn(world.b, netA)->calls;
  ASSERT_EQ(calls.size(), static_cast<std::size_t>(kWhispers));
  for (int i = 0; i < kWhispers; ++i) EXPECT_EQ(calls[static_cast<std::size_t>(i)], "Whisper:" + std::to_string(i));
}

// Over TCP a crowd's fan-out runs on while the server's next frame begins: what that frame sends
// a client comes after the states of the frame before, and the object and the connection that the
// fan-out reads may go at once.
TEST_P(Sockets, WhatAFrameSendsFollowsTheLastFramesStatesWhileTheirFanOutRunsOn) {
  ThreadedFanOut threaded;
  ASSERT_TRUE(world.ConnectBoth());
  const uint32_t netA = World::LocalHero(world.a)->netId();
  Hero* serverA = world.ServerHero(netA);
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.b, netA) != nullptr; }, 3000));
  Hero* aOnB = World::CopyOn(world.b, netA);
  RemoteClient* connB = world.ServerConnectionOf(world.b);
  world.server.In([] { NetworkServer::SetSendRate(0); });  // the states go out at every frame's end
  constexpr int kRounds = 30;
  for (int i = 1; i <= kRounds; ++i) {
    world.server.In([&] { serverA->health = 100 + i; });
    world.Tick();
    world.server.In([&] { serverA->TargetWhisper(connB, Str(std::to_string(i))); });
  }
  ASSERT_TRUE(world.TickUntil([&] { return aOnB->calls.size() >= static_cast<std::size_t>(kRounds); }, 3000));
  ASSERT_EQ(aOnB->healthAtWhisper.size(), static_cast<std::size_t>(kRounds));
  for (int i = 1; i <= kRounds; ++i) EXPECT_EQ(aOnB->healthAtWhisper[static_cast<std::size_t>(i - 1)], 100 + i) << i;

  world.server.In([&] { serverA->health = 200; });
  world.Tick();
  world.server.In([&] {
    NetworkServer::Destroy(&serverA->gameObject());
    connB->Disconnect();
  });
  ASSERT_TRUE(
      world.TickUntil([&] { return world.server.In([] { return NetworkServer::Connections().size(); }) == 1u; }, 3000));
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.a, netA) == nullptr; }, 3000));
}

// Only the TCP transport takes a server's sends from threads: there the fan-out of a frame runs on
// while the next begins, shared out from the first connection. Both heroes are in, and the states
// go out at every frame's end.
class FanOutOverTcp : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::optional<BothHeroes> both = ConnectBothHeroes(world);
    ASSERT_TRUE(both);
    h = *both;
    connB = world.ServerConnectionOf(world.b);
    world.server.In([] { NetworkServer::SetSendRate(0); });
  }
  ThreadedFanOut threaded;
  World world{[] { return MakeTransport("tcp"); }, true};
  LogCapture log;
  BothHeroes h{};
  RemoteClient* connB = nullptr;
};

// Over TCP what a connection observes, and its life, change only once the fan-out running on from
// the last frame is done: here that fan-out is held up in the transport, and a destroy and then a
// disconnect made meanwhile return only after it has sent what it had.
TEST_F(FanOutOverTcp, ChangesMadeWhileTheFanOutRunsOnWaitForIt) {
  std::atomic<int> sends{0};
  std::atomic<bool> released{false};
  const auto holdTheNextFanOut = [&](Hero* changed) {
    sends = 0;
    released = false;
    world.server.tap->onServerSend = [&] {
      if (sends.fetch_add(1) > 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      released = true;
    };
    world.server.In([&] { changed->health = changed->health.Value() + 1; });
    world.Tick();  // the server's late update leaves its fan-out running, held up
  };
  const auto expectItWasWaitedFor = [&] {
    EXPECT_GE(sends.load(), 1);
    EXPECT_TRUE(released.load());
    world.server.tap->onServerSend = nullptr;
  };

  holdTheNextFanOut(h.serverA);
  world.server.In([&] {
    NetworkServer::Destroy(&h.serverA->gameObject());  // B observes it
    expectItWasWaitedFor();
  });
  holdTheNextFanOut(h.serverB);
  world.server.In([&] {
    connB->Disconnect();
    expectItWasWaitedFor();
  });
  ASSERT_TRUE(
      world.TickUntil([&] { return world.server.In([] { return NetworkServer::Connections().size(); }) == 1u; }, 3000));
}

// A fan-out that fails on its threads is logged when it is waited for, what it left set aside goes
// out then, and the server goes on: the next frames' states and calls arrive in order.
TEST_F(FanOutOverTcp, AFanOutThatFailsOnItsThreadsIsLoggedAndTheServerGoesOn) {
  // Kept by the hook, which stays set: a fan-out may call it at any time until the server stops.
  const auto sends = std::make_shared<std::atomic<int>>(0);
  world.server.tap->onServerSend = [sends] {
    if (sends->fetch_add(1) == 0) throw std::runtime_error("no room for the batch");
  };
  // The first send of the fan-out, a reliable batch, fails; that connection's unreliable batch,
  // with the first call, is left set aside. It must still go before the second call.
  for (Hero* hero : {h.localA, h.aOnB}) hero->calls.clear();
  const auto announce = [&](const char* text) {
    world.server.In(
        [&] { h.serverA->SendRpc(Hero::kRpcAnnounce, Hero::kRpcAnnounceHash, Channels::Unreliable, true, Str(text)); });
  };
  world.server.In([&] { h.serverA->health = 150; });
  announce("1");
  world.Tick();
  announce("2");
  world.Tick();  // this frame's fan-out waits for the first
  EXPECT_GE(sends->load(), 1);
  ASSERT_TRUE(world.TickUntil([&] { return h.localA->calls.size() >= 2 && h.aOnB->calls.size() >= 2; }, 3000));
  EXPECT_EQ(h.localA->calls, (std::vector<std::string>{"Announce:1", "Announce:2"}));
  EXPECT_EQ(h.aOnB->calls, (std::vector<std::string>{"Announce:1", "Announce:2"}));
  EXPECT_TRUE(log.Contains("sending the last frame's messages to observers failed: no room for the batch"));

  for (int i = 1; i <= 10; ++i) {
    world.server.In([&] { h.serverA->health = 200 + i; });
    world.Tick();
    world.server.In([&] { h.serverA->TargetWhisper(connB, Str(std::to_string(i))); });
  }
  ASSERT_TRUE(world.TickUntil([&] { return h.aOnB->healthAtWhisper.size() >= 10u; }, 3000));
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(h.aOnB->healthAtWhisper[static_cast<std::size_t>(i - 1)], 200 + i) << i;
  // The other client's copy hears of the last state on its own connection, maybe a frame later.
  world.TickUntil([&] { return h.localA->health.Value() == 210; }, 3000);
  EXPECT_EQ(h.localA->health.Value(), 210);
}

TEST_P(Sockets, ABrokenMessageClosesOnlyItsConnection) {
  ASSERT_TRUE(world.ConnectBoth());
  Hero* localB = World::LocalHero(world.b);
  Hero* serverB = world.ServerHero(localB->netId());
  // A spawn message from a client makes no sense to the server, and this one is cut short.
  world.a.In([] {
    NetworkWriter w;
    w.WriteUShort(NetworkMessages::Id<CommandMessage>());
    w.WriteUInt(1);
    NetworkClient::connection()->SendMessageBytes(w.ToSpan(), Channels::Reliable);
  });
  ASSERT_TRUE(world.TickUntil([&] { return world.a.In([] { return !NetworkClient::active(); }); }, 3000));
  world.b.In([&] { localB->CmdHeal(1); });
  ASSERT_TRUE(world.TickUntil([&] { return serverB->health.Value() == 101; }, 3000));
  EXPECT_TRUE(log.Contains("cannot be read"));
}

INSTANTIATE_TEST_SUITE_P(Transports, Sockets, ::testing::Values("tcp", "udp"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace socket_replication_test
