/*
 * Pins down a rectangle record from three sides: the bytes it is written as, what a reader
 * rebuilds from them, and its geometry. The first two tests send rectangles through a
 * NetworkWriter and read them back from its span, alone and as fields of AreaConfig. The expected
 * bytes come from Floats and not from the writer, so a changed layout shows even if writer and
 * reader change together. The last test uses no wire and works on small squares whose corners can
 * be checked by hand.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "data/records/RectShape_New.h"
#include "platform/replication/NetworkMessages.h"
#include "platform/replication/WireTypeTable.h"

namespace rect_shape_wire_test {

using platform::Vector2;
using Bytes = std::vector<uint8_t>;

// Copies the floats as they lie in memory, so four values give 16 bytes in the host's byte order.
Bytes Floats(std::initializer_list<float> fs) {
  Bytes b;
  for (float f : fs) {
    uint8_t raw[4];
    std::memcpy(raw, &f, 4);
    b.insert(b.end(), raw, raw + 4);
  }
  return b;
}

struct AreaConfig {
  platform::Str areaId = "";
  RectShape_New validArea;
  RectShape_New invalidArea;
  GAME_RECORD(AreaConfig, void, GAME_FIELD(areaId), GAME_FIELD(validArea), GAME_FIELD(invalidArea))
};

TEST(RectShapeNew, WireFormIsCentreThenSizeAndTheReaderFillsTheCache) {
  RectShape_New rect(Vector2{10, 4}, Vector2{6, 2});
  platform::NetworkWriter w;
  w.Write(rect);
  EXPECT_EQ(w.ToArray(), Floats({10, 4, 6, 2}));

  platform::NetworkReader r(w.ToSpan());
  RectShape_New back = r.Read<RectShape_New>();
  EXPECT_EQ(r.Remaining(), 0u);
  EXPECT_TRUE(back.IsCached());
  EXPECT_EQ(back.MinPos(), (Vector2{7, 3}));
  EXPECT_EQ(back.MaxPos(), (Vector2{13, 5}));
  EXPECT_EQ(back, rect);

  // Twelve bytes hold the centre and the width but not the height, so the read must throw and not
  // return a partly filled rectangle.
  platform::NetworkReader shortReader(std::span<const uint8_t>(w.ToSpan().data(), 12));
  EXPECT_THROW(shortReader.Read<RectShape_New>(), platform::WireReadError);
}

TEST(RectShapeNew, InsideARecordItTakes16Bytes) {
  AreaConfig config;
  config.areaId = "a";
  config.validArea = RectShape_New(Vector2{1, 1}, Vector2{2, 2});
  platform::NetworkWriter w;
  w.Write(config);
  // The one-letter id takes 3 bytes; a rectangle is four 4-byte floats with nothing added for
  // being a field.
  ASSERT_EQ(w.Position(), 3u + 16u + 16u);
  platform::NetworkReader r(w.ToSpan());
  AreaConfig back = r.Read<AreaConfig>();
  EXPECT_EQ(back.validArea.MinPos(), (Vector2{0, 0}));
  EXPECT_EQ(back.invalidArea.Size(), (Vector2{0, 0}));
  // A list of them is bounded by their 16 bytes each.
  const Bytes hostileBytes{0x10, 0, 0, 0, 1, 2, 3, 4};
  platform::NetworkReader hostile(hostileBytes);
  EXPECT_THROW(hostile.Read<std::vector<RectShape_New>>(), platform::WireReadError);
}

TEST(RectShapeNew, Geometry) {
  RectShape_New a(Vector2{0, 0}, Vector2{2, 2});
  // a spans x from -1 to 1 and b from 1 to 3, so touching edges count as no overlap. With true the
  // distance is the gap between edges, here 0; with false it is between centres, here 2.
  RectShape_New b(Vector2{2, 0}, Vector2{2, 2});  // shares the edge x = 1
  EXPECT_FALSE(a.Overlaps(b));
  EXPECT_EQ(a.Distance(b, true), (Vector2{0, 0}));
  EXPECT_EQ(a.Distance(b, false), (Vector2{2, 0}));
  EXPECT_TRUE(a.Overlaps(RectShape_New(Vector2{1.5f, 0}, Vector2{2, 2})));

  RectShape_New flat(Vector2{0, 0}, Vector2{0, 5});
  // A rectangle without width contains nothing, not even its own centre with the edges included.
  EXPECT_FALSE(flat.Contains(0, 0, true));
  EXPECT_TRUE(a.Contains(1, 1, true));
  EXPECT_FALSE(a.Contains(1, 1, false));
  // The flag governs the upper edges: (1, 1) needs true, while the lower corner (-1, -1) is inside
  // even with false.
  EXPECT_TRUE(a.Contains(Vector2{-1, -1}, false));

  RectShape_New moved = a;
  // Moving the centre must renew the corners too: 10 - 1 = 9.
  moved.SetCenter(Vector2{10, 10});
  EXPECT_EQ(moved.MinPos(), (Vector2{9, 9}));
  EXPECT_TRUE(RectShape_New(Vector2{0, 0}, Vector2{1, 1}).IsCompletelyInside(a));
  EXPECT_FALSE(b.IsCompletelyInside(a));
  // Centres 5 apart, less a half width of 1 on both sides, leave 3.
  EXPECT_EQ(RectShape_New(Vector2{5, 0}, Vector2{2, 2}).Distance(a, true), (Vector2{3, 0}));
}
}  // namespace rect_shape_wire_test
