#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "platform/replication/Hash.h"
#include "platform/replication/RemoteCalls.h"

namespace {

using platform::Fnv1a32;
using platform::FunctionId;

TEST(RemoteCallIdentity, SignatureTextHashAndId) {
  struct Case {
    std::string_view signature;
    uint32_t hash;
  };
  // Hashes worked by hand from the FNV-1a rule over the texts' bytes.
  const Case cases[] = {
      {"", 0x811C9DC5u},
      {"a", 0xE40C292Cu},
      {"foobar", 0xBF9CF968u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fnv1a32(c.signature), c.hash) << c.signature;
    EXPECT_EQ(FunctionId(c.signature), c.hash & 0xFFFFu) << c.signature;
  }
}

}  // namespace
