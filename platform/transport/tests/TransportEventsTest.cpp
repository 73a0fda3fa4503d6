// The pumps' hand-over of whole messages: one event per connection however many messages wait, the
// messages raised in order, and what was taken always told to the inbox's owner, raised or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/transport/LoopbackTransport.h"
#include "platform/transport/TransportEvents.h"
#include "platform/transport/tests/TransportTestSupport.h"

namespace transport_events_test {

using platform::ConnectionId;
using platform::MessageInbox;
using platform::ServerEventPump;
using transport_test::Bytes;
using transport_test::Recorder;

// Counts what the main thread took, as a transport releases its receive budget.
struct CountingInbox : MessageInbox {
  std::size_t taken = 0;
  int takes = 0;
  void Taken(std::size_t bytes) override {
    taken += bytes;
    ++takes;
  }
};

// The pumps raise into any transport; the loopback one only lends its events here.
struct Fixture {
  platform::LoopbackTransport transport{std::make_shared<platform::LoopbackNetwork>()};
  Recorder rec;
  ServerEventPump pump;
  uint32_t generation = pump.Begin();
  Fixture() { rec.AttachServer(transport); }
  void Dispatch() { pump.Dispatch(transport); }
};

TEST(MessageInbox, OneEventPerHandOverAndMessagesInOrder) {
  Fixture f;
  auto inbox = std::make_shared<CountingInbox>();
  f.pump.Connected(f.generation, 1, "10.0.0.1");
  for (int i = 0; i < 100; ++i) f.pump.Data(f.generation, 1, inbox, i % 2, Bytes({i, i + 1}));
  f.pump.Data(f.generation, 1, inbox, 0, {});
  f.Dispatch();
  ASSERT_EQ(f.rec.serverData.size(), 101u);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(f.rec.serverData[i].channel, i % 2);
    EXPECT_EQ(f.rec.serverData[i].data, Bytes({i, i + 1}));
  }
  EXPECT_TRUE(f.rec.serverData.back().data.empty());
  EXPECT_EQ(inbox->takes, 1) << "one hand-over for the frame";
  EXPECT_EQ(inbox->taken, 200u);

  // The next message asks for a new event.
  f.pump.Data(f.generation, 1, inbox, 0, Bytes({9}));
  f.Dispatch();
  ASSERT_EQ(f.rec.serverData.size(), 102u);
  EXPECT_EQ(inbox->takes, 2);
}

TEST(MessageInbox, WhatIsNotRaisedIsStillTakenAndTold) {
  struct Case {
    const char* what;
    std::function<void(Fixture&, const std::shared_ptr<CountingInbox>&)> act;
  };
  const Case cases[] = {
      {"closed by this side before the frame",
       [](Fixture& f, const std::shared_ptr<CountingInbox>& inbox) {
         f.pump.Data(f.generation, 1, inbox, 0, Bytes({1, 2, 3}));
         f.pump.Close(1);
       }},
      {"of an earlier server run",
       [](Fixture& f, const std::shared_ptr<CountingInbox>& inbox) {
         f.pump.Data(f.generation, 1, inbox, 0, Bytes({1, 2, 3}));
         f.pump.End();
       }},
      {"of a connection never raised",
       [](Fixture& f, const std::shared_ptr<CountingInbox>& inbox) {
         f.pump.Data(f.generation, 7, inbox, 0, Bytes({1, 2, 3}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.pump.Connected(f.generation, 1, "10.0.0.1");
    f.Dispatch();
    auto inbox = std::make_shared<CountingInbox>();
    c.act(f, inbox);
    f.Dispatch();
    EXPECT_TRUE(f.rec.serverData.empty());
    EXPECT_EQ(inbox->taken, 3u);
  }
}

TEST(MessageInbox, AHandlerThatClosesItsConnectionStopsTheRestOfTheBatch) {
  Fixture f;
  auto inbox = std::make_shared<CountingInbox>();
  f.pump.Connected(f.generation, 1, "10.0.0.1");
  for (int i = 0; i < 5; ++i) f.pump.Data(f.generation, 1, inbox, 0, Bytes({i}));
  f.transport.OnServerDataReceived = [&](ConnectionId id, std::span<const uint8_t> data, int) {
    f.rec.serverData.push_back({id, 0, {data.begin(), data.end()}});
    if (data[0] == 1) f.pump.Close(id);
  };
  f.Dispatch();
  EXPECT_EQ(f.rec.serverData.size(), 2u);
  EXPECT_EQ(inbox->taken, 5u) << "the dropped rest leaves the budget too";
  f.Dispatch();
  EXPECT_EQ(f.rec.serverDisconnected, std::vector<ConnectionId>{1});
}

TEST(MessageInbox, AppendsFromAnotherThreadAllArriveOnce) {
  Fixture f;
  auto inbox = std::make_shared<CountingInbox>();
  f.pump.Connected(f.generation, 1, "10.0.0.1");
  constexpr int kCount = 20000;
  std::thread socketSide([&] {
    for (int i = 0; i < kCount; ++i)
      f.pump.Data(f.generation, 1, inbox, 0, Bytes({i & 0xff, (i >> 8) & 0xff, (i >> 16) & 0xff}));
  });
  while (f.rec.serverData.size() < kCount) f.Dispatch();
  socketSide.join();
  f.Dispatch();
  ASSERT_EQ(f.rec.serverData.size(), static_cast<std::size_t>(kCount));
  for (int i = 0; i < kCount; ++i)
    ASSERT_EQ(f.rec.serverData[i].data, Bytes({i & 0xff, (i >> 8) & 0xff, (i >> 16) & 0xff})) << i;
  EXPECT_EQ(inbox->taken, 3u * kCount);
}

// A limited inbox drops the oldest unreliable messages once they pass the limit, down to half of it,
// and never a reliable one; the order of what is kept stays, and what was taken or dropped adds up
// to what came. Each step appends 100 bytes on a channel ('R', 'U'), or takes ('|').
TEST(MessageInbox, PastItsLimitTheOldestUnreliableMessagesGo) {
  struct DroppingInbox : CountingInbox {
    std::size_t droppedBytes = 0, droppedMessages = 0;
    void Dropped(std::size_t bytes, std::size_t messages) override {
      droppedBytes += bytes;
      droppedMessages += messages;
    }
  };
  struct Case {
    const char* what;
    std::size_t limit;
    const char* steps;
    std::vector<int> kept;  // the steps whose messages were taken, in order
  };
  const Case cases[] = {
      {"no limit keeps everything", 0, "UUUUUU", {0, 1, 2, 3, 4, 5}},
      {"reliable messages are never dropped", 250, "RRRRRR", {0, 1, 2, 3, 4, 5}},
      {"at the limit nothing goes yet", 300, "UUU", {0, 1, 2}},
      {"past it the oldest go, the reliable keep their places", 300, "RUUURU", {0, 3, 4, 5}},
      {"a take starts the count again", 200, "UU|UUU", {0, 1, 4, 5}},
      {"one limit passed over and over", 200, "UUUUUUU", {5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DroppingInbox inbox;
    inbox.LimitUnreliable(c.limit);
    std::vector<int> kept;
    std::size_t appended = 0, answered = 0;
    const auto take = [&] {
      std::vector<uint8_t> taken;
      answered += inbox.Take(taken);
      MessageInbox::ForEach(taken, [&](std::span<const uint8_t> message, int channel) {
        EXPECT_EQ(channel, c.steps[message[0]] == 'R' ? platform::Channels::Reliable : platform::Channels::Unreliable);
        kept.push_back(message[0]);
        return true;
      });
    };
    for (int i = 0; c.steps[i] != 0; ++i) {
      if (c.steps[i] == '|') {
        take();
        continue;
      }
      std::vector<uint8_t> message(100, static_cast<uint8_t>(i));
      inbox.Append(c.steps[i] == 'R' ? platform::Channels::Reliable : platform::Channels::Unreliable, message);
      appended += message.size();
    }
    take();
    EXPECT_EQ(kept, c.kept);
    const auto unreliable = [&](int step) { return c.steps[step] == 'U'; };
    const auto sent = std::count(c.steps, c.steps + std::strlen(c.steps), 'U');
    EXPECT_EQ(static_cast<long>(inbox.droppedMessages), sent - std::count_if(c.kept.begin(), c.kept.end(), unreliable));
    EXPECT_EQ(answered + inbox.droppedBytes, appended);
  }
}

// A server's sends check their connection on other threads while the main thread raises connects
// and disconnects, which grow and shrink the table of live connections: connection 1 stays live
// throughout, and the others come and go.
TEST(ServerEventPump, IsLiveFromOtherThreadsWhileConnectionsComeAndGo) {
  Fixture f;
  f.pump.Connected(f.generation, 1, "10.0.0.1");
  f.Dispatch();
  std::atomic<bool> done{false};
  std::atomic<int> notLive{0};
  std::vector<std::thread> senders;
  for (int t = 0; t < 3; ++t)
    senders.emplace_back([&] {
      while (!done.load())
        if (!f.pump.IsLive(1)) ++notLive;
    });
  for (ConnectionId id = 2; id < 1000; ++id) {
    f.pump.Connected(f.generation, id, "10.0.0.2");
    f.Dispatch();
    if (id % 3 == 0) f.pump.Close(id - 1);
    if (id % 5 == 0) f.pump.Disconnected(f.generation, id - 2);
    f.Dispatch();
  }
  done = true;
  for (std::thread& t : senders) t.join();
  EXPECT_EQ(notLive.load(), 0);
  EXPECT_TRUE(f.pump.IsLive(1));
}

}  // namespace transport_events_test
