/*
 * Checks how UI resources are found: in tables filled by hand, in a database read from JSON, and
 * in the shared one behind UIRes, which the service and the sprite loader also use. A lookup is
 * steered by the types of its key and value, and a miss gives that value type's default instead of
 * an error. The first test needs no engine, while the others create an Engine and its scope first
 * and shut it down last. UIRes keeps its database between calls, so the order of steps matters in
 * the tests that use it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/assets/AssetManager.h"
#include "ui/assets/UIAssetServices.h"
#include "ui/assets/UIRes.h"
#include "ui/assets/UIResourceDatabase.h"

namespace ui_resource_database_test {

using namespace platform;
using namespace KDR::DataModels::BaseModels;

// The tests compare these sprites by reference or by name, so the 4 by 4 size has no bearing on
// the results.
SpriteRef Named(const char* name) { return Sprite::CreateEmpty(name, {4, 4}); }

template <class K, class V>
void Add(GenericUIElements<K, V>& table, K id, V value) {
  // A table can start with a null list, so one is made before the first row; later calls append to
  // it. The row name is the same everywhere because lookups go by id.
  if (table.Icons.IsNull()) table.Icons = platform::List<GenericUIElement<K, V>>();
  table.Icons.push_back({"row", id, std::move(value)});
}

TEST(UIResourceDatabaseTest, TheKeyTypeAndTheValueTypePickTheTable) {
  UIResourceDatabase db;
  SpriteRef gold = Named("gold"), effect = Named("effect"), captcha = Named("captcha"), stat = Named("stat");
  Add(db.currencyIcons, CurrencyID::Gold, gold);
  Add(db.currencyDialogs, CurrencyID::Gold, int32_t{501});
  Add(db.currencyColors, CurrencyID::Gold, Color{1, 0.5f, 0, 1});
  // This table and emoteSprites below both hold the key 7, so only the requested value type can
  // tell them apart: a single sprite comes from here, a sprite list from there.
  Add(db.effectStatusIcons, int32_t{7}, effect);
  Add(db.captchaIcons, std::string("puzzle"), captcha);
  Add(db.statIcons, StatType::Health, stat);
  Add(db.emoteSprites, int32_t{7}, UIResourceDatabase::Sprites{effect, gold});
  Add(db.mobIcons, UIManagerKinds::MobType{3}, gold);

  // One currency key reaches three tables.
  EXPECT_EQ((db.FindUIElement<CurrencyID, SpriteRef>(CurrencyID::Gold)), gold);
  EXPECT_EQ((db.FindUIElement<CurrencyID, int32_t>(CurrencyID::Gold)), 501);
  EXPECT_EQ((db.FindUIElement<CurrencyID, Color>(CurrencyID::Gold)), (Color{1, 0.5f, 0, 1}));
  // Integer keys: sprites and sprite lists have tables, colours do not.
  EXPECT_EQ((db.FindUIElement<int, SpriteRef>(7)), effect);
  EXPECT_EQ((db.FindUIElement<int, UIResourceDatabase::Sprites>(7)).size(), 2u);
  // A key and value pairing without a table gives a clear colour, even though 7 is a valid key
  // elsewhere.
  EXPECT_EQ((db.FindUIElement<int, Color>(7)), Color::clear());
  // Text keys read the captcha table only.
  EXPECT_EQ((db.FindUIElement<std::string, SpriteRef>("puzzle")), captcha);
  // A plain C string is treated as the same text key as std::string, so callers need not convert
  // literals.
  EXPECT_EQ((db.FindUIElement<const char*, SpriteRef>("puzzle")), captcha);
  EXPECT_EQ((db.FindUIElement<std::string, int32_t>("puzzle")), 0);
  EXPECT_EQ((db.FindUIElement<StatType, SpriteRef>(StatType::Health)), stat);
  // Kinds outside the dispatch, misses and an empty key all give the default.
  EXPECT_EQ((db.FindUIElement<UIManagerKinds::MobType, SpriteRef>(UIManagerKinds::MobType{3})), nullptr);
  // Shard has no row in tables that do exist. The default follows the value type: null for a
  // sprite, 0 for a dialog, clear for a colour.
  EXPECT_EQ((db.FindUIElement<CurrencyID, SpriteRef>(CurrencyID::Shard)), nullptr);
  EXPECT_EQ((db.FindUIElement<CurrencyID, int32_t>(CurrencyID::Shard)), 0);
  EXPECT_EQ((db.FindUIElement<CurrencyID, Color>(CurrencyID::Shard)), Color::clear());
  EXPECT_FALSE(db.FindUIElementByRuntimeType(std::any(), typeid(SpriteRef)).has_value());
  // The key's stored type must match exactly. The effect table has a row for 7, but an int64_t 7
  // is not an int32_t 7, so nothing is found.
  EXPECT_FALSE(db.FindUIElementByRuntimeType(std::any(int64_t{7}), typeid(SpriteRef)).has_value());
}

TEST(UIResourceDatabaseTest, ReadsItsJsonFormAndSkipsMembersThatDoNotRead) {
  Engine engine(EngineOptions{"uires", true, -1});
  EngineScope scope(engine);
  // The sprite addresses in the JSON need real resources; the variable points the engine at them
  // when the default path does not fit.
  if (const char* dir = std::getenv("GAME_RESOURCES_DIR")) engine.environment().SetResourcesPath(dir);
  LogCapture log;
  // Good and bad members are mixed on purpose: one that does not read is logged and left at its
  // default, and the rest still load.
  auto db = UIResourceDatabase::FromJson(R"({
    "rarityColors": [[1, 0, 0], [0, 1, 0, 0.5]],
    "highlightTextColor": "yellow",
    "defaultIcon": "Sprites/UI/Icons[Default]",
    "lockIcon": ["Sprites/UI/Icons[LockOn]", "Sprites/UI/Icons[LockOff]"],
    "currencyDialogs": [{"Name": "gold", "Id": 1, "Value": 77}, {"Id": 2, "Value": 99999999999}],
    "captchaIcons": [{"Id": "a", "Value": "Sprites/UI/Icons[Refresh]"}],
    "cosmeticFAQs": [{"Id": 4, "Value": {"name": "Noel", "dialogId": 12}}],
    "TooltipAssetManager": {"TooltipVipBonusTypeDefault": {"name": "vip", "dialogId": 3}}})");
  ASSERT_TRUE(db);
  ASSERT_EQ(db->rarityColors.size(), 2u);
  // A colour given as three numbers gets alpha 1; a fourth number, as in the next entry, sets it.
  EXPECT_EQ(db->rarityColors[0], (Color{1, 0, 0, 1}));
  EXPECT_EQ(db->rarityColors[1], (Color{0, 1, 0, 0.5f}));
  EXPECT_EQ(db->highlightTextColor, Color::white());
  EXPECT_TRUE(log.Contains("'highlightTextColor' does not read"));
  EXPECT_TRUE(log.Contains("'currencyDialogs' does not read"));  // a number beyond 32 bits
  // One bad row costs the whole table. The first row is well formed with 77, but 99999999999
  // exceeds the int32_t limit of 2147483647, so the lookup gives 0.
  EXPECT_EQ((db->FindUIElement<CurrencyID, int32_t>(CurrencyID::Gold)), 0);
  ASSERT_TRUE(db->defaultIcon);
  // The part of the address in square brackets selects the sprite within the sheet and is also its
  // name.
  EXPECT_EQ(db->defaultIcon->name, "Default");
  EXPECT_EQ(db->lockIcon.size(), 2u);
  EXPECT_TRUE((db->FindUIElement<std::string, SpriteRef>("a")));
  auto faq = db->FindUIElement<SeasonEventType, FAQDataSORef>(static_cast<SeasonEventType>(4));
  ASSERT_TRUE(faq);
  EXPECT_EQ(faq->dialogId, 12);
  ASSERT_TRUE(db->tooltipAssetManager);
  EXPECT_EQ(db->tooltipAssetManager->TooltipVipBonusTypeDefault->name, "vip");

  // A root that is not an object, or text that breaks off, gives null and not an empty database,
  // so callers have to check the pointer.
  EXPECT_EQ(UIResourceDatabase::FromJson("[]"), nullptr);
  EXPECT_EQ(UIResourceDatabase::FromJson("{"), nullptr);
  engine.Shutdown();
}

TEST(UIResourceDatabaseTest, TheBuiltInDatabaseLoadsOnFirstUse) {
  Engine engine(EngineOptions{"uires", true, -1});
  EngineScope scope(engine);
  // Saved before the path is broken, so that the second half of the test can restore it.
  const std::string resources = engine.environment().resourcesPath();
  engine.environment().SetResourcesPath("/nonexistent-resources");
  LogCapture log;
  EXPECT_EQ(UIRes::DB(), nullptr);
  EXPECT_EQ(UIRes::DB(), nullptr);  // tried again, warned once
  EXPECT_EQ(log.Count("[UIRes]"), 1u);
  EXPECT_EQ(UIRes::GetColor(0), Color::clear());

  // A failed load is not remembered as final: once the path is right again, the next DB() call
  // succeeds, and later calls return that same pointer.
  engine.environment().SetResourcesPath(resources);
  const UIResourceDatabase* db = UIRes::DB();
  ASSERT_TRUE(db);
  EXPECT_EQ(UIRes::DB(), db);
  EXPECT_TRUE(db->defaultIcon);
  EXPECT_TRUE((UIRes::FindUIElement<CurrencyID, SpriteRef>(CurrencyID::Gold)));
  // Each stat row of the HUD and the item windows shows its own stat's icon, never the default.
  for (int32_t i = 0; i < kStatTypeCount; ++i) {
    const auto stat = static_cast<StatType>(i);
    const SpriteRef icon = UIRes::FindUIElement<StatType, SpriteRef>(stat);
    ASSERT_TRUE(icon) << KDR::EnumName(stat);
    // Comparing names catches a stat that silently falls back to another icon, which a null check
    // alone would let through.
    EXPECT_EQ(icon->name, KDR::EnumName(stat));
  }
  // A reward line names an item by its kind's dialog: every kind has its own (none falls to the
  // table's first row, a notice that names no kind).
  std::set<int32_t> kinds;
  for (int32_t i = 0; i <= static_cast<int32_t>(EquipmentType::Trap); ++i) {
    const auto type = static_cast<EquipmentType>(i);
    // All is left out of the check, so it needs no dialog of its own.
    if (type == EquipmentType::All) continue;
    const int32_t dialog = UIRes::FindUIElement<EquipmentType, int32_t>(type);
    EXPECT_GT(dialog, 0) << KDR::EnumName(type);
    // The second member of insert's result is false when the dialog is already in the set, which
    // means two kinds share it.
    EXPECT_TRUE(kinds.insert(dialog).second) << KDR::EnumName(type) << " shares dialog " << dialog;
  }
  ASSERT_EQ(db->rarityColors.size(), 4u);
  EXPECT_EQ(UIRes::GetColor(RareType::Epic), db->rarityColors[2]);
  EXPECT_EQ(UIRes::GetColor(99), db->rarityColors[3]);  // past the end: the last colour
  // Only the upper end is clamped: with four colours 99 becomes index 3, while a negative index
  // gives clear.
  EXPECT_EQ(UIRes::GetColor(-1), Color::clear());
  engine.Shutdown();
}

}  // namespace ui_resource_database_test

namespace ui_resource_database_test {

TEST(UIAssetServicesTest, TheUIManagersViewOfTheDatabaseAndTheLoader) {
  Engine engine(EngineOptions{"uires", true, -1});
  EngineScope scope(engine);
  if (const char* dir = std::getenv("GAME_RESOURCES_DIR")) engine.environment().SetResourcesPath(dir);
  UIResourceDatabaseService db;
  ASSERT_TRUE(db.DefaultIcon());
  EXPECT_EQ(db.CurrencySprite(CurrencyID::Gold), (UIRes::FindUIElement<CurrencyID, SpriteRef>(CurrencyID::Gold)));
  EXPECT_EQ(db.RareColors().size(), 4u);
  EXPECT_EQ(db.EquipmentTypeDialog(EquipmentType::Hair),
            (UIRes::FindUIElement<EquipmentType, int32_t>(EquipmentType::Hair)));
  EXPECT_GT(db.EquipmentTypeDialog(EquipmentType::Hair), 0);
  // An emote's frames in their order; none for an emote the database does not hold.
  auto withEmote = std::make_shared<UIResourceDatabase>(*UIRes::DB());
  const SpriteRef first = Named("wave0"), second = Named("wave1");
  Add(withEmote->emoteSprites, int32_t{12}, UIResourceDatabase::Sprites{first, second});
  UIRes::SetDB(withEmote);
  // The service was created before the swap yet returns the new frames, so it looks up the current
  // database on each call instead of keeping the old one.
  EXPECT_EQ(db.EmoteSprites(12), (std::vector<SpriteRef>{first, second}));
  EXPECT_TRUE(db.EmoteSprites(13).empty());

  AssetSpriteLoader loader;
  int calls = 0;
  // Starts as a real sprite, so that the null check below proves the callback delivered null and
  // did not merely leave the variable alone.
  SpriteRef got = Named("unset");
  loader.LoadSprite("Gold", [&](SpriteRef s) {  // no asset manager: unknown, still answered
    ++calls;
    got = std::move(s);
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got, nullptr);
  auto* assets = GameObject::Create("AssetManager")->AddComponent<AssetManager>();
  ASSERT_TRUE(assets->LoadAddressTablesFromResources());
  // The same loader now succeeds, so it looks for the asset manager at call time. The result is
  // checked without a tick in between, so the callback must run before LoadSprite returns.
  loader.LoadSprite("Gold", [&](SpriteRef s) { got = std::move(s); });
  ASSERT_TRUE(got);
  EXPECT_EQ(got->name, "Gold");
  engine.Shutdown();
}

}  // namespace ui_resource_database_test
