/*
 * Fills one mailbox row from a mail and hands a click on it to whoever set onOpenMail. LoadDataUI
 * is the way in: it keeps the mail, writes the title and age, picks the sprites by state and has
 * DisplayReward fill the pop-up when the mail lists item packs; a null mail goes to
 * ClearAndDeActive instead. A click relies on the kept mailData, so a cleared row answers none.
 * DisplayReward is static and takes its pop-up as an argument, so it can be called without a row.
 */
#include "social/mail/MailCellView.h"

#include <cmath>

#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/model/ItemPack.h"
#include "data/rules/BundleUnfoldRules.h"
#include "data/rules/CharacterHub.h"
#include "data/static/DataHolder.h"
#include "hud/windows/DialogText.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "social/chat/ChatLink.h"
#include "ui/UIManager.h"
#include "ui/ports/IRewardPopUpWindow.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::MailState;

void MailCellView::Awake() {
  // With initOnAwake off, neither the pop-up is initialised nor the click connected here.
  if (!initOnAwake) return;
  if (auto* popUp = dynamic_cast<IRewardPopUp*>(rewardPopUpUI.get())) popUp->Init();
  // The listener holds a Ref and looks the row up at each click, as the row may be gone by then.
  const platform::Ref<MailCellView> self(this);
  if (platform::Button* open = openMailButton.get())
    open->onClick.AddListener([self] {
      if (MailCellView* cell = self.get()) cell->OnClickOpenMail();
    });
}

void MailCellView::OnClickOpenMail() {
  if (mailData && onOpenMail) onOpenMail(*this);
}

std::string MailCellView::CalculateTimeCreateMail(std::string_view created) {
  return CalculateTimeCreateMail(created, ChatLink::ServerToday());
}

std::string MailCellView::CalculateTimeCreateMail(std::string_view created, platform::DateTime serverNow) {
  platform::TimeSpan age = serverNow - KDR::DataModel::Utils::DataUtils::StringToTime(created);
  // A mail stamped ahead of this clock is shown as new, not with a negative age.
  if (age.ticks < 0) age = platform::TimeSpan(0);
  // The largest unit decides the form: 50 hours give "2" and the text of dialog 1268, 3 hours 7
  // minutes give "03h:07m", and 45 minutes give "45m".
  const int days = age.Days();
  if (days >= 1) return std::to_string(days) + DialogText::Get(days == 1 ? kOneDayDialog : kDaysDialog);
  const int hours = static_cast<int>(std::floor(age.TotalHours()));
  if (hours < 1) return KDR::Numeric::FormatText("{0:D2}m", age.Minutes());
  return KDR::Numeric::FormatText("{0:D2}h:{1:D2}m", age.Hours(), age.Minutes());
}

void MailCellView::LoadDataUI(const std::shared_ptr<MailData>& mail) {
  // Switched on first because an earlier ClearAndDeActive may have hidden this row; a null mail
  // hides it again just below.
  if (platform::GameObject* row = fadeGroup.get()) row->SetActive(true);
  if (!mail) {
    ClearAndDeActive();
    return;
  }
  mailData = mail;
  UIManager* ui = UIManager::instance();
  if (platform::Text* t = title.get()) t->SetText(ui ? ui->ParseServerDialog(mail->title.str()) : mail->title.str());
  if (platform::Text* t = time.get()) t->SetText(CalculateTimeCreateMail(mail->created.str()));
  auto show = [this](const platform::SpriteRef& icon, const platform::SpriteRef& panel, bool isClaimed) {
    if (platform::Image* i = iconMail.get()) i->SetSprite(icon);
    if (platform::Image* p = panelMail.get()) p->SetSprite(panel);
    if (platform::GameObject* mark = claimed.get()) mark->SetActive(isClaimed);
  };
  switch (mail->mailState) {
    case MailState::New: show(iconMails[0], panelMails[0], false); break;
    case MailState::Read: show(iconMails[1], panelMails[0], false); break;
    case MailState::Claimed:
    case MailState::Deleted: show(iconMails[2], panelMails[1], true); break;
    default: break;
  }
  const bool hasRewards = IsHaveReward(*mail);
  if (hasRewards) DisplayReward(*mail, rewardPopUpUI.get());
  // Hiding the area also hides whatever the pop-up still holds from an earlier mail, since it is
  // refilled only when there are rewards.
  if (platform::GameObject* area = rewards.get()) area->SetActive(hasRewards);
}

void MailCellView::DisplayReward(const MailData& mail, platform::Component* popUpWidget) {
  auto* popUp = dynamic_cast<IRewardPopUp*>(popUpWidget);
  if (!popUp) return;
  // Bundles are shown as what they grant; a box inside one is previewed like a box of the mail's own.
  const auto unfolded = BundleUnfoldRules::Unfold(mail.itemPacks, [](int32_t id) -> std::shared_ptr<const BM::Bundle> {
    return BM::DataHolder::Instance().GetData<BM::Bundle>(id);
  });
  if (!unfolded) {
    platform::Debug::LogWarning(std::string("[MailCellView] The rewards of mail ") + mail.id.str() +
                                " unfold past the bounds; none are shown");
    // Cleared so that the rewards of a mail shown before do not stay under this one.
    return popUp->Clear();
  }
  platform::List<std::shared_ptr<BM::ItemPack>> direct{};
  std::vector<int32_t> boxIds;
  // A card and a box with id 12 give direct = [card] and boxIds = [12], which selects the checkbox
  // form; a card alone leaves boxIds empty, and the plain form takes the whole unfolded list.
  for (const auto& pack : *unfolded) {
    if (!pack) continue;
    if (pack->itemClass == BM::ItemClass::Card || pack->itemClass == BM::ItemClass::Currency)
      direct.push_back(pack);
    else if (pack->itemClass == BM::ItemClass::Box)
      boxIds.push_back(pack->itemId);
  }
  // Shown only: the stats of these items are never kept.
  if (!boxIds.empty()) {
    const auto items = BM::MakeEquipmentsFromItemPacks(direct, false, nullptr);
    const auto currencies = BM::GetCurrencyFromItemPacks(direct);
    return popUp->DisplayCheckboxReward(boxIds, &items, &currencies);
  }
  const auto items = BM::MakeEquipmentsFromItemPacks(*unfolded, false, nullptr);
  const auto currencies = BM::GetCurrencyFromItemPacks(*unfolded);
  popUp->DisplayReward(&items, &currencies);
}

void MailCellView::ClearAndDeActive() {
  mailData = nullptr;
  if (auto* popUp = dynamic_cast<IRewardPopUp*>(rewardPopUpUI.get())) popUp->Clear();
  if (platform::GameObject* row = fadeGroup.get()) row->SetActive(false);
}
