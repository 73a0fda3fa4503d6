/*
 * Checks the record base classes: the JSON they write and read, copying, access to fields by name,
 * the values a new record starts with, and the texts per language. Small records declared first
 * supply the special cases, such as a class without fields or one with its own ToJson.
 * RegistryScope binds itself as the IDataHolder service for as long as it lives, and records
 * created meanwhile take their id and languages from it. Outside such a scope the tests expect id
 * 0 and no languages.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "core/utils/DataUtilsCommon.h"
#include "core/utils/DataUtilsJson.h"
#include "data/model/BaseItem.h"
#include "data/model/BaseModelImpl.h"
#include "data/ports/IDataHolder.h"
#include "data/testing/NullDataHolder.h"
#include "platform/engine/Service.h"

namespace dm_test {

using namespace KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using platform::List;
using platform::Str;

// A subclass's own fields come before the inherited ones in the JSON, so a Card's text begins with
// power.
struct Card : BaseItem {
  int32_t power = 3;
  GAME_MODEL(Card, BaseItem, GAME_FIELD(power))
};

// A record with no fields of its own.
struct Ping : BaseModel {
  GAME_MODEL(Ping, BaseModel)
};

// A record that holds another through a pointer to its base.
struct Envelope : BaseModel {
  std::shared_ptr<BaseModel> payload;
  List<std::shared_ptr<BaseData>> entries;
  GAME_MODEL(Envelope, BaseModel, GAME_FIELD(payload), GAME_FIELD(entries))
};

// A record with a JSON text of its own making.
struct Tagged : BaseModel {
  int32_t n = 1;
  // The override writes ten times n, so a test can tell from the number whether this text or the
  // generated one was used.
  GAME_MODEL(Tagged, BaseModel, GAME_FIELD(n))
  std::string ToJson() const override { return R"({"n":)" + std::to_string(n * 10) + "}"; }
};

// Derived without its GAME_MODEL line.
struct Forgotten : Box {
  int32_t extra = 1;
  GAME_RECORD(Forgotten, Box, GAME_FIELD(extra))
};

}  // namespace dm_test

// These lines stand at global scope with qualified names, after the types are complete. Forgotten
// has none, in keeping with its case.
GAME_MODEL_DEFINE(dm_test::Card)
GAME_MODEL_DEFINE(dm_test::Ping)
GAME_MODEL_DEFINE(dm_test::Envelope)
GAME_MODEL_DEFINE(dm_test::Tagged)

namespace dm_test {

// The registry as new records see it, for one test; counts the look-ups.
class RegistryScope : public KDR::DataModels::BaseModels::NullDataHolder {
 public:
  // counts maps a record type to the number that CountOf reports for it; languages is the number
  // of language entries a new record receives.
  RegistryScope(int languages, std::map<std::type_index, int> counts)
      : languages_(languages), counts_(std::move(counts)) {}
  std::shared_ptr<KDR::DataModels::BaseModels::Card> GetCard(int32_t) const override { return nullptr; }
  // A type missing from the map answers 0, yet the call is still counted.
  int CountOf(std::type_index t) const override {
    ++lookups;
    auto it = counts_.find(t);
    return it == counts_.end() ? 0 : it->second;
  }
  int LanguageCount() const override { return languages_; }
  // Mutable because CountOf is const in the interface but has to count its calls.
  mutable int lookups = 0;

 private:
  int languages_;
  std::map<std::type_index, int> counts_;
  // Declared last so that it is built after languages_ and counts_ and destroyed before them; the
  // service is thus never bound while those members are not alive.
  platform::ServiceBinding<IDataHolder> binding_{this};
};

TEST(BaseModelJson, OneMemberPerFieldEnumsAsNumbersNullApartFromEmpty) {
  Box box;
  // The whole text is compared, which pins the order too: Box's fields, then BaseItem's, then
  // BaseData's. Enums appear as numbers, such as 31 for EquipmentType::All.
  EXPECT_EQ(box.ToJson(),
            R"({"boxType":31,"randomType":0,"isSeason":false,"isEventType":false,"randomPacks":[],)"
            R"("itemClass":6,"isStackable":false,"isTradable":false,"isLimited":false,"cost":[],)"
            R"("id":0,"languageItem":[],"isTranslateName":false,"isTranslateDescription":false,"iconUrl":"",)"
            R"("isAvailable":true})");

  // Null and empty are different states of a text or list: null is written as null, while the
  // untouched values above gave "" and [].
  box.iconUrl = nullptr;
  box.cost = nullptr;
  box.randomPacks = {nullptr, std::make_shared<RandomPack>()};
  // No registry is bound, so languageItem starts empty and SetName appends the entry that the next
  // statement indexes. Without this call, index 0 would not exist.
  box.SetName(0, "Chest");
  box.languageItem[0]->Description = nullptr;
  std::string text = box.ToJson();
  EXPECT_NE(text.find(R"("iconUrl":null)"), std::string::npos);
  EXPECT_NE(text.find(R"("cost":null)"), std::string::npos);
  EXPECT_NE(text.find(R"("languageItem":[{"Name":"Chest","Description":null}])"), std::string::npos);
  EXPECT_NE(text.find(R"("randomPacks":[null,{"seasonIDs":[],"seasonEventTypes":[],"chance":0.0,)"), std::string::npos);

  auto back = DataUtils::CreateFromJSON<Box>(text);
  ASSERT_TRUE(back);
  // The nulls must survive the way back as nulls, both as whole fields and as an element of a
  // list.
  EXPECT_TRUE(platform::RecordEquals(*back, box));
  EXPECT_TRUE(back->iconUrl.IsNull());
  EXPECT_TRUE(back->cost.IsNull());
  EXPECT_EQ(back->randomPacks[0], nullptr);
}

TEST(BaseModelJson, ReadingKeepsCreationValuesForMissingMembers) {
  // The unknown member is skipped, and itemClass and isAvailable, which the text lacks, keep what
  // the constructor gave them.
  auto card =
      DataUtils::CreateFromJSON<Card>(R"({"id":4,"power":9,"unknown":[1],"cost":[{"value":5,"currencyId":2}]})");
  ASSERT_TRUE(card);
  EXPECT_EQ(card->id, 4);
  EXPECT_EQ(card->power, 9);
  EXPECT_EQ(card->itemClass, ItemClass::Card);
  EXPECT_TRUE(card->isAvailable);
  ASSERT_EQ(card->cost.size(), 1u);
  EXPECT_EQ(card->cost[0]->GetCurrencyType(), CurrencyID::Diamond);

  // CreateFromJSON reports a member of the wrong type, or a text that is no object, by returning
  // nullptr; ReadJson called directly throws instead.
  EXPECT_EQ(DataUtils::CreateFromJSON<Card>(R"({"power":"strong"})"), nullptr);
  EXPECT_EQ(DataUtils::CreateFromJSON<Card>("[1]"), nullptr);
  Card c;
  EXPECT_THROW(c.ReadJson(platform::Json::array()), platform::JsonReadError);
}

TEST(BaseModelJson, NestedRecordsWriteTheirActualClass) {
  Envelope env;
  auto box = std::make_shared<Box>();
  box->isSeason = true;
  env.payload = box;
  env.entries = {std::make_shared<Card>(), nullptr};
  std::string text = env.ToJson();
  // rfind with position 0 tests for a prefix. The pointer's type is BaseModel, yet Box's fields
  // are written, so the choice follows the object and not the pointer.
  EXPECT_EQ(text.rfind(R"({"payload":{"boxType":31,)", 0), 0u) << text;
  EXPECT_NE(text.find(R"("entries":[{"power":3,)"), std::string::npos);

  // Through a reference to the base, too.
  const BaseModel& base = *box;
  // ToJson is virtual, so the reference's type makes no difference.
  EXPECT_EQ(base.ToJson(), box->ToJson());
  EXPECT_EQ(Ping().ToJson(), "{}");
  EXPECT_EQ(BaseModel().ToJson(), "{}");
}

TEST(BaseModelJson, ARecordWithoutItsModelLineRefusesToJson) {
  Forgotten f;
  // Forgotten adds extra but has no model line. Refusing keeps such a record from being written
  // through inherited code as if it were a plain Box, without extra.
  EXPECT_THROW(f.ToJson(), std::logic_error);
}

TEST(BaseModelJson, AnOwnToJsonServesCloneToo) {
  Tagged t;
  t.n = 2;
  EXPECT_EQ(t.ToJson(), R"({"n":20})");
  auto copy = DataUtils::Clone(t);
  ASSERT_TRUE(copy);
  // Clone goes through the JSON text: n is 2, ToJson writes 20, and the copy reads 20. A class
  // whose ToJson alters values therefore does not clone to an equal record.
  EXPECT_EQ(copy->n, 20);
}

TEST(BaseModelJson, InvalidUtf8NeverFailsToJson) {
  Bundle b;
  b.endTime = std::string("\xff\xfe", 2);
  std::string text;
  EXPECT_NO_THROW(text = b.ToJson());
  // Neither byte can occur in valid UTF-8. Each becomes one replacement character, U+FFFD, whose
  // encoding is EF BF BD, hence two of them.
  EXPECT_NE(text.find("\"endTime\":\"\xEF\xBF\xBD\xEF\xBF\xBD\""), std::string::npos) << text;
}

TEST(BaseModelJson, EncryptedJsonDecryptsToTheJsonText) {
  Card c;
  std::string scrambled = c.ToEncryptedJson("k3y");
  // Only the round trip under one key is checked, not the form of the scrambled text.
  EXPECT_EQ(DataUtils::DecryptStringWithKey(scrambled, "k3y"), c.ToJson());
}

TEST(BaseModelCopy, CloneIsDeepAndCopyObjectGoesToASubclass) {
  Box box;
  box.randomPacks = {std::make_shared<RandomPack>()};
  box.randomPacks[0]->chance = 12.5f;
  auto clone = DataUtils::Clone(box);
  ASSERT_TRUE(clone);
  EXPECT_TRUE(platform::RecordEquals(*clone, box));
  // Equal content at different addresses: the clone owns a new RandomPack, so changing one leaves
  // the other alone.
  EXPECT_NE(clone->randomPacks[0], box.randomPacks[0]);

  BaseItem item;
  item.id = 8;
  item.isTradable = true;
  item.cost = {std::make_shared<CurrencyData>(10, CurrencyID::Gold)};
  Box target;
  target.isSeason = true;
  // The source is a BaseItem, so only the fields BaseItem knows are written. Pointers are copied
  // as they are, unlike in Clone, so a change to a cost entry shows in both records.
  DataUtils::CopyObject(target, item);
  EXPECT_EQ(target.id, 8);
  EXPECT_TRUE(target.isTradable);
  EXPECT_EQ(target.itemClass, ItemClass::BaseItem);  // copied like any other field
  EXPECT_EQ(target.cost[0], item.cost[0]);           // shared, not cloned
  EXPECT_TRUE(target.isSeason);                      // the subclass's own field is left alone
}

TEST(BaseModelFields, ToDictionaryAndSaveAttributeReachTheActualClass) {
  Box box;
  BaseModel& model = box;
  auto map = model.ToDictionary();
  // Called through BaseModel, the map still has all of Box's fields, inherited ones included.
  EXPECT_EQ(map.size(), platform::FieldCount<Box>());
  EXPECT_EQ(map.key(0), "boxType");

  model.SaveAttribute("isSeason", true);
  // An enum field accepts its enumerator's name as text, and the integer id below accepts the
  // double 4.0.
  model.SaveAttribute("boxType", "Chest");
  model.SaveAttribute("id", 4.0);
  // An unknown field name is ignored, and an unknown enumerator name, as in the next call, leaves
  // the field at its old value, here Option.
  model.SaveAttribute("nosuchfield", 1);
  model.SaveAttribute("randomType", "Sometimes");
  EXPECT_TRUE(box.isSeason);
  EXPECT_EQ(box.boxType, EquipmentType::Chest);
  EXPECT_EQ(box.id, 4);
  EXPECT_EQ(box.randomType, RandomType::Option);
}

// ---- creation rules

TEST(BaseDataCreation, IdAndLanguagesFromTheRegistry) {
  {
    // Each registry lives in its own block, so its binding ends before the next one is made and
    // before the unregistered card is created.
    RegistryScope registry(2, {{typeid(Card), 12}});
    Card card;
    EXPECT_EQ(card.id, 12);
    ASSERT_EQ(card.languageItem.size(), 2u);
    // The first language's name is built from the class name and the id, "Card" and 12; further
    // languages start with an empty name.
    EXPECT_EQ(card.languageItem[0]->Name, "Card 12");
    EXPECT_EQ(card.languageItem[1]->Name, "");
    EXPECT_EQ(card.itemClass, ItemClass::Card);
    EXPECT_EQ(registry.lookups, 1);  // only the record's own class looks itself up

    // The registry has no count for Box, so the id is 0, but the question raises lookups from 1 to
    // 2. The copy made below must leave it at 2.
    Box box;  // no box table
    EXPECT_EQ(box.id, 0);
    EXPECT_EQ(box.languageItem[0]->Name, "Box 0");

    // A copy is not a creation.
    Card copy = card;
    EXPECT_EQ(registry.lookups, 2);
    EXPECT_NE(copy.languageItem[0], nullptr);
  }
  {
    RegistryScope registry(0, {{typeid(Card), 12}});
    Card card;
    EXPECT_EQ(card.id, 12);
    EXPECT_TRUE(card.languageItem.empty());
    // With zero languages the list is empty rather than null, so code can loop over it without a
    // null check.
    EXPECT_FALSE(card.languageItem.IsNull());
  }
  Card unregistered;
  EXPECT_EQ(unregistered.id, 0);
  EXPECT_TRUE(unregistered.languageItem.empty());
}

TEST(BaseDataCreation, KindsOfTheBaseClasses) {
  EXPECT_EQ(BaseItem().itemClass, ItemClass::BaseItem);
  EXPECT_EQ(Card().itemClass, ItemClass::Card);
  Box box;
  EXPECT_EQ(box.boxType, EquipmentType::All);
  EXPECT_EQ(static_cast<int32_t>(box.boxType), 31);
  EXPECT_EQ(box.randomType, RandomType::Option);
  EXPECT_TRUE(box.randomPacks.empty());
  Bundle bundle;
  EXPECT_EQ(bundle.itemClass, ItemClass::Bundle);
  EXPECT_EQ(static_cast<int32_t>(bundle.itemClass), 5);
  EXPECT_TRUE(bundle.endTime.IsNull());
  EXPECT_EQ(BaseData().iconUrl, "");
  EXPECT_TRUE(BaseData().isAvailable);

  ItemPack pack;
  pack.itemClass = ItemClass::Box;
  pack.itemId = 3;
  pack.rareType = RareType::Epic;
  pack.number = 5;
  pack.level = 9;
  RandomPack random(pack);
  EXPECT_EQ(random.itemClass, ItemClass::Box);
  EXPECT_EQ(random.itemId, 3);
  EXPECT_EQ(random.rareType, RareType::Epic);
  // The pack's single number 5 becomes the range 5 to 5. The chance starts at 0 and has to be set
  // separately.
  EXPECT_EQ(random.minNumber, 5);
  EXPECT_EQ(random.maxNumber, 5);
  EXPECT_EQ(random.chance, 0);
  EXPECT_TRUE(random.seasonIDs.empty());
  EXPECT_TRUE(random.seasonEventTypes.empty());
}

// ---- texts per language

BaseData WithNames(std::initializer_list<const char*> names) {
  BaseData d;
  // Starts from a fresh list, so the size equals the number of names whatever the constructor put
  // there.
  d.languageItem = List<std::shared_ptr<LanguageItem>>();
  for (const char* n : names) {
    auto e = std::make_shared<LanguageItem>();
    e->Name = n;
    // A null name gets a null description, and std::string is never built from a null pointer. An
    // empty name gives " text", which is not empty.
    e->Description = n ? Str(std::string(n) + " text") : Str::Null();
    d.languageItem.push_back(e);
  }
  return d;
}

TEST(BaseDataTexts, ReadsFallBackToTheDefaultLanguage) {
  BaseData d = WithNames({"Sword", ""});
  EXPECT_EQ(d.GetName(0), "Sword");
  EXPECT_EQ(d.GetName(1), "Sword");  // empty: the default
  EXPECT_EQ(d.GetName(5), "Sword");  // past the end
  EXPECT_EQ(d.GetName(-1), "Sword");
  // The fallback is decided for each text by itself: the name at index 1 is empty and falls back,
  // but its description " text" is returned.
  EXPECT_EQ(d.GetDescription(1), " text");

  BaseData nullName = WithNames({"Sword", nullptr});
  EXPECT_TRUE(nullName.GetName(1).IsNull());  // an absent text counts as present
  EXPECT_TRUE(nullName.HaveData(1));

  BaseData none = WithNames({});
  EXPECT_EQ(none.GetName(0), "");
  EXPECT_FALSE(none.GetName(0).IsNull());
  EXPECT_EQ(none.GetDescription(3), "");

  // A null entry counts as no data and falls back to entry 0; when entry 0 is null as well, the
  // answer is an empty text.
  BaseData hole = WithNames({"Sword"});
  hole.languageItem.push_back(nullptr);
  EXPECT_EQ(hole.GetName(1), "Sword");
  EXPECT_FALSE(hole.HaveData(1));
  hole.languageItem[0] = nullptr;
  EXPECT_EQ(hole.GetName(0), "");
}

TEST(BaseDataTexts, WritesPastTheEndAppend) {
  BaseData d = WithNames({"Sword", "Epee"});
  // Index 7 in a list of two appends one entry at index 2 and does not pad up to 7. Reading index
  // 7 afterwards is still past the end and gives the default.
  d.SetName(7, "x");
  ASSERT_EQ(d.languageItem.size(), 3u);
  EXPECT_EQ(d.languageItem[2]->Name, "x");
  EXPECT_EQ(d.languageItem[2]->Description, "");
  EXPECT_EQ(d.GetName(7), "Sword");
  d.SetDescription(1, "thin");
  EXPECT_EQ(d.GetDescription(1), "thin");
  // The list now has three entries, so index 3 is one past the end and appends again, with an
  // empty name.
  d.SetDescription(3, "y");
  EXPECT_EQ(d.languageItem.size(), 4u);
  EXPECT_EQ(d.languageItem[3]->Name, "");
}

TEST(BaseDataTexts, LanguageEditing) {
  BaseData d = WithNames({"A", "B", "C"});
  EXPECT_TRUE(d.HaveData(2));
  EXPECT_FALSE(d.HaveData(3));
  d.AddLanguageItem();
  EXPECT_EQ(d.languageItem.size(), 4u);
  // The new entry exists but holds no text, so it does not count as data.
  EXPECT_FALSE(d.HaveData(3));
  // Indexes outside the list are ignored, negative ones included.
  d.RemoveLanguage(9);
  d.RemoveLanguage(-1);
  EXPECT_EQ(d.languageItem.size(), 4u);
  // Removal closes the gap, so "C" moves from index 2 to 1 and later languages change their index.
  d.RemoveLanguage(1);
  ASSERT_EQ(d.languageItem.size(), 3u);
  EXPECT_EQ(d.languageItem[1]->Name, "C");

  BaseData keep = WithNames({"A", "B", "C"});
  // Keeps the default language and the one asked for and blanks the texts of the rest. The entries
  // stay in place, so index 2 still means the same language.
  keep.LoadLanguage(2);
  EXPECT_EQ(keep.languageItem[0]->Name, "A");
  EXPECT_EQ(keep.languageItem[1]->Name, "");
  EXPECT_EQ(keep.languageItem[1]->Description, "");
  EXPECT_EQ(keep.languageItem[2]->Name, "C");
  EXPECT_EQ(keep.Id(), keep.id);
}

}  // namespace dm_test
