/*
 * Checks that FrameReader recovers frames from a byte stream, however it is cut, and that it
 * limits what a sender can make it hold. The tests build a stream with AppendFrame or write a
 * header by hand, feed it in pieces and compare what the sink received with the reader's own
 * counters. A frame is a four-byte little-endian length followed by a body, whose first byte is
 * the channel.
 */
#include <gtest/gtest.h>

#include "platform/transport/FrameReader.h"
#include "platform/transport/tests/TransportTestSupport.h"

namespace frame_reader_test {

using platform::AppendFrame;
using platform::FrameReader;
using transport_test::Bytes;
using transport_test::Pattern;

// Copies each body so that it can be compared after Feed returns. The sink keeps a pointer to this
// object, which must therefore outlive it.
struct Collected {
  std::vector<std::vector<uint8_t>> bodies;
  FrameReader::FrameSink Sink() {
    return [this](std::span<const uint8_t> body) {
      bodies.emplace_back(body.begin(), body.end());
      return true;
    };
  }
};

TEST(FrameReader, FramesSurviveAnySplitOfTheStream) {
  std::vector<uint8_t> stream;
  std::vector<std::vector<uint8_t>> payloads = {Bytes({}), Bytes({1}), Pattern(70000, 3), Pattern(5, 4)};
  for (std::size_t i = 0; i < payloads.size(); ++i) AppendFrame(stream, static_cast<uint8_t>(i), payloads[i]);
  ASSERT_EQ(stream[0], 1);  // little-endian length of a lone channel byte
  ASSERT_EQ(stream[1], 0);

  // Size 1 cuts every length field apart and 3 makes the cuts fall at shifting places. With 4096
  // the 70026 bytes take 18 calls, most of them inside the large frame, and the last size delivers
  // all four frames in one call.
  for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{4096}, stream.size()}) {
    SCOPED_TRACE(chunk);
    FrameReader reader(1 << 20);
    Collected got;
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
      const std::size_t n = std::min(chunk, stream.size() - at);
      ASSERT_TRUE(reader.Feed(std::span<const uint8_t>(stream.data() + at, n), got.Sink()));
    }
    ASSERT_EQ(got.bodies.size(), payloads.size());
    for (std::size_t i = 0; i < payloads.size(); ++i) {
      ASSERT_EQ(got.bodies[i].at(0), i);
      EXPECT_TRUE(std::equal(got.bodies[i].begin() + 1, got.bodies[i].end(), payloads[i].begin(), payloads[i].end()));
    }
    EXPECT_EQ(reader.Buffered(), 0u);
  }
}

TEST(FrameReader, RefusesALengthAboveTheLimitBeforeReadingIt) {
  struct Case {
    uint32_t length;
    bool ok;
  };
  // The limit itself is allowed and one more is not. Only the header is fed, so the refusal has to
  // come from the length alone.
  for (Case c : {Case{16, true}, Case{17, false}, Case{0xffffffffu, false}}) {
    SCOPED_TRACE(c.length);
    FrameReader reader(16);
    Collected got;
    const auto header = Bytes({static_cast<int>(c.length & 0xff), static_cast<int>((c.length >> 8) & 0xff),
                               static_cast<int>((c.length >> 16) & 0xff), static_cast<int>(c.length >> 24)});
    EXPECT_EQ(reader.Feed(header, got.Sink()), c.ok);
    EXPECT_EQ(reader.failed(), !c.ok);
    if (!c.ok) {
      EXPECT_NE(reader.error().find("exceeds the limit of 16"), std::string::npos) << reader.error();
      EXPECT_FALSE(reader.Feed(Bytes({0}), got.Sink())) << "a broken stream stays broken";
    }
  }
}

TEST(FrameReader, HoldsOnlyWhatArrivedOfAnAnnouncedFrame) {
  // The limit is above the announced 0x03c00000 bytes, so the frame is accepted and the test
  // reaches the buffering. The four header bytes are not part of the 10 counted.
  FrameReader reader(64u << 20);
  Collected got;
  // 60 MB announced, 10 bytes sent: nothing near the announced size is held.
  ASSERT_TRUE(reader.Feed(Bytes({0x00, 0x00, 0xc0, 0x03, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), got.Sink()));
  EXPECT_EQ(reader.Buffered(), 10u);
  EXPECT_TRUE(got.bodies.empty());
}

TEST(FrameReader, AsksBeforeEveryGrowthAndStopsWhenRefused) {
  std::vector<uint8_t> stream;
  AppendFrame(stream, 0, Pattern(300000, 6));
  // The frame needs 300001 bytes, the payload and its channel byte: the first grant covers it, the
  // second runs out partway.
  for (std::size_t grant : {std::size_t{1} << 30, std::size_t{100000}}) {
    SCOPED_TRACE(grant);
    FrameReader reader(1 << 20);
    Collected got;
    std::size_t granted = 0;
    // Stands in for a shared memory allowance: it adds up what was granted and refuses the request
    // that would pass the total.
    const auto reserve = [&](std::size_t more) {
      if (granted + more > grant) return false;
      granted += more;
      EXPECT_LE(reader.Held() + more, 300001u) << "never more than the frame needs";
      return true;
    };
    bool ok = true;
    for (std::size_t at = 0; ok && at < stream.size(); at += 4096) {
      const std::size_t n = std::min<std::size_t>(4096, stream.size() - at);
      ok = reader.Feed(std::span<const uint8_t>(stream.data() + at, n), got.Sink(), reserve);
      if (ok && got.bodies.empty()) {
        EXPECT_TRUE(reader.InFrame());
        EXPECT_EQ(reader.Held(), granted) << "what it holds is what it was granted";
        // Growth may at most double what has arrived, with a floor of 64 KiB: 100000 buffered
        // bytes allow 200000 held.
        EXPECT_LE(reader.Held(), 2 * std::max<std::size_t>(reader.Buffered(), 64 * 1024));
      }
    }
    if (grant > 300001) {
      ASSERT_TRUE(ok);
      ASSERT_EQ(got.bodies.size(), 1u);
      EXPECT_EQ(reader.Held(), 0u) << "the finished frame left with its memory";
      EXPECT_FALSE(reader.InFrame());
    } else {
      EXPECT_FALSE(ok);
      EXPECT_TRUE(reader.failed());
      EXPECT_NE(reader.error().find("no memory is left for a frame of 300001 bytes"), std::string::npos);
      EXPECT_TRUE(got.bodies.empty());
    }
  }
}

TEST(FrameReader, SinkCanAbandonTheStream) {
  std::vector<uint8_t> stream;
  AppendFrame(stream, 0, Bytes({1}));
  AppendFrame(stream, 0, Bytes({2}));
  FrameReader reader(100);
  int calls = 0;
  // Both frames arrive in one call, so a single sink call shows that the second was not delivered
  // after the refusal.
  EXPECT_FALSE(reader.Feed(stream, [&](std::span<const uint8_t>) {
    ++calls;
    return false;
  }));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(reader.failed());
}

}  // namespace frame_reader_test
