/*
 * Checks how HUD layouts are built for each setting mode, stored, merged with the defaults and
 * edited. The loading tests prepare what is in local storage, call LoadOrCreateDefault and compare
 * three things: the returned layout, the copy now in storage and the log lines. The stored copy
 * matters on its own, since a repair made only in memory would have to be repeated at the next
 * start. The remaining tests work on a layout directly, covering keys, defaults, merging, lookup
 * and cloning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUDTestSupport.h"
#include "core/storage/LocalPrefs.h"
#include "hud/framework/HUDLayoutConfig.h"
#include "platform/savefile/SaveCodecJson.h"

namespace hud_layout_config_test {

using Id = HUDElementId;
using S = HUDElementState;

class HUDLayoutConfigTest : public hudtest::HUDTest {
 protected:
  // Reads storage directly, because LoadOrCreateDefault would repair and save the layout and so
  // hide what was really stored.
  static std::shared_ptr<HUDLayoutConfig> Stored(HUDLayoutSettingMode mode) {
    return LocalPrefs::Load<std::shared_ptr<HUDLayoutConfig>>(HUDLayoutConfig::GetSaveKey(mode));
  }
  static void Store(HUDLayoutSettingMode mode, const HUDLayoutConfig& layout) {
    LocalPrefs::Save(HUDLayoutConfig::GetSaveKey(mode), layout);
  }
  static std::vector<Id> Ids(const HUDLayoutConfig& layout) {
    std::vector<Id> ids;
    // An empty slot is listed as None instead of being left out, so positions in the result match
    // those in the layout.
    for (const auto& e : layout.entries) ids.push_back(e ? e->elementId : Id::None);
    return ids;
  }
  static S StateOf(const HUDLayoutConfig& layout, Id id) {
    const HUDElementConfigEntry* entry = layout.GetEntry(id);
    EXPECT_NE(entry, nullptr) << KDR::EnumName(id);
    // A missing entry has already failed the check above. Lock is then returned to avoid a null
    // access, and no caller here expects it.
    return entry ? entry->defaultState : S::Lock;
  }
};

TEST_F(HUDLayoutConfigTest, KeysPerMode) {
  EXPECT_EQ(HUDLayoutConfig::GetSaveKey(HUDLayoutSettingMode::Normal), "hud_layout_config");
  EXPECT_EQ(HUDLayoutConfig::GetSaveKey(HUDLayoutSettingMode::Minimize), "hud_layout_config_minimize");
  EXPECT_EQ(HUDLayoutConfig::GetSaveKey(HUDLayoutSettingMode::Placement), "hud_layout_config_placement");
  // A value outside the enum shares the key of the Normal mode.
  EXPECT_EQ(HUDLayoutConfig::GetSaveKey(static_cast<HUDLayoutSettingMode>(9)), "hud_layout_config");
  EXPECT_EQ(HUDLayoutConfig::CreateDefault(HUDLayoutSettingMode::Minimize)->SaveKey(), "hud_layout_config_minimize");
}

TEST_F(HUDLayoutConfigTest, DefaultsPerMode) {
  const auto normal = HUDLayoutConfig::CreateDefault(HUDLayoutSettingMode::Normal);
  const auto minimize = HUDLayoutConfig::CreateDefault(HUDLayoutSettingMode::Minimize);
  const auto placement = HUDLayoutConfig::CreateDefault(HUDLayoutSettingMode::Placement);
  // Stops the test on a wrong count, since front() and back() below need a list that is not empty.
  ASSERT_EQ(normal->EntryCount(), 32);
  EXPECT_EQ(Ids(*normal).front(), Id::Avatar);
  EXPECT_EQ(Ids(*normal).back(), Id::InventoryGroup);
  // Minimize has the same elements in the same order, so the modes can be compared state by state
  // below.
  EXPECT_EQ(Ids(*minimize), Ids(*normal));
  EXPECT_FALSE(HUDLayoutConfig::HasSettinglessEntries(normal.get()));
  EXPECT_EQ(normal->GetEntry(Id::Protection_Timer)->elementType, HUDElementType::CustomGroup);

  struct Case {
    Id id;
    S normal, minimize;
  };
  // In these rows Minimize differs from Normal only by switching elements off. HistoryLog goes
  // from On to Off, while Quest is Off in both.
  const Case cases[] = {
      {Id::Avatar, S::On, S::On},
      {Id::StatGroup, S::On, S::Off},
      {Id::Protection_Timer, S::On, S::Off},
      {Id::CurrencyGroup, S::On, S::Off},
      {Id::EquipmentGroup, S::On, S::Off},
      {Id::Clan_ChatIcon, S::Off, S::Off},
      {Id::HistoryLog, S::On, S::Off},
      {Id::IngredientBag, S::On, S::On},
      {Id::Quest, S::Off, S::Off},
      {Id::Automation, S::On, S::Off},
      {Id::SkillGroup, S::On, S::On},
      {Id::PotionSkill, S::On, S::On},
      {Id::ArtifactSkill, S::On, S::On},
      {Id::EquipmentSet1Skill, S::Off, S::Off},
      {Id::InventoryGroup, S::On, S::On},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KDR::EnumName(c.id));
    EXPECT_EQ(StateOf(*normal, c.id), c.normal);
    EXPECT_EQ(StateOf(*minimize, c.id), c.minimize);
    // Placement starts with each of the listed elements off, whatever the other two modes say.
    EXPECT_EQ(StateOf(*placement, c.id), S::Off);
  }
}

TEST_F(HUDLayoutConfigTest, FirstStartCreatesAndSavesBothDefaults) {
  const auto normal = HUDLayoutConfig::LoadOrCreateDefault(HUDLayoutSettingMode::Normal);
  const auto minimize = HUDLayoutConfig::LoadOrCreateDefault(HUDLayoutSettingMode::Minimize);
  // One line for each of the two modes loaded. Placement was not loaded, so its key must still be
  // absent below.
  EXPECT_EQ(Logged("[HUD][Config] No saved config found, creating and saving default"), 2u);
  EXPECT_EQ(Logged("Config saved (hud_layout_config, 32 entries)"), 1u);
  EXPECT_EQ(Logged("Config saved (hud_layout_config_minimize, 32 entries)"), 1u);
  ASSERT_NE(Stored(HUDLayoutSettingMode::Normal), nullptr);
  EXPECT_EQ(Ids(*Stored(HUDLayoutSettingMode::Normal)), Ids(*normal));
  EXPECT_EQ(StateOf(*Stored(HUDLayoutSettingMode::Minimize), Id::HistoryLog), S::Off);
  EXPECT_FALSE(LocalPrefs::KeyExists("hud_layout_config_placement"));

  // The second start reads them back without saving.
  console.Clear();
  HUDLayoutConfig::LoadOrCreateDefault(HUDLayoutSettingMode::Normal);
  EXPECT_EQ(Logged("Config loaded (hud_layout_config, 32 entries)"), 1u);
  EXPECT_EQ(Logged("Config saved"), 0u);
}

TEST_F(HUDLayoutConfigTest, StoredLayoutGainsNewDefaultsAtItsEndAndIsSavedAgain) {
  auto old = HUDLayoutConfig::CreateDefault(HUDLayoutSettingMode::Normal);
  // Keeps 20 of the 32 default entries, so the merge has 32 - 20 = 12 to add.
  old->entries.resize(20);
  old->GetEntry(Id::Quest);  // a cache built before the trim must not matter
  old->InvalidateCache();
  // The default is On, so an Off after loading can only come from the stored layout.
  old->SetState(Id::IngredientBag, S::Off);
  Store(HUDLayoutSettingMode::Normal, *old);

  const auto loaded = HUDLayoutConfig::LoadOrCreateDefault(HUDLayoutSettingMode::Normal);
  EXPECT_EQ(Logged("[HUD][Config] Merged 12 new entries from default config"), 1u);
  // The cut entries were the last ones, so appending them restores the default order exactly.
  EXPECT_EQ(Ids(*loaded), Ids(*HUDLayoutConfig::CreateDefault()));
  EXPECT_EQ(StateOf(*loaded, Id::IngredientBag), S::Off);  // the player's choice stays
  EXPECT_EQ(Stored(HUDLayoutSettingMode::Normal)->EntryCount(), 32);
  EXPECT_EQ(Logged("Config saved (hud_layout_config, 32 entries)"), 1u);
}

TEST_F(HUDLayoutConfigTest, MergeDropsSettinglessIdsAndKeepsWhatWasStored) {
  HUDLayoutConfig saved;
  // WatchMode and Build have no setting and are dropped. The empty slot and the unknown id 200 are
  // kept as they are.
  saved.entries = {
      std::make_shared<HUDElementConfigEntry>(Id::WatchMode, HUDElementType::Button, HUDPanelPosition::TopLeft, S::On),
      std::make_shared<HUDElementConfigEntry>(Id::Quest, HUDElementType::Button, HUDPanelPosition::TopLeft, S::On),
      nullptr,
      std::make_shared<HUDElementConfigEntry>(Id::Build, HUDElementType::Button, HUDPanelPosition::TopLeft, S::On),
      std::make_shared<HUDElementConfigEntry>(static_cast<Id>(200), HUDElementType::Button, HUDPanelPosition::TopLeft,
                                              S::Off),
  };
  const auto defaults = HUDLayoutConfig::CreateDefault();
  EXPECT_TRUE(HUDLayoutConfig::HasSettinglessEntries(&saved));
  // The merge works on the saved layout itself and returns the same pointer, so the checks below
  // read `saved`.
  EXPECT_EQ(HUDLayoutConfig::MergeWithDefault(&saved, defaults.get()), &saved);

  EXPECT_FALSE(HUDLayoutConfig::HasSettinglessEntries(&saved));
  // Five slots minus the two dropped leave 3. Of the 32 defaults Quest is already there, so 31 are
  // added, 34 in all.
  ASSERT_EQ(saved.EntryCount(), 3 + 31);  // Quest, the empty slot, the unknown id, then the other defaults
  EXPECT_EQ(saved.entries[0]->elementId, Id::Quest);
  EXPECT_EQ(saved.entries[1], nullptr);
  EXPECT_EQ(saved.entries[2]->elementId, static_cast<Id>(200));
  const HUDElementConfigEntry* quest = saved.GetEntry(Id::Quest);
  EXPECT_EQ(quest->defaultState, S::On);  // the defaults say Off
  EXPECT_EQ(quest->panelPosition, HUDPanelPosition::TopLeft);
  EXPECT_EQ(Logged("Merged 31 new entries"), 1u);
}

TEST_F(HUDLayoutConfigTest, SettinglessEntryForcesASaveEvenWhenTheCountIsUnchanged) {
  auto stored = HUDLayoutConfig::CreateDefault();
  // Taking one default away and adding WatchMode keeps the count at 32. Loading drops one and adds
  // one, so a comparison of counts alone would see no reason to save.
  stored->entries.pop_back();  // InventoryGroup comes back from the defaults...
  stored->entries.push_back(
      std::make_shared<HUDElementConfigEntry>(Id::WatchMode, HUDElementType::Button, HUDPanelPosition::TopLeft, S::On));
  Store(HUDLayoutSettingMode::Normal, *stored);  // ...while WatchMode goes: still 32

  const auto loaded = HUDLayoutConfig::LoadOrCreateDefault();
  EXPECT_EQ(loaded->EntryCount(), 32);
  EXPECT_EQ(loaded->GetEntry(Id::WatchMode), nullptr);
  EXPECT_EQ(Logged("Config saved (hud_layout_config, 32 entries)"), 1u);
  EXPECT_FALSE(HUDLayoutConfig::HasSettinglessEntries(Stored(HUDLayoutSettingMode::Normal).get()));
}

TEST_F(HUDLayoutConfigTest, UnusableStoredLayoutsAreReplacedByTheDefaults) {
  struct Case {
    const char* name;
    std::function<void()> store;
    const char* logged;
  };
  // Three kinds of unusable content: a layout without entries, a number under the layout's key,
  // and JSON whose entries are a number instead of a list. They share one outcome, a logged
  // replacement that is also stored.
  const Case cases[] = {
      {"empty list", [] { LocalPrefs::Save("hud_layout_config_minimize", HUDLayoutConfig()); },
       "Saved config invalid, creating and saving default"},
      {"another type", [] { LocalPrefs::Save<int32_t>("hud_layout_config_minimize", 7); },
       "Saved config invalid, creating and saving default"},
      {"broken json",
       [] { LocalPrefs::Save("hud_layout_config_minimize", platform::SaveValue::Json("{\"entries\":5}")); },
       "Saved config invalid, creating and saving default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows expect the same message exactly once, so lines from the row before must go.
    console.Clear();
    c.store();
    const auto loaded = HUDLayoutConfig::LoadOrCreateDefault(HUDLayoutSettingMode::Minimize);
    EXPECT_EQ(Logged(c.logged), 1u);
    EXPECT_EQ(loaded->EntryCount(), 32);
    // Automation is On in the Normal defaults, so Off shows that the replacement was made for the
    // Minimize mode.
    EXPECT_EQ(StateOf(*loaded, Id::Automation), S::Off);
    ASSERT_NE(Stored(HUDLayoutSettingMode::Minimize), nullptr);
    EXPECT_EQ(Stored(HUDLayoutSettingMode::Minimize)->EntryCount(), 32);
  }
}

TEST_F(HUDLayoutConfigTest, StoredStateThatNamesNoStateTakesTheDefaults) {
  auto stored = HUDLayoutConfig::CreateDefault();
  // A number that matches no state, as storage could hold. The default for Quest is Off, which is
  // what loading must put in its place.
  stored->GetEntry(Id::Quest)->defaultState = static_cast<S>(7);
  // The default is On, so this Off proves that the repair touches the broken entry and not its
  // neighbours.
  stored->GetEntry(Id::Automation)->defaultState = S::Off;
  Store(HUDLayoutSettingMode::Normal, *stored);

  const auto loaded = HUDLayoutConfig::LoadOrCreateDefault();
  EXPECT_EQ(StateOf(*loaded, Id::Quest), S::Off);       // the default's state
  EXPECT_EQ(StateOf(*loaded, Id::Automation), S::Off);  // a real choice stays
  EXPECT_EQ(Logged("Element 'Quest' has unknown state 7 in saved config, using Off"), 1u);
  // The repaired state is written back, so the next load does not meet the unknown value again.
  EXPECT_EQ(StateOf(*Stored(HUDLayoutSettingMode::Normal), Id::Quest), S::Off);
}

TEST_F(HUDLayoutConfigTest, ResetDeletesTheStoredCopyOnly) {
  HUDLayoutConfig::LoadOrCreateDefault(HUDLayoutSettingMode::Minimize);
  ASSERT_TRUE(LocalPrefs::KeyExists("hud_layout_config_minimize"));
  HUDLayoutConfig::ResetToDefault(HUDLayoutSettingMode::Minimize);
  // Reset leaves the key absent and writes no defaults. The next load creates and saves them, as
  // checked below.
  EXPECT_FALSE(LocalPrefs::KeyExists("hud_layout_config_minimize"));
  EXPECT_EQ(Logged("[HUD][Config] Config reset to default (hud_layout_config_minimize)"), 1u);

  console.Clear();
  HUDLayoutConfig::LoadOrCreateDefault(HUDLayoutSettingMode::Minimize);
  EXPECT_EQ(Logged("No saved config found"), 1u);
  EXPECT_TRUE(LocalPrefs::KeyExists("hud_layout_config_minimize"));
}

TEST_F(HUDLayoutConfigTest, LookupFindsTheLastOfTwinEntriesAndEditsLogUnknownIds) {
  HUDLayoutConfig layout;
  layout.entries = {
      std::make_shared<HUDElementConfigEntry>(Id::Quest, HUDElementType::Button, HUDPanelPosition::TopLeft, S::On),
      std::make_shared<HUDElementConfigEntry>(Id::Quest, HUDElementType::Button, HUDPanelPosition::TopLeft, S::Lock),
      std::make_shared<HUDElementConfigEntry>(Id::None, HUDElementType::Button, HUDPanelPosition::TopLeft, S::On),
  };
  // Of two entries with the same id the later one wins, so the state is Lock and not On. An entry
  // with the id None is in the list but cannot be looked up.
  EXPECT_EQ(layout.GetEntry(Id::Quest)->defaultState, S::Lock);
  EXPECT_EQ(layout.GetEntry(Id::None), nullptr);
  layout.SetState(Id::Automation, S::On);
  EXPECT_EQ(Logged("[HUD][Config] Element 'Automation' not found in config"), 1u);
}

TEST_F(HUDLayoutConfigTest, CloneCopiesEntriesAndSkipsEmptySlots) {
  auto source = HUDLayoutConfig::CreateDefault(HUDLayoutSettingMode::Minimize);
  // The source now has 33 slots. The clone leaves the empty one out and has 32.
  source->entries.push_back(nullptr);
  const auto copy = HUDLayoutConfig::Clone(source.get());
  EXPECT_EQ(copy->EntryCount(), 32);
  copy->SetState(Id::Avatar, S::Off);
  // Entries are held by shared pointers, so a clone that copied only the list would have switched
  // the source's Avatar off too.
  EXPECT_EQ(source->GetEntry(Id::Avatar)->defaultState, S::On);
  // A null source gives an empty layout, not a null pointer.
  EXPECT_EQ(HUDLayoutConfig::Clone(nullptr)->EntryCount(), 0);
}

TEST_F(HUDLayoutConfigTest, StoreThatRefusesIsLoggedNotThrown) {
  env().SetVariable("ENCRYPTION_PASSWORD", "");
  std::shared_ptr<HUDLayoutConfig> layout;
  EXPECT_NO_THROW(layout = HUDLayoutConfig::LoadOrCreateDefault());
  // A failed save does not cost the caller the layout: the full defaults are returned and the
  // failure appears only in the log.
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->EntryCount(), 32);
  EXPECT_EQ(Logged("[HUD][Config] Config save failed (hud_layout_config)"), 1u);
}

}  // namespace hud_layout_config_test
