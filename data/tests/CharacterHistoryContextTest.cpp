// The snapshot of the other character of a loot or reward history entry: copies stand on their
// own, missing entries are dropped, and a stored character shows the look of its brief.
#include <gtest/gtest.h>

#include <memory>

#include "data/records/CharacterData.h"
#include "data/records/Equipment.h"
#include "data/records/LootRecords.h"
#include "platform/records/Fields.h"

namespace character_history_context_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::CharacterHistoryContext;
using BM::EquipmentType;
using BM::EquipmentVisual;
using BM::RareType;

// Builds a new heap object on each call, so the tests can tell a copy from its original by
// pointer. The level parameter is one byte wide: a test that expects a level of 300 has to pass
// what is left of it, 44.
std::shared_ptr<EquipmentVisual> Visual(int32_t itemId, EquipmentType type, RareType rare, uint8_t level) {
  auto v = std::make_shared<EquipmentVisual>();
  v->itemId = itemId;
  v->equipmentType = type;
  v->rareType = rare;
  v->level = level;
  return v;
}

TEST(CharacterHistoryContext, CopiedVisualsKeepEveryFieldAndDropMissingEntries) {
  struct Case {
    const char* name;
    CharacterHistoryContext::Visuals source;
    size_t size;
  } cases[] = {
      {"null list", nullptr, 0},
      {"empty list", CharacterHistoryContext::Visuals{}, 0},
      {"only missing entries", CharacterHistoryContext::Visuals{nullptr, nullptr}, 0},
      {"missing entries skipped",
       CharacterHistoryContext::Visuals{Visual(7, EquipmentType::Hair, RareType::Epic, 200), nullptr,
                                        Visual(9, EquipmentType::Horse, RareType::Legendary, 3)},
       2},
  };
  for (const Case& c : cases) {
    const CharacterHistoryContext::Visuals copy = CharacterHistoryContext::CopyEquipments(c.source);
    // A null source must still give a list that is not null, so a reader of the copy need not tell
    // the two apart.
    EXPECT_FALSE(copy.IsNull()) << c.name;
    // Stops the test on a wrong size, because the loop below indexes the copy and would run past
    // its end.
    ASSERT_EQ(copy.size(), c.size) << c.name;
    // Position in the compacted copy; it moves on for non-null originals alone. In the last case
    // the original at index 2 is compared with the copy at index 1.
    size_t next = 0;
    for (const auto& original : c.source) {
      if (!original) continue;
      const auto& made = copy[next++];
      EXPECT_NE(made.get(), original.get()) << c.name << ": a fresh visual";
      EXPECT_TRUE(platform::RecordEquals(*made, *original)) << c.name;
    }
  }
}

TEST(CharacterHistoryContext, ACopyStandsOnItsOwn) {
  CharacterHistoryContext context;
  context.characterName = "Rook";
  context.equipments = {Visual(7, EquipmentType::Hair, RareType::Rare, 4)};
  const auto copy = context.Copy();
  ASSERT_TRUE(copy);
  EXPECT_TRUE(platform::RecordEquals(*copy, context));
  // Changes the original at three depths: inside a visual, in the list and in the name. A copy
  // that shared its visual pointers would now show item 8.
  context.equipments[0]->itemId = 8;
  context.equipments.push_back(Visual(1, EquipmentType::Body, RareType::Common, 1));
  context.characterName = "Other";
  EXPECT_EQ(copy->characterName, platform::Str("Rook"));
  ASSERT_EQ(copy->equipments.size(), 1u);
  EXPECT_EQ(copy->equipments[0]->itemId, 7);
}

TEST(CharacterHistoryContext, AStoredCharacterShowsItsNameAndTheLookOfItsBrief) {
  EXPECT_EQ(CharacterHistoryContext::CaptureStored(nullptr), nullptr);

  BM::CharacterData record;
  record.id = "rook_s1";
  record.characterName = "Rook";
  auto hair = std::make_shared<BM::Equipment>();
  hair->equipmentType = EquipmentType::Hair;
  hair->itemId = 31;
  hair->rareType = RareType::Epic;
  hair->level = 300;  // kept in one byte by the visual
  auto title = std::make_shared<BM::Equipment>();
  title->equipmentType = EquipmentType::SkinTitle;
  title->itemId = 44;
  record.equipments = {hair, title, nullptr};

  const auto context = CharacterHistoryContext::CaptureStored(&record);
  ASSERT_TRUE(context);
  EXPECT_EQ(context->characterName, platform::Str("Rook"));
  // A brief built from the same record serves as the reference, so the two ways of choosing
  // visible equipment cannot drift apart unnoticed.
  const BM::CharacterBrief brief(record, nullptr);
  ASSERT_EQ(context->equipments.size(), brief.equipments.size());
  ASSERT_EQ(context->equipments.size(), 1u) << "the title is no worn visual of the brief";
  // The 44 is the hair's level, 300 - 256, and not the title's item id, which happens to be the
  // same number.
  EXPECT_TRUE(platform::RecordEquals(*context->equipments[0], *Visual(31, EquipmentType::Hair, RareType::Epic, 44)));
}

}  // namespace character_history_context_test
