// The UI manager's chat bubbles, the focus frame of the item widget last tapped, the help page
// lookups and wiki forms, the vertical shift of the bottom windows and the forwards to the
// animation helper.
#include "data/records/Quest.h"
#include "platform/engine/Debug.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Tween.h"
#include "platform/widgets/UIBuilder.h"
#include "ui/IHelpPopup.h"
#include "ui/UIManager.h"
#include "ui/ports/ICharacterWindow.h"
#include "ui/ports/IInventoryWindow.h"
#include "ui/ports/IItemWindow.h"

using KDR::DataModels::BaseModels::StatType;

// ---- chat bubbles

void UIManager::SpawnChat(const std::string& username, const std::string& des, int32_t chatID) {
  chatBubbles.SpawnChat(username, des, chatID);
}

void UIManager::DeSpawnChat(const std::string& playerName, platform::GameObject* chatUI) {
  chatBubbles.DeSpawnChat(playerName, chatUI);
}

// ---- the focus frame

namespace {

constexpr float kFocusFadeSeconds = 0.1f;

// Put on the UI manager's object with the frame's window copy: the copy lives inside a window, so
// it would outlive the manager; it goes with the manager's object, its animations stopped first.
class FocusFrameCopyOwner : public platform::Component {
 public:
  // Set by SetIconFocus each time it builds a copy. It can be empty by the time OnDestroy runs,
  // hence the test there.
  platform::Ref<platform::CanvasGroup> copy;

 protected:
  void OnDestroy() override {
    if (platform::CanvasGroup* c = copy.get()) {
      platform::Tweens::Kill(c);
      platform::Destroy(&c->gameObject());
    }
  }
};

// The running fade is stopped before the alpha is set; otherwise its next step would make the
// frame visible again.
void HideFrame(platform::CanvasGroup& frame) {
  platform::Tweens::Kill(&frame);
  frame.SetAlpha(0);
}

}  // namespace

// Moves the focus mark to the tapped widget, or removes it when itemWidget is null. The frame in
// iconFocus stays hidden and serves as the pattern for name, size and sprite; what the player sees
// is one copy that is moved from window to window and built again only when viewIconFocus is
// empty.
void UIManager::SetIconFocus(platform::Component* itemWidget) {
  platform::CanvasGroup* frame = iconFocus.get();
  if (!frame) return;
  HideFrame(*frame);
  // Recorded before the exits below, so it names the last widget even when no place for the frame
  // is found, and becomes null when the focus is cleared.
  globalItemUI = itemWidget;
  if (platform::CanvasGroup* copy = viewIconFocus.get()) HideFrame(*copy);
  platform::GameObject* frameParent = frame->gameObject().parent();

  if (!itemWidget) {
    // The hidden copy is parked beside the original frame, so it no longer hangs in a window that
    // may be destroyed.
    if (platform::CanvasGroup* copy = viewIconFocus.get(); copy && frameParent)
      copy->gameObject().SetParent(frameParent, false);
    return;
  }

  BaseView* view = itemWidget->GetComponentInParent<BaseView>();  // inactive parents count
  platform::GameObject* target = view ? &view->gameObject() : frameParent;
  if (!target) return;
  // Climbs from the widget to the ancestor that is a direct child of target, because sibling order
  // only means something among children of one parent. For window > panel > slot > widget the
  // climb ends at panel.
  platform::GameObject* branch = &itemWidget->gameObject();
  while (branch->parent() && branch->parent() != target) branch = branch->parent();
  if (branch->parent() != target) return;  // outside the window and the frame's own parent

  platform::CanvasGroup* copy = viewIconFocus.get();
  if (copy) {
    copy->gameObject().SetParent(target, false);
  } else {
    const platform::Image* frameImage = frame->GetComponentInChildren<platform::Image>(true);
    const platform::RectTransform* frameRect = frame->GetComponent<platform::RectTransform>();
    platform::RectPlacement place;
    // Without a RectTransform on the frame the copy keeps the default size of RectPlacement.
    if (frameRect) place.size = frameRect->sizeDelta();
    platform::Image* image = platform::UIBuilder::CreateImage(frame->gameObject().name(), target, place,
                                                              frameImage ? frameImage->sprite() : nullptr);
    copy = image->gameObject().AddComponent<platform::CanvasGroup>();
    // Keeps a layout group on the window from giving the copy a slot of its own and shifting the
    // real content.
    image->gameObject().AddComponent<platform::LayoutElement>()->SetIgnoreLayout(true);
    // Starts invisible, so the fade at the end runs from 0 to 1 for a new copy just as for a
    // reused one.
    copy->SetAlpha(0);
    viewIconFocus = copy;
    viewIconFocusImage = image;
    // The owner component is added once, but its reference is renewed for each new copy, so the
    // one destroyed with the manager is the latest.
    if (!gameObject().GetComponent<FocusFrameCopyOwner>()) gameObject().AddComponent<FocusFrameCopyOwner>();
    gameObject().GetComponent<FocusFrameCopyOwner>()->copy = copy;
  }
  platform::Transform& copyTransform = copy->gameObject().transform();
  // Going last first takes the copy out of the branch's way before the index is read. With
  // children copy, A, branch, B the branch would read 2 and the copy would land at 3, behind B;
  // moved last first, the branch reads 1 and the copy lands at 2, directly after it.
  copyTransform.SetAsLastSibling();
  copyTransform.SetSiblingIndex(branch->transform().GetSiblingIndex() + 1);
  // Widgets that implement IFocusableItem also receive the copy's image; for others only the
  // position below matters.
  if (auto* focusable = dynamic_cast<IFocusableItem*>(itemWidget)) focusable->SetFocus(viewIconFocusImage.get());
  // The copy is a child of the window and not of the widget, so it has to be given the widget's
  // position explicitly, after the change of parent.
  copyTransform.SetPosition(itemWidget->gameObject().transform().position());
  platform::Tweens::Fade(copy, 1, kFocusFadeSeconds);  // bound to the copy's life
}

// ---- help pages

FAQDataSORef UIManager::GetFaqStat(StatType statType) const { return fAQDataHolder.GetStat(statType); }

FAQDataSORef UIManager::GetFaqIngredient(StatType statType) const { return fAQDataHolder.GetIngredient(statType); }

// A mob without a help page only leaves a warning in the log, and no popup is touched. A page that
// is found goes on to the overload that takes a page.
void UIManager::DisplayWiki(int32_t mobId, bool displayAtTop, BaseView* sender) {
  FAQDataSORef page = fAQDataHolder.GetMobInfo(mobId);
  if (!page) {
    platform::Debug::LogWarning("[UIManager] No help page for mob " + std::to_string(mobId));
    return;
  }
  DisplayWiki(page, displayAtTop, sender);
}

// Does nothing when no window offers the popup interface; the caller gets no sign of it.
void UIManager::DisplayWiki(const std::shared_ptr<KDR::DataModels::BaseModels::QuestLevelData>& questData,
                            const FAQDataSORef& data, bool displayAtTop, BaseView* sender) {
  if (auto* popup = FindViewWith<IHelpPopupPages>()) popup->DisplayWiki(questData, data, displayAtTop, sender);
}

void UIManager::DisplayWiki(const std::vector<FAQDataSORef>& pages, bool displayAtTop, BaseView* sender) {
  if (auto* popup = FindViewWith<IHelpPopupPages>()) popup->DisplayWiki(pages, displayAtTop, sender);
}

// ---- the bottom windows

void UIManager::ReloadBasementView() {
  const IHud* hud = HUDSystem();
  int32_t state = 0;
  // Without a HUD, or when it knows no state for the inventory group, the windows keep their
  // present place.
  if (!hud || !hud->TryGetElementState(HudInventoryGroupId, state)) return;
  float offset = 0;
  if (state == 1)
    offset = -160;
  else if (state == 0)
    offset = 160.0f * static_cast<float>(std::max<int32_t>(0, activeInventoryExtraRowCount));
  else
    return;  // locked: the windows stay where they are
  // The inventory takes the offset through its own interface, while the windows below take the
  // same value through MoveYRect. A window that is not there is skipped.
  if (auto* inventory = FindViewWith<IAnchorShiftWindow>()) inventory->ChangePosAnchorRefUI(offset);
  for (BaseView* view :
       {FindBaseViewWith<ICharacterWindow>(), FindBaseViewWith<IHudWindow>(), FindBaseViewWith<IItemWindow>()})
    if (view) view->MoveYRect(offset);
}

// ---- forwards to the animation helper (none before Awake: 0)

int32_t UIManager::GetAnimation(const AnimationHelper::Visuals* playerVisuals, CharacterState characterState) const {
  return animationHelper ? animationHelper->GetAnimation(playerVisuals, characterState) : 0;
}

int32_t UIManager::GetAnimation(const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>& equipments,
                                CharacterState characterState) const {
  return animationHelper ? animationHelper->GetAnimation(equipments, characterState) : 0;
}

int32_t UIManager::GetAnimationPetCollection(const AnimationHelper::Visuals* ownerVisuals, CharacterState state) const {
  return animationHelper ? animationHelper->GetAnimationPetCollection(ownerVisuals, state) : 0;
}

int32_t UIManager::GetAnimationPetCollection(const platform::Animator* animator,
                                             const AnimationHelper::Visuals* ownerVisuals, CharacterState state) const {
  return animationHelper ? animationHelper->GetAnimationPetCollection(animator, ownerVisuals, state) : 0;
}

int32_t UIManager::GetAnimationPetCollection(
    const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>& equipments,
    CharacterState state) const {
  return animationHelper ? animationHelper->GetAnimationPetCollection(equipments, state) : 0;
}

// The animator is handed on unchanged with the equipment list; the choice of animation is wholly
// the helper's.
int32_t UIManager::GetAnimationPetCollection(
    const platform::Animator* animator,
    const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>& equipments,
    CharacterState state) const {
  return animationHelper ? animationHelper->GetAnimationPetCollection(animator, equipments, state) : 0;
}
