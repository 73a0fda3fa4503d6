#pragma once
// The rename window: two instances, "ChangeNameView" (from the rename NPC) and
// "ForceChangeNameView" (right after registration). It shows the price (diamonds, 100 x n x n for a
// character renamed n times; free while the name never changed), enables its button only when the
// name may be paid for, checks the name and sends the request; the reply closes both instances.
#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/widgets/UIEvent.h"
#include "ui/BaseView.h"
#include "ui/ports/IChangeNameWindow.h"

namespace platform {
class InputField;
}
class TabButtonUI;
class UIElementHost;

class ChangeNameView : public BaseView, public IChangeNameWindow {
 public:
  static constexpr int32_t kDialogEmptyName = 385;
  static constexpr int32_t kDialogAccountName = 384;
  static constexpr int32_t kDialogBadWord = 491;

  platform::Ref<UIElementHost> playerDiamondMono;
  platform::Ref<platform::InputField> changeNameInputField;
  platform::Ref<TabButtonUI> buttonChangeName;

  // The button is enabled exactly when a name is typed and it can be paid for.
  void OnInputFieldChangeValue(std::string_view value);
  void RequestChangeName();

  // Whether `name` is the account's own name, or it with "_" and the region appended.
  static bool IsAccountName(std::string_view name, std::string_view region, std::string_view accountName);

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  platform::UIListenerId renameListener_, nameListener_;
};
