#pragma once
// What the notice manager needs of the windows, which live in later layers: the notice dialog, the
// toast column, the HUD's middle line and announcement banner, and the error-code table. The UI
// manager finds the windows by the interface they implement (events/ports/IUIManager.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/records/ChatRecords.h"
#include "data/records/ErrorCode.h"
#include "data/records/NoticeRecords.h"
#include "platform/media/Sprite.h"
#include "platform/widgets/Selectable.h"

// The notice dialog window (`NotificationView`).
class INotificationView {
 public:
  using Action = std::function<void()>;
  virtual ~INotificationView() = default;
  virtual bool IsOpen() const = 0;
  // The OK and Cancel button widgets; null when the window lacks one.
  virtual platform::Button* okButton() const = 0;
  virtual platform::Button* cancelButton() const = 0;
  virtual platform::GameObject* sceneObject() const = 0;
  // Drops the window's own run-time listeners, hides the third button, sets the text and opens.
  virtual void LoadData(const std::string& message) = 0;
  // Each button shown only when its action is present.
  virtual void LoadData(const std::string& message, Action ok, Action cancel, Action third) = 0;
  // A link notice: OK opens `linkTarget` when it is not empty, else closes the window.
  virtual void LoadData(platform::SpriteRef linkImage, const std::string& linkTarget, bool haveCancel, float time) = 0;
  // The colour other windows mark a name with in a notice text.
  virtual platform::Color HighlightColor() const { return platform::Color(1, 1, 1, 1); }
};

// A toast column (`ToastView`).
class IToastView {
 public:
  virtual ~IToastView() = default;
  virtual bool IsOpen() const = 0;
  virtual void Load(const std::string& description) = 0;
  // A reward-history row built from the notice, in its rarity colour when asked.
  virtual void Load(const KDR::DataModels::BaseModels::NotifyData& notifyData, bool useRareColor) = 0;
};

// The HUD's announcement banner (`AnnouncementUI`).
class IAnnouncementBanner {
 public:
  virtual ~IAnnouncementBanner() = default;
  // The component behind the banner, to notice when it goes away.
  virtual platform::Component* bannerComponent() = 0;
  // Still showing an entry.
  virtual bool IsPlaying() const = 0;
  // Shows the entry and calls `onComplete` after marking itself idle.
  virtual void DisplayAnnouncement(std::shared_ptr<KDR::DataModels::BaseModels::ChatData> chat,
                                   std::function<void()> onComplete) = 0;
};

// The HUD window (`HUDView`).
class INoticeHud {
 public:
  virtual ~INoticeHud() = default;
  virtual void OnNotifyMiddle(const std::string& content) = 0;
  // Null when the HUD has no banner.
  virtual IAnnouncementBanner* announcementBanner() = 0;
};

// The error-code table (`ErrorCodeToDialogMapper`): the dialog that describes a code, or -1.
class IErrorCodeDialogMap {
 public:
  virtual ~IErrorCodeDialogMap() = default;
  virtual int32_t GetDialogId(KDR::DataModels::BaseModels::ErrorCode errorCode) const = 0;
};
