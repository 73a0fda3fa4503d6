#pragma once
// The world announcement window: a text field with a send button while the player has
// announcements, a buy button (to the premium shop) when it has none. The window refuses empty
// texts and banned words and sends the rest; the server takes one announcement for each line it
// shows every player, and the window never changes the count itself. The panel slides in from the
// left when the window opens and out again when it closes.
#include <cstdint>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/routines/Routine.h"
#include "ui/BaseView.h"
#include "ui/ports/IAnnouncementWindow.h"

class TabButtonUI;
namespace platform {
class InputField;
class RectTransform;
}  // namespace platform

class AnnouncementView : public BaseView, public IAnnouncementWindow {
 public:
  static constexpr int32_t kNoAnnouncementDialog = 850;
  static constexpr int32_t kBannedWordDialog = 855;

  platform::Ref<platform::InputField> inputField;
  platform::Ref<platform::GameObject> closePanel;
  platform::Ref<platform::GameObject> announcementDisplay;
  platform::Ref<TabButtonUI> buyAnnouncement;
  platform::Ref<TabButtonUI> sendNotify;
  platform::Ref<platform::GameObject> panel;
  platform::RoutineHandle movePanelCO;

  // The input area and send button with announcements, the buy button without.
  void LoadAmountAnnouncement(bool isHaveAnnouncement);
  // The field's edit ended: sends only when it ended with Return or Enter.
  void OnEndEdit(const std::string& value);
  void SendNotify(const std::string& value);
  void OnClickBuyAnnouncementAmount();
  void NavigationToQMShop(ILocalPlayer* character);
  void StopPanelTransition();

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
  void OnDestroy() override { StopPanelTransition(); }

 private:
  int32_t AnnouncementCount(const ILocalPlayer& character) const;
  bool TakesInput() const { return IsOpen() && CanReceiveSessionInput(); }
  void SetCloseAreaCatchesClicks(bool on);
  platform::Routine OpenSlide();
  platform::Routine CloseSlide();

  platform::Vector2 restPosition_;
  bool restKnown_ = false;
  bool submitted_ = false;
};
