/*
 * Leads from the jail timer to a paid release, checking the quote again at each step. Opening the
 * window clears the old quote and requests the sentence; the reply goes to SetQuote, which prices
 * it and enables the buttons. A click then passes through ConfirmUnlock, VerifyPinAndRequest and
 * RequestUnlock, which carry the player and quote version along. The answer closes the window,
 * requotes or hands the buttons back. These steps share `quotePlayer_`, `quoteVersion_` and
 * `isPaying_`, and SetPaymentControls must run after the player or the paying flag changes.
 */
#include "hud/windows/UnlockJailView.h"

#include <string>

#include "data/records/GameDataConfig.h"
#include "events/ports/ISession.h"
#include "hud/widgets/HUDFeatureSupport.h"
#include "hud/windows/DialogText.h"
#include "hud/windows/WalletPinPrompt.h"
#include "ui/UIManager.h"

namespace BM = KDR::DataModels::BaseModels;
using Rules = BM::JailUnlockRules;

namespace {

using hudfeature::Session;

}  // namespace

void UnlockJailView::CachingUIElementType() {
  if (UIElementHost* host = uiElementHost.get()) {
    jailTimeText = host->FindText(UIElementType::Time);
    unlockHourButton = host->FindButton(UIElementType::Min);
    unlockAllButton = host->FindButton(UIElementType::Max);
  }
  // Newly found buttons take the current state at once; without a quote both are disabled.
  SetPaymentControls();
}

void UnlockJailView::OnLoadDataUI(BaseViewParamRef param) {
  // Drops the quote of an earlier opening first, so no old price can be clicked while the new
  // reply is awaited.
  ResetQuote();
  if (platform::Text* t = jailTimeText.get()) t->SetText("");
  BaseView::OnLoadDataUI(std::move(param));
  const ILocalPlayer* me = myCharacter();
  if (me && me->IsInJail())
    ActiveJail();
  else
    ActiveNotJail();
  CloseDefaultView();
}

void UnlockJailView::OnClosed() {
  ResetQuote();
  BaseView::OnClosed();
  // Pairs with CloseDefaultView in OnLoadDataUI, so what was put away on opening returns on
  // closing.
  LoadDefaultView();
}

void UnlockJailView::OnManagerReload() {
  ResetQuote();
  BaseView::OnManagerReload();
}

void UnlockJailView::ActiveJail() {
  UIElementHost* host = uiElementHost.get();
  if (host) {
    host->SetActiveSceneObject(UIElementType::Unlock, false);
    host->SetActiveSceneObject(UIElementType::Lock, true);
    const BM::IDataHub* hub = battleManager();
    if (const auto config = hub ? hub->GetGameDataConfig() : nullptr) {
      // Shows the configured hourly price as a preview only. The full price stays blank because it
      // depends on the sentence, and SetQuote overwrites both texts.
      if (platform::Text* cost = host->FindText(UIElementType::Cost))
        cost->SetText(std::to_string(config->JailUnlockCostPerHourQM));
      if (platform::Text* all = host->FindText(UIElementType::Unlock)) all->SetText("");
    }
    const std::pair<UIElementType, int> labels[] = {
        {UIElementType::Description, 774}, {UIElementType::Min, 775}, {UIElementType::Max, 776}};
    for (const auto& [type, dialog] : labels)
      if (platform::Text* t = host->FindText(type)) t->SetText(DialogText::Get(dialog));
  }
  ILocalPlayer* me = myCharacter();
  // Set before the request goes out, because OnGetJailTime ignores a reply unless it matches this
  // player.
  jailTimePlayer_ = me;
  ISession* session = Session();
  if (me) me->RequestGetPlayerInfo(me->userName(), session ? session->GetApiToken() : 0);
}

void UnlockJailView::ActiveNotJail() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  host->SetActiveSceneObject(UIElementType::Lock, false);
  host->SetActiveSceneObject(UIElementType::Unlock, true);
  if (platform::Text* npc = host->FindText(UIElementType::NPC)) npc->SetText(DialogText::Get(773));
}

void UnlockJailView::OnGetJailTime(const ILocalPlayer* player, float remainingSeconds) {
  if (!IsOpen() || !jailTimePlayer_ || player != jailTimePlayer_ || player != myCharacter()) return;
  // One request accepts one reply: clearing the mark makes a second reply a no-op until ActiveJail
  // asks again.
  jailTimePlayer_ = nullptr;
  const BM::IDataHub* hub = battleManager();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  SetQuote(player, remainingSeconds, config ? config->JailUnlockCostPerHourQM : 0);
}

void UnlockJailView::SetQuote(const ILocalPlayer* player, double seconds, int32_t costPerHour) {
  ++quoteVersion_;  // also withdraws any PIN entry made for the quote before
  int32_t hourly = 0, full = 0;
  // Both prices must be computable, or the whole quote is dropped and the buttons stay disabled; a
  // half-filled quote is never kept.
  if (Rules::TryGetCost(1, seconds, costPerHour, hourly) &&
      Rules::TryGetCost(UnlockAllHours, seconds, costPerHour, full)) {
    quotePlayer_ = player;
    hourlyCost_ = hourly;
    fullReleaseCost_ = full;
  } else {
    quotePlayer_ = nullptr;
    hourlyCost_ = fullReleaseCost_ = 0;
  }
  const double shown = Rules::RemainingSentenceHours(seconds) > 0 ? seconds : 0;
  DisplayTextTimeTotalHours(jailTimeText.get(), platform::TimeSpan::FromSeconds(shown));
  SetPriceText(UIElementType::Cost, hourlyCost_);
  SetPriceText(UIElementType::Unlock, fullReleaseCost_);
  SetPaymentControls();
}

void UnlockJailView::SetPriceText(::UIElementType type, int32_t price) {
  UIElementHost* host = uiElementHost.get();
  // A price below 1 means nothing is for sale, so the text is blanked instead of showing 0.
  if (platform::Text* t = host ? host->FindText(type) : nullptr) t->SetText(price < 1 ? "" : std::to_string(price));
}

// Raising the version, not just clearing the player, is what disarms open dialogs. One opened at
// version 4 finds version 5 here and stops in IsCurrentQuote, even if the same player gets a new
// quote.
void UnlockJailView::ResetQuote() {
  quotePlayer_ = jailTimePlayer_ = nullptr;
  ++quoteVersion_;
  hourlyCost_ = fullReleaseCost_ = 0;
  isPaying_ = false;
  SetPaymentControls();
}

void UnlockJailView::SetPaymentControls() {
  // The player is compared with the current character because the character may have changed since
  // the quote was made.
  const bool usable = quotePlayer_ && quotePlayer_ == myCharacter() && !isPaying_;
  for (platform::Button* b : {unlockHourButton.get(), unlockAllButton.get()})
    if (b) b->SetInteractable(usable);
}

bool UnlockJailView::IsCurrentQuote(const ILocalPlayer* player, int32_t version) const {
  return IsOpen() && !isPaying_ && player && player == quotePlayer_ && player == myCharacter() &&
         version == quoteVersion_;
}

void UnlockJailView::ConfirmUnlock(int32_t hours) {
  // Repeats the button conditions, since this is also called from code, after a price increase,
  // and not only by a click.
  if (!IsOpen() || isPaying_ || !quotePlayer_ || quotePlayer_ != myCharacter()) return;
  const int32_t cost = hours == UnlockAllHours ? fullReleaseCost_ : hourlyCost_;
  if (cost < 1) return;
  if (quotePlayer_->GetCurrency(BM::CurrencyID::QMCoin) < cost) {
    Notify(BM::ErrorCode::InsufficientMoney);
    return;
  }
  const ILocalPlayer* player = quotePlayer_;
  const int32_t version = quoteVersion_;
  // The dialog may outlive the window, so the callback holds a Ref and checks it before use.
  // Player, version, hours and cost are copied, so the callback carries what the user was shown.
  const platform::Ref<UnlockJailView> self(this);
  Notify(DialogText::Get(699) + "\n" + std::to_string(cost) + " QM", [self, player, version, hours, cost] {
    if (UnlockJailView* view = self.get()) view->VerifyPinAndRequest(player, version, hours, cost);
  });
}

void UnlockJailView::VerifyPinAndRequest(const ILocalPlayer* player, int32_t version, int32_t hours, int32_t cost) {
  if (!IsCurrentQuote(player, version)) return;
  ISession* session = Session();
  // The PIN window is skipped when the account has no PIN or the session already holds one.
  // Without a session RequestUnlock is still called, and it returns without sending.
  if (!session || !session->isHaveDataWalletPassCode() || !session->walletPassCode().empty()) {
    RequestUnlock(player, version, hours, cost);
    return;
  }
  const platform::Ref<UnlockJailView> self(this);
  WalletPinPrompt::Open(*this, [self, player, version, hours, cost] {
    if (UnlockJailView* view = self.get()) view->RequestUnlock(player, version, hours, cost);
  });
}

void UnlockJailView::RequestUnlock(const ILocalPlayer* player, int32_t version, int32_t hours, int32_t confirmedCost) {
  ISession* session = Session();
  // Checks the quote again because PIN entry takes time, during which the quote may have been
  // replaced or the window closed.
  if (!IsCurrentQuote(player, version) || !session || !session->IsClientConnected()) return;
  ILocalPlayer* me = myCharacter();
  if (!me) return;
  pendingHours_ = hours;
  // Set before sending: both reply handlers ignore anything that arrives while this is false, and
  // it blocks a second payment.
  isPaying_ = true;
  SetPaymentControls();
  me->RequestUnLockJail(session->GetApiToken(), session->walletPassCode(), hours, confirmedCost);
}

void UnlockJailView::OnUnlockJailRejected(const ILocalPlayer* player, Rejection reason, float remainingSeconds,
                                          int32_t costPerHour) {
  if (!IsOpen() || !isPaying_ || !player || player != quotePlayer_ || player != myCharacter()) return;
  const int32_t hours = pendingHours_;
  // Must be cleared before the switch, because ConfirmUnlock returns at once while a payment is
  // pending and SetPaymentControls would keep the buttons disabled.
  isPaying_ = false;
  switch (reason) {
    case Rejection::NoSentence: SetQuote(player, 0, costPerHour); break;
    case Rejection::PriceIncreased:
      SetQuote(player, remainingSeconds, costPerHour);
      // Asks again for the same choice at the new price. If one hour was confirmed at 10 and now
      // costs 12, a new dialog shows 12 and nothing is sent until it is accepted.
      ConfirmUnlock(hours);
      break;
    case Rejection::InsufficientMoney:
      SetPaymentControls();
      Notify(BM::ErrorCode::InsufficientMoney);
      break;
    default: SetPaymentControls(); break;
  }
}

void UnlockJailView::OnUnlockJailSucceeded(const ILocalPlayer* player) {
  if (!IsOpen() || !isPaying_ || !player || player != quotePlayer_ || player != myCharacter()) return;
  Close();
}
