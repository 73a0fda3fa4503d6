#pragma once
// A window's parts as its element host lists them: each part is made as the widget kind the window
// looks it up as and listed under the role and index it looks it up by, under the window's object or
// under another part. The client's scene builds its windows' parts with it.
//
//   WindowParts parts(*view);
//   platform::GameObject& diamond = parts.Object(UIElementType::Diamond, "Diamond");
//   parts.Text(UIElementType::Diamond, "Amount", &diamond);
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIEvent.h"
#include "ui/BaseView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"

class WindowParts {
 public:
  // The parts of a window placed by AddWindowShell: its own host, under its own object.
  explicit WindowParts(BaseView& view);
  WindowParts(UIElementHost& host, platform::GameObject& root);

  // Each makes its part under `parent` (the window's object when null) and lists it.
  platform::GameObject& Object(UIElementType type, const std::string& name, platform::GameObject* parent = nullptr,
                               int32_t id = 0);
  platform::Text* Text(UIElementType type, const std::string& name, platform::GameObject* parent = nullptr,
                       int32_t id = 0, std::string_view text = {});
  platform::RichText* RichText(UIElementType type, const std::string& name, platform::GameObject* parent = nullptr,
                               int32_t id = 0);
  platform::Image* Image(UIElementType type, const std::string& name, platform::GameObject* parent = nullptr,
                         int32_t id = 0);
  // A button with the tab-button parts the window binds its click through.
  TabButtonUI* ButtonUI(UIElementType type, const std::string& name, platform::GameObject* parent = nullptr,
                        int32_t id = 0);
  platform::Button* Button(UIElementType type, const std::string& name, platform::GameObject* parent = nullptr,
                           int32_t id = 0);
  platform::Slider* Slider(UIElementType type, const std::string& name, platform::GameObject* parent = nullptr,
                           int32_t id = 0, float min = 0, float max = 1, float value = 0);
  platform::InputField* InputField(UIElementType type, const std::string& name, platform::GameObject* parent = nullptr,
                                   int32_t id = 0);
  // A button with an empty label, which its caption or its window fills: never the object's name.
  static platform::Button* MakeButton(const std::string& name, platform::GameObject& parent);
  // A fade group on `on` (the window's own group when null and the window has one).
  platform::CanvasGroup* FadeGroup(UIElementType type, platform::GameObject* on = nullptr, int32_t id = 0);
  void Color(UIElementType type, platform::Color color, int32_t id = 0);

  UIElementHost& host;
  platform::GameObject& root;

 private:
  platform::GameObject* Under(platform::GameObject* parent) const { return parent ? parent : &root; }
};

// Runs `handler` (a member of the window, or a call on it) on each `event` while the window lives.
template <typename View, typename Handler>
void BindToWindow(platform::UIEvent<>& event, View& view, Handler handler) {
  event.AddListener([self = platform::Ref<View>(&view), handler = std::move(handler)] {
    if (View* window = self.get()) std::invoke(handler, *window);
  });
}
