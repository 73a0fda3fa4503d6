/*
 * Runs the announcement window from opening to closing: it shows the send or the buy controls,
 * checks and sends the text, and slides the panel. Text arrives by the send button or by the
 * field's end of edit, and both paths meet in SendNotify. Opening and closing share one coroutine
 * handle, so each stops the other's slide before starting its own. Dialog callbacks can run much
 * later, so they look up the view again and check the character before acting.
 */
#include "social/chat/AnnouncementView.h"

#include <memory>

#include "core/utils/Culture.h"
#include "data/model/CurrencyData.h"
#include "data/records/ChatRecords.h"
#include "events/ports/ISession.h"
#include "hud/windows/DialogText.h"
#include "platform/engine/Service.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Tween.h"
#include "session/ClientManager.h"
#include "social/chat/PanelSlide.h"
#include "ui/TabButtonUI.h"
#include "ui/UIManager.h"
#include "ui/manager/SharedActions.h"
#include "ui/ports/IBadWordFilter.h"

namespace BM = KDR::DataModels::BaseModels;

void AnnouncementView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  // Without a host the references stay empty, and the methods that use them test for that.
  if (!host) return;
  inputField = host->FindInputField(UIElementType::Chat);
  closePanel = host->FindSceneObject(UIElementType::Close);
  announcementDisplay = host->FindSceneObject(UIElementType::AnnouncementAmount);
  buyAnnouncement = host->FindButtonUI(UIElementType::BuyPrice);
  sendNotify = host->FindButtonUI(UIElementType::Announcement);
  panel = host->FindSceneObject(UIElementType::Panel);
}

platform::Routine AnnouncementView::OnInitialize() {
  const platform::Ref<AnnouncementView> self(this);
  if (platform::InputField* field = inputField.get()) {
    field->onValidateInput = &ClientManager::ValidateInput;
    // Submitting only sets a flag; the text is sent by the end-of-edit listener. This relies on
    // the field raising onSubmit before onEndEdit.
    field->onSubmit.AddListener([self](const std::string&) {
      if (AnnouncementView* view = self.get()) view->submitted_ = true;
    });
    field->onEndEdit.AddListener([self](const std::string& value) {
      if (AnnouncementView* view = self.get()) view->OnEndEdit(value);
    });
  }
  if (TabButtonUI* send = sendNotify.get())
    if (platform::Button* button = send->uiButton.get())
      button->onClick.AddListener([self] {
        AnnouncementView* view = self.get();
        if (view && view->inputField) view->SendNotify(view->inputField->text());
      });
  if (TabButtonUI* buy = buyAnnouncement.get())
    if (platform::Button* button = buy->uiButton.get())
      button->onClick.AddListener([self] {
        if (AnnouncementView* view = self.get()) view->OnClickBuyAnnouncementAmount();
      });
  // Measured before the first slide moves the panel, since both slides use this position as their
  // resting place.
  restKnown_ = PanelSlide::RestOf(panel.get(), restPosition_);
  co_yield BaseView::OnInitialize();
}

int32_t AnnouncementView::AnnouncementCount(const ILocalPlayer& character) const {
  return character.GetCurrency(BM::CurrencyID::Announcement);
}

void AnnouncementView::OnLoadDataUI(BaseViewParamRef param) {
  const ILocalPlayer* me = myCharacter();
  // Without an inventory, or with a count of 0, the buy button is shown. Without a character the
  // call returns early and the controls stay as they were.
  LoadAmountAnnouncement(me && me->HasCharacterInventory() && AnnouncementCount(*me) > 0);
  BaseView::OnLoadDataUI(std::move(param));
  gameObject().SetActive(true);
  // A close slide may still be running when the window is opened again. Left alone, it would end
  // by deactivating the window that has just been opened.
  StopPanelTransition();
  movePanelCO = StartCoroutine(OpenSlide());
}

void AnnouncementView::LoadAmountAnnouncement(bool isHaveAnnouncement) {
  if (!myCharacter()) return;
  if (platform::GameObject* area = announcementDisplay.get()) area->SetActive(isHaveAnnouncement);
  if (TabButtonUI* buy = buyAnnouncement.get()) buy->gameObject().SetActive(!isHaveAnnouncement);
}

void AnnouncementView::OnEndEdit(const std::string& value) {
  // The flag is cleared before sending, so a later edit that ends merely by losing focus sends
  // nothing.
  const bool submitted = submitted_;
  submitted_ = false;
  if (submitted) SendNotify(value);
}

void AnnouncementView::SendNotify(const std::string& value) {
  if (!TakesInput()) return;
  ILocalPlayer* me = myCharacter();
  if (!me || !me->HasCharacterInventory()) return;
  platform::InputField* field = inputField.get();
  // The count is checked before the text, so a player with no announcements gets the purchase
  // dialog even for a blank text.
  if (AnnouncementCount(*me) < 1) {
    if (field) field->SetText("");
    const platform::Ref<AnnouncementView> self(this);
    // The dialog can be answered after the view or the character has changed. The view is looked
    // up again, and NavigationToQMShop compares `me` with the current character before going on.
    Notify(DialogText::Get(kNoAnnouncementDialog), [self, me] {
      if (AnnouncementView* view = self.get()) view->NavigationToQMShop(me);
    });
    return;
  }
  if (KDR::Culture::Trim(value).empty()) return;
  const IBadWordFilter* filter = platform::Service<IBadWordFilter>::Get();
  if (filter && filter->DetectContainsBadWord(value)) {
    Notify(DialogText::Get(kBannedWordDialog));
    if (field) field->SetText("");
    return;
  }
  auto line = std::make_shared<BM::ChatData>();
  line->SenderCharacterName = me->characterName();
  line->ChatId = BM::ChatID::Player;
  // Trimmed after HandleInput, so spaces left at the ends by that step are removed too. The text
  // is copied into the line before the field is cleared below, because `value` may refer to the
  // field's own text.
  line->PlayerChat = std::string(KDR::Culture::Trim(SharedActions::HandleInput(value)));
  if (field) field->SetText("");
  ISession* session = platform::Service<ISession>::Get();
  me->RequestSendAnnouncement(line, session ? session->GetApiToken() : 0);
}

void AnnouncementView::OnClickBuyAnnouncementAmount() {
  if (!TakesInput()) return;
  ILocalPlayer* me = myCharacter();
  if (!me) return;
  const platform::Ref<AnnouncementView> self(this);
  Notify(DialogText::Get(kNoAnnouncementDialog), [self, me] {
    if (AnnouncementView* view = self.get()) view->NavigationToQMShop(me);
  });
}

void AnnouncementView::NavigationToQMShop(ILocalPlayer* character) {
  // Stops a late dialog answer when the window has closed, input is blocked or another character
  // has taken over.
  if (!TakesInput() || !character || character != myCharacter()) return;
  UIManager* ui = UIManager::instance();
  if (!ui) return;
  ui->NavigationToSpendQM(this);
  Close();
}

void AnnouncementView::OnClosed() {
  StopPanelTransition();
  // Drops a submit whose end of edit has not come, so it cannot send text after the window is
  // opened again.
  submitted_ = false;
  // An object that is already inactive has nothing to slide out, so no routine is started for it.
  if (gameObject().activeInHierarchy()) movePanelCO = StartCoroutine(CloseSlide());
}

void AnnouncementView::StopPanelTransition() {
  if (movePanelCO) StopCoroutine(movePanelCO);
  movePanelCO = {};
  // The movement is ended separately from the coroutine that waits for it, so that an old slide
  // does not pull against the next one.
  PanelSlide::Kill(panel.get());
}

void AnnouncementView::SetCloseAreaCatchesClicks(bool on) {
  platform::GameObject* area = closePanel.get();
  if (platform::Image* image = area ? area->GetComponent<platform::Image>() : nullptr) image->SetRaycastTarget(on);
}

platform::Routine AnnouncementView::OpenSlide() {
  // The close area ignores clicks until the panel has arrived, so a click during the slide does
  // not close the window.
  SetCloseAreaCatchesClicks(false);
  // A second attempt, for a panel whose position could not be read during initialisation.
  if (!restKnown_) restKnown_ = PanelSlide::RestOf(panel.get(), restPosition_);
  co_yield PanelSlide::SlideIn(panel, restPosition_);
  SetCloseAreaCatchesClicks(true);
}

platform::Routine AnnouncementView::CloseSlide() {
  co_yield PanelSlide::SlideOut(panel, restPosition_);
  // Deactivated only after the slide has finished; doing it earlier would hide the movement.
  gameObject().SetActive(false);
}
