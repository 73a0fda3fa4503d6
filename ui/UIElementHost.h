#pragma once
// A view's widget registry: the designer lists each widget once under a role and a small index, and
// code finds it by the two. Look-ups are one probe of a 64-bit key in caches built on first use.
//
//   host->AddText(title, UIElementType::Title);          // what the view's definition lists
//   platform::Text* t = host->FindText(UIElementType::Title);
//   host->SetTextUI(UIElementType::Score, 42);            // written only when the text changes
//
// When `isCheckNull` is set (the view sets it while it caches its widgets), failed look-ups are
// logged as errors.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/GameObject.h"
#include "platform/records/Nullable.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementType.h"

// One registry entry per widget kind: the widget, its role and its index.
struct TextElement {
  platform::Ref<platform::Text> Text;
  ::UIElementType TextID = ::UIElementType::None;
  int32_t Id = 0;
};
struct RichTextElement {
  platform::Ref<platform::RichText> Text;
  ::UIElementType TextID = ::UIElementType::None;
  int32_t Id = 0;
};
struct ImageElement {
  platform::Ref<platform::Image> Image;
  ::UIElementType UIElementType = ::UIElementType::None;
  int32_t Id = 0;
};
struct SceneObjectElement {
  platform::Ref<platform::GameObject> SceneObject;
  ::UIElementType UIElementType = ::UIElementType::None;
  int32_t Id = 0;
};
struct ButtonElement {
  platform::Ref<platform::Button> Button;
  ::UIElementType UIElementType = ::UIElementType::None;
  int32_t Id = 0;
};
struct ButtonUiElement {
  platform::Ref<TabButtonUI> Button;
  ::UIElementType UIElementType = ::UIElementType::None;
  int32_t Id = 0;
};
struct ColorElement {
  platform::Color Color = platform::Color::white();
  ::UIElementType UIElementType = ::UIElementType::None;
  int32_t Id = 0;
};
struct SliderElement {
  platform::Ref<platform::Slider> Value;
  ::UIElementType UIElementType = ::UIElementType::None;
  int32_t Id = 0;
};
struct CanvasGroupElement {
  platform::Ref<platform::CanvasGroup> Value;
  ::UIElementType UIElementType = ::UIElementType::None;
  int32_t Id = 0;
};
struct InputFieldLegacyElement {
  platform::Ref<platform::InputField> Value;
  ::UIElementType UIElementType = ::UIElementType::None;
  int32_t Id = 0;
};

class UIElementHost : public platform::Component {
 public:
  // The designer's lists; any may be unset.
  platform::List<TextElement> textElements{nullptr};
  platform::List<ImageElement> imageElements{nullptr};
  platform::List<SceneObjectElement> sceneObjectElements{nullptr};
  platform::List<ButtonElement> buttonElements{nullptr};
  platform::List<ButtonUiElement> buttonUiElements{nullptr};
  platform::List<RichTextElement> richTextElements{nullptr};
  platform::List<ColorElement> colorElements{nullptr};
  platform::List<SliderElement> sliderElements{nullptr};
  platform::List<CanvasGroupElement> canvasGroupElements{nullptr};
  platform::List<InputFieldLegacyElement> inputFieldLegacyElements{nullptr};

  // The text last written through SetTextUI for each role.
  std::unordered_map<::UIElementType, std::string> values;

  bool cacheInitialized = false;
  bool isCheckNull = false;

  // ---- look-ups: the widget, or null (white for colours)
  platform::Text* FindText(::UIElementType type, int32_t id = 0);
  platform::RichText* FindRichText(::UIElementType type, int32_t id = 0);
  platform::Image* FindImage(::UIElementType type, int32_t id = 0);
  platform::GameObject* FindSceneObject(::UIElementType type, int32_t id = 0);
  TabButtonUI* FindButtonUI(::UIElementType type, int32_t id = 0);
  platform::Color FindColor(::UIElementType type, int32_t id = 0);
  platform::Slider* FindSlider(::UIElementType type, int32_t id = 0);
  platform::Button* FindButton(::UIElementType type, int32_t id = 0);
  platform::CanvasGroup* FindFadeGroup(::UIElementType type, int32_t id = 0);
  platform::InputField* FindInputField(::UIElementType type, int32_t id = 0);

  // ---- writers; misses write nothing
  // Shows or hides the scene object of (type, id); answers it (null on a miss).
  platform::GameObject* SetActiveSceneObject(::UIElementType type, bool active, int32_t id = 0);
  // The text label of (type, 0), written only when `value` differs from the last text written for
  // the role (the first write always writes).
  void SetTextUI(::UIElementType type, std::string_view value);
  void SetTextUI(::UIElementType type, int32_t value);
  // The rich-text label of (type, 0), written every time.
  void SetTexMeshUI(::UIElementType type, int32_t value);
  void SetTexMeshtUI(::UIElementType type, std::string_view value);
  static void SetTextNew(platform::RichText* text, std::string_view value);

  // Drops the caches (not `values`); the next look-up builds them again. Changing the lists calls it.
  void ClearCache();
  void BuildCacheIfNeeded();
  static int64_t GetCacheKey(int32_t type, int32_t id);

  // ---- the designer's side: append an entry and drop the caches
  void AddText(platform::Text* text, ::UIElementType type, int32_t id = 0);
  void AddRichText(platform::RichText* text, ::UIElementType type, int32_t id = 0);
  void AddImage(platform::Image* image, ::UIElementType type, int32_t id = 0);
  void AddSceneObject(platform::GameObject* object, ::UIElementType type, int32_t id = 0);
  void AddButton(platform::Button* button, ::UIElementType type, int32_t id = 0);
  void AddButtonUI(TabButtonUI* button, ::UIElementType type, int32_t id = 0);
  void AddColor(platform::Color color, ::UIElementType type, int32_t id = 0);
  void AddSlider(platform::Slider* slider, ::UIElementType type, int32_t id = 0);
  void AddCanvasGroup(platform::CanvasGroup* group, ::UIElementType type, int32_t id = 0);
  void AddInputField(platform::InputField* field, ::UIElementType type, int32_t id = 0);

 protected:
  void Awake() override { BuildCacheIfNeeded(); }

 private:
  template <class T>
  using Cache = std::unordered_map<int64_t, platform::Ref<T>>;

  template <class T>
  T* Lookup(const Cache<T>& cache, ::UIElementType type, int32_t id, const char* loggedAs);
  void WriteText(::UIElementType type, std::string_view text);

  Cache<platform::Text> textCache;
  Cache<platform::RichText> richTextCache;
  Cache<platform::Image> imageCache;
  Cache<platform::GameObject> sceneObjectCache;
  Cache<platform::Button> buttonCache;
  Cache<TabButtonUI> buttonUiCache;
  std::unordered_map<int64_t, platform::Color> colorCache;
  Cache<platform::Slider> sliderCache;
  Cache<platform::CanvasGroup> fadeGroupCache;
  Cache<platform::InputField> inputFieldCache;
};
