/*
 * Checks three sets of small rules that need no engine: whether a saved equipment set can be
 * applied again, the JSON form of a server region, and the sender, packs and receivers of a mail
 * task. The equipment tests start from a fixture where the worn items match the saved set exactly,
 * and each step then changes one thing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/download/ServerRegion.h"
#include "platform/records/Json.h"
#include "world/records/EquipmentSetRules.h"
#include "world/records/SendMailTaskRules.h"

namespace small_records_test {

namespace BM = KDR::DataModels::BaseModels;
using EquipmentSetRules::CanReapply;
using EquipmentSetRules::EquipmentList;

// Only the id and the type matter to these tests, so the constructor gets neutral values and both
// fields are set afterwards.
std::shared_ptr<BM::Equipment> Item(std::string id, BM::EquipmentType type) {
  auto e = std::make_shared<BM::Equipment>(-1, BM::RareType::Common, false);
  e->id = id;
  e->equipmentType = type;
  return e;
}

// The saved counterpart of Item. An entry is met only by an item with the same id and the same
// type.
std::shared_ptr<BM::EquipmentInSet> Entry(std::string id, BM::EquipmentType type) {
  auto e = std::make_shared<BM::EquipmentInSet>();
  e->id = id;
  e->equipmentType = type;
  return e;
}

// Starts from a weapon "w" and a cloth "a", both saved and both worn, with nothing in the
// inventory or collection. Reapplying would change nothing in that state, so CanReapply is false
// until a test alters it.
class EquipmentSetTest : public ::testing::Test {
 protected:
  EquipmentSetTest() {
    set_.equipmentInSets.push_back(Entry("w", BM::EquipmentType::Weapons));
    set_.equipmentInSets.push_back(Entry("a", BM::EquipmentType::Cloth));
    worn_.push_back(Item("w", BM::EquipmentType::Weapons));
    worn_.push_back(Item("a", BM::EquipmentType::Cloth));
  }
  BM::EquipmentSetData set_;
  // Passed by pointer, so a test can tell a list that is absent from one that is empty.
  EquipmentList worn_, inventory_, collection_;
};

TEST_F(EquipmentSetTest, WornExactlyCannotBeReappliedButOneMoreWornItemCan) {
  EXPECT_FALSE(CanReapply(set_, &worn_, &inventory_, &collection_));
  // The helmet is not part of the set, so what is worn no longer equals what is saved.
  worn_.push_back(Item("h", BM::EquipmentType::Helmet));
  EXPECT_TRUE(CanReapply(set_, &worn_, &inventory_, &collection_));
  // An item of a type outside sets does not count.
  worn_.back() = Item("x", BM::EquipmentType::Item);
  EXPECT_FALSE(CanReapply(set_, &worn_, &inventory_, &collection_));
}

TEST_F(EquipmentSetTest, ItemsOwnedElsewhereMakeItReapplyableAndASoldOneDoesNot) {
  // Moves the cloth from the body to the inventory. The copy has to come before pop_back, which
  // drops the worn list's share of it.
  inventory_.push_back(worn_.back());
  worn_.pop_back();
  EXPECT_TRUE(CanReapply(set_, &worn_, &inventory_, &collection_));
  inventory_.clear();
  collection_.push_back(Item("a", BM::EquipmentType::Cloth));
  EXPECT_TRUE(CanReapply(set_, &worn_, &inventory_, &collection_));
  collection_.clear();  // sold
  EXPECT_FALSE(CanReapply(set_, &worn_, &inventory_, &collection_));
  // An absent inventory or collection counts as owning nothing there, whereas an absent worn list
  // is refused outright in the next test.
  EXPECT_FALSE(CanReapply(set_, &worn_, nullptr, nullptr));
}

TEST_F(EquipmentSetTest, MissingPiecesAreRefused) {
  EXPECT_FALSE(CanReapply(set_, nullptr, &inventory_, &collection_));
  // Works on a copy, so set_ keeps its two valid entries and can restore the copy for the next
  // case.
  auto broken = set_;
  broken.equipmentInSets.push_back(nullptr);
  EXPECT_FALSE(CanReapply(broken, &worn_, &inventory_, &collection_));
  broken = set_;
  broken.equipmentInSets.push_back(Entry("", BM::EquipmentType::Helmet));
  EXPECT_FALSE(CanReapply(broken, &worn_, &inventory_, &collection_));
  BM::EquipmentSetData none;
  // A null list, not an empty one, stands for a record whose entries were never there.
  none.equipmentInSets = platform::List<std::shared_ptr<BM::EquipmentInSet>>::Null();
  EXPECT_FALSE(CanReapply(none, &worn_, &inventory_, &collection_));
  // Same id but another type is not the saved item.
  worn_[0] = Item("w", BM::EquipmentType::Cloth);
  EXPECT_FALSE(CanReapply(set_, &worn_, &inventory_, &collection_));
}

TEST(ServerRegionTest, JsonRoundTripKeepsEveryField) {
  ServerRegion region;
  region.RegionId = "eu-1";
  region.ServerIp = "10.0.0.7";
  region.RegionName = "Europe";
  region.isNew = true;
  region.isHidden = true;
  region.tcpPort = 4001;
  region.udpPort = 65535;
  const std::string text = platform::ToJsonText(region);
  auto back = platform::FromJsonText<ServerRegion>(text);
  ASSERT_TRUE(back);
  // Comparing the whole text covers the fields not checked one by one, and the values set above
  // differ from the defaults, so a dropped field would show.
  EXPECT_EQ(platform::ToJsonText(*back), text);
  EXPECT_EQ(back->tcpPort, 4001);
  EXPECT_EQ(back->udpPort, 65535);
  EXPECT_EQ(std::string(back->RegionName), "Europe");
  // Keys are the field names; missing ones keep their defaults.
  auto partial = platform::FromJsonText<ServerRegion>(R"({"RegionId":"LocalServer","ServerIp":"localhost"})");
  ASSERT_TRUE(partial);
  // The two default ports differ, TCP 3001 and UDP 3000, so mixing them up would be noticed.
  EXPECT_EQ(partial->tcpPort, 3001);
  EXPECT_EQ(partial->udpPort, 3000);
  EXPECT_FALSE(partial->isHidden);
}

// A local type with just these two fields, which works because CheckItemPacks accepts any pack
// type that has them, directly or through a shared_ptr.
struct Pack {
  int32_t itemId;
  int32_t quantity;
};

TEST(SendMailTaskTest, RefusesSendersOutsideTheSystemOnesAndBadPacks) {
  const std::vector<std::string> system{"System", "Events"};
  // An empty sender becomes the first system name. Other names must match exactly, including case,
  // and with no system names there is nothing to fall back on.
  EXPECT_EQ(SendMailTaskRules::ResolveSender("", system), "System");
  EXPECT_EQ(SendMailTaskRules::ResolveSender("Events", system), "Events");
  EXPECT_EQ(SendMailTaskRules::ResolveSender("alice", system), std::nullopt);
  EXPECT_EQ(SendMailTaskRules::ResolveSender("system", system), std::nullopt);
  EXPECT_EQ(SendMailTaskRules::ResolveSender("", {}), std::nullopt);

  struct Case {
    std::vector<Pack> packs;
    std::optional<std::string> refusal;
  };
  // The first bad pack decides the refusal, and quantity is checked before the id: {-2, 0} is
  // refused for its 0. Item id 0 is accepted.
  const std::vector<Case> cases{
      {{{5, 1}, {0, 10}}, std::nullopt},
      {{{5, 0}}, "Invalid item quantity: 0"},
      {{{5, -3}}, "Invalid item quantity: -3"},
      {{{-1, 1}}, "Invalid itemId: -1"},
      {{{5, 1}, {-2, 0}}, "Invalid item quantity: 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(SendMailTaskRules::CheckItemPacks(c.packs), c.refusal);
  // A null pack is skipped, and the check goes on to the one behind it.
  std::vector<std::shared_ptr<Pack>> withNull{nullptr, std::make_shared<Pack>(Pack{-4, 1})};
  EXPECT_EQ(SendMailTaskRules::CheckItemPacks(withNull), "Invalid itemId: -4");

  const std::vector<std::string> receivers{"", "bob", ""};
  // Empty names are dropped. The fallback "admin" is used only when no name is left.
  EXPECT_EQ(SendMailTaskRules::ResolveReceivers(receivers, "admin"), (std::vector<std::string>{"bob"}));
  EXPECT_EQ(SendMailTaskRules::ResolveReceivers(std::vector<std::string>{""}, "admin"),
            (std::vector<std::string>{"admin"}));
}

}  // namespace small_records_test
