// Hostile counts must fail before anything is allocated for them: the largest allocation made while
// such a message is read is watched through a replacement of the global operator new.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/replication/WireCodec.h"

namespace hostile_count_allocation_test {
thread_local bool watching = false;
thread_local std::size_t largest = 0;

void* Allocate(std::size_t n) {
  if (watching && n > largest) largest = n;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

struct Watch {
  Watch() {
    largest = 0;
    watching = true;
  }
  ~Watch() { watching = false; }
};
}  // namespace hostile_count_allocation_test
using namespace hostile_count_allocation_test;  // the code below reads the helpers above

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The library's temporary buffers come from these and go back through the plain forms above.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return std::malloc(n ? n : 1); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace hostile_count_allocation_test {

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  GAME_RECORD(Point, void, GAME_FIELD(x), GAME_FIELD(y))
};

template <class T>
void ExpectFailsSmall(std::vector<uint8_t> bytes) {
  platform::NetworkReader r(bytes);
  Watch w;
  EXPECT_THROW(r.Read<T>(), platform::WireReadError);
  EXPECT_LT(largest, 4096u) << "an allocation sized by the peer's count";
}

TEST(HostileCounts, ListCountOf16MillionWith4BytesLeft) {
  ExpectFailsSmall<platform::List<int32_t>>({0x00, 0x24, 0xF4, 0x00, 1, 2, 3, 4});
  ExpectFailsSmall<std::vector<Point>>({0x00, 0x24, 0xF4, 0x00, 1, 2, 3, 4});
  ExpectFailsSmall<platform::List<std::shared_ptr<Point>>>({0xFF, 0xFF, 0xFF, 0x00, 1, 2, 3, 4});
  ExpectFailsSmall<platform::ByteArray>({0x00, 0x24, 0xF4, 0x00, 1, 2, 3, 4});
  ExpectFailsSmall<platform::Str>({0xFF, 0xFF, 1, 2, 3, 4});
}

}  // namespace hostile_count_allocation_test
