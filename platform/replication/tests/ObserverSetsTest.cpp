#include "platform/replication/ObserverSets.h"

#include "platform/replication/ObserverList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace observer_sets_test {

using platform::NetworkIdentity;
using platform::ObservedList;
using platform::ObserverEntry;
using platform::ObserverList;
using platform::ObserverSets;
using platform::RemoteClient;

// Stand-ins told apart by address only: the sets never read through them.
RemoteClient* Client(uintptr_t n) { return reinterpret_cast<RemoteClient*>(n * 16); }

std::vector<ObserverEntry> Entries(const ObserverSets& sets, std::size_t i) {
  const auto set = sets[i];
  return {set.begin(), set.end()};
}

// Each set closed must hold what assigning the same entries into a map by id leaves there.
TEST(ObserverSets, AClosedSetIsWhatAMapByIdWouldHold) {
  const std::vector<std::vector<ObserverEntry>> cases = {
      {},
      {{4, Client(4)}},
      {{9, Client(9)}, {2, Client(2)}, {5, Client(5)}},
      {{3, Client(1)}, {1, Client(7)}, {3, Client(3)}},  // a repeated id: the last added wins
      {{2, Client(2)}, {2, Client(2)}, {2, Client(2)}},
      {{1, Client(1)}, {3, Client(3)}, {8, Client(8)}},   // in order already, as a grid's table gives
      {{1, Client(1)}, {3, Client(3)}, {3, Client(9)}},   // in order but for a repeat at the end
      {{-7, Client(1)}, {3, Client(3)}, {2, Client(2)}},  // in order but for the last
      {{-1, Client(11)}, {0, nullptr}, {-5, Client(12)}},
  };
  ObserverSets sets;
  sets.Clear();
  for (const auto& added : cases) {
    for (const ObserverEntry& e : added) sets.Add(e.connectionId, e.connection);
    sets.Close();
  }
  ASSERT_EQ(sets.size(), cases.size());
  std::size_t total = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    std::map<int, RemoteClient*> map;
    for (const ObserverEntry& e : cases[i]) map[e.connectionId] = e.connection;
    std::vector<ObserverEntry> expected;
    for (const auto& [id, c] : map) expected.push_back({id, c});
    EXPECT_EQ(Entries(sets, i), expected) << "set " << i;
    total += expected.size();
  }
  EXPECT_EQ(sets.entryCount(), total);

  // Cleared, the storage serves the next rebuild from nothing.
  sets.Clear();
  EXPECT_EQ(sets.size(), 0u);
  EXPECT_EQ(sets.entryCount(), 0u);
  sets.Append({{8, Client(8)}, {3, Client(3)}});
  sets.Close();
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(Entries(sets, 0), (std::vector<ObserverEntry>{{3, Client(3)}, {8, Client(8)}}));
  EXPECT_TRUE(Entries(sets, 1).empty());
}

TEST(ObserverSets, RetainKeepsEachSetsChosenEntriesInPlace) {
  ObserverSets sets;
  const std::vector<std::vector<int>> ids = {{1, 2, 3}, {}, {4}, {5, 6}, {7, 8, 9, 10}};
  for (const auto& set : ids) {
    for (int id : set) sets.Add(id, Client(static_cast<uintptr_t>(id)));
    sets.Close();
  }
  std::vector<std::size_t> asked;
  // Odd ids go, and every entry of set 3; set 1 is empty and never asked about.
  sets.Retain([&](std::size_t i, const ObserverEntry& e) {
    asked.push_back(i);
    EXPECT_EQ(e.connection, Client(static_cast<uintptr_t>(e.connectionId)));
    return i != 3 && e.connectionId % 2 == 0;
  });
  EXPECT_EQ(asked, (std::vector<std::size_t>{0, 0, 0, 2, 3, 3, 4, 4, 4, 4}));
  const std::vector<std::vector<int>> kept = {{2}, {}, {4}, {}, {8, 10}};
  ASSERT_EQ(sets.size(), kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    std::vector<int> got;
    for (const ObserverEntry& e : sets[i]) got.push_back(e.connectionId);
    EXPECT_EQ(got, kept[i]) << "set " << i;
  }
  EXPECT_EQ(sets.entryCount(), 4u);
}

NetworkIdentity* Identity(uintptr_t n) { return reinterpret_cast<NetworkIdentity*>(n * 16); }

// The flat lists answer as the map and the set they stand for, through any mix of changes.
TEST(ObserverList, AnswersAsAMapByIdAndASetThroughRandomChanges) {
  std::mt19937 random(7);
  ObserverList list;
  ObservedList observed;
  std::map<int, RemoteClient*> model;
  std::set<NetworkIdentity*> observedModel;
  for (int step = 0; step < 20000; ++step) {
    const int id = static_cast<int>(random() % 300);
    RemoteClient* client = Client(static_cast<uintptr_t>(id) + (random() % 4 == 0 ? 1000 : 0));
    NetworkIdentity* identity = Identity(1 + random() % 300);
    switch (random() % 3) {
      case 0:
      case 1:
        list.Insert(id, client);
        model[id] = client;
        observed.Insert(identity);
        observedModel.insert(identity);
        break;
      default: {
        // Only the entry of that very connection goes.
        list.Erase(id, client);
        if (auto it = model.find(id); it != model.end() && it->second == client) model.erase(it);
        observed.Erase(identity);
        observedModel.erase(identity);
      }
    }
    ASSERT_EQ(list.size(), model.size());
    ASSERT_EQ(list.count(id), model.count(id));
    ASSERT_EQ(list.Find(id), model.count(id) ? model[id] : nullptr);
    ASSERT_EQ(observed.Contains(identity), observedModel.count(identity) == 1);
  }
  std::vector<ObserverEntry> expected;
  for (const auto& [id, client] : model) expected.push_back({id, client});
  EXPECT_EQ(std::vector<ObserverEntry>(list.begin(), list.end()), expected);
  EXPECT_EQ(observed.Snapshot(), std::vector<NetworkIdentity*>(observedModel.begin(), observedModel.end()));
}

}  // namespace observer_sets_test
