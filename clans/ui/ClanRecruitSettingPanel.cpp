/*
 * Edits one clan recruitment record in one of three modes, fixed by the panel type handed to
 * OnInitialize. That call has to come first: it binds the buttons of the mode and builds the row
 * cache. A record then arrives through OnLoadDataUI or, in Setting mode, through the server reply
 * event, and both paths end in ReloadUI, which makes it the working record and fills the rows.
 * Edits change that record directly and pass through ActiveButtonSaveSetting, which in the Setting
 * and Filter modes keeps the flag read by IsHaveChange.
 */
#include "clans/ui/ClanRecruitSettingPanel.h"

#include "core/utils/EnumNames.h"
#include "data/ports/INoticeManager.h"
#include "events/EventDispatcher.h"
#include "hud/windows/DialogText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"

namespace BM = KDR::DataModels::BaseModels;

void ClanRecruitSettingPanel::OnInitialize(std::function<void()> onSaveSetting,
                                           std::function<void(const std::string&)> onCreateClan,
                                           RecruitPanelType recruitPanelType) {
  panelType = recruitPanelType;
  onSaveSetting_ = std::move(onSaveSetting);
  onCreateClan_ = std::move(onCreateClan);
  // The listeners hold this Ref and resolve it on each call, so an event that comes after the
  // panel is gone finds null and does nothing.
  const platform::Ref<ClanRecruitSettingPanel> self(this);
  const auto bind = [&](platform::Button* button, std::function<void(ClanRecruitSettingPanel&)> action) {
    if (!button) return;
    // Cleared first, so that a second OnInitialize does not leave the button with two actions for
    // one tap.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self, action] {
      if (ClanRecruitSettingPanel* panel = self.get()) action(*panel);
    });
  };
  switch (panelType) {
    case RecruitPanelType::Setting:
      // The flag keeps a repeated OnInitialize from registering the handler twice, and tells
      // OnDestroy whether there is one to remove.
      if (!listening_) {
        EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClanRecruitSettingPanel::HandleGetClanRecruitmentData));
        listening_ = true;
      }
      [[fallthrough]];
    case RecruitPanelType::Filter:
      bind(saveSettingButton.get(), [](ClanRecruitSettingPanel& p) {
        if (p.onSaveSetting_) p.onSaveSetting_();
      });
      break;
    case RecruitPanelType::CreateClan:
      defaultClanRecruitmentData = BM::CreateClanRecruitmentDefault(RecruitPanelType::CreateClan);
      bind(createClanButton.get(), [](ClanRecruitSettingPanel& p) {
        // The name is read at the tap, not when the button is bound. Without an input field the
        // callback gets an empty string.
        const platform::InputField* name = p.clanNameInputField.get();
        if (p.onCreateClan_) p.onCreateClan_(name ? name->text() : std::string());
      });
      bind(changeLogoButton.get(), [](ClanRecruitSettingPanel& p) { p.OnClickChangeLogo(); });
      break;
  }
  if (SwitchToggle* s = isRecruiting.get())
    if (platform::Toggle* t = s->Toggle())
      t->onValueChanged.AddListener([self](bool on) {
        if (ClanRecruitSettingPanel* panel = self.get()) panel->OnSwitchToggleValueChange(on);
      });
  // The cache is built once and then kept, so makeRow and rowTemplate must be set before the first
  // OnInitialize; later changes to makeRow are not picked up.
  if (!rows_) {
    std::function<ClanRecruitElementUI*()> factory = makeRow;
    if (!factory) factory = [tmpl = rowTemplate] { return UIElementCache<ClanRecruitElementUI>::CopyOf(tmpl.get()); };
    rows_ = std::make_unique<UIElementCache<ClanRecruitElementUI>>(rowTemplate.get(), kInitialRows, std::move(factory));
  }
}

void ClanRecruitSettingPanel::OnDestroy() {
  if (listening_)
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClanRecruitSettingPanel::HandleGetClanRecruitmentData));
  listening_ = false;
}

void ClanRecruitSettingPanel::OnLoadDataUI(const std::shared_ptr<ClanRecruitment>& clanRecruitment) {
  // Copying keeps the edits out of the caller's record: the search panel passes its active filter
  // here and still has it unchanged if the edits are dropped. For null the stored default is
  // copied, and if there is none either, a default is created for the current panel type.
  const std::shared_ptr<ClanRecruitment>& from = clanRecruitment ? clanRecruitment : defaultClanRecruitmentData;
  ReloadUI(from ? std::make_shared<ClanRecruitment>(*from) : BM::CreateClanRecruitmentDefault(panelType));
}

void ClanRecruitSettingPanel::ReloadUI(const std::shared_ptr<ClanRecruitment>& clanRecruitment) {
  if (!clanRecruitment) return;
  clanRecruitmentData_ = clanRecruitment;
  // Set without notifying, because OnSwitchToggleValueChange would mark a record that was only
  // just loaded as changed.
  if (SwitchToggle* s = isRecruiting.get()) s->SwitchWithOutNotify(clanRecruitment->isCruiting);
  SetTextRecruitType(clanRecruitment->recruitType);
  // Counts the rows filled, not the positions in the list. For the conditions A, null, B it gives
  // rows 0 and 1 to A and B, and HideAll receives 2.
  int shown = 0;
  if (rows_ && !clanRecruitment->recruitConditions.IsNull()) {
    const platform::Ref<ClanRecruitSettingPanel> self(this);
    for (const auto& condition : clanRecruitment->recruitConditions) {
      if (!condition) continue;
      ClanRecruitElementUI* row = rows_->GetElement(shown);
      if (!row) break;
      ++shown;
      row->LoadDataUI(
          condition,
          [self](float value) {
            if (ClanRecruitSettingPanel* panel = self.get()) panel->OnSliderValueChange(value);
          },
          [self](bool on) {
            if (ClanRecruitSettingPanel* panel = self.get()) panel->OnToggleValueChange(on);
          });
    }
  }
  if (rows_) rows_->HideAll(shown);
}

void ClanRecruitSettingPanel::SetTextRecruitType(ClanRecruitType recruitType) {
  platform::Text* text = recruitTypeText.get();
  if (!text) return;
  switch (recruitType) {
    case ClanRecruitType::Auto: return text->SetText(DialogText::Get(1295));
    case ClanRecruitType::Permission: return text->SetText(DialogText::Get(1296));
    case ClanRecruitType::All: return text->SetText(DialogText::Get(1365));
  }
  // Each case above returns, so only a value outside the three gets here and is shown by its enum
  // name.
  text->SetText(std::string(KDR::EnumName(recruitType)));
}

void ClanRecruitSettingPanel::HandleGetClanRecruitmentData(const BM::GetClanRecruitmentDataResponse& reply) {
  // A success code without a record counts as a refusal too. The earlier working record then
  // stays, while the mask appears and the save button is hidden.
  const bool ok = reply.ErrorCode == BM::ErrorCode::Success && reply.ClanRecruitmentData;
  if (ok) {
    ReloadUI(reply.ClanRecruitmentData);
    ActiveButtonSaveSetting(false);
  }
  if (platform::GameObject* deny = maskAccessDeny.get()) deny->SetActive(!ok);
  if (platform::Button* save = saveSettingButton.get()) save->gameObject().SetActive(ok);
}

void ClanRecruitSettingPanel::ActiveButtonSaveSetting(bool isActive) {
  switch (panelType) {
    case RecruitPanelType::Filter: isHaveChange_ = isActive; break;
    case RecruitPanelType::Setting:
      isHaveChange_ = isActive;
      // Only Setting disables the button when nothing has changed. In Filter mode the same button
      // closes the filter, so it has to stay usable without edits.
      if (platform::Button* save = saveSettingButton.get()) save->SetInteractable(isActive);
      break;
    case RecruitPanelType::CreateClan: break;
  }
}

void ClanRecruitSettingPanel::OnSwitchToggleValueChange(bool isEnable) {
  if (clanRecruitmentData_) clanRecruitmentData_->isCruiting = isEnable;
  ActiveButtonSaveSetting(true);
}

ClanRecruitSettingPanel::ClanRecruitType ClanRecruitSettingPanel::LargestType() const {
  return panelType == RecruitPanelType::Filter ? ClanRecruitType::All : ClanRecruitType::Permission;
}

// Steps through the types as a ring from Auto to LargestType. In Setting mode +1 from Permission
// lands on Auto and -1 from Auto lands on Permission; in Filter mode the ring ends at All instead.
// A larger overshoot also lands on the opposite end, as no remainder is carried over.
void ClanRecruitSettingPanel::OnChangeRecruitType(int step) {
  ActiveButtonSaveSetting(true);
  if (!clanRecruitmentData_) return;
  const int largest = static_cast<int>(LargestType());
  int next = static_cast<int>(clanRecruitmentData_->recruitType) + step;
  if (next > largest) next = static_cast<int>(ClanRecruitType::Auto);
  if (next < static_cast<int>(ClanRecruitType::Auto)) next = largest;
  clanRecruitmentData_->recruitType = static_cast<ClanRecruitType>(next);
  SetTextRecruitType(clanRecruitmentData_->recruitType);
}

// The value is not used in these two handlers: the row edits its condition itself, and the panel
// only has to note that something changed.
void ClanRecruitSettingPanel::OnSliderValueChange(float) { ActiveButtonSaveSetting(true); }
void ClanRecruitSettingPanel::OnToggleValueChange(bool) { ActiveButtonSaveSetting(true); }

void ClanRecruitSettingPanel::OnClickChangeLogo() {
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get())
    notices->Notify(DialogText::Get(kLogoDialog), nullptr, nullptr);
}

void ClanRecruitSettingPanel::OnClose() {
  if (platform::InputField* name = clanNameInputField.get()) name->SetText("");
}
