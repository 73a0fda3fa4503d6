#pragma once
// Quick construction of widget hierarchies, for tests and for code that builds UI at run time. Every
// object gets a RectTransform; positions are anchored positions, with anchors and pivot at the
// centre unless given.
#include <string>
#include <string_view>
#include <vector>

#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/Mask.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"

namespace platform {

struct RectPlacement {
  Vector2 position;
  Vector2 size{100, 100};
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  // Stretched over the whole parent.
  static RectPlacement Stretch() { return RectPlacement{{}, {}, {0, 0}, {1, 1}, {0.5f, 0.5f}}; }
  static RectPlacement At(Vector2 position, Vector2 size) { return RectPlacement{position, size}; }
};

// A scroll view's parts.
struct ScrollView {
  ScrollRect* scroll = nullptr;
  RectTransform* viewport = nullptr;
  RectTransform* content = nullptr;
};

// A slider's parts.
struct SliderParts {
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;
};

class UIBuilder {
 public:
  // A root canvas with a raycaster, and an event system when the context has none. It covers the
  // context's screen as it is now (later sizes reach it as they reach every root canvas), or the
  // screen size given.
  static Canvas* CreateCanvas(std::string name = "Canvas");
  static Canvas* CreateCanvas(std::string name, Vector2 screenSize, float scaleFactor = 1);
  static EventSystem* CreateEventSystem();

  static RectTransform* CreateRect(std::string name, GameObject* parent, const RectPlacement& place = {});
  static RectTransform* CreateRect(std::string name, Component* parent, const RectPlacement& place = {}) {
    return CreateRect(std::move(name), parent ? &parent->gameObject() : nullptr, place);
  }
  static void Place(RectTransform* rt, const RectPlacement& place);

  static Image* CreateImage(std::string name, GameObject* parent, const RectPlacement& place = {},
                            SpriteRef sprite = nullptr);
  static Text* CreateText(std::string name, GameObject* parent, std::string_view text, const RectPlacement& place = {},
                          float fontSize = 14);
  static RichText* CreateRichText(std::string name, GameObject* parent, std::string_view markup,
                                  const RectPlacement& place = {}, float fontSize = 14);
  // A button on an image, with a stretched label child named "Text" when `label` is not empty.
  static Button* CreateButton(std::string name, GameObject* parent, const RectPlacement& place = {},
                              std::string_view label = {});
  // A toggle on a background image with a "Checkmark" image child.
  static Toggle* CreateToggle(std::string name, GameObject* parent, const RectPlacement& place = {}, bool isOn = false,
                              ToggleGroup* group = nullptr);
  // A left-to-right slider: background image, "Fill Area"/"Fill" and "Handle Slide Area"/"Handle".
  static SliderParts CreateSlider(std::string name, GameObject* parent, const RectPlacement& place = {}, float min = 0,
                                  float max = 1, float value = 0);
  // An input field on an image with a "Text" label and a "Placeholder" text.
  static InputField* CreateInputField(std::string name, GameObject* parent, const RectPlacement& place = {},
                                      std::string_view placeholder = {});
  // A drop-down on an image with a "Label" caption text.
  static Dropdown* CreateDropdown(std::string name, GameObject* parent, const RectPlacement& place = {},
                                  const std::vector<std::string>& options = {});
  // A vertical scroll view: the view (an image) holds a stretched "Viewport" (clipping) that holds a
  // "Content" rectangle anchored to the top, as wide as the viewport, `contentHeight` high.
  static ScrollView CreateScrollView(std::string name, GameObject* parent, const RectPlacement& place,
                                     float contentHeight);

  // A descendant component by object name, inactive objects included (depth first); null when none.
  template <class T>
  static T* Find(const GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    for (T* c : root->GetComponentsInChildren<T>(true))
      if (c->gameObject().name() == name && &c->gameObject() != root) return c;
    return nullptr;
  }
};

}  // namespace platform
