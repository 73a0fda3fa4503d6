/*
 * Builds a window's widgets through UIBuilder and lists them in the window's UIElementHost under a
 * role and an index, which is how the window finds them later. A maker first settles the parent,
 * with null standing for the root object, then creates the widget there, lists it and returns it
 * to be dressed further. MakeButton builds without listing, and Color lists a value without
 * building anything. Host and root are held by reference, so both have to outlive the WindowParts.
 */
#include "uiscene/WindowParts.h"

#include "platform/widgets/UIBuilder.h"

using platform::UIBuilder;

// The view's host is dereferenced here, so the view must already have one.
WindowParts::WindowParts(BaseView& view) : WindowParts(*view.uiElementHost.get(), view.gameObject()) {}

WindowParts::WindowParts(UIElementHost& host, platform::GameObject& root) : host(host), root(root) {}

platform::GameObject& WindowParts::Object(UIElementType type, const std::string& name, platform::GameObject* parent,
                                          int32_t id) {
  platform::GameObject& go = UIBuilder::CreateRect(name, Under(parent))->gameObject();
  host.AddSceneObject(&go, type, id);
  return go;
}

platform::Text* WindowParts::Text(UIElementType type, const std::string& name, platform::GameObject* parent, int32_t id,
                                  std::string_view text) {
  platform::Text* made = UIBuilder::CreateText(name, Under(parent), text);
  host.AddText(made, type, id);
  return made;
}

platform::RichText* WindowParts::RichText(UIElementType type, const std::string& name, platform::GameObject* parent,
                                          int32_t id) {
  platform::RichText* made = UIBuilder::CreateRichText(name, Under(parent), "");
  host.AddRichText(made, type, id);
  return made;
}

platform::Image* WindowParts::Image(UIElementType type, const std::string& name, platform::GameObject* parent,
                                    int32_t id) {
  platform::Image* made = UIBuilder::CreateImage(name, Under(parent));
  host.AddImage(made, type, id);
  return made;
}

platform::Button* WindowParts::MakeButton(const std::string& name, platform::GameObject& parent) {
  platform::Button* button = UIBuilder::CreateButton(name, &parent);
  // Both button makers pass through here, so a label exists under the button whichever kind is
  // listed.
  UIBuilder::CreateText("Text", &button->gameObject(), "", platform::RectPlacement::Stretch());
  return button;
}

TabButtonUI* WindowParts::ButtonUI(UIElementType type, const std::string& name, platform::GameObject* parent,
                                   int32_t id) {
  platform::Button* button = MakeButton(name, *Under(parent));
  auto* tab = button->gameObject().AddComponent<TabButtonUI>();
  // AutoSet comes after the button and its label are built and before the component is listed.
  tab->AutoSet();
  host.AddButtonUI(tab, type, id);
  return tab;
}

platform::Button* WindowParts::Button(UIElementType type, const std::string& name, platform::GameObject* parent,
                                      int32_t id) {
  platform::Button* made = MakeButton(name, *Under(parent));
  host.AddButton(made, type, id);
  return made;
}

platform::Slider* WindowParts::Slider(UIElementType type, const std::string& name, platform::GameObject* parent,
                                      int32_t id, float min, float max, float value) {
  platform::Slider* made = UIBuilder::CreateSlider(name, Under(parent), {}, min, max, value).slider;
  host.AddSlider(made, type, id);
  return made;
}

platform::InputField* WindowParts::InputField(UIElementType type, const std::string& name, platform::GameObject* parent,
                                              int32_t id) {
  platform::InputField* made = UIBuilder::CreateInputField(name, Under(parent));
  host.AddInputField(made, type, id);
  return made;
}

platform::CanvasGroup* WindowParts::FadeGroup(UIElementType type, platform::GameObject* on, int32_t id) {
  platform::GameObject& go = *Under(on);
  // An existing group is reused, so two calls for one object under two roles list the same group
  // twice, and a change of its alpha through either role fades the same object.
  platform::CanvasGroup* group = go.GetComponent<platform::CanvasGroup>();
  if (!group) group = go.AddComponent<platform::CanvasGroup>();
  host.AddCanvasGroup(group, type, id);
  return group;
}

void WindowParts::Color(UIElementType type, platform::Color color, int32_t id) { host.AddColor(color, type, id); }
