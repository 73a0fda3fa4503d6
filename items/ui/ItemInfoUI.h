#pragma once
// The information panel of one item: name, rarity, icon, level, maker, description and a panel of
// stat rows whose height grows with the rows shown. The maker's name is the player's own text and is
// shown with its tags escaped. An avatar plays its animated frame in the optional avatar host,
// which gives it back whenever the panel clears, closes or is disabled.
#include <memory>
#include <string>
#include <vector>

#include "core/utils/StatType.h"
#include "data/model/ModelEnums.h"
#include "data/ports/RecordsForward.h"
#include "items/ui/ItemUI.h"
#include "items/ui/PropertiesHolder.h"
#include "items/ui/StatUI.h"
#include "platform/engine/Component.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "ui/UIElementHost.h"

class ItemInfoUI : public platform::Component {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentPtr = std::shared_ptr<Equipment>;
  using StatType = KDR::DataModels::BaseModels::StatType;
  static constexpr int32_t kPercentStatCard = 2233;

  platform::Ref<UIElementHost> uiElementHost;
  bool initOnAwake = false;
  bool dynamicDescription = false;
  std::vector<StatType> hiddenStatTypes;
  platform::Ref<platform::RectTransform> scalePanel;
  float rectHeightDefault = 610;
  float defaultStatNumber = 6;
  float descriptionDefaultY = 0;
  std::vector<platform::Ref<StatUI>> statUIs;
  float statUiSizeY = 0;
  platform::Ref<platform::Text> equipmentName, rarity, description, descriptionArtifact;
  platform::Ref<platform::Image> icon;
  platform::Ref<platform::Text> level, levelNumber, madeBy;
  platform::Ref<platform::Image> iconBg, levelBorder;
  // Optional; when unset, the first one among the panel's children (looked for once).
  platform::Ref<PropertiesHolder> propertiesHolder;
  bool propertiesHolderResolved = false;
  // Optional: a component that is an IAvatarPreview.
  platform::Ref<platform::Component> avatarVisualHost;
  std::string equipmentId;
  EquipmentPtr equipmentCache;

  const std::string& EquipmentId() const { return equipmentId; }
  void Init();
  void LoadData(const EquipmentPtr& e);
  void LoadDataInternal();
  void LoadLeveNumber(const Equipment& e);
  // Fills the rows; the number of rows shown.
  int32_t DisplayStat(const Equipment& e, bool haveDescription, bool isArtifact);
  // The panel height for n rows.
  float PanelHeight(int32_t n, bool haveDescription, bool isArtifact) const;
  void SetDescriptionByStatNumber(const std::string& d, int32_t count);
  bool IsHiddenStat(StatType type) const;
  // The type the title names: the record's own, or its card's when the record was never typed.
  static KDR::DataModels::BaseModels::EquipmentType ShownType(const Equipment& e,
                                                              const KDR::DataModels::BaseModels::Card* card);
  void Load();
  void Close();
  void Clear();
  void RefreshProperties(const EquipmentPtr& e);
  void ClearProperties();
  void ReleaseAvatarVisual();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void SetLabel(platform::Text* label, const std::string& text);
  void ShowAvatarPreview(const Equipment& e, const std::shared_ptr<const KDR::DataModels::BaseModels::Card>& card);
};
