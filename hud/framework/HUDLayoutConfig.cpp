/*
 * Builds, loads, repairs and stores the list of element states for each layout mode.
 * LoadOrCreateDefault is the main path: it reads the stored list, merges in the defaults, repairs
 * unknown states and writes the result back only if something changed; with nothing usable stored,
 * it saves fresh defaults. The entries list is the real data, and the lookup cache is derived from
 * it. Code that adds, removes or renumbers entries must therefore call InvalidateCache before the
 * next lookup.
 */
#include "hud/framework/HUDLayoutConfig.h"

#include <exception>
#include <initializer_list>
#include <unordered_set>
#include <utility>

#include "core/storage/LocalPrefs.h"
#include "core/utils/Numeric.h"
#include "hud/framework/HUDLogger.h"
#include "platform/savefile/SaveCodecJson.h"

using KDR::Numeric::FormatText;
using Id = HUDElementId;
using Type = HUDElementType;
using Panel = HUDPanelPosition;
using State = HUDElementState;

namespace {

constexpr std::string_view kCategory = "Config";

// Holds no state: CreateDefault starts each line as On and then applies the overrides.
struct DefaultLine {
  Id id;
  Type type;
  Panel panel;
};

// The defaults, in the order they are applied.
constexpr DefaultLine kDefaultLines[] = {
    {Id::Avatar, Type::DefaultDisplay, Panel::TopLeft},
    {Id::HealthBar, Type::DefaultDisplay, Panel::TopLeft},
    {Id::StatGroup, Type::CustomGroup, Panel::TopLeft},
    {Id::Protection_Timer, Type::CustomGroup, Panel::TopLeft},
    {Id::NormalChat, Type::DefaultDisplay, Panel::MiddleLeft},
    {Id::Info_Ping, Type::DefaultDisplay, Panel::TopRight},
    {Id::Info_RegionTime, Type::DefaultDisplay, Panel::TopRight},
    {Id::Info_MapPosition, Type::DefaultDisplay, Panel::TopRight},
    {Id::CurrencyGroup, Type::CustomGroup, Panel::TopRight},
    {Id::EventGroup, Type::CustomGroup, Panel::TopRight},
    {Id::Event_ClanMerchandise, Type::EventDisplay, Panel::TopRight},
    {Id::Event_ClanRaid, Type::EventDisplay, Panel::TopRight},
    {Id::Event_VikingRush, Type::EventDisplay, Panel::TopRight},
    {Id::ChestGroup, Type::CustomGroup, Panel::TopRight},
    {Id::Ad_Display, Type::DefaultDisplay, Panel::TopRight},
    {Id::EquipmentGroup, Type::CustomGroup, Panel::MiddleCenter},
    {Id::FunctionGroup, Type::CustomGroup, Panel::MiddleCenter},
    {Id::Clan_ChatIcon, Type::Button, Panel::MiddleCenter},
    {Id::HistoryLog, Type::Button, Panel::MiddleCenter},
    {Id::IngredientBag, Type::Button, Panel::MiddleCenter},
    {Id::Quest, Type::Button, Panel::MiddleCenter},
    {Id::Announcement, Type::Button, Panel::MiddleCenter},
    {Id::Automation, Type::Button, Panel::MiddleCenter},
    {Id::ExpandCamera, Type::Button, Panel::MiddleCenter},
    {Id::HiddenName, Type::Button, Panel::MiddleCenter},
    {Id::SkillGroup, Type::CustomGroup, Panel::MiddleCenter},
    {Id::PotionSkill, Type::Button, Panel::MiddleCenter},
    {Id::ArtifactSkill, Type::Button, Panel::MiddleCenter},
    {Id::EquipmentSet1Skill, Type::Button, Panel::MiddleCenter},
    {Id::EquipmentSet2Skill, Type::Button, Panel::MiddleCenter},
    {Id::EquipmentSet3Skill, Type::Button, Panel::MiddleCenter},
    {Id::InventoryGroup, Type::CustomGroup, Panel::BottomCenter},
};

using Override = std::pair<Id, State>;

// Applied in CreateDefault for every mode, before the mode's own changes. An id missing here stays
// On, such as Avatar. An id listed here must also be in kDefaultLines, or SetState logs an error
// and changes nothing.
constexpr Override kNormalOverrides[] = {
    {Id::Clan_ChatIcon, State::Off},      {Id::HistoryLog, State::On},
    {Id::IngredientBag, State::On},       {Id::Quest, State::Off},
    {Id::Announcement, State::Off},       {Id::Automation, State::On},
    {Id::ExpandCamera, State::Off},       {Id::HiddenName, State::Off},
    {Id::PotionSkill, State::On},         {Id::ArtifactSkill, State::On},
    {Id::EquipmentSet1Skill, State::Off}, {Id::EquipmentSet2Skill, State::Off},
    {Id::EquipmentSet3Skill, State::Off},
};

// Applied on top of the normal overrides, so a later change to those reaches Minimize too unless
// the id is repeated here. The net difference today is that HistoryLog, Automation, StatGroup,
// Protection_Timer, CurrencyGroup and EquipmentGroup turn Off.
constexpr Override kMinimizeOverrides[] = {
    {Id::Clan_ChatIcon, State::Off},      {Id::HistoryLog, State::Off},
    {Id::IngredientBag, State::On},       {Id::Quest, State::Off},
    {Id::Announcement, State::Off},       {Id::Automation, State::Off},
    {Id::ExpandCamera, State::Off},       {Id::HiddenName, State::Off},
    {Id::PotionSkill, State::On},         {Id::ArtifactSkill, State::On},
    {Id::EquipmentSet1Skill, State::Off}, {Id::EquipmentSet2Skill, State::Off},
    {Id::EquipmentSet3Skill, State::Off}, {Id::StatGroup, State::Off},
    {Id::Protection_Timer, State::Off},   {Id::CurrencyGroup, State::Off},
    {Id::EquipmentGroup, State::Off},
};

// A stored state that names no member would be applied as a hidden element nobody can explain; it
// takes the default's state (Off for an id the defaults lack) and says so.
bool RepairUnknownStates(HUDLayoutConfig& layout, const HUDLayoutConfig& defaults) {
  bool repaired = false;
  for (const auto& entry : layout.entries) {
    if (!entry || KDR::EnumIsDefined(entry->defaultState)) continue;
    const HUDElementConfigEntry* fallback = defaults.GetEntry(entry->elementId);
    const State state = fallback ? fallback->defaultState : State::Off;
    HUDLogger::LogError(kCategory, FormatText("Element '{0}' has unknown state {1} in saved config, using {2}",
                                              entry->elementId, static_cast<int32_t>(entry->defaultState), state));
    // Changes the entry in place. The returned flag tells the loader to save, so the same repair
    // is not needed at the next load.
    entry->defaultState = state;
    repaired = true;
  }
  return repaired;
}

}  // namespace

// Builds the id map on the first lookup after an invalidation. The map shares its entry objects
// with the list, so a state changed through the returned pointer shows in both without a rebuild.
// The layout keeps ownership of the entry.
HUDElementConfigEntry* HUDLayoutConfig::GetEntry(HUDElementId elementId) const {
  if (!cacheBuilt_) {
    cache_.clear();
    for (const auto& entry : entries)
      if (entry && entry->elementId != Id::None) cache_[entry->elementId] = entry;  // the later one wins
    cacheBuilt_ = true;
  }
  auto it = cache_.find(elementId);
  return it == cache_.end() ? nullptr : it->second.get();
}

void HUDLayoutConfig::SetState(HUDElementId elementId, HUDElementState state) {
  if (HUDElementConfigEntry* entry = GetEntry(elementId))
    entry->defaultState = state;
  else
    HUDLogger::LogError(kCategory, FormatText("Element '{0}' not found in config", elementId));
}

// The record lists only entries, so the save key is not written; the loader has to set it again
// after reading.
void HUDLayoutConfig::Save() const {
  try {
    LocalPrefs::Save(saveKey_, *this);
  } catch (const std::exception& e) {
    // The layout stays applied for this run; only its copy on the device is behind.
    HUDLogger::LogError(kCategory, FormatText("Config save failed ({0}): {1}", saveKey_, e.what()));
    return;
  }
  HUDLogger::Log(kCategory, FormatText("Config saved ({0}, {1} entries)", saveKey_, EntryCount()));
}

void HUDLayoutConfig::InvalidateCache() {
  cache_.clear();
  cacheBuilt_ = false;
}

std::string HUDLayoutConfig::GetSaveKey(HUDLayoutSettingMode mode) {
  switch (mode) {
    case HUDLayoutSettingMode::Minimize: return std::string(MINIMIZE_SAVE_KEY);
    case HUDLayoutSettingMode::Placement: return std::string(PLACEMENT_SAVE_KEY);
    default: return std::string(NORMAL_SAVE_KEY);
  }
}

// The order matters: all lines must be in the list before the first SetState, because that call
// builds the lookup cache and entries pushed later would not be found. For example, HistoryLog
// starts On, is set On by the normal overrides, and ends Off for Minimize and Placement.
std::shared_ptr<HUDLayoutConfig> HUDLayoutConfig::CreateDefault(HUDLayoutSettingMode mode) {
  auto layout = std::make_shared<HUDLayoutConfig>();
  layout->saveKey_ = GetSaveKey(mode);
  layout->entries.reserve(std::size(kDefaultLines));
  for (const DefaultLine& line : kDefaultLines)
    layout->entries.push_back(std::make_shared<HUDElementConfigEntry>(line.id, line.type, line.panel, State::On));
  for (const auto& [id, state] : kNormalOverrides) layout->SetState(id, state);
  if (mode == HUDLayoutSettingMode::Placement) {
    // Placement hides each element, whatever the normal overrides chose.
    for (const auto& entry : layout->entries) entry->defaultState = State::Off;
  } else if (mode == HUDLayoutSettingMode::Minimize) {
    for (const auto& [id, state] : kMinimizeOverrides) layout->SetState(id, state);
  }
  return layout;
}

std::shared_ptr<HUDLayoutConfig> HUDLayoutConfig::LoadOrCreateDefault(HUDLayoutSettingMode mode) {
  const std::string key = GetSaveKey(mode);
  // Declared outside the try block so that the log line further down can tell an unusable stored
  // layout from an absent one.
  bool keyExists = false;
  std::shared_ptr<HUDLayoutConfig> stored;
  try {
    keyExists = LocalPrefs::KeyExists(key);
    // A value of another type, or JSON that does not read as a layout, answers null.
    if (keyExists) stored = LocalPrefs::Load<std::shared_ptr<HUDLayoutConfig>>(key);
  } catch (const std::exception& e) {
    HUDLogger::LogError(kCategory, FormatText("Saved config unreadable ({0}): {1}", key, e.what()));
    stored = nullptr;
  }

  // A stored layout with an empty list is treated like an unreadable one and replaced by the
  // defaults.
  if (stored && !stored->entries.empty()) {
    stored->saveKey_ = key;
    const int countBefore = stored->EntryCount();
    // Must be read before the merge removes these entries. The count alone would miss a swap: with
    // 32 entries, dropping one settingless entry and appending one missing default leaves 32, yet
    // the stored copy still needs rewriting.
    const bool hadSettingless = HasSettinglessEntries(stored.get());
    const auto defaults = CreateDefault(mode);
    MergeWithDefault(stored.get(), defaults.get());
    // The defaults serve twice, first as the source of missing entries and here as the source of
    // replacement states.
    const bool repaired = RepairUnknownStates(*stored, *defaults);
    if (hadSettingless || repaired || stored->EntryCount() != countBefore) stored->Save();
    HUDLogger::Log(kCategory, FormatText("Config loaded ({0}, {1} entries)", key, stored->EntryCount()));
    return stored;
  }

  HUDLogger::Log(kCategory, keyExists ? "Saved config invalid, creating and saving default"
                                      : "No saved config found, creating and saving default");
  auto layout = CreateDefault(mode);
  layout->saveKey_ = key;
  layout->Save();
  return layout;
}

HUDLayoutConfig* HUDLayoutConfig::MergeWithDefault(HUDLayoutConfig* saved, const HUDLayoutConfig* defaultConfig) {
  if (!saved) return nullptr;
  auto& list = saved->entries;
  // Runs from the back because erase shifts only the entries behind the removed one, and those
  // have already been checked. Empty slots stay in the list.
  for (std::size_t i = list.size(); i-- > 0;)
    if (list[i] && HUDElementIds::IsSettingless(list[i]->elementId)) list.erase(list.begin() + static_cast<long>(i));

  std::unordered_set<HUDElementId> present;
  for (const auto& entry : list)
    if (entry && entry->elementId != Id::None) present.insert(entry->elementId);

  int added = 0;
  if (defaultConfig)
    for (const auto& entry : defaultConfig->entries)
      if (entry && !present.contains(entry->elementId)) {
        // Appends a copy, so a later state change in the saved layout does not reach into the
        // defaults.
        list.push_back(std::make_shared<HUDElementConfigEntry>(*entry));
        // Recording the id at once keeps a default list that names it twice from adding it twice.
        present.insert(entry->elementId);
        ++added;
      }
  if (added > 0) HUDLogger::Log(kCategory, FormatText("Merged {0} new entries from default config", added));
  // A cache built before the merge could still return dropped entries and miss the appended ones.
  saved->InvalidateCache();
  return saved;
}

bool HUDLayoutConfig::HasSettinglessEntries(const HUDLayoutConfig* layout) {
  if (!layout) return false;
  for (const auto& entry : layout->entries)
    if (entry && HUDElementIds::IsSettingless(entry->elementId)) return true;
  return false;
}

void HUDLayoutConfig::ResetToDefault(HUDLayoutSettingMode mode) {
  const std::string key = GetSaveKey(mode);
  try {
    // With the stored copy gone, the next LoadOrCreateDefault for this mode builds and saves the
    // defaults. A key that does not exist is simply passed over.
    if (LocalPrefs::KeyExists(key)) LocalPrefs::DeleteKey(key);
  } catch (const std::exception& e) {
    HUDLogger::LogError(kCategory, FormatText("Config reset failed ({0}): {1}", key, e.what()));
  }
  HUDLogger::Log(kCategory, "Config reset to default (" + key + ")");
}

// Copies each entry object, so editing the clone leaves the source alone. The save key comes
// along, which means saving the clone writes over the source's stored layout. The cache is not
// copied; the clone builds its own at its first lookup.
std::shared_ptr<HUDLayoutConfig> HUDLayoutConfig::Clone(const HUDLayoutConfig* source) {
  auto copy = std::make_shared<HUDLayoutConfig>();
  if (!source) return copy;
  copy->saveKey_ = source->saveKey_;
  for (const auto& entry : source->entries)
    if (entry) copy->entries.push_back(std::make_shared<HUDElementConfigEntry>(*entry));
  return copy;
}
