#include "tools/e2e/BatchCommunityFunds.h"

#include "data/records/CharacterRecords.h"
#include "events/ports/ILocalPlayer.h"
#include "platform/engine/Debug.h"
#include "social/community/SocialView.h"
#include "tools/e2e/BatchStepSupport.h"
#include "ui/UIElementType.h"
#include "ui/UIManager.h"
#include "ui/ports/ISocialWindow.h"

namespace Corvane::Testing {

namespace BM = KDR::DataModels::BaseModels;
using State = AccountStepVerdict::State;

AccountStepVerdict BatchCommunityFunds::Update(float elapsed, int64_t need, std::string_view purpose,
                                               float answerSeconds) {
  UIManager* ui = UIManager::instance();
  const ILocalPlayer* me = UIManager::LocalPlayer();
  const int64_t diamonds = me ? me->GetCurrency(BM::CurrencyID::Diamond) : 0;
  const std::string costs = std::string(purpose) + " costs " + std::to_string(need) + " diamonds";
  auto* window = ui ? dynamic_cast<SocialView*>(ui->FindViewWith<ISocialWindow>()) : nullptr;
  if (!visited_) {
    if (diamonds >= need) return {State::Passed, text_};
    const std::string holds = costs + ", the character holds " + std::to_string(diamonds);
    if (!window) return {State::Failed, holds + " and there is no community window"};
    struct Page {
      std::string_view key;
      void (SocialView::*click)();
    };
    constexpr Page kPages[] = {{SocialView::KeyWiki, &SocialView::OnClickWiki},
                               {SocialView::KeyFanpage, &SocialView::OnClickFanpage},
                               {SocialView::KeyDiscord, &SocialView::OnClickDiscord},
                               {SocialView::KeyYoutube, &SocialView::OnClickYoutube},
                               {SocialView::KeyTikTok, &SocialView::OnClickTikTok}};
    const Page* page = nullptr;
    for (const Page& p : kPages)
      if (!SocialView::IsRewardClaimed(p.key)) {
        page = &p;
        break;
      }
    if (!page) return {State::Failed, holds + " and every community page's reward was claimed before"};
    // The community window through the HUD menu's entry, as a person opens it.
    // The menu that opens may take its entry's tap from the next frame on.
    if (!StepSupport::TapMenuEntry(UIElementType::Social)) {
      if (elapsed < answerSeconds) return {};
      return {State::Failed,
              holds + " and the HUD menu's community entry takes no tap (" + StepSupport::LastMiss() + ")"};
    }
    visited_ = true;
    text_ = "visited '" + std::string(page->key) + "' in the community window: diamonds " + std::to_string(diamonds);
    platform::Debug::Log("[E2E] " + costs + ": " + text_);
    (window->*page->click)();
    return {};
  }
  if (diamonds >= need) {
    text_ += " -> " + std::to_string(diamonds);
    if (window) window->Close();
    return {State::Passed, text_};
  }
  if (elapsed >= answerSeconds)
    return {State::Failed, text_ + ", still " + std::to_string(diamonds) + " after " +
                               std::to_string(static_cast<int>(answerSeconds)) + " s: " + costs};
  return {};
}

}  // namespace Corvane::Testing
