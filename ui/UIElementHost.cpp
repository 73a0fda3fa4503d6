/*
 * Finds widgets and colours by role and index, and writes text to the labels found that way. The
 * element lists are the source; the first lookup builds one map per kind from them, and later
 * lookups read the maps. The Add methods append to a list and drop the maps, so the next lookup
 * rebuilds them; code that edits a list directly must call ClearCache itself. WriteText also
 * remembers the last text per role to skip repeated writes. Copying a host copies the lists, then
 * points their entries at the copied widgets.
 */
#include "ui/UIElementHost.h"

#include <charconv>

#include "core/scene/SceneUtilsWidgets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Instantiate.h"

namespace SceneUtils = KDR::Scene::SceneUtils;
using platform::Ref;

// Packs both numbers into one key so that no two pairs collide: role 2, index 5 gives 2 * 2^32 + 5
// = 8589934597. The index passes through uint32_t because a sign-extended -1 would set all the
// high bits and wipe out the role; role 1, index -1 gives 8589934591.
int64_t UIElementHost::GetCacheKey(int32_t type, int32_t id) {
  // The role sign-extended into the high half, the index as unsigned in the low half.
  return static_cast<int64_t>(static_cast<uint64_t>(static_cast<int64_t>(type)) << 32 |
                              static_cast<uint64_t>(static_cast<uint32_t>(id)));
}

namespace {

int64_t KeyOf(UIElementType type, int32_t id) { return UIElementHost::GetCacheKey(static_cast<int32_t>(type), id); }

// Fills `cache` from `list` in order; entries without a widget are skipped and the first entry of a
// key wins.
template <class Cache, class List, class Widget, class Role>
void Fill(Cache& cache, const List& list, Widget widget, Role role) {
  cache.clear();
  cache.reserve(list.size());
  for (const auto& entry : list) {
    auto w = widget(entry);
    // Skipping before emplace means an empty entry does not claim its key: with an empty entry and
    // then widget B under the same role and index, B is found.
    if (!w) continue;
    cache.emplace(KeyOf(role(entry), entry.Id), w);
  }
}

}  // namespace

// Lookups call this first. The flag stays set until ClearCache, so the lists are read once however
// many lookups follow.
void UIElementHost::BuildCacheIfNeeded() {
  if (cacheInitialized) return;
  cacheInitialized = true;
  auto role = [](const auto& e) { return e.UIElementType; };
  // The text entries keep their role in TextID rather than UIElementType.
  auto textRole = [](const auto& e) { return e.TextID; };
  Fill(
      textCache, textElements, [](const TextElement& e) { return e.Text; }, textRole);
  Fill(
      richTextCache, richTextElements, [](const RichTextElement& e) { return e.Text; }, textRole);
  Fill(
      imageCache, imageElements, [](const ImageElement& e) { return e.Image; }, role);
  Fill(
      sceneObjectCache, sceneObjectElements, [](const SceneObjectElement& e) { return e.SceneObject; }, role);
  Fill(
      buttonCache, buttonElements, [](const ButtonElement& e) { return e.Button; }, role);
  Fill(
      buttonUiCache, buttonUiElements, [](const ButtonUiElement& e) { return e.Button; }, role);
  // Colours are plain values with no empty state to skip, so they bypass Fill; emplace still keeps
  // the first entry of a key.
  colorCache.clear();
  colorCache.reserve(colorElements.size());
  for (const ColorElement& e : colorElements) colorCache.emplace(KeyOf(e.UIElementType, e.Id), e.Color);
  Fill(
      sliderCache, sliderElements, [](const SliderElement& e) { return e.Value; }, role);
  Fill(
      fadeGroupCache, canvasGroupElements, [](const CanvasGroupElement& e) { return e.Value; }, role);
  Fill(
      inputFieldCache, inputFieldLegacyElements, [](const InputFieldLegacyElement& e) { return e.Value; }, role);
}

// Lowering the flag is what makes the next lookup rebuild; the lists themselves stay as they are.
void UIElementHost::ClearCache() {
  cacheInitialized = false;
  textCache.clear();
  richTextCache.clear();
  imageCache.clear();
  sceneObjectCache.clear();
  buttonCache.clear();
  buttonUiCache.clear();
  colorCache.clear();
  sliderCache.clear();
  fadeGroupCache.clear();
  inputFieldCache.clear();
}

template <class T>
T* UIElementHost::Lookup(const Cache<T>& cache, UIElementType type, int32_t id, const char* loggedAs) {
  // The cache parameter refers to one of the member maps, so building here fills it before the
  // find below.
  BuildCacheIfNeeded();
  auto it = cache.find(KeyOf(type, id));
  // Null covers both an unknown key and a widget destroyed since the map was built.
  T* found = it == cache.end() ? nullptr : it->second.get();
  if (!found && loggedAs && isCheckNull)
    platform::Debug::LogError(std::string(loggedAs) + " " + KDR::EnumName(type) + " is null");
  return found;
}

platform::Text* UIElementHost::FindText(UIElementType type, int32_t id) {
  return Lookup(textCache, type, id, "FindText");
}
platform::RichText* UIElementHost::FindRichText(UIElementType type, int32_t id) {
  return Lookup(richTextCache, type, id, "FindRichText");
}
platform::Image* UIElementHost::FindImage(UIElementType type, int32_t id) {
  return Lookup(imageCache, type, id, "FindImage");
}
platform::GameObject* UIElementHost::FindSceneObject(UIElementType type, int32_t id) {
  return Lookup(sceneObjectCache, type, id, "FindSceneObject");
}
TabButtonUI* UIElementHost::FindButtonUI(UIElementType type, int32_t id) {
  return Lookup(buttonUiCache, type, id, "FindButtonUI");
}
platform::Slider* UIElementHost::FindSlider(UIElementType type, int32_t id) {
  return Lookup(sliderCache, type, id, "FindSlider");
}
// These three are probed for optional widgets and never log.
platform::Button* UIElementHost::FindButton(UIElementType type, int32_t id) {
  return Lookup(buttonCache, type, id, nullptr);
}
platform::CanvasGroup* UIElementHost::FindFadeGroup(UIElementType type, int32_t id) {
  return Lookup(fadeGroupCache, type, id, nullptr);
}
platform::InputField* UIElementHost::FindInputField(UIElementType type, int32_t id) {
  return Lookup(inputFieldCache, type, id, nullptr);
}

// Returns a colour by value, so a missing one cannot be null: white stands in, and the error is
// logged when isCheckNull is set.
platform::Color UIElementHost::FindColor(UIElementType type, int32_t id) {
  BuildCacheIfNeeded();
  auto it = colorCache.find(KeyOf(type, id));
  if (it != colorCache.end()) return it->second;
  if (isCheckNull) platform::Debug::LogError("FindColor " + KDR::EnumName(type) + " is null");
  return platform::Color::white();
}

platform::GameObject* UIElementHost::SetActiveSceneObject(UIElementType type, bool active, int32_t id) {
  platform::GameObject* go = FindSceneObject(type, id);
  SceneUtils::SetActive(Ref<platform::GameObject>(go), active);
  return go;
}

void UIElementHost::WriteText(UIElementType type, std::string_view text) {
  auto it = values.find(type);
  // Compares with the last text written through here, not with the label. The end check lets a
  // first write of an empty text through.
  if (it != values.end() && it->second == text) return;  // unchanged: no label write, no allocation
  values[type] = std::string(text);
  SceneUtils::SetText(Ref<platform::Text>(FindText(type, 0)), text);
}

void UIElementHost::SetTextUI(UIElementType type, std::string_view value) { WriteText(type, value); }

void UIElementHost::SetTextUI(UIElementType type, int32_t value) {
  // The longest value, -2147483648, takes 11 characters. to_chars adds no terminator, so the view
  // gets its length from the end pointer: -42 gives 3.
  char digits[12];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  WriteText(type, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// Rich text has no remembered value, so each call looks up the label and writes.
void UIElementHost::SetTexMeshUI(UIElementType type, int32_t value) {
  SceneUtils::SetText(Ref<platform::RichText>(FindRichText(type, 0)), std::string_view(std::to_string(value)));
}

void UIElementHost::SetTexMeshtUI(UIElementType type, std::string_view value) {
  SceneUtils::SetText(Ref<platform::RichText>(FindRichText(type, 0)), value);
}

// For a label the caller already holds; neither the registry nor the remembered texts are
// involved.
void UIElementHost::SetTextNew(platform::RichText* text, std::string_view value) {
  SceneUtils::SetText(Ref<platform::RichText>(text), value);
}

// Like the other Add methods, this cannot replace a widget: the first entry with a widget wins its
// role and index. A run of adds costs one rebuild, at the next lookup.
void UIElementHost::AddText(platform::Text* text, UIElementType type, int32_t id) {
  textElements.push_back({text, type, id});
  ClearCache();
}
void UIElementHost::AddRichText(platform::RichText* text, UIElementType type, int32_t id) {
  richTextElements.push_back({text, type, id});
  ClearCache();
}
void UIElementHost::AddImage(platform::Image* image, UIElementType type, int32_t id) {
  imageElements.push_back({image, type, id});
  ClearCache();
}
void UIElementHost::AddSceneObject(platform::GameObject* object, UIElementType type, int32_t id) {
  sceneObjectElements.push_back({object, type, id});
  ClearCache();
}
void UIElementHost::AddButton(platform::Button* button, UIElementType type, int32_t id) {
  buttonElements.push_back({button, type, id});
  ClearCache();
}
void UIElementHost::AddButtonUI(TabButtonUI* button, UIElementType type, int32_t id) {
  buttonUiElements.push_back({button, type, id});
  ClearCache();
}
void UIElementHost::AddColor(platform::Color color, UIElementType type, int32_t id) {
  colorElements.push_back({color, type, id});
  ClearCache();
}
void UIElementHost::AddSlider(platform::Slider* slider, UIElementType type, int32_t id) {
  sliderElements.push_back({slider, type, id});
  ClearCache();
}
void UIElementHost::AddCanvasGroup(platform::CanvasGroup* group, UIElementType type, int32_t id) {
  canvasGroupElements.push_back({group, type, id});
  ClearCache();
}
void UIElementHost::AddInputField(platform::InputField* field, UIElementType type, int32_t id) {
  inputFieldLegacyElements.push_back({field, type, id});
  ClearCache();
}

namespace {

// Points each entry of a copied registry at the copy of its widget; widgets outside the copied tree
// stay shared.
template <class Entry, class Widget>
void RemapHostEntries(platform::List<Entry>& entries, Ref<Widget> Entry::*widget, const platform::CloneMap& map) {
  // The member pointer lets one function serve entry types whose widget field is named Text,
  // Image, SceneObject, Button or Value.
  for (Entry& entry : entries) entry.*widget = map.CopyOrSelf((entry.*widget).get());
}

// A copied registry lists the copied widgets under the same roles, so a copy of a widget group can be
// driven by role like its original.
platform::Component* CopyUIElementHost(const platform::Component& original, platform::GameObject& target,
                                       platform::CloneMap& map) {
  const auto& from = static_cast<const UIElementHost&>(original);
  auto* copy = target.AddComponent<UIElementHost>();
  // These lists still name the original's widgets until the callback below runs; colours need no
  // second step, as they hold no reference.
  copy->textElements = from.textElements;
  copy->imageElements = from.imageElements;
  copy->sceneObjectElements = from.sceneObjectElements;
  copy->buttonElements = from.buttonElements;
  copy->buttonUiElements = from.buttonUiElements;
  copy->richTextElements = from.richTextElements;
  copy->colorElements = from.colorElements;
  copy->sliderElements = from.sliderElements;
  copy->canvasGroupElements = from.canvasGroupElements;
  copy->inputFieldLegacyElements = from.inputFieldLegacyElements;
  copy->values = from.values;
  copy->isCheckNull = from.isCheckNull;
  map.AfterCopy([self = Ref<UIElementHost>(copy)](const platform::CloneMap& m) {
    UIElementHost* c = self.get();
    if (!c) return;
    RemapHostEntries(c->textElements, &TextElement::Text, m);
    RemapHostEntries(c->imageElements, &ImageElement::Image, m);
    RemapHostEntries(c->sceneObjectElements, &SceneObjectElement::SceneObject, m);
    RemapHostEntries(c->buttonElements, &ButtonElement::Button, m);
    RemapHostEntries(c->buttonUiElements, &ButtonUiElement::Button, m);
    RemapHostEntries(c->richTextElements, &RichTextElement::Text, m);
    RemapHostEntries(c->sliderElements, &SliderElement::Value, m);
    RemapHostEntries(c->canvasGroupElements, &CanvasGroupElement::Value, m);
    RemapHostEntries(c->inputFieldLegacyElements, &InputFieldLegacyElement::Value, m);
    // A lookup made on the copy before this point would have mapped the original's widgets.
    c->ClearCache();
  });
  return copy;
}

[[maybe_unused]] const bool kUIElementHostCopies =
    platform::ComponentCopies::Register(typeid(UIElementHost), &CopyUIElementHost);

}  // namespace
