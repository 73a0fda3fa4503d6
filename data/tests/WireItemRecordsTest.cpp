/*
 * Pins the bytes that item, buff and effect records take on the wire, by comparing encoded
 * hand-filled records with bytes spelled out by hand. The records here are held by shared pointer,
 * so their bytes open with a 01 presence flag, while a null pointer is a lone 00. Lists open with
 * an i32 count, where 0 means empty and -1 means null. Several tests also decode the bytes, so
 * writer and reader must agree on order and width. Fields a test leaves alone show up as their
 * default values, so changing a record's defaults can break these expectations.
 */
#include <gtest/gtest.h>

#include "data/model/BaseItem.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Equipment.h"
#include "data/tests/WireTestSupport.h"

namespace wire_item_records_test {

using namespace KDR::DataModels::BaseModels;
using namespace wire_test;

// Starts from a fresh object on each call, so a test may change its copy freely. The id is cleared
// because the constructor supplies one that could not be matched against fixed bytes. The level,
// lock, state and sorting order are left to the constructor, and the zero layout below relies on
// those being zero. The stats are set to an empty list, which writes count 0; a null list would
// write FF FF FF FF.
std::shared_ptr<Equipment> ZeroEquipment() {
  auto item = std::make_shared<Equipment>();
  item->id = nullptr;
  item->itemId = 0;
  item->madeBy = nullptr;
  item->rareType = RareType::Common;
  item->equipmentType = EquipmentType::Hair;
  item->stats = {};
  return item;
}

TEST(WireItemRecords, ZeroEquipmentIsThirtyFourBytes) {
  Bytes bytes = Encode(ZeroEquipment());
  // Adds up as flag 1, id 2, itemId 4, level 4, madeBy 2, rareType 4, equipmentType 4, stat count
  // 4, isLock 1, state 4 and sortingOrder 4, which makes 34. The two null texts take just their 00
  // 00 prefix.
  EXPECT_EQ(bytes, Hex("01  00 00  00 00 00 00  00 00 00 00  00 00  00 00 00 00  00 00 00 00"
                       "00 00 00 00  00  00 00 00 00  00 00 00 00"));
  EXPECT_EQ(bytes.size(), 34u);
  auto back = Decode<std::shared_ptr<Equipment>>(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->id.IsNull());  // the constructor's fresh id is overwritten by the wire's null
  EXPECT_FALSE(back->stats.IsNull());
  EXPECT_TRUE(back->stats.empty());
}

TEST(WireItemRecords, StatElementsCarryTheirOwnFlag) {
  auto item = ZeroEquipment();
  auto stat = std::make_shared<StatValue>();
  stat->statType = StatType::Wind;
  stat->value = 1.5f;
  stat->statDataType = StatDataType::Multipler;
  stat->statValueType = StatValueType::Max;
  // A null element still counts: the list writes 2, then the first stat behind its 01 flag, then a
  // single 00 for the second. Dropping nulls while writing would change the count and the
  // positions of later stats.
  item->stats = {stat, nullptr};
  item->level = 4;
  item->isLock = true;
  item->state = EquipmentState::Title;
  // Written as a float, so the last four bytes are those of 2.0f and not of the integer 2. The
  // lock byte and the state, 7 for Title, come between the stat list and this value.
  item->sortingOrder = 2;
  EXPECT_EQ(Encode(item), Cat({Hex("01"), Text(nullptr), I32(0), I32(4), Text(nullptr), I32(0), I32(0), I32(2),
                               Hex("01"), I32(34), F32(1.5f), I32(1), I32(1), Hex("00"), Hex("01"), I32(7), F32(2)}));
  auto back = RoundTrip(item);
  EXPECT_TRUE(platform::FieldEquals(back, item));
  ASSERT_EQ(back->stats.size(), 2u);
  EXPECT_EQ(back->stats[1], nullptr);
}

// The two enumerations take four bytes but the level takes one, so the record is 1 + 4 + 4 + 4 + 1
// = 14 bytes. 255 is the largest level that fits, and reading it back as 255 shows that the byte
// is treated as unsigned.
TEST(WireItemRecords, EquipmentVisualLevelIsOneByte) {
  auto visual = std::make_shared<EquipmentVisual>();
  visual->itemId = 12;
  visual->rareType = RareType::Legendary;
  visual->equipmentType = EquipmentType::Trap;
  visual->level = 255;
  Bytes bytes = Encode(visual);
  EXPECT_EQ(bytes, Cat({Hex("01"), I32(12), I32(3), I32(39), Hex("FF")}));
  EXPECT_EQ(Decode<std::shared_ptr<EquipmentVisual>>(bytes)->level, 255);
}

// One flag covers the whole object: the base parts follow the derived fields directly, with no
// flags of their own. ItemClass::BaseItem is -1 and so looks like a null list's count, which means
// a reader can tell them apart by position alone.
TEST(WireItemRecords, BoxWritesOwnFieldsThenBaseItemThenBaseData) {
  auto box = std::make_shared<Box>();
  box->boxType = EquipmentType::Chest;
  box->randomType = RandomType::CheckBox;
  box->isEventType = true;
  box->randomPacks = nullptr;
  box->itemClass = ItemClass::BaseItem;
  box->isTradable = true;
  box->cost = nullptr;
  box->id = 5;
  box->languageItem = {std::make_shared<LanguageItem>()};
  box->languageItem[0]->Name = "N";
  box->languageItem[0]->Description = nullptr;
  box->iconUrl = nullptr;
  box->isAvailable = false;
  EXPECT_EQ(Encode(box), Cat({Hex("01"), I32(30), I32(1), Hex("00 01"), I32(-1),    // Box
                              Hex("FF FF FF FF"), Hex("00 01 00"), I32(-1),         // BaseItem
                              I32(5), I32(1), Hex("01"), Text("N"), Text(nullptr),  // BaseData
                              Hex("00 00"), Text(nullptr), Hex("00")}));
  EXPECT_TRUE(platform::FieldEquals(RoundTrip(box), box));
}

// Each of the two leading lists brings its own count, so one season and one event type read 1, 3,
// 1, 19 before the chance. In the Stat below, the 0 ahead of the final 1 belongs to a member the
// test leaves at its default.
TEST(WireItemRecords, RandomPackAndStatLayouts) {
  auto pack = std::make_shared<RandomPack>();
  pack->seasonIDs = {3};
  pack->seasonEventTypes = {SeasonEventType::FinalWar};
  pack->chance = 0.5f;
  pack->itemClass = ItemClass::Box;
  pack->rareType = RareType::Epic;
  pack->itemId = 8;
  pack->minNumber = 1;
  pack->maxNumber = 2;
  EXPECT_EQ(Encode(pack),
            Cat({Hex("01"), I32(1), I32(3), I32(1), I32(19), F32(0.5f), I32(6), I32(2), I32(8), I32(1), I32(2)}));

  auto stat = std::make_shared<Stat>();
  stat->statType = StatType::Fury;
  stat->value = 1;
  stat->minValue = 2;
  stat->maxValue = 3;
  stat->statValueType = StatValueType::Max;
  EXPECT_EQ(Encode(stat), Cat({Hex("01"), I32(37), F32(1), F32(2), F32(3), I32(0), I32(1)}));

  auto gold = std::make_shared<CurrencyData>(100, CurrencyID::Gold);
  EXPECT_EQ(Encode(gold), Cat({Hex("01"), I32(100), I32(1)}));
  // A currency number that names no currency travels unchanged.
  EXPECT_EQ(Decode<std::shared_ptr<CurrencyData>>(Cat({Hex("01"), I32(1), I32(18)}))->currencyId, 18);
}

// Sets a null stat list on the buff and an empty one on the effect, so the endings differ: -1
// against 0.
TEST(WireItemRecords, BuffAndEffect) {
  auto buff = std::make_shared<Buff>();
  buff->buffId = 2;
  buff->remaninngTime = 9.5f;
  buff->stats = nullptr;
  EXPECT_EQ(Encode(buff), Cat({Hex("01"), I32(2), F32(9.5f), I32(-1)}));

  auto effect = std::make_shared<Effect>();
  effect->finalWarSourceClan = "clan-7";
  effect->effectId = 4;
  effect->endTime = "t";
  effect->stats = {};
  Bytes bytes = Encode(effect);
  EXPECT_EQ(bytes, Cat({Hex("01"), I32(4), Text("t"), I32(0)}));  // the source clan stays behind
  auto back = Decode<std::shared_ptr<Effect>>(bytes);
  EXPECT_TRUE(back->finalWarSourceClan.IsNull());
  EXPECT_EQ(back->endTime, "t");
}

}  // namespace wire_item_records_test
