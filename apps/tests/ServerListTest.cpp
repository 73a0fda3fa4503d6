// The client's list of the other servers it may be routed to: "-servers=<id>@<host>:<port>,...".
// A malformed entry refuses the whole list (the program stops with the reason) rather than
// routing a login to half of what the operator meant.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "apps/common/AppCommon.h"
#include "data/download/ServerRegion.h"

namespace server_list_test {

TEST(ServerList, ReadsEachServerWithItsIdAddressAndPort) {
  std::string error;
  const auto servers = app::ParseServerList("0@127.0.0.1:7777,1@game-b.example:7778", &error);
  ASSERT_TRUE(servers) << error;
  ASSERT_EQ(servers->size(), 2u);
  EXPECT_EQ((*servers)[0].RegionId, "0");
  EXPECT_EQ((*servers)[0].ServerIp, "127.0.0.1");
  EXPECT_EQ((*servers)[0].tcpPort, 7777);
  EXPECT_EQ((*servers)[1].RegionId, "1");
  EXPECT_EQ((*servers)[1].ServerIp, "game-b.example");
  EXPECT_EQ((*servers)[1].tcpPort, 7778);
  EXPECT_EQ((*servers)[1].udpPort, 7778);
}

TEST(ServerList, RefusesAMalformedList) {
  struct Case {
    std::string_view text;
    std::string_view why;
  };
  const Case cases[] = {
      {"", "an empty entry"},
      {"0@127.0.0.1:7777,", "a trailing comma"},
      {"127.0.0.1:7777", "no id"},
      {"0@127.0.0.1", "no port"},
      {"@127.0.0.1:7777", "an empty id"},
      {"0@:7777", "an empty host"},
      {"0@127.0.0.1:0", "port 0"},
      {"0@127.0.0.1:65536", "a port past 65535"},
      {"0@127.0.0.1:77x", "a port with letters"},
      {"0;rm@127.0.0.1:7777", "an id with other characters"},
      {"0@host name:7777", "a host with a space"},
      {"0@127.0.0.1:7777,0@127.0.0.1:7778", "one id twice"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(app::ParseServerList(c.text, &error)) << c.why << ": " << c.text;
    EXPECT_FALSE(error.empty()) << c.why;
  }
}

}  // namespace server_list_test
