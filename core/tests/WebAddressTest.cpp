// The address check that guards every link the client opens and every picture it loads.
#include <gtest/gtest.h>

#include <string>

#include "core/utils/WebAddress.h"

namespace web_address_test {

using KDR::DataModel::Utils::IsSafeWebAddress;

// The scheme is matched without regard to case and must open the text; "http" further along does
// not count.
TEST(WebAddressTest, OnlyAbsoluteHttpsAddressesWithoutSpacesOrControlsPass) {
  // The address is a std::string because one row contains a zero byte, where a C string would end.
  // Its length of 27 is the 25-character address, the zero byte and "x".
  struct Case {
    std::string address;
    bool safe;
  };
  const Case cases[] = {
      {"https://news.example.com/a?b=1", true},
      {"HTTPS://News.Example.com/", true},
      {"", false},
      {"http://news.example.com/", false},
      {"https://", false},
      {"/relative/path", false},
      {"javascript:alert('http')", false},
      {"file:///etc/passwd#http", false},
      {"click here: https://news.example.com/", false},
      {"https://news.example.com/a b", false},
      {"https://news.example.com/\nSet-Cookie: x", false},
      {std::string("https://news.example.com/\0x", 27), false},
      {"https://news.example.com/\x7f", false},
  };
  for (const Case& c : cases) {
    // Names the address in the failure message.
    SCOPED_TRACE(c.address);
    EXPECT_EQ(IsSafeWebAddress(c.address), c.safe);
  }
}

}  // namespace web_address_test
