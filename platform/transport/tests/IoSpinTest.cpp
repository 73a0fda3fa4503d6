#include <gtest/gtest.h>

#include <vector>

#include "platform/transport/IoSpin.h"

namespace io_spin_test {

using platform::IoSpin;
using us = std::chrono::microseconds;

struct Case {
  const char* name;
  us shortest, longest;
  std::vector<us> idles;  // the gaps the thread slept through, in order
  std::vector<us> looks;  // the look after each
};

TEST(IoSpin, LooksLongerWhileWorkComesBackSoonAndShortAgainOnceItDoesNot) {
  const std::vector<Case> cases = {
      {"a gap covers itself twice over next time", us(50), us(500), {us(150)}, {us(300)}},
      {"growth stops at the longest look", us(50), us(500), {us(150), us(400)}, {us(300), us(500)}},
      {"a gap at the longest still keeps it awake", us(50), us(500), {us(500)}, {us(500)}},
      {"a gap past the longest brings the shortest back", us(50), us(500), {us(150), us(501)}, {us(300), us(50)}},
      // A shorter gap than before does not shorten a look that keeps catching the work.
      {"short gaps keep the look", us(50), us(500), {us(200), us(60), us(90)}, {us(400), us(400), us(400)}},
      {"after a long sleep it grows again", us(50), us(500), {us(900), us(120)}, {us(50), us(240)}},
      // Many clients in one process: their threads sleep at once whatever happens.
      {"no look never grows", us(0), us(0), {us(10), us(1000), us(0)}, {us(0), us(0), us(0)}},
      {"a longest below the shortest is the shortest", us(50), us(10), {us(40), us(60)}, {us(50), us(50)}},
      {"a negative look is none", us(-5), us(0), {us(3)}, {us(0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IoSpin spin(c.shortest, c.longest);
    EXPECT_EQ(spin.current(), std::max(c.shortest, us(0)));
    ASSERT_EQ(c.idles.size(), c.looks.size());
    for (std::size_t i = 0; i < c.idles.size(); ++i) {
      spin.Slept(c.idles[i]);
      EXPECT_EQ(spin.current().count(), c.looks[i].count()) << "after gap " << i;
    }
  }
}

}  // namespace io_spin_test
