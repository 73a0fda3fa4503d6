/*
 * Gets a short character its diamonds by tapping the link of a community page whose reward is
 * unclaimed, spread over as many frames as the windows need. Until a link has taken its tap, each
 * call checks the balance, chooses the page and presses toward it. After that, calls watch the
 * balance and, once it suffices, close the window. An empty verdict asks the caller to call again
 * next frame.
 */
#include "tools/e2e/BatchCommunityFunds.h"

#include "data/records/CharacterRecords.h"
#include "events/ports/ILocalPlayer.h"
#include "platform/engine/Debug.h"
#include "platform/widgets/Selectable.h"
#include "social/community/SocialView.h"
#include "tools/e2e/BatchStepSupport.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementType.h"
#include "ui/UIManager.h"
#include "ui/ports/ISocialWindow.h"

namespace Corvane::Testing {

namespace BM = KDR::DataModels::BaseModels;
using State = AccountStepVerdict::State;

// The caller keeps one running clock in `elapsed`, since the visit's time is stored as a reading
// of it. Nothing resets the visit, so one object opens at most one page.
AccountStepVerdict BatchCommunityFunds::Update(float elapsed, int64_t need, std::string_view purpose,
                                               float answerSeconds) {
  UIManager* ui = UIManager::instance();
  const ILocalPlayer* me = UIManager::LocalPlayer();
  // Without a local player the balance reads as 0, so a positive need counts as unmet.
  const int64_t diamonds = me ? me->GetCurrency(BM::CurrencyID::Diamond) : 0;
  const std::string costs = std::string(purpose) + " costs " + std::to_string(need) + " diamonds";
  auto* window = ui ? dynamic_cast<SocialView*>(ui->FindViewWith<ISocialWindow>()) : nullptr;
  if (!visited_) {
    if (diamonds >= need) return {State::Passed, text_};
    const std::string holds = costs + ", the character holds " + std::to_string(diamonds);
    if (!window) return {State::Failed, holds + " and there is no community window"};
    struct Page {
      std::string_view key;
      platform::Ref<TabButtonUI> SocialView::*link;
    };
    // The order is the preference: with the wiki claimed and the fanpage not, the fanpage is
    // taken.
    constexpr Page kPages[] = {{SocialView::KeyWiki, &SocialView::wiki},
                               {SocialView::KeyFanpage, &SocialView::fanpage},
                               {SocialView::KeyDiscord, &SocialView::discord},
                               {SocialView::KeyYoutube, &SocialView::youtube},
                               {SocialView::KeyTikTok, &SocialView::tiktok}};
    const Page* page = nullptr;
    for (const Page& p : kPages)
      if (!SocialView::IsRewardClaimed(p.key)) {
        page = &p;
        break;
      }
    if (!page) return {State::Failed, holds + " and every community page's reward was claimed before"};
    // The community window through the HUD menu's entry, as a person opens it.
    // The menu that opens may take its entry's tap from the next frame on.
    if (!window->IsOpen() && !StepSupport::TapMenuEntry(UIElementType::Social)) {
      if (elapsed < answerSeconds) return {};
      return {State::Failed,
              holds + " and the HUD menu's community entry takes no tap (" + StepSupport::LastMiss() + ")"};
    }
    // The page's link, tapped once the window has faded in and takes taps.
    const TabButtonUI* link = (window->*page->link).get();
    // The open check comes first, so no tap is tried on a closed window.
    if (!window->IsOpen() || !StepSupport::TapButton(link ? link->uiButton.get() : nullptr)) {
      if (elapsed < answerSeconds) return {};
      return {State::Failed,
              holds + " and the community window's '" + std::string(page->key) + "' link takes no tap (" +
                  (window->IsOpen() ? StepSupport::LastMiss() : std::string("the window did not open")) + ")"};
    }
    // Set only once the tap was taken; a missed tap leaves the next frame to try again.
    visited_ = true;
    visitedAt_ = elapsed;
    text_ = "visited '" + std::string(page->key) + "' in the community window: diamonds " + std::to_string(diamonds);
    platform::Debug::Log("[E2E] " + costs + ": " + text_);
    return {};
  }
  if (diamonds >= need) {
    // The close may take several frames, so `paid_` lets the new balance be appended once:
    // "diamonds 20 -> 120".
    if (!paid_) text_ += " -> " + std::to_string(diamonds);
    paid_ = true;
    // Put away with its Close button, as a person leaves it.
    if (!window || StepSupport::TapClose(window)) return {State::Passed, text_};
    // Counted from the visit: tapped at 4 with 15 seconds allowed, the close is retried until 19.
    if (elapsed - visitedAt_ < answerSeconds) return {};
    return {State::Failed, text_ + ", but the community window's Close takes no tap (" + StepSupport::LastMiss() + ")"};
  }
  if (elapsed >= answerSeconds)
    return {State::Failed, text_ + ", still " + std::to_string(diamonds) + " after " +
                               std::to_string(static_cast<int>(answerSeconds)) + " s: " + costs};
  return {};
}

}  // namespace Corvane::Testing
