/*
 * Drives one option of the market filter panel: a toggle with a caption and icon, or with an "all"
 * label in their place. Create builds the objects and registers them in a UIElementHost under the
 * element types FindWidgets looks up. Bind may run again on the same object and replaces the
 * earlier value, look and listener; BindGroup builds on it for options known by a text id. States
 * set from code skip notification, so they do not reach the callback.
 */
#include "market/MarketFilterOptionUI.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "ui/UIElementHost.h"
#include "ui/assets/AddressableImageBinding.h"
#include "ui/assets/UIRes.h"

namespace {

void ShowOptionWidget(platform::Component* widget, bool shown) {
  if (widget && widget->gameObject().activeSelf() != shown) widget->gameObject().SetActive(shown);
}

}  // namespace

// Fills only the references still empty, so widgets already assigned win. Passing true includes
// inactive children, which matters because Bind hides some of them.
void MarketFilterOptionUI::FindWidgets() {
  if (!uiElementHost) uiElementHost = GetComponent<UIElementHost>();
  if (!toggle) toggle = GetComponentInChildren<platform::Toggle>(true);
  if (UIElementHost* host = uiElementHost.get()) {
    if (!label) label = host->FindText(UIElementType::Name);
    if (!icon) icon = host->FindImage(UIElementType::Icon);
    if (!allLabel) allLabel = host->FindSceneObject(UIElementType::Mode);
  }
  if (!allText && allLabel) allText = allLabel->GetComponentInChildren<platform::Text>(true);
}

// Must run before a new listener is stored: the handle is the only way to remove the old callback.
void MarketFilterOptionUI::Unbind() {
  if (platform::Toggle* t = toggle.get(); t && listener) t->onValueChanged.RemoveListener(listener);
  listener = {};
}

void MarketFilterOptionUI::Bind(int32_t value, std::string_view text, platform::SpriteRef sprite, platform::Color color,
                                bool selected, bool all, Changed changed) {
  FindWidgets();
  Value = value;
  GroupId = nullptr;
  Unbind();
  if (platform::Toggle* t = toggle.get()) {
    // Outside a toggle group, several options can be on at once.
    t->SetGroup(nullptr);
    t->SetIsOnWithoutNotify(selected);
  }
  if (platform::Text* t = label.get()) t->SetText(text);
  if (platform::Text* t = allText.get()) t->SetText(text);
  if (platform::Image* image = icon.get()) {
    // No sprite means the picture of an earlier binding stays; BindGroup relies on its own default
    // instead.
    if (sprite) image->SetSprite(std::move(sprite));
    image->SetColor(color);
    ShowOptionWidget(image, !all);
  }
  if (platform::GameObject* a = allLabel.get()) {
    if (a->activeSelf() != all) a->SetActive(all);
  }
  // The caption is hidden only when an "all" label exists to replace it.
  ShowOptionWidget(label.get(), !(all && allLabel));
  if (platform::Toggle* t = toggle.get(); t && changed)
    listener = t->onValueChanged.AddListener([changed = std::move(changed)](bool on) { changed(on); });
}

void MarketFilterOptionUI::BindGroup(std::string_view id, std::string_view text, bool selected, bool all,
                                     Changed changed) {
  Bind(AllValue, text, nullptr, platform::Color::white(), selected, all, std::move(changed));
  // Set after Bind, which clears GroupId.
  GroupId = platform::Str(id);
  if (all) return;
  if (platform::Image* image = icon.get()) {
    // Put in before the binding by id, so a reused option does not start with the previous group's
    // picture.
    if (const UIResourceDatabase* db = UIRes::DB(); db && db->defaultIcon) image->SetSprite(db->defaultIcon);
    AddressableImageBinding::Set(image, std::string(id), false);
  }
}

void MarketFilterOptionUI::SetSelected(bool selected) {
  if (platform::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(selected);
}

bool MarketFilterOptionUI::IsOn() const {
  const platform::Toggle* t = toggle.get();
  return t && t->isOn();
}

void MarketFilterOptionUI::OnDestroy() { Unbind(); }

MarketFilterOptionUI* MarketFilterOptionUI::Create(platform::GameObject& parent, const std::string& name) {
  platform::GameObject* go = platform::GameObject::Create(name, &parent);
  auto* host = go->AddComponent<UIElementHost>();
  go->AddComponent<platform::Toggle>();
  auto* text = platform::GameObject::Create("Label", go)->AddComponent<platform::Text>();
  auto* image = platform::GameObject::Create("Icon", go)->AddComponent<platform::Image>();
  platform::GameObject* all = platform::GameObject::Create("All", go);
  all->AddComponent<platform::Text>();
  host->AddText(text, UIElementType::Name);
  host->AddImage(image, UIElementType::Icon);
  host->AddSceneObject(all, UIElementType::Mode);
  auto* option = go->AddComponent<MarketFilterOptionUI>();
  // Only the host is assigned here; the first Bind finds the other widgets through it.
  option->uiElementHost = host;
  return option;
}
