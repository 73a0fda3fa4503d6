/*
 * Dresses a shop cell as a VIP stat package, locked or held, and lets the cell be cloned from a
 * template. Loading a cell fixes its bonus type and help page, then runs the same redraw that
 * later updates use. The redraw reads the player's holdings from the session each time, picks the
 * badge or the buy button, and finishes with the prerequisite line. Item and bonus type are the
 * shared state: the redraw does nothing until both are set, and emptying the cell clears them.
 */
#include "market/VipStatBoxUIDecorator.h"

#include <string>

#include "core/utils/EnumNames.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Service.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Tween.h"
#include "session/ClientManager.h"
#include "ui/UIExtension.h"
#include "ui/assets/FAQDataSO.h"
#include "ui/assets/UIRes.h"
#include "ui/assets/UIResourceDatabase.h"
#include "ui/ports/ITooltipFAQ.h"

namespace {

void SetText(platform::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetShown(platform::CanvasGroup* group, bool shown) {
  if (shown)
    UIExtension::EnableCanvas(group);
  else
    UIExtension::DisableCanvas(group);
}

// Null covers a missing database, a missing asset manager and a type without an entry alike; the
// caller then switches the tooltip off.
FAQDataSORef HelpPageOf(KDR::DataModels::BaseModels::VipBonusType type) {
  const UIResourceDatabase* db = UIRes::DB();
  if (!db || !db->tooltipAssetManager) return nullptr;
  const auto& pages = db->tooltipAssetManager->TooltipVipBonusType;
  const auto found = pages.find(type);
  return found == pages.end() ? nullptr : found->second;
}

// The cells of a shop list are clones of one template: the copy keeps the decorator's widgets, moved
// to the copied tree.
platform::Component* CopyVipStatDecorator(const platform::Component& original, platform::GameObject& target,
                                          platform::CloneMap& map) {
  // Only widget references are copied. The clone's item, bonus type and state keep their defaults,
  // so it draws nothing until its own cell is loaded.
  const auto& from = static_cast<const VipStatBoxUIDecorator&>(original);
  auto* to = target.AddComponent<VipStatBoxUIDecorator>();
  if (!to) return nullptr;
  to->boxUI = from.boxUI;
  to->label = from.label;
  to->vipLevelText = from.vipLevelText;
  to->unlockedByQMBadge = from.unlockedByQMBadge;
  to->unlockedByVipBadge = from.unlockedByVipBadge;
  to->dependencyText = from.dependencyText;
  to->unlockRequireIndicator = from.unlockRequireIndicator;
  to->highlightEffect = from.highlightEffect;
  to->tooltip = from.tooltip;
  // Until this callback runs, the clone's fields still point at the template's widgets. It holds a
  // Ref, not the raw pointer, because the clone may be gone by then. A new widget field needs both
  // the assignment above and a mend line here.
  map.AfterCopy([copy = platform::Ref<VipStatBoxUIDecorator>(to)](const platform::CloneMap& copies) {
    VipStatBoxUIDecorator* cell = copy.get();
    if (!cell) return;
    const auto mend = [&copies](auto& ref) { ref = copies.CopyOrSelf(ref.get()); };
    mend(cell->boxUI);
    mend(cell->label);
    mend(cell->vipLevelText);
    mend(cell->unlockedByQMBadge);
    mend(cell->unlockedByVipBadge);
    mend(cell->dependencyText);
    mend(cell->unlockRequireIndicator);
    mend(cell->highlightEffect);
    mend(cell->tooltip);
  });
  return to;
}

// The initializer exists for its side effect: it registers the copy function during static
// initialization, before any template is cloned through it.
const bool kVipStatDecoratorCopyRegistered =
    platform::ComponentCopies::Register(typeid(VipStatBoxUIDecorator), &CopyVipStatDecorator);

}  // namespace

void VipStatBoxUIDecorator::Awake() {
  SetShown(unlockedByQMBadge.get(), false);
  SetShown(unlockedByVipBadge.get(), false);
  SetShown(highlightEffect.get(), false);
  SetText(dependencyText.get(), "");
  state = StateBox::None;
}

void VipStatBoxUIDecorator::OnBoxUILoaded(BoxUI& cell, const BoxItemRef& item) {
  if (!item) return;
  boxUI = &cell;
  currentItem = item;
  const auto& stats = item->vipStats;
  // Only the first stat decides the package's bonus type; an empty list and a null first entry are
  // treated the same.
  const auto first = stats.empty() ? nullptr : stats.front();
  if (!first) {
    platform::Debug::LogWarning("[VipStatBoxUIDecorator] Item " + std::to_string(item->id) + " has no vipStats");
    return;
  }
  vipBonusType = first->vipBonusType;
  platform::Component* tip = tooltip.get();
  if (const FAQDataSORef page = HelpPageOf(vipBonusType)) {
    if (auto* help = dynamic_cast<ITooltipFAQ*>(tip)) {
      help->SetFAQDataSO(page);
      tip->SetEnabled(true);
    } else if (tip) {
      platform::Debug::Log("[VipStatBoxUIDecorator] the cell's tooltip shows no help page");
    }
  } else {
    if (tip) tip->SetEnabled(false);
    std::string warning = KDR::EnumName(vipBonusType);
    warning += " Missing tooltip";
    platform::Debug::LogWarning(warning);
  }
  LoadVipStatUI();
}

// Keeps the bonus type and help page chosen by OnBoxUILoaded, so an update before any load stops
// at the None check in LoadVipStatUI.
void VipStatBoxUIDecorator::OnBoxUIUpdate(BoxUI& cell, const BoxItemRef& item) {
  if (!item) return;
  boxUI = &cell;
  currentItem = item;
  LoadVipStatUI();
}

void VipStatBoxUIDecorator::OnBoxUIDestroyed() {
  if (platform::CanvasGroup* highlight = highlightEffect.get()) {
    // The fade must be stopped before hiding, or it would go on changing the alpha of an emptied
    // cell.
    platform::Tweens::Kill(highlight);
    SetShown(highlight, false);
  }
  currentItem = nullptr;
  state = StateBox::None;
  vipBonusType = VipBonusType::None;
}

void VipStatBoxUIDecorator::ShowBuyButton(bool shown) {
  BoxUI* cell = boxUI.get();
  platform::Button* buy = cell ? cell->buttonBuy.get() : nullptr;
  if (buy) buy->gameObject().SetActive(shown);
  if (platform::GameObject* indicator = unlockRequireIndicator.get()) indicator->SetActive(shown);
}

void VipStatBoxUIDecorator::LoadVipStatUI() {
  if (!currentItem || vipBonusType == VipBonusType::None) return;
  const ClientManager* session = ClientManager::Instance();
  const auto held = session ? session->GetPlayerVipStat(vipBonusType) : nullptr;
  IUIManager* ui = platform::Service<IUIManager>::Get();
  SetText(label.get(), ui ? ui->GetFullDialog(currentItem->dialogInfo).first : std::string());
  state = StateBox::Lock;
  // A record alone is not enough: its value must be above zero. For example, value 5 with level 3
  // gives UnlockByVip, value 5 with level -1 gives UnlockByQM, and value 0 stays Lock.
  if (held && held->vipValue > 0) {
    state = held->vipLevel != -1 ? StateBox::UnlockByVip : StateBox::UnlockByQM;
    SetText(vipLevelText.get(), "");
    ShowBuyButton(false);
    SetShown(unlockedByQMBadge.get(), state == StateBox::UnlockByQM);
    SetShown(unlockedByVipBadge.get(), state == StateBox::UnlockByVip);
  } else {
    SetText(vipLevelText.get(), "Vip " + std::to_string(currentItem->vipLevel));
    SetShown(unlockedByQMBadge.get(), false);
    SetShown(unlockedByVipBadge.get(), false);
    ShowBuyButton(true);
  }
  UpdateDependencyText();
}

void VipStatBoxUIDecorator::UpdateDependencyText() {
  platform::Text* text = dependencyText.get();
  // Cleared first, so each early return below leaves no stale prerequisite from an earlier draw.
  SetText(text, "");
  if (!currentItem || currentItem->vipStatRequire.empty()) return;
  const VipBonusType required = currentItem->vipStatRequire.front();
  if (required == VipBonusType::None) return;
  const ClientManager* session = ClientManager::Instance();
  // Without a session the prerequisite counts as not held, so the line is still shown.
  if (session && session->GetVipStatValue(required) > 0) return;
  IUIManager* ui = platform::Service<IUIManager>::Get();
  std::string missing = ui ? ui->GetVipBonusDialog(static_cast<int32_t>(required)) : std::string();
  // The text can be non-empty only if the UI manager was found, which is why it is used here
  // without another null check.
  if (!missing.empty()) {
    std::string prefixed = ui->GetDialog(kMissingPrerequisiteDialog);
    prefixed += ' ';
    prefixed += missing;
    missing = std::move(prefixed);
  }
  SetText(text, missing);
}

void VipStatBoxUIDecorator::Highlight(float delay) { FadeHighlight(highlightEffect.get(), delay); }

void VipStatBoxUIDecorator::FadeHighlight(platform::CanvasGroup* highlight, float delay) {
  if (!highlight) return;
  // A repeated call restarts the effect from zero instead of letting two fades work on the same
  // alpha.
  platform::Tweens::Kill(highlight);
  highlight->SetAlpha(0);
  const platform::Ref<platform::CanvasGroup> overlay(highlight);
  // With a delay of 1, the group starts to rise at 1.0 s, reaches 0.3 at 1.4 s, holds for 0.1 s
  // and is back at 0 by 1.8 s. The callback goes through the Ref because the group may be
  // destroyed meanwhile.
  platform::Tweens::Fade(highlight, 0.3f, 0.4f).SetDelay(delay).SetLink(highlight).OnComplete([overlay] {
    if (platform::CanvasGroup* live = overlay.get()) platform::Tweens::Fade(live, 0, 0.3f).SetDelay(0.1f).SetLink(live);
  });
}
