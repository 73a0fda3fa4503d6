/*
 * Builds widget objects in code by creating a game object, giving it a rectangle and adding the
 * widget's components on top. CreateRect is the root of the widget builders: it makes the object
 * and hands it to Place, and CreateImage and CreateText add a graphic to what it returns. The
 * larger builders start from a background image, hang named children under it, add the controlling
 * component to the background's object and then connect the parts through setters. CreateCanvas
 * stands apart, as it makes a parentless object and sees to the event system.
 */
#include "platform/widgets/UIBuilder.h"

#include "platform/widgets/Screen.h"

namespace platform {

// Size is added to the span between the anchors. With both anchors at the centre, {100, 100} is
// the plain size; with anchors {0, 0} to {1, 1}, size {0, 0} fills the parent exactly. A null
// rectangle is ignored.
void UIBuilder::Place(RectTransform* rt, const RectPlacement& place) {
  if (!rt) return;
  rt->SetAnchors(place.anchorMin, place.anchorMax);
  rt->SetPivot(place.pivot);
  rt->SetSizeDelta(place.size);
  rt->SetAnchoredPosition(place.position);
}

RectTransform* UIBuilder::CreateRect(std::string name, GameObject* parent, const RectPlacement& place) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  // The rectangle goes on before any widget, so a widget added later finds this one and its
  // placement instead of giving the object a fresh one on first use.
  RectTransform* rt = go->AddComponent<RectTransform>();
  Place(rt, place);
  return rt;
}

Canvas* UIBuilder::CreateCanvas(std::string name) {
  // A canvas made after the window's last resize would otherwise keep the reference size, and
  // draw scaled to the window while taps are hit-tested in window pixels.
  return CreateCanvas(std::move(name),
                      Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

Canvas* UIBuilder::CreateCanvas(std::string name, Vector2 screenSize, float scaleFactor) {
  GameObject* go = GameObject::Create(std::move(name));
  go->AddComponent<RectTransform>();
  auto* canvas = go->AddComponent<Canvas>();
  canvas->SetScaleFactor(scaleFactor);
  canvas->SetScreenSize(screenSize);
  go->AddComponent<GraphicRaycaster>();
  // Only the first canvas of a context brings an event system; later ones find the instance and
  // share it.
  if (!EventSystem::Instance()) CreateEventSystem();
  return canvas;
}

EventSystem* UIBuilder::CreateEventSystem() { return GameObject::Create("EventSystem")->AddComponent<EventSystem>(); }

Image* UIBuilder::CreateImage(std::string name, GameObject* parent, const RectPlacement& place, SpriteRef sprite) {
  auto* img = CreateRect(std::move(name), parent, place)->gameObject().AddComponent<Image>();
  img->SetSprite(std::move(sprite));
  return img;
}

// Needs no sprite or background: the text is itself the graphic on the new object.
Text* UIBuilder::CreateText(std::string name, GameObject* parent, std::string_view text, const RectPlacement& place,
                            float fontSize) {
  auto* t = CreateRect(std::move(name), parent, place)->gameObject().AddComponent<Text>();
  t->SetFontSize(fontSize);
  t->SetText(text);
  return t;
}

RichText* UIBuilder::CreateRichText(std::string name, GameObject* parent, std::string_view markup,
                                    const RectPlacement& place, float fontSize) {
  auto* t = CreateRect(std::move(name), parent, place)->gameObject().AddComponent<RichText>();
  t->SetFontSize(fontSize);
  t->SetText(markup);
  return t;
}

Button* UIBuilder::CreateButton(std::string name, GameObject* parent, const RectPlacement& place,
                                std::string_view label) {
  Image* img = CreateImage(std::move(name), parent, place);
  auto* b = img->gameObject().AddComponent<Button>();
  // The button and its image sit on one object, and the image is the graphic the button tints or
  // swaps.
  b->SetTargetGraphic(img);
  if (!label.empty()) {
    Text* t = CreateText("Text", &img->gameObject(), label, RectPlacement::Stretch());
    // The label covers the whole button, so as a raycast target it would be hit in place of the
    // image beneath it.
    t->SetRaycastTarget(false);
    t->SetAlignment(TextAnchor::MiddleCenter);
  }
  return b;
}

Toggle* UIBuilder::CreateToggle(std::string name, GameObject* parent, const RectPlacement& place, bool isOn,
                                ToggleGroup* group) {
  Image* bg = CreateImage(std::move(name), parent, place);
  Image* check = CreateImage("Checkmark", &bg->gameObject(), RectPlacement::Stretch());
  check->SetRaycastTarget(false);
  auto* t = bg->gameObject().AddComponent<Toggle>();
  t->SetTargetGraphic(bg);
  t->SetGraphic(check);
  // The starting state is set quietly, and before the toggle joins a group, so building it raises
  // no value change.
  t->SetIsOnWithoutNotify(isOn);
  if (group) t->SetGroup(group);
  return t;
}

SliderParts UIBuilder::CreateSlider(std::string name, GameObject* parent, const RectPlacement& place, float min,
                                    float max, float value) {
  SliderParts parts;
  Image* bg = CreateImage(std::move(name), parent, place);
  RectTransform* fillArea = CreateRect("Fill Area", &bg->gameObject(), RectPlacement::Stretch());
  Image* fill = CreateImage("Fill", &fillArea->gameObject(), RectPlacement::Stretch());
  fill->SetRaycastTarget(false);
  RectTransform* handleArea = CreateRect("Handle Slide Area", &bg->gameObject(), RectPlacement::Stretch());
  // Anchors {0, 0} to {0, 1} with size {20, 0} give a handle 20 wide and as high as its area,
  // starting at the left edge.
  Image* handle = CreateImage("Handle", &handleArea->gameObject(), RectPlacement{{}, {20, 0}, {0, 0}, {0, 1}});
  parts.slider = bg->gameObject().AddComponent<Slider>();
  parts.fill = fill->rectTransform();
  parts.handle = handle->rectTransform();
  parts.slider->SetTargetGraphic(handle);
  parts.slider->SetFillRect(parts.fill);
  parts.slider->SetHandleRect(parts.handle);
  // The range goes in before the value, so a value such as 30 in 10..50 is set against the range
  // given and not the slider's defaults. The quiet setter keeps this first value from counting as
  // a change.
  parts.slider->SetMinValue(min);
  parts.slider->SetMaxValue(max);
  parts.slider->SetValueWithoutNotify(value);
  return parts;
}

InputField* UIBuilder::CreateInputField(std::string name, GameObject* parent, const RectPlacement& place,
                                        std::string_view placeholder) {
  Image* bg = CreateImage(std::move(name), parent, place);
  // The placeholder is the first child and the typed text the second, both stretched over the same
  // area. Neither takes raycasts, so the background, which is also the target graphic, receives
  // the tap.
  Text* ph = CreateText("Placeholder", &bg->gameObject(), placeholder, RectPlacement::Stretch());
  ph->SetRaycastTarget(false);
  Text* label = CreateText("Text", &bg->gameObject(), "", RectPlacement::Stretch());
  label->SetRaycastTarget(false);
  auto* field = bg->gameObject().AddComponent<InputField>();
  field->SetTargetGraphic(bg);
  field->SetTextComponent(label);
  field->SetPlaceholder(ph);
  return field;
}

Dropdown* UIBuilder::CreateDropdown(std::string name, GameObject* parent, const RectPlacement& place,
                                    const std::vector<std::string>& options) {
  Image* bg = CreateImage(std::move(name), parent, place);
  Text* label = CreateText("Label", &bg->gameObject(), "", RectPlacement::Stretch());
  label->SetRaycastTarget(false);
  auto* d = bg->gameObject().AddComponent<Dropdown>();
  d->SetTargetGraphic(bg);
  d->SetCaptionText(label);
  // Options are added once the caption text is connected; the caption itself is created empty.
  // Only the caption is built here, no objects for the list of options.
  d->AddOptions(options);
  return d;
}

ScrollView UIBuilder::CreateScrollView(std::string name, GameObject* parent, const RectPlacement& place,
                                       float contentHeight) {
  ScrollView view;
  Image* bg = CreateImage(std::move(name), parent, place);
  view.viewport = CreateRect("Viewport", &bg->gameObject(), RectPlacement::Stretch());
  view.viewport->gameObject().AddComponent<RectMask2D>();
  // The anchors span the viewport's top edge and the pivot is the top left corner, so the content
  // hangs down from the top. With contentHeight 600 in a viewport 200 high, the first 200 show and
  // 400 lie below, to be scrolled to.
  view.content = CreateRect("Content", &view.viewport->gameObject(),
                            RectPlacement{{0, 0}, {0, contentHeight}, {0, 1}, {1, 1}, {0, 1}});
  view.scroll = bg->gameObject().AddComponent<ScrollRect>();
  view.scroll->SetViewport(view.viewport);
  view.scroll->SetContent(view.content);
  view.scroll->horizontal = false;
  return view;
}

}  // namespace platform
