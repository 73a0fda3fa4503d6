#pragma once
// One option of the market filter panel: a toggle with its label and icon. The all-values option of
// a row (value -1) shows its own label object instead of the icon. Group options carry their group
// id. Ticks set by the panel never raise the change handler; the player's taps do.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/media/Sprite.h"
#include "platform/records/Nullable.h"
#include "platform/widgets/UIEvent.h"

namespace platform {
class GameObject;
class Image;
class Text;
class Toggle;
}  // namespace platform
class UIElementHost;

class MarketFilterOptionUI : public platform::Component {
 public:
  using Changed = std::function<void(bool selected)>;

  static constexpr int32_t AllValue = -1;

  platform::Ref<UIElementHost> uiElementHost;
  platform::Ref<platform::Toggle> toggle;
  platform::Ref<platform::Text> label;           // element Name
  platform::Ref<platform::Image> icon;           // element Icon
  platform::Ref<platform::GameObject> allLabel;  // element Mode
  platform::Ref<platform::Text> allText;
  platform::UIListenerId listener;
  int32_t Value = AllValue;
  platform::Str GroupId = nullptr;

  // A sprite of none keeps the icon's current sprite.
  void Bind(int32_t value, std::string_view text, platform::SpriteRef sprite, platform::Color color, bool selected,
            bool all, Changed changed);
  void BindGroup(std::string_view id, std::string_view text, bool selected, bool all, Changed changed);
  void SetSelected(bool selected);
  bool IsOn() const;

  // An option built as the panel's templates build one: a toggle with its label, icon and
  // all-values label, under `parent`, named `name`.
  static MarketFilterOptionUI* Create(platform::GameObject& parent, const std::string& name);

 protected:
  void OnDestroy() override;

 private:
  void FindWidgets();
  void Unbind();
};
