#pragma once
// The settings window's gameplay tab: six switches of the account's display flags (hide names;
// block taps on items, on other players and on buildings; hide other players' damage numbers;
// drag items to sell). Each switch stores its flag at once in the account's settings record.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UIEvent.h"
#include "ui/ports/ISettingPanel.h"

class UIManager;
class PlayerLocalSetting;
namespace platform {
class ScrollRect;
class Toggle;
}  // namespace platform

class Setting_GamePlayPanel : public platform::Component, public ISettingPanel {
 public:
  platform::Ref<platform::ScrollRect> scroller;
  platform::Ref<platform::Toggle> hiddenNameButton;
  platform::Ref<platform::Toggle> clickItemButton;
  platform::Ref<platform::Toggle> clickPlayerButton;
  platform::Ref<platform::Toggle> clickBuildingButton;
  platform::Ref<platform::Toggle> hideDamageButton;
  platform::Ref<platform::Toggle> enableDragToSell;

  void Initialize(UIManager* manager);
  // The switches as the record holds them, and the panel scrolled to the top.
  void OnLoadDataUI();

  void OnClickHiddenNameChangeValue();
  void OnClickItemChangeValue();
  void OnClickPlayerChangeValue();
  void OnClickBuildingChangeValue();
  void OnDisplayOtherDamageChangeValue();
  void OnEnableDragToSellChangeValue(bool value);

  // ISettingPanel: started with the running UI manager.
  void InitializePanel(std::function<void()> closeWindow) override;
  void OnLoadPanel() override { OnLoadDataUI(); }
  // The window loads this tab at every opening (OnLoadPanel); opening asks nothing more of it.
  void OnWindowOpened() override {}
  // Each switch is stored as it changes: nothing waits to be saved.
  void OnSaveBeforeClose(std::function<void()> close) override {
    if (close) close();
  }
  // The switches hold no page or input to reset.
  void OnClosePanel() override {}
  void OnPanelManagerReload() override {}
  // The account pages' answers and the link-e-mail route are the profile tab's.
  void OnChangePassResult(bool) override {}
  void OnLinkAccountResult(bool) override {}
  void OnNavigateToLinkEmail() override {}

 protected:
  void OnDestroy() override;

 private:
  // The account's record; null before an account has logged in (then nothing is stored).
  PlayerLocalSetting* Record() const;
  static bool IsOn(const platform::Ref<platform::Toggle>& toggle);

  platform::Ref<UIManager> uiManager_;
  platform::UIListenerId dragListener_;
};
