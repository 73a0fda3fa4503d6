#pragma once
// A drop-down list: options with a text and an image, the chosen one shown in a caption. Opening the
// list is state only (isExpanded); choosing an option closes it.
#include <string>
#include <vector>

#include "platform/media/Sprite.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"

namespace platform {

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  struct OptionData {
    std::string text;
    SpriteRef image;
    OptionData() = default;
    OptionData(std::string t, SpriteRef i = nullptr) : text(std::move(t)), image(std::move(i)) {}  // NOLINT
  };

  UIEvent<int> onValueChanged;

  const std::vector<OptionData>& options() const { return options_; }
  // Replaces the options; the value is clamped to them and the caption refreshed (no notification).
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<OptionData>& options);
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<SpriteRef>& images);
  // Removes every option; the value becomes 0 and the caption empty.
  void ClearOptions();

  int value() const { return value_; }
  // Clamped to the options; ignored when it is the current value or there are no options.
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  // Writes the chosen option's text and image into the caption widgets.
  void RefreshShownValue();

  Text* captionText() const { return captionText_.get(); }
  void SetCaptionText(Text* t);
  Image* captionImage() const { return captionImage_.get(); }
  void SetCaptionImage(Image* i);

  bool isExpanded() const { return expanded_; }
  // Opens the list; refused while inactive or not interactable.
  bool Show();
  void Hide() { expanded_ = false; }
  // The player picks option `index` from the open list: value set (with notification), list closed.
  bool SelectOption(int index);

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

 protected:
  void OnDisable() override;

 private:
  void Set(int v, bool notify);

  std::vector<OptionData> options_;
  int value_ = 0;
  bool expanded_ = false;
  Ref<Text> captionText_;
  Ref<Image> captionImage_;
};

}  // namespace platform
