/*
 * Carries what a map marker stands for and supplies the helpers that build, label and read such
 * markers. MakeMarker builds a marker in the likeness of a template, TapPassesOn connects its
 * button to a callback shared with the host, and the panels then fill it through SetData and
 * ShowName. CoordinateText and ParseCoordinateText are a pair: the first writes a position as
 * "x,y" and the second reads that form back as whole numbers.
 */
#include "hud/map/ObjectSelection.h"

#include <charconv>

#include "core/utils/Numeric.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/TabButtonUI.h"

namespace Numeric = KDR::Numeric;

// Replaces all the data of a reused marker at once. The tabButtonUI link is not part of it and is
// set by the caller.
void ObjectSelection::SetData(ObjectSelectionType selectionType, int32_t selectionId,
                              platform::Vector2 selectionPosition, std::string selectionName) {
  type = selectionType;
  id = selectionId;
  position = selectionPosition;
  name = std::move(selectionName);
}

std::string ObjectSelection::CoordinateText(platform::Vector2 position) {
  return std::to_string(Numeric::RoundToInt(position.x)) + "," + std::to_string(Numeric::RoundToInt(position.y));
}

namespace {

// Accepts a part only if the whole of it is one number that fits. from_chars skips no spaces and
// takes no plus sign, so " 5", "+5", "5.5" and an out-of-range value all give nothing, while "-5"
// is read.
std::optional<int32_t> ParseInt(std::string_view part) {
  int32_t value = 0;
  const char* end = part.data() + part.size();
  const auto [ptr, ec] = std::from_chars(part.data(), end, value);
  if (part.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

// Reads "12,-7,3" as (12, -7): the first comma ends x, and the second part is cut at its own
// comma. On failure the reason goes to why, if given; on success why is left untouched.
std::optional<platform::Vector2Int> ObjectSelection::ParseCoordinateText(std::string_view text, std::string* why) {
  const auto fail = [why](std::string reason) -> std::optional<platform::Vector2Int> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  const std::size_t comma = text.find(',');
  // Built by appends: GCC 12 at -O3 misreads "literal" + string as an overlapping copy.
  const auto quoted = [&] {
    std::string out = "\"";
    out.append(text).append("\"");
    return out;
  };
  if (comma == std::string_view::npos) return fail("no comma in " + quoted());
  const std::string_view first = text.substr(0, comma);
  std::string_view second = text.substr(comma + 1);
  // Texts past a second comma are not part of the target.
  if (const std::size_t next = second.find(','); next != std::string_view::npos) second = second.substr(0, next);
  const auto x = ParseInt(first);
  const auto y = ParseInt(second);
  if (!x || !y) return fail(quoted() + " is not two whole numbers");
  return platform::Vector2Int{*x, *y};
}

namespace {

void CopyRectSize(const platform::Component* from, platform::Component* to) {
  const auto* a = from ? from->GetComponent<platform::RectTransform>() : nullptr;
  auto* b = to ? platform::RectTransform::Of(&to->gameObject()) : nullptr;
  if (a && b) b->SetSizeDelta(a->sizeDelta());
}

// The label is found by its child name, so a marker without such a child has no label and the
// callers must expect null.
platform::Text* NameLabel(const TabButtonUI& marker) {
  const platform::Transform* label = marker.transform().Find(ObjectSelection::kNameLabel);
  return label ? label->gameObject().GetComponent<platform::Text>() : nullptr;
}

// The template's name label, copied where it stands by the pin.
void CopyNameLabel(const TabButtonUI& like, platform::GameObject& marker) {
  const platform::Text* from = NameLabel(like);
  const auto* rect = from ? from->GetComponent<platform::RectTransform>() : nullptr;
  // Without a label and its rect on the template, the new marker gets no label either, and
  // ShowName then does nothing for it.
  if (!rect) return;
  auto* label = platform::GameObject::Create(ObjectSelection::kNameLabel, &marker)->AddComponent<platform::Text>();
  platform::RectTransform* own = platform::RectTransform::Of(label->gameObject());
  // The anchored position is relative to the anchors and the pivot, so all of them are copied
  // together to put the label in the same spot.
  own->SetAnchors(rect->anchorMin(), rect->anchorMax());
  own->SetPivot(rect->pivot());
  own->SetSizeDelta(rect->sizeDelta());
  own->SetAnchoredPosition(rect->anchoredPosition());
  label->transform().SetLocalScale(from->transform().localScale());
  label->SetFontSize(from->fontSize());
  label->SetColor(from->color());
  label->SetAlignment(from->alignment());
  // The label must not catch a tap meant for the marker.
  label->SetRaycastTarget(false);
}

}  // namespace

// Adds a listener that looks into the shared holder at tap time, not now. The host can therefore
// set or replace its callback after the marker is made, and a tap while the holder is empty does
// nothing. The marker needs its button and its ObjectSelection beforehand.
void ObjectSelection::TapPassesOn(TabButtonUI& marker, std::shared_ptr<const Handler> handler) {
  platform::Button* button = marker.uiButton.get();
  auto* selection = marker.GetComponent<ObjectSelection>();
  if (!button || !selection || !handler) return;
  button->onClick.AddListener([ref = platform::Ref<ObjectSelection>(selection), handler] {
    if (ObjectSelection* s = ref.get(); s && *handler) (*handler)(*s);
  });
}

// Builds a complete marker: button, picture, text and selection. With a template it also takes
// over the pin, sizes, text style, scale and name label; with null it stays a plain marker without
// pin or label. The picture's sprite and the texts are left for the caller to fill.
TabButtonUI* ObjectSelection::MakeMarker(platform::GameObject* parent, const std::string& name,
                                         const TabButtonUI* like) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  // The pin a tap lands on, under the picture and the text.
  const platform::Image* pin = like ? like->GetComponent<platform::Image>() : nullptr;
  if (pin) {
    auto* own = go->AddComponent<platform::Image>();
    own->SetSprite(pin->sprite());
    own->SetColor(pin->color());
    own->SetPreserveAspect(pin->preserveAspect());
  }
  auto* marker = go->AddComponent<TabButtonUI>();
  marker->uiButton = go->AddComponent<platform::Button>();
  marker->uiImage = platform::GameObject::Create("Image", go)->AddComponent<platform::Image>();
  marker->text = platform::GameObject::Create("Text", go)->AddComponent<platform::Text>();
  // Must be present before the pool factories call TapPassesOn, which adds no listener without it.
  go->AddComponent<ObjectSelection>();
  if (like) {
    CopyRectSize(like, marker);
    CopyRectSize(like->uiImage.get(), marker->uiImage.get());
    CopyRectSize(like->text.get(), marker->text.get());
    if (const platform::Text* text = like->text.get()) {
      marker->text->SetFontSize(text->fontSize());
      marker->text->SetColor(text->color());
      marker->text->SetAlignment(text->alignment());
    }
    go->transform().SetLocalScale(like->transform().localScale());
    CopyNameLabel(*like, *go);
  }
  return marker;
}

void ObjectSelection::ShowName(TabButtonUI& marker, const std::string& name) {
  if (platform::Text* label = NameLabel(marker)) label->SetText(name);
}
