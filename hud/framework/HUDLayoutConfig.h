#pragma once
// A HUD layout: for one layout mode, the state wanted for each element, in the order the HUD system
// applies them. The Normal and Minimize layouts are kept in the local settings store and brought up to
// date with newer defaults when loaded; the Placement layout is always the defaults.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "hud/framework/HUDElementId.h"
#include "platform/records/Fields.h"

// One line of a layout. Only the id and the state decide anything; kind and panel travel along.
struct HUDElementConfigEntry {
  HUDElementId elementId = HUDElementId::None;
  HUDElementType elementType = HUDElementType::Button;
  HUDPanelPosition panelPosition = HUDPanelPosition::TopLeft;
  HUDElementState defaultState = HUDElementState::On;

  HUDElementConfigEntry() = default;
  HUDElementConfigEntry(HUDElementId id, HUDElementType type, HUDPanelPosition panel, HUDElementState state)
      : elementId(id), elementType(type), panelPosition(panel), defaultState(state) {}

  GAME_RECORD(HUDElementConfigEntry, void, GAME_FIELD(elementId), GAME_FIELD(elementType), GAME_FIELD(panelPosition),
              GAME_FIELD(defaultState))
};

class HUDLayoutConfig {
 public:
  static constexpr std::string_view NORMAL_SAVE_KEY = "hud_layout_config";
  static constexpr std::string_view MINIMIZE_SAVE_KEY = "hud_layout_config_minimize";
  static constexpr std::string_view PLACEMENT_SAVE_KEY = "hud_layout_config_placement";

  // Stored. Slots may be empty (a stored null); lookups and applies pass over them.
  platform::List<std::shared_ptr<HUDElementConfigEntry>> entries =
      platform::List<std::shared_ptr<HUDElementConfigEntry>>();

  GAME_RECORD(HUDLayoutConfig, void, GAME_FIELD(entries))

  // The entry for the id (the last one when several share it), or null; never for None.
  HUDElementConfigEntry* GetEntry(HUDElementId elementId) const;
  // In memory only; an id the layout does not hold logs an error.
  void SetState(HUDElementId elementId, HUDElementState state);
  // Writes the entries under the layout's key; a store that refuses is logged, not thrown.
  void Save() const;
  void InvalidateCache();
  const std::string& SaveKey() const { return saveKey_; }
  void SetSaveKey(std::string key) { saveKey_ = std::move(key); }
  int EntryCount() const { return static_cast<int>(entries.size()); }

  // "hud_layout_config" for Normal and any value that names no mode.
  static std::string GetSaveKey(HUDLayoutSettingMode mode);
  static std::shared_ptr<HUDLayoutConfig> CreateDefault(HUDLayoutSettingMode mode = HUDLayoutSettingMode::Normal);
  // The stored layout merged with the defaults, or the defaults, saved at once.
  static std::shared_ptr<HUDLayoutConfig> LoadOrCreateDefault(HUDLayoutSettingMode mode = HUDLayoutSettingMode::Normal);
  // Drops settingless entries, appends the defaults `saved` lacks, keeps every stored entry as it is;
  // answers `saved`.
  static HUDLayoutConfig* MergeWithDefault(HUDLayoutConfig* saved, const HUDLayoutConfig* defaultConfig);
  static bool HasSettinglessEntries(const HUDLayoutConfig* layout);
  static bool IsSettinglessElement(HUDElementId elementId) { return HUDElementIds::IsSettingless(elementId); }
  // Deletes the stored copy of the mode's layout; the layouts in memory stay as they are.
  static void ResetToDefault(HUDLayoutSettingMode mode = HUDLayoutSettingMode::Normal);
  // Copies of the entries (empty slots skipped); no source gives an empty layout.
  static std::shared_ptr<HUDLayoutConfig> Clone(const HUDLayoutConfig* source);

 private:
  mutable std::unordered_map<HUDElementId, std::shared_ptr<HUDElementConfigEntry>>
      cache_;                             // unlisted: rebuilt from entries on lookup
  mutable bool cacheBuilt_ = false;       // unlisted: rebuilt from entries on lookup
  std::string saveKey_{NORMAL_SAVE_KEY};  // unlisted: chosen by the loader from the layout mode
};
