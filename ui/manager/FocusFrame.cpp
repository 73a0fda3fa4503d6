/*
 * Marks one item widget as focused by fading in a copy of the authored frame next to it.
 * SetIconFocus first hides both frame and copy and records the widget, then picks the window or
 * parent to draw in, reuses or builds the copy, puts it in sibling order, places it over the
 * widget and starts the fade. The authored frame stays at alpha 0 here and serves as the model for
 * name, size and sprite.
 */
#include "ui/manager/FocusFrame.h"

#include "platform/engine/Engine.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Tween.h"
#include "platform/widgets/UIBuilder.h"
#include "ui/UIManager.h"
#include "ui/ports/IItemUI.h"

namespace {

constexpr float kFocusFadeSeconds = 0.1f;

// Put on the UI manager's object with the frame's window copy: the copy lives inside a window, so
// it would outlive the manager; it goes with the manager's object, its animations stopped first.
class FocusFrameCopyOwner : public platform::Component {
 public:
  platform::Ref<platform::CanvasGroup> copy;

 protected:
  void OnDestroy() override {
    if (platform::CanvasGroup* c = copy.get()) {
      platform::Tweens::Kill(c);
      platform::Destroy(&c->gameObject());
    }
  }
};

// The fade is stopped before the alpha is set, since a tween still running would raise the alpha
// again.
void HideFrame(platform::CanvasGroup& frame) {
  platform::Tweens::Kill(&frame);
  frame.SetAlpha(0);
}

}  // namespace

void FocusFrame::SetIconFocus(platform::Component* itemWidget) {
  platform::CanvasGroup* frame = m_.iconFocus.get();
  if (!frame) return;
  HideFrame(*frame);
  globalItemUI = itemWidget;
  if (platform::CanvasGroup* copy = viewIconFocus.get()) HideFrame(*copy);
  platform::GameObject* frameParent = frame->gameObject().parent();

  if (!itemWidget) {
    // Moved back beside the authored frame, the copy no longer depends on the life of the window
    // it was last shown in.
    if (platform::CanvasGroup* copy = viewIconFocus.get(); copy && frameParent)
      copy->gameObject().SetParent(frameParent, false);
    return;
  }

  BaseView* view = itemWidget->GetComponentInParent<BaseView>();  // inactive parents count
  platform::GameObject* target = view ? &view->gameObject() : frameParent;
  if (!target) return;
  // Climbs from the widget to the direct child of target that holds it, because sibling order
  // compares children of one parent. For window > list > cell, a cell gives the list.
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
    if (frameRect) place.size = frameRect->sizeDelta();
    platform::Image* image = platform::UIBuilder::CreateImage(frame->gameObject().name(), target, place,
                                                              frameImage ? frameImage->sprite() : nullptr);
    copy = image->gameObject().AddComponent<platform::CanvasGroup>();
    image->gameObject().AddComponent<platform::LayoutElement>()->SetIgnoreLayout(true);
    copy->SetAlpha(0);
    viewIconFocus = copy;
    viewIconFocusImage = image;
    platform::GameObject& owner = m_.gameObject();
    if (!owner.GetComponent<FocusFrameCopyOwner>()) owner.AddComponent<FocusFrameCopyOwner>();
    owner.GetComponent<FocusFrameCopyOwner>()->copy = copy;
  }
  platform::Transform& copyTransform = copy->gameObject().transform();
  copyTransform.SetAsLastSibling();
  // With the copy already last, taking it out cannot shift the branch's index: a branch at 2 puts
  // the copy at 3, drawn just above it.
  copyTransform.SetSiblingIndex(branch->transform().GetSiblingIndex() + 1);
  if (auto* focusable = dynamic_cast<IItemUI*>(itemWidget)) focusable->SetFocus(viewIconFocusImage.get());
  copyTransform.SetPosition(itemWidget->gameObject().transform().position());
  platform::Tweens::Fade(copy, 1, kFocusFadeSeconds);  // bound to the copy's life
}
