// Paging and replacing a client's newest-first copy of server records.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/utils/ClientCollectionCache.h"

namespace client_collection_cache_test {

namespace Cache = Corvane::Testing::ClientCollectionCache;
using platform::DateTime;

// Equality compares all three fields, so the list checks below also notice a wrong day or closed
// flag. The day goes straight into a January date, so it has to stay within 1 to 31.
struct Record {
  std::string id;
  int day = 1;
  bool closed = false;
  bool operator==(const Record&) const = default;
};

// A higher day gives a later date, so day 3 sorts ahead of day 1 in a newest-first list.
const Cache::OrderSelector<Record> kByDay = [](const Record& r) { return DateTime(2024, 1, r.day); };
const Cache::IdSelector<Record> kById = [](const Record& r) { return r.id; };
const Cache::Predicate<Record> kClosed = [](const Record& r) { return r.closed; };

// Hands its argument back unchanged. It gives a braced list a type, because a bare braced list
// cannot be an argument of EXPECT_EQ.
std::vector<int> Numbers(const std::vector<int>& v) { return v; }

TEST(ClientCollectionCache, Pages) {
  std::vector<int> records;
  for (int i = 0; i < 25; ++i) records.push_back(i);
  EXPECT_EQ(Cache::GetPage(records, 1, 10), Numbers({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Pages count from 1, so page 3 of 10 skips 20 records and returns the 5 that are left of 25.
  EXPECT_EQ(Cache::GetPage(records, 3, 10), Numbers({20, 21, 22, 23, 24}));
  // Page 4 would begin at index 30, past the end, which gives an empty page and not an error.
  EXPECT_TRUE(Cache::GetPage(records, 4, 10).empty());
  EXPECT_TRUE(Cache::GetPage(records, 0, 10).empty());
  EXPECT_TRUE(Cache::GetPage(records, -2, 10).empty());
  EXPECT_TRUE(Cache::GetPage(records, 1, 0).empty());
  // The element type is spelled out because it cannot be deduced from nullptr. A missing list
  // reads as an empty one.
  EXPECT_TRUE(Cache::GetPage<int>(nullptr, 1, 10).empty());
  // The first record of a far page lies past any count a 32-bit product could wrap into.
  EXPECT_TRUE(Cache::GetPage(records, 2'000'000'000, 2'000'000'000).empty());
}

TEST(ClientCollectionCache, ReplaceAllIsNewestFirstAndStable) {
  const std::vector<Record> incoming = {{"a", 1}, {"b", 3}, {"c", 1}, {"d", 3}};
  // The day 3 records b and d move ahead of a and c, and each pair keeps its incoming order.
  EXPECT_EQ(Cache::ReplaceAll(incoming, kByDay), (std::vector<Record>{{"b", 3}, {"d", 3}, {"a", 1}, {"c", 1}}));
  EXPECT_TRUE(Cache::ReplaceAll<Record>(nullptr, kByDay).empty());
  try {
    Cache::ReplaceAll<Record>(nullptr, nullptr);
    // Reached only if nothing was thrown; without it a missing exception would pass unnoticed.
    ADD_FAILURE() << "a missing selector fails, even for no list";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "orderSelector");
  }
}

TEST(ClientCollectionCache, ReplaceOne) {
  const std::vector<Record> existing = {{"x", 5}, {"a", 4}, {"A", 3}, {"a", 2}};
  // A record that reached its end leaves with its duplicates; the rest keep their order.
  EXPECT_EQ(Cache::ReplaceOne(existing, Record{"a", 9, true}, kById, kClosed, kByDay),
            (std::vector<Record>{{"x", 5}, {"A", 3}}));
  // No record has this id, so a closed record changes nothing: it is neither inserted nor a reason
  // to reorder.
  EXPECT_EQ(Cache::ReplaceOne(existing, Record{"gone", 9, true}, kById, kClosed, kByDay), existing);
  // A live record replaces its old copies and the list is ordered again; ids differ by case.
  EXPECT_EQ(Cache::ReplaceOne(existing, Record{"a", 6}, kById, kClosed, kByDay),
            (std::vector<Record>{{"a", 6}, {"x", 5}, {"A", 3}}));
  // Day 1 is the oldest date here, so the new record lands last. The two "a" records both stay,
  // since duplicates are dropped only for the id being replaced.
  EXPECT_EQ(Cache::ReplaceOne(existing, Record{"new", 1}, kById, kClosed, kByDay),
            (std::vector<Record>{{"x", 5}, {"a", 4}, {"A", 3}, {"a", 2}, {"new", 1}}));
  EXPECT_EQ(existing.size(), 4u) << "the list given is left as it was";
  const Record one{"n", 1};
  EXPECT_EQ(Cache::ReplaceOne<Record>(nullptr, &one, kById, kClosed, kByDay), (std::vector<Record>{{"n", 1}}));

  struct Missing {
    const char* name;
    std::function<void()> call;
  };
  // Each entry leaves out one argument and keeps the rest valid, so the exception text can only
  // name that argument.
  const Missing missing[] = {
      {"incoming", [&] { Cache::ReplaceOne<Record>(&existing, nullptr, kById, kClosed, kByDay); }},
      {"idSelector", [&] { Cache::ReplaceOne<Record>(&existing, &one, nullptr, kClosed, kByDay); }},
      {"isTerminal", [&] { Cache::ReplaceOne<Record>(&existing, &one, kById, nullptr, kByDay); }},
      {"orderSelector", [&] { Cache::ReplaceOne<Record>(&existing, &one, kById, kClosed, nullptr); }},
  };
  for (const Missing& m : missing) {
    try {
      m.call();
      ADD_FAILURE() << m.name;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), m.name);
    }
  }
}

}  // namespace client_collection_cache_test
