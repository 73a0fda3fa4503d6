// How the widgets are copied with their scene object (platform::Instantiate): their settings, through
// their public setters; a button's target graphic moves to the copy's own. Event listeners stay
// behind.
#include "platform/engine/Instantiate.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextOutline.h"
#include "platform/widgets/WorldLabelRoom.h"

namespace platform {

namespace {

// Shared by the image, raw image and text copiers, so a setting added to Graphic needs copying in
// this one place.
void CopyGraphicSettings(const Graphic& from, Graphic& to) {
  to.SetColor(from.color());
  to.SetRaycastTarget(from.raycastTarget());
  to.SetMaterial(from.material());
  to.SetMaskable(from.maskable());
}

// Uses RectTransform::Of where the other copiers call AddComponent, so the object never ends up
// with a second rectangle. Size and position are copied as offsets from the anchors, not as world
// values, so the copy lays itself out against its own parent. The 3D position keeps the depth as
// well.
Component* CopyRectTransform(const Component& original, GameObject& target, CloneMap&) {
  // The cast is unchecked. It holds because RegisterWidgetCopies pairs this function with the same
  // type; the other copiers rely on their own pairing in the same way.
  const auto& from = static_cast<const RectTransform&>(original);
  // A widget copied before it may have given the object its rectangle already.
  RectTransform* to = RectTransform::Of(&target);
  if (!to) return nullptr;
  to->SetAnchors(from.anchorMin(), from.anchorMax());
  to->SetPivot(from.pivot());
  to->SetSizeDelta(from.sizeDelta());
  to->SetAnchoredPosition3D(from.anchoredPosition3D());
  return to;
}

Component* CopyImage(const Component& original, GameObject& target, CloneMap&) {
  const auto& from = static_cast<const Image&>(original);
  auto* to = target.AddComponent<Image>();
  // A null answer means that no component was made, and nothing is copied.
  if (!to) return nullptr;
  CopyGraphicSettings(from, *to);
  to->SetSprite(from.sprite());
  to->SetType(from.type());
  // The fill settings are copied whatever the image type is, so a copy switched to a filled type
  // later fills as its original would.
  to->SetFillMethod(from.fillMethod());
  to->SetFillAmount(from.fillAmount());
  to->SetFillOrigin(from.fillOrigin());
  to->SetFillClockwise(from.fillClockwise());
  to->SetPreserveAspect(from.preserveAspect());
  to->SetDrawnEmpty(from.drawnEmpty());
  return to;
}

Component* CopyRawImage(const Component& original, GameObject& target, CloneMap&) {
  const auto& from = static_cast<const RawImage&>(original);
  auto* to = target.AddComponent<RawImage>();
  if (!to) return nullptr;
  CopyGraphicSettings(from, *to);
  to->SetTexture(from.texture());
  to->SetUvRect(from.uvRect());
  to->SetDrawnEmpty(from.drawnEmpty());
  return to;
}

// A list's cell keeps the height its list lays it out at.
Component* CopyLayoutElement(const Component& original, GameObject& target, CloneMap&) {
  const auto& from = static_cast<const LayoutElement&>(original);
  auto* to = target.AddComponent<LayoutElement>();
  if (!to) return nullptr;
  to->SetIgnoreLayout(from.ignoreLayout());
  to->SetMinWidth(from.minWidth());
  to->SetMinHeight(from.minHeight());
  to->SetPreferredWidth(from.preferredWidth());
  to->SetPreferredHeight(from.preferredHeight());
  to->SetFlexibleWidth(from.flexibleWidth());
  to->SetFlexibleHeight(from.flexibleHeight());
  to->SetLayoutPriority(from.layoutPriority());
  return to;
}

// Serves Text and RichText, which share these setters. T decides which component the copy
// receives, so each type needs its own instantiation in RegisterWidgetCopies.
template <class T>
Component* CopyText(const Component& original, GameObject& target, CloneMap&) {
  const auto& from = static_cast<const T&>(original);
  auto* to = target.AddComponent<T>();
  if (!to) return nullptr;
  CopyGraphicSettings(from, *to);
  to->SetSupportRichText(from.supportRichText());
  to->SetFontSize(from.fontSize());
  to->SetLineSpacing(from.lineSpacing());
  to->SetAlignment(from.alignment());
  to->SetFontStyle(from.fontStyle());
  to->SetHorizontalOverflow(from.horizontalOverflow());
  to->SetVerticalOverflow(from.verticalOverflow());
  // The text goes in last, when the rich text switch, font and overflow settings it is laid out
  // with are already in place.
  to->SetText(from.text());
  return to;
}

// Works in two steps, because the target graphic may belong to an object or component that has not
// been copied yet. The button first takes the original's graphic, and a callback run after the
// copying exchanges it for the copy.
Component* CopyButton(const Component& original, GameObject& target, CloneMap& map) {
  const auto& from = static_cast<const Button&>(original);
  auto* to = target.AddComponent<Button>();
  if (!to) return nullptr;
  to->transition = from.transition;
  to->colors = from.colors;
  to->SetInteractable(from.interactable());
  // Needed even though it is replaced later: the callback reads this pointer back from the new
  // button to look up its copy.
  to->SetTargetGraphic(from.targetGraphic());
  // The callback holds a Ref and not a bare pointer, so a button destroyed in the meantime is
  // skipped. CopyOrSelf keeps the original graphic when that was not part of what was copied, for
  // example a button tinting an image outside the copied hierarchy.
  map.AfterCopy([copy = Ref<Button>(to)](const CloneMap& copies) {
    if (Button* b = copy.get()) b->SetTargetGraphic(copies.CopyOrSelf(b->targetGraphic()));
  });
  return to;
}

// Takes the group's own four settings. Groups further up the hierarchy are not looked at, so a
// copy placed under another parent comes under that parent's groups unless it ignores them.
Component* CopyCanvasGroup(const Component& original, GameObject& target, CloneMap&) {
  const auto& from = static_cast<const CanvasGroup&>(original);
  auto* to = target.AddComponent<CanvasGroup>();
  if (!to) return nullptr;
  to->SetAlpha(from.alpha());
  to->SetInteractable(from.interactable());
  to->SetBlocksRaycasts(from.blocksRaycasts());
  to->SetIgnoreParentGroups(from.ignoreParentGroups());
  return to;
}

// A copied row of cells stands its cells as its template does.
Component* CopyGridLayoutGroup(const Component& original, GameObject& target, CloneMap&) {
  const auto& from = static_cast<const GridLayoutGroup&>(original);
  auto* to = target.AddComponent<GridLayoutGroup>();
  if (!to) return nullptr;
  to->SetPadding(from.padding());
  to->SetChildAlignment(from.childAlignment());
  to->SetCellSize(from.cellSize());
  to->SetSpacing(from.spacing());
  to->SetStartCorner(from.startCorner());
  to->SetStartAxis(from.startAxis());
  // Constraint and count belong together: a grid held to 3 columns needs both the kind and the 3
  // to wrap its cells in the same places.
  to->SetConstraint(from.constraint());
  to->SetConstraintCount(from.constraintCount());
  return to;
}

Component* CopyTextOutline(const Component& original, GameObject& target, CloneMap&) {
  const auto& from = static_cast<const TextOutline&>(original);
  auto* to = target.AddComponent<TextOutline>();
  if (!to) return nullptr;
  // Colour and width are public fields here, so they are assigned directly and not through
  // setters.
  to->color = from.color;
  to->pixels = from.pixels;
  return to;
}

// Only the component's presence is carried over; no setting is read from the original, which is
// why that parameter has no name.
Component* CopyLabelsKeepClear(const Component&, GameObject& target, CloneMap&) {
  return target.AddComponent<LabelsKeepClear>();
}

}  // namespace

// Called while the program starts (from RectTransform.cpp, which every widget links).
bool RegisterWidgetCopies() {
  // Each entry ties an exact type to the copier that casts to it, so a mismatched pair would
  // compile and then read the wrong class. A new copier has no effect until it is listed here.
  ComponentCopies::Register(typeid(RectTransform), &CopyRectTransform);
  ComponentCopies::Register(typeid(Image), &CopyImage);
  ComponentCopies::Register(typeid(RawImage), &CopyRawImage);
  ComponentCopies::Register(typeid(LayoutElement), &CopyLayoutElement);
  ComponentCopies::Register(typeid(Text), &CopyText<Text>);
  ComponentCopies::Register(typeid(RichText), &CopyText<RichText>);
  ComponentCopies::Register(typeid(Button), &CopyButton);
  ComponentCopies::Register(typeid(CanvasGroup), &CopyCanvasGroup);
  ComponentCopies::Register(typeid(GridLayoutGroup), &CopyGridLayoutGroup);
  ComponentCopies::Register(typeid(TextOutline), &CopyTextOutline);
  ComponentCopies::Register(typeid(LabelsKeepClear), &CopyLabelsKeepClear);
  // The result is the same on every call; having one lets the call initialise a static variable at
  // program start.
  return true;
}

}  // namespace platform
