#pragma once
// One panel edits a clan recruitment record in three places: founding a clan (name input, create
// and change-logo buttons, from the default record), the own clan's recruitment tab (the record
// as the server sends it, a save button, an access-denied mask) and the clan search's filter (its
// save button closes the filter). A row per condition edits the working record in place.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "clans/ui/ClanRecruitElementUI.h"
#include "data/records/Clan.h"
#include "data/records/ClanRecruitmentDefaults.h"
#include "data/records/ClanResponses.h"
#include "platform/engine/Component.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/UIElementCache.h"
#include "ui/ports/IClanRecruitSettingPanel.h"
#include "ui/widgets/SwitchToggle.h"

class ClanRecruitSettingPanel : public platform::Component, public IClanRecruitSettingPanel {
 public:
  using ClanRecruitment = KDR::DataModels::BaseModels::ClanRecruitment;
  using ClanRecruitType = KDR::DataModels::BaseModels::ClanRecruitType;
  using RecruitPanelType = KDR::DataModels::BaseModels::RecruitPanelType;
  static constexpr int kInitialRows = 3;
  static constexpr int32_t kLogoDialog = 82;

  RecruitPanelType panelType = RecruitPanelType::CreateClan;
  // The parent of the condition rows (the row template lies under it).
  platform::Ref<platform::GameObject> content;
  platform::Ref<SwitchToggle> isRecruiting;
  platform::Ref<platform::Text> recruitTypeText;
  platform::Ref<platform::InputField> clanNameInputField;
  platform::Ref<platform::GameObject> maskAccessDeny;
  platform::Ref<platform::Button> saveSettingButton, createClanButton, changeLogoButton;
  platform::Ref<ClanRecruitElementUI> rowTemplate;
  // Makes a row (the scene's copy of the template); rows are put under the template's parent.
  std::function<ClanRecruitElementUI*()> makeRow;
  std::shared_ptr<ClanRecruitment> defaultClanRecruitmentData;

  void OnInitialize(std::function<void()> onSaveSetting, std::function<void(const std::string&)> onCreateClan,
                    RecruitPanelType recruitPanelType);
  // A deep copy of the record (of the default one for null) becomes the working record.
  void OnLoadDataUI(const std::shared_ptr<ClanRecruitment>& clanRecruitment);
  // The record itself becomes the working record: the rows edit it in place.
  void ReloadUI(const std::shared_ptr<ClanRecruitment>& clanRecruitment);
  void SetTextRecruitType(ClanRecruitType recruitType);
  void HandleGetClanRecruitmentData(const KDR::DataModels::BaseModels::GetClanRecruitmentDataResponse& reply);
  void ActiveButtonSaveSetting(bool isActive);
  void OnSwitchToggleValueChange(bool isEnable);
  void OnChangeRecruitType(int step);
  void OnSliderValueChange(float value);
  void OnToggleValueChange(bool isEnable);
  void OnClickChangeLogo();
  void OnClose();

  bool IsHaveChange() const { return isHaveChange_; }
  const std::shared_ptr<ClanRecruitment>& ClanRecruitmentData() const { return clanRecruitmentData_; }
  UIElementCache<ClanRecruitElementUI>* Rows() const { return rows_.get(); }
  // The largest type the stepping reaches: All for the filter, Permission elsewhere.
  ClanRecruitType LargestType() const;

  // ---- IClanRecruitSettingPanel
  bool isCruiting() const override { return clanRecruitmentData_ && clanRecruitmentData_->isCruiting; }
  ClanRecruitType recruitType() const override {
    return clanRecruitmentData_ ? clanRecruitmentData_->recruitType : ClanRecruitType::Auto;
  }
  platform::Transform* contentRecruitElements() const override { return content ? &content->transform() : nullptr; }

 protected:
  void OnDestroy() override;

 private:
  bool isHaveChange_ = false;
  bool listening_ = false;
  std::shared_ptr<ClanRecruitment> clanRecruitmentData_;
  std::unique_ptr<UIElementCache<ClanRecruitElementUI>> rows_;
  std::function<void()> onSaveSetting_;
  std::function<void(const std::string&)> onCreateClan_;
};
