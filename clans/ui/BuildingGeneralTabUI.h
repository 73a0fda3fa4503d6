#pragma once
// The general tab of the building window: the building's health, parts and the stats they add up
// to; the destroy, repair and protection values with their visibility by role; and the upgrade,
// repair, destroy, protect and end-protection actions. Its checks are courtesies: the server
// decides every action again.
//
// What it shows is kept as plain state (the rows, the visible controls and their texts), which the
// window layout's widgets mirror.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/ports/IBuildingEquipmentCache.h"
#include "data/ports/RecordsForward.h"
#include "data/records/Stat.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/records/DateTime.h"

class BuildingRequestHandle;
class BuildingView;
class PlayerBehavior;

class BuildingGeneralTabUI : public platform::Component {
 public:
  using ClanData = KDR::DataModels::BaseModels::ClanData;

  static constexpr float kLoadTimeoutSeconds = 5;
  static constexpr int32_t kDefaultRows = 8;
  // The confirmations of destroy, protect and end-protection.
  static constexpr int32_t kConfirmDestroyDialog = 214, kConfirmProtectDialog = 439, kConfirmEndProtectDialog = 443;

  // What the role rules read of the shown building and of the server.
  struct Situation {
    std::string buildingId;
    int32_t mobId = 0;
    bool hasBuilding = false;
    float health = 0;
    bool tournament = false;
    bool areaClash() const;
    bool defeated() const { return hasBuilding && health < 1; }
  };
  static bool DestroyShown(const ClanData& clan, const std::string& user, const Situation& s);
  static bool RepairShown(const ClanData& clan, const std::string& user, const Situation& s);
  static bool MayUpgradeParts(const ClanData& clan, const std::string& user, const Situation& s);
  struct ProtectionButtons {
    bool protect = false;
    bool endProtection = false;
    int32_t cost = 0;
  };
  static ProtectionButtons Protection(const ClanData& clan, const std::string& user, const Situation& s,
                                      platform::DateTime now);

  // One part row.
  struct PartRow {
    bool open = false;
    std::string partId;
    // The part's card and level, which its row names.
    int32_t itemId = 0;
    int32_t level = 0;
    bool upgradeShown = false;
    int32_t upgradeCost = 0;
    int32_t upgradeCurrency = 0;  // the currency the upgrade is paid in (the clan's diamonds)
  };

  // One stat widget: the sum of its stat over the cached parts, shown when above 0.
  struct StatWidget {
    KDR::DataModels::BaseModels::StatType type{};
    float sum = 0;
    bool shown = false;
  };
  // The countdown as the protection and preparation labels show it: hours, minutes and seconds
  // for an hour or more, else minutes and seconds.
  static std::string CountdownText(float seconds);

  // ---- what the tab shows
  std::vector<PartRow> rows = std::vector<PartRow>(kDefaultRows);
  // The layout's stat widgets (which stats they show comes with the layout).
  std::vector<StatWidget> statWidgets;
  bool protectionUIShown = false, preparationUIShown = false;
  std::string protectionText, preparationText;
  std::string buildingName, clanName, currentHP, destroyDiamond, repairText, iconSuffix;
  int32_t destroyDescriptionDialog = 0;
  bool destroyShown = false, repairShown = false;
  ProtectionButtons protection;
  bool isLoading = false;
  bool shown = false;
  float timer = 0;
  // The last notice text the tab raised itself (its "is null" and time-out texts).
  std::string lastNotice;

  platform::Ref<PlayerBehavior> buildingCache;
  std::string buildingId;
  std::shared_ptr<BuildingRequestHandle> buildingRequestHandle;
  platform::Ref<BuildingView> controller;

  void Initialize();
  void Load(PlayerBehavior* building, std::shared_ptr<const ClanData> clanData, const std::string& userName,
            const std::string& id);
  void LoadEquipment(const ClanData& clanData, const std::string& userName, const EquipmentRefList& parts);
  // `period`: the window's update period in seconds.
  void OnUpdate(float period);
  void Close();
  void Clear();
  void SetLoading(bool loading);
  void DisplayStat(const std::string& id);
  void DisplayProtectionState();

  void OnClickUpgradeBuilding(const std::string& partId);
  void OnClickRemoveBuilding();
  void OnClickRepairBuilding();
  void OnClickProtection();
  void OnClickEndProtection();
  void OnConfirmRemoveBuilding();
  void OnConfirmProtection();
  void OnConfirmEndProtection();

  // ---- values, in clan diamonds
  static int32_t CalculateEquipmentValue(const EquipmentRefList& parts);
  static int32_t CalculateOtherBuildingDestroyValue(const EquipmentRefList& parts, int32_t cardId);
  // Over the clan's buildings whose objects are present and whose parts are cached.
  static int32_t CalculateMainBuildingDestroyValue(const std::vector<std::string>& ids);
  int32_t CalculateDestroyValue(const EquipmentRefList& parts) const;
  int32_t CalculateOtherBuildingRepairValue(const EquipmentRefList& parts) const;

 private:
  Situation Current() const;
  void RefreshActionButtons(const ClanData& clanData, const std::string& userName);
  void DisplayEquipment(const EquipmentRefList& parts, bool mayUpgrade);
  void DisplayCurrentHealth();
  void Notice(const std::string& text);
  void NoticeDialog(int32_t dialog);

  std::shared_ptr<const ClanData> clanData_;
  std::string userName_;
};
