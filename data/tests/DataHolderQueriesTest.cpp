// The typed queries over the game's own tables, built record by record in each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "data/model/CurrencyData.h"
#include "data/records/Card.h"
#include "data/records/DataHubQueries.h"
#include "data/records/Dialog.h"
#include "data/records/Item.h"
#include "data/records/NewArenaConfig.h"
#include "data/records/Quest.h"
#include "data/tests/DataHolderTestSupport.h"

namespace registry_test {

using namespace KDR::DataModels::BaseModels;
using E = EquipmentType;

// Each test fills the holder itself, and its expected numbers follow the order of the Add calls,
// since a new record's id equals its position until a test overwrites it. Inserting a card or
// quest in the middle of a test shifts every later number it expects.
class DataHolderQueriesTest : public RegistryFixture {
 protected:
  // Entries 12 and 17 of the language tables become language slots 0 and 1, English and French, so
  // the SetName(0, ...) calls below write the English name.
  DataHolderQueriesTest() : data(DataHolder::CreateInstance()) { data.LoadLanguage("[12,17]"); }

  // The returned pointer is the stored record, not a copy, so a test can set further fields such
  // as seasonEventType or craftable afterwards and the queries will see them. The defaults
  // describe a card that passes the availability and drop filters, so a test names only the flag
  // it wants to fail.
  std::shared_ptr<Card> AddCard(const char* name, E type, RareType rare = RareType::Common, bool available = true,
                                bool canDrop = true) {
    auto card = data.AddData<Card>();
    card->SetName(0, name);
    card->equipmentType = type;
    card->rareType = rare;
    card->isAvailable = available;
    card->canDrop = canDrop;
    return card;
  }
  // Only the number of conditions matters to these tests, so ClanCondition serves as a filler.
  // With zero the list stays as AddData made it, which is a different case from the null list one
  // test assigns by hand.
  std::shared_ptr<Quest> AddQuest(const char* name, QuestCategory category, bool available = true, int conditions = 0) {
    auto quest = data.AddData<Quest>();
    quest->SetName(0, name);
    quest->questCategory = category;
    quest->isAvailable = available;
    for (int i = 0; i < conditions; ++i)
      quest->questReciveConditions.push_back(std::make_shared<KDR::QuestModule::ClanCondition>());
    return quest;
  }

  DataHolder& data;
};

// The trailing numbers are the ids the expectations refer to. Cards 5 and 6 each break exactly one
// condition, so a missing filter shows up as one extra id.
TEST_F(DataHolderQueriesTest, DropListsTakeTheirEquipmentTypes) {
  AddCard("Braids", E::Hair);                                     // 0
  AddCard("Moustache", E::FaceHair);                              // 1
  AddCard("Iron Helm", E::Helmet);                                // 2
  AddCard("Tunic", E::Body);                                      // 3
  AddCard("Green Eyes", E::Eye);                                  // 4
  AddCard("Hidden Eyes", E::Eye, RareType::Common, false);        // 5 unavailable
  AddCard("Bound Hair", E::Hair, RareType::Common, true, false);  // 6 cannot drop
  AddCard("Sword Swing", E::SkinAttack);                          // 7
  AddCard("Champion", E::SkinTitle);                              // 8
  AddCard("Clan Banner", E::SkinClan);                            // 9
  AddCard("Wolf", E::Mob);                                        // 10
  auto moon = AddCard("Moon Lantern", E::EventItem);              // 11
  moon->seasonEventType = SeasonEventType::FullMoon;
  auto pumpkin = AddCard("Pumpkin", E::EventItem);  // 12
  pumpkin->seasonEventType = SeasonEventType::Halloween;
  AddCard("Stallion", E::Horse);  // 13

  using V = std::vector<int32_t>;
  // Hair, FaceHair, Body and Eye count as Skin. Card 5 is left out as unavailable and 6 because it
  // cannot drop.
  EXPECT_EQ(data.GetCards(DropType::Skin, SeasonEventType::None), (V{0, 1, 3, 4}));
  // Helmet is the equipment type here; Body, card 3, already went to Skin.
  EXPECT_EQ(data.GetCards(DropType::Equipment, SeasonEventType::None), (V{2}));
  EXPECT_EQ(data.GetCards(DropType::Collection, SeasonEventType::None), (V{7, 9})) << "not SkinTitle";
  EXPECT_EQ(data.GetCards(DropType::Horse, SeasonEventType::Halloween), (V{13}))
      << "the event counts for EventItem only";
  // Both event items are available, but 11 carries FullMoon, so only 12 remains.
  EXPECT_EQ(data.GetCards(DropType::EventItem, SeasonEventType::Halloween), (V{12}));
  // The table does hold a Mob card, number 10, so the empty result for DropType::Mob comes from
  // the type having no list, not from a lack of cards.
  for (DropType none : {DropType::None, DropType::Mob, DropType::Summon, DropType::BuffItem})
    EXPECT_TRUE(data.GetCards(none, SeasonEventType::None).empty()) << KDR::EnumName(none);
}

TEST_F(DataHolderQueriesTest, SearchesCountUnavailableRecordsAndFilterByKind) {
  AddCard("Oak Bow", E::Weapons);
  AddCard("Long Bow", E::Weapons, RareType::Rare, false);
  AddCard("Bow Tie", E::Back);
  AddCard("Axe", E::Weapons);

  EXPECT_EQ(data.GetCardCount("", E::All), 4) << "unavailable cards included";
  // Oak Bow, Long Bow and Bow Tie match: the text may stand anywhere in the name and case is
  // ignored.
  EXPECT_EQ(data.GetCardCount("bow", E::All), 3);
  EXPECT_EQ(data.GetCardCount("BOW", E::Weapons), 2);
  // The first argument counts within the matches, here 0 for Oak Bow and 1 for Long Bow.
  EXPECT_EQ(data.GetCard(1, "bow", E::Weapons)->GetName(0), "Long Bow");
  // Card 2 exists, but only two weapons match "bow", so index 2 is past the end and gives null.
  EXPECT_EQ(data.GetCard(2, "bow", E::Weapons), nullptr);
  EXPECT_EQ(data.GetCard(-1, "", E::All), nullptr);
  // The prefix is the card's number in the whole table. As the only match it would be 0 if results
  // were numbered.
  EXPECT_EQ(data.GetCardNameSearchList("bow", E::Back), std::vector<std::string>{"2_Bow Tie"});
  EXPECT_EQ(data.GetCards("", E::Weapons).size(), 3u);
}

TEST_F(DataHolderQueriesTest, DialogSearchesNumberByPositionInTheWholeTable) {
  const std::vector<std::pair<const char*, DialogType>> dialogs = {
      {"Welcome back", DialogType::Tip},        {"Not enough gold", DialogType::Dialog},
      {"Loading the map", DialogType::Loading}, {"Tap to move", DialogType::Tutorial},
      {"Gold chest", DialogType::Tip},          {"Gold is short", DialogType::Dialog},
  };
  for (const auto& [name, type] : dialogs) {
    auto d = data.AddData<Dialog>();
    d->SetName(0, name);
    d->dialogType = type;
  }
  // "gold" occurs in records 1, 4 and 5; 4 is a Tip and drops out because the search without a
  // type keeps to Dialog. The gap between 1 and 5 shows that the numbers are not renumbered.
  EXPECT_EQ(data.GetDialogNameSearchList("gold"), (std::vector<std::string>{"1_Not enough gold", "5_Gold is short"}));
  EXPECT_EQ(data.GetDialogNameSearchList("chest", DialogType::Tip), std::vector<std::string>{"4_Gold chest"});
  EXPECT_EQ(data.GetDialogCount("", DialogType::All), 6);
  EXPECT_EQ(data.GetDialogCount("gold", DialogType::Tip), 1);
  EXPECT_EQ(data.GetDialogs("").size(), 2u) << "the one-argument search takes the type Dialog";
  EXPECT_EQ(data.GetDialog(0, "map", DialogType::Loading)->GetName(0), "Loading the map");
  // The matches are records 1 and 5, so index 1 within them reaches record 5.
  EXPECT_EQ(data.GetDialog(1, "gold")->GetName(0), "Gold is short");
}

TEST_F(DataHolderQueriesTest, FilteredCardListsSkipUnavailableCards) {
  AddCard("Braids", E::Hair, RareType::Rare);
  // Anvil cannot drop, yet it still counts as available below: the two flags are filtered
  // separately.
  auto anvil = AddCard("Anvil", E::Item, RareType::Epic, true, false);
  anvil->craftable = true;
  AddCard("Hidden Braids", E::Hair, RareType::Rare, false);
  auto crown = AddCard("Crown", E::Helmet, RareType::Epic);
  crown->craftable = true;
  crown->seasonEventType = SeasonEventType::Noel;
  crown->id = 40;  // an id that is not its position: id lists give ids, position lists positions

  // Braids, Anvil and Crown; only Hidden Braids is skipped.
  EXPECT_EQ(data.GetAvailableCards().size(), 3u);
  EXPECT_EQ(data.GetCards(RareType::Rare).size(), 1u);
  EXPECT_EQ(data.GetCards(E::Hair).size(), 1u);
  EXPECT_EQ(data.GetCardIds(E::Helmet), std::vector<int32_t>{40});
  EXPECT_EQ(data.GetCardIds(E::Helmet, SeasonEventType::Noel), std::vector<int32_t>{40});
  EXPECT_TRUE(data.GetCardIds(E::Helmet, SeasonEventType::Halloween).empty());
  // Anvil kept the id it was given, so 1 is both its id and its position.
  EXPECT_EQ(data.GetNonDropCardIds(E::Item), std::vector<int32_t>{1});
  EXPECT_EQ(data.GetCraftableCardIds(E::Helmet), std::vector<int32_t>{40});
  // Crown appears as 3, its position, whereas the id list just above gives 40 for the same card.
  // The two kinds of result must not be mixed.
  EXPECT_EQ(data.GetCraftableCards(), (std::vector<int32_t>{1, 3}));
}

TEST_F(DataHolderQueriesTest, QuestListsAndTheLazyConditionSequence) {
  AddQuest("Find the road", QuestCategory::Tutorial, true, 1);   // 0
  AddQuest("Pick a weapon", QuestCategory::Tutorial);            // 1: no conditions
  AddQuest("Hunt wolves", QuestCategory::CyclicQuest, true, 2);  // 2
  AddQuest("Old quest", QuestCategory::Tutorial, false, 1);      // 3 unavailable
  AddQuest("Daily gold", QuestCategory::DailyQuest);             // 4
  auto nullConditions = AddQuest("Null list", QuestCategory::Tutorial);
  nullConditions->questReciveConditions = nullptr;  // 5

  // True selects the Tutorial quests and false all other categories; unavailable quest 3 is in
  // neither.
  std::vector<int32_t> tutorial = data.GetQuestIds(true), others = data.GetQuestIds(false);
  EXPECT_EQ(tutorial, (std::vector<int32_t>{0, 1, 5}));
  EXPECT_EQ(others, (std::vector<int32_t>{2, 4}));
  // A set drops duplicates, so its size equals 3 + 2 only if no quest is listed twice or in both
  // lists.
  std::set<int32_t> all(tutorial.begin(), tutorial.end());
  all.insert(others.begin(), others.end());
  EXPECT_EQ(all.size(), tutorial.size() + others.size()) << "each available quest once";
  EXPECT_EQ(data.GetCyclicQuest(), std::vector<int32_t>{2});
  EXPECT_EQ(data.GetQuestCount("", QuestCategory::All), 6);
  // The single match is "Old quest", which is unavailable: text searches ignore that flag, unlike
  // the id lists above.
  EXPECT_EQ(data.GetQuests("quest", QuestCategory::Tutorial).size(), 1u);

  // Of the Tutorial quests only 0 qualifies: 1 has an empty condition list, 3 is unavailable and 5
  // has a null list, which must be passed over without being read.
  auto sequence = data.GetQuestHaveCondition(QuestCategory::Tutorial);
  // Captures the one sequence by reference and walks it anew on each call, so a changed result
  // comes from the table and not from a fresh query.
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& quest : sequence) out.push_back(quest->GetName(0));
    return out;
  };
  EXPECT_EQ(names(), std::vector<std::string>{"Find the road"});
  AddQuest("Late arrival", QuestCategory::Tutorial, true, 3);
  EXPECT_EQ(names(), (std::vector<std::string>{"Find the road", "Late arrival"}))
      << "each enumeration sees its own time";
  // Reloading with an empty array clears the quests, and the sequence obtained earlier must follow
  // that too.
  data.Reload("Quest", "[]");
  EXPECT_TRUE(names().empty());
}

TEST_F(DataHolderQueriesTest, RandomPicksFollowTheSeedAndTheRarityDraw) {
  AddCard("Plain", E::Hair, RareType::Common);
  AddCard("Shiny", E::Hair, RareType::Rare);
  AddCard("Glowing", E::Hair, RareType::Epic);
  AddCard("Radiant", E::Hair, RareType::Epic);
  AddCard("Gone", E::Hair, RareType::Epic, false);

  // A generator whose draws are scripted per seed: the first draw of each new generator.
  std::vector<std::pair<int32_t, int32_t>> calls;
  // Seed 7 leads to Epic, 8 to Legendary and 9 to Common. Changing a number may move the draw into
  // another rarity.
  std::map<int32_t, std::vector<int32_t>> script = {{7, {9979}}, {8, {9999}}, {9, {0}}};
  data.SetSeededRandom([&](int32_t seed) -> DataHolder::RandomRange {
    // Every new generator gets its own copy of the script, so asking again for the same seed
    // replays it from the start. The shared pointer keeps the remaining draws common to all copies
    // of the returned function.
    auto draws = std::make_shared<std::vector<int32_t>>(script[seed]);
    return [&calls, draws, seed](int32_t lo, int32_t hi) {
      calls.emplace_back(seed, hi);
      int32_t v = draws->empty() ? lo : draws->front();
      if (!draws->empty()) draws->erase(draws->begin());
      // The upper bound is exclusive, hence hi - 1. std::clamp needs lo <= hi - 1, so the range
      // must not be empty.
      return std::clamp(v, lo, hi - 1);
    };
  });

  auto epic = data.GetRandomCard(7);
  ASSERT_TRUE(epic);
  EXPECT_EQ(epic->rareType, RareType::Epic);
  EXPECT_EQ(epic->GetName(0), "Radiant") << "the second draw starts again from the seed: 9979 clamped to the last";
  // The first draw picks the rarity out of 10000, the second a card out of 2, because unavailable
  // "Gone" is not counted. This check must precede the later picks, which append to the same log.
  EXPECT_EQ(calls, (std::vector<std::pair<int32_t, int32_t>>{{7, 10000}, {7, 2}}));
  EXPECT_EQ(data.GetRandomCard(8), nullptr) << "Legendary drawn, no available Legendary card";
  EXPECT_EQ(data.GetRandomCard(9)->GetName(0), "Plain");
  EXPECT_EQ(data.GetRandomCard(RareType::Legendary, 9), nullptr);

  // Drops the scripted function, which refers to local variables of this test; the picks below run
  // without it.
  data.SetSeededRandom(nullptr);
  for (int seed : {1, 42, 20240101}) {
    auto a = data.GetRandomCard(RareType::Epic, seed), b = data.GetRandomCard(RareType::Epic, seed);
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b) << "the same seed over the same tables gives the same pick";
    EXPECT_NE(a->GetName(0), "Gone");
  }
}

TEST_F(DataHolderQueriesTest, ItemsCurrenciesAndArenas) {
  const std::vector<std::pair<const char*, ItemType>> items = {
      {"Starter pack", ItemType::Mira}, {"Arena crate", ItemType::Arena}, {"Miner's lamp", ItemType::Mira}};
  for (const auto& [name, type] : items) {
    auto item = data.AddData<Item>();
    item->SetName(0, name);
    item->itemType = type;
  }
  EXPECT_EQ(data.GetItems(ItemType::Mira).size(), 2u);
  EXPECT_EQ(data.GetItemCount("", ItemType::All), 3);
  // Index 0 is the first match of type Arena, although the crate is at position 1 in the table.
  EXPECT_EQ(data.GetItem(0, "crate", ItemType::Arena)->GetName(0), "Arena crate");
  EXPECT_EQ(data.GetItemNameSearchList("lamp", ItemType::Mira), std::vector<std::string>{"2_Miner's lamp"});
  // Either Mira item may be picked, so only the type is checked.
  auto pick = data.GetRandomItem(ItemType::Mira, 3);
  ASSERT_TRUE(pick);
  EXPECT_EQ(pick->itemType, ItemType::Mira);
  EXPECT_EQ(data.GetRandomItem(ItemType::Vip, 3), nullptr);

  EXPECT_EQ(data.GetCurrencyId("GOLD"), 0) << "no table yet";
  for (const char* code : {"USD", "GOLD", "GEM"}) {
    auto currency = data.AddData<Currency>();
    currency->Code = code;
    currency->SetName(0, std::string(code) + " coin");
  }
  EXPECT_EQ(data.GetCurrencyId("GEM"), 2);
  EXPECT_EQ(data.GetCurrencyId("gem"), 0) << "codes compare exactly";
  // An unknown code gives 0, which is also the id of the first currency, USD, so the result alone
  // does not tell the two apart.
  EXPECT_EQ(data.GetCurrencyId("SHELL"), 0);
  // Unlike codes, names compare without regard to case: "GOLD coin" is found at 1.
  EXPECT_EQ(data.GetCurrencyIdByName("gold COIN"), 1);
  EXPECT_EQ(data.GetCurrencyIdByName("copper"), 0);

  EXPECT_EQ(data.GetNewArenaIdFromIndex(0), -1);
  // Ids 5 and 6 differ from positions 0 and 1, so a mix-up of id and index would fail the checks
  // below.
  for (int id : {5, 6}) {
    auto arena = data.AddData<NewArenaConfig>();
    arena->id = id;
    arena->SetName(0, id == 5 ? "Faction War" : "Survival");
  }
  EXPECT_EQ(data.GetNewArenaNameList(), (std::vector<std::string>{"5_Faction War", "6_Survival"}));
  EXPECT_EQ(data.GetNewArenaIdFromIndex(1), 6);
  EXPECT_EQ(data.GetNewArenaIdFromIndex(-1), -1);
  EXPECT_EQ(data.GetNewArenaIdFromIndex(2), -1);
  EXPECT_EQ(data.GetNewArenaIndexFromId(6), 1);
  // 0 is a valid index but no arena's id, so the reverse lookup gives -1.
  EXPECT_EQ(data.GetNewArenaIndexFromId(0), -1);
}

TEST_F(DataHolderQueriesTest, NameListByItemClassAndLanguages) {
  AddCard("Braids", E::Hair);
  auto item = data.AddData<Item>();
  item->SetName(0, "Lamp");

  EXPECT_EQ(data.GetDataNameListByItemClass(ItemClass::Card), std::vector<std::string>{"0_Braids"});
  EXPECT_EQ(data.GetDataNameListByItemClass(ItemClass::Item), std::vector<std::string>{"0_Lamp"});
  EXPECT_EQ(data.GetDataNameListByItemClass(ItemClass::Box), std::vector<std::string>{}) << "found, with no table";
  // These classes give no list at all, as opposed to Box, whose list exists but is empty.
  for (ItemClass none : {ItemClass::BaseItem, ItemClass::Emote, ItemClass::Recipe, ItemClass::ClanTitle,
                         ItemClass::VipBonusStat, static_cast<ItemClass>(77)})
    EXPECT_FALSE(data.GetDataNameListByItemClass(none)) << KDR::EnumName(none);

  // 99 and -1 match no language but still occupy slots 2 and 3 with empty names, so the slots keep
  // their numbering; index 4 lies past the list.
  data.LoadLanguage("[12,17,99,-1]");
  EXPECT_EQ(data.GetLanguageName(1), "French");
  EXPECT_EQ(data.GetLanguageName(2), "") << "an index no language has";
  EXPECT_EQ(data.GetLanguageName(4), "");
  EXPECT_EQ(data.GetLanguageName(-1), "");
  EXPECT_EQ(data.GetLanguageNameList(), (std::vector<std::string>{"English", "French", "", ""}));
  for (std::size_t i = 0; i < DataHolder::kLanguageCount; ++i)
    EXPECT_TRUE(!DataHolder::LanguageName[i].empty() && !DataHolder::LanguageCode[i].empty() &&
                !DataHolder::CountryName[i].empty())
        << i;
  // The leading space is part of the stored name, so the comparison needs it.
  EXPECT_EQ(DataHolder::LanguageName[6], " Chinese (Simplified)");
  EXPECT_EQ(DataHolder::LanguageCode[7], "zh-TW");
  EXPECT_EQ(DataHolder::LanguageCode[15], "tl");
  EXPECT_EQ(DataHolder::LanguageCode[12], "en");
  EXPECT_EQ(DataHolder::LanguageCode[20], "iw");
  EXPECT_EQ(DataHolder::CountryName[45], "Vietnam");
}

TEST_F(DataHolderQueriesTest, CardsAreFoundByTheRecordsThroughTheRegistry) {
  AddCard("Braids", E::Hair);
  // FindCard is given no holder, so it has to reach the one the fixture created.
  auto found = FindCard(0);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetName(0), "Braids");
  EXPECT_EQ(FindCard(1), nullptr);
}

}  // namespace registry_test
