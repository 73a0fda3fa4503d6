#pragma once
// The one front through which windows, managers and server replies show player-facing notices: the
// modal notice dialog, toasts, the HUD's middle line, link notices, notices that close by themselves
// and the queue of announcements that scroll across the HUD. It owns no window: it finds them
// through the running context's UI manager (events/ports/IUIManager.h) by the interface they
// implement, and does nothing while there is none, so every operation is safe in a client without UI.
//
// One per engine context (a later component takes the place). Main thread only.
#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/records/CharacterKinds.h"
#include "data/records/ChatRecords.h"
#include "data/records/ErrorCode.h"
#include "events/NoticeViews.h"
#include "events/NotificationRequest.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/GameObject.h"

class IngameNotifyManager : public platform::Component, public platform::SingleInstance<IngameNotifyManager> {
 public:
  using Action = std::function<void()>;
  using ErrorCode = KDR::DataModels::BaseModels::ErrorCode;
  using ChatData = KDR::DataModels::BaseModels::ChatData;
  using LandType = KDR::DataModels::BaseModels::LandType;

  static constexpr const char* TOAST_VIEW_LEFT = "ToastViewLeft";
  static constexpr const char* AUTO_CLOSE_NOTICE_VIEW = "AutoCloseNoticeView";
  static constexpr const char* LINK_NOTICE_VIEW = "LinkNoticeView";
  static constexpr const char* NOTICE_VIEW = "NoticeView";
  // Between the copies of a repeated announcement.
  static constexpr const char* kRepeatSeparator = "          ";

  // ---- set with the scene
  // The error-code table; without one every code shows its member name.
  std::shared_ptr<const IErrorCodeDialogMap> errorCodeToDialog;
  // The local player's current land (the session's), for the toast land filter; none filters nothing.
  std::function<std::optional<LandType>()> landTypeSource;

  // ---- modal notices (the window "NoticeView")
  void Notify(const std::string& dialog);
  void Notify(const std::string& dialog, Action onClickOk);
  void Notify(int32_t dialogId);
  void Notify(int32_t dialogId, Action onClickOk);
  // `ignore` is not used: Cancel stays hidden. (Only a real bool selects it, never an action.)
  template <std::same_as<bool> B>
  void Notify(int32_t dialogId, B ignore, Action onClickOk) {
    (void)ignore;
    OnNotificationView(GetDialogContent(dialogId), std::move(onClickOk), nullptr, false);
  }
  void Notify(int32_t dialogId, Action onClickOk, Action onClickCancel);
  void Notify(ErrorCode errorCode);
  void Notify(ErrorCode errorCode, Action onClickOk);
  void Notify(const std::string& dialog, Action onClickOk, Action onClickCancel, Action onClickThird);
  void Notify(const std::shared_ptr<const NotificationRequest>& request);
  void OnNotificationView(const std::string& message, Action onClickOk, Action onClickCancel, bool haveCancel);

  // ---- other notices
  // Loads "AutoCloseNoticeView" with the message and answers its scene object (null without it);
  // the caller arms its countdown.
  platform::GameObject* Notify(const std::string& message, float time);
  void OnToastView(const std::string& des);
  void OnToastView(int32_t dialogId);
  void OnToastView(ErrorCode errorCode);
  // Dropped by the land filter, else "first dialog last" with single spaces.
  void OnToastView(const std::string& firstText, int32_t dialogId, const std::string& lastText);
  // A rich toast in "ToastViewLeft", with the rarity colour.
  void OnToastView(const KDR::DataModels::BaseModels::NotifyData& notifyData);
  void OnMiddleNotify(int32_t dialogId, const std::string& lastText);
  void OnMiddleNotify(const std::string& message);
  // Only an address that passes IsSafeWebAddress (absolute https) is handed on as the link;
  // anything else shows the notice with no link.
  void OnLinkNotify(platform::SpriteRef linkImage, const std::string& linkTarget, bool haveCancel, float time);

  std::string GetDialogContent(int32_t dialogId) const;
  // "" when the code has no dialog.
  std::string GetDialogContent(ErrorCode errorCode) const;
  // (true, text) when the code maps to a dialog, else (false, "").
  std::pair<bool, std::string> GetDialogErrorCode(ErrorCode errorCode) const;
  // The mapped dialog's text, else the code's member name (its number when it names none).
  std::string ErrorText(ErrorCode errorCode) const;
  // Whether the land filter drops that dialog in that land.
  static bool IsDroppedInLand(LandType land, int32_t dialogId);

  // ---- announcements
  void AddAnnouncement(std::shared_ptr<ChatData> response, uint8_t count);
  void CheckListAnnouncement();
  const std::deque<std::shared_ptr<ChatData>>& Announcements() const { return chatDatas; }
  bool HasBanner() { return Banner() != nullptr; }

  const platform::Str& activeModalKey() const { return activeModalDeduplicationKey; }
  const platform::Str& activeToastKey() const { return activeToastDeduplicationKey; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static IUIManager* Ui();
  static void AddActionToButton(platform::Button* button, const Action& action);
  static void ActiveCancelButton(INotificationView* view, bool isActive);
  // The HUD's banner, looked up at start and again while there is none: the UI may list its windows
  // only after the first frame.
  IAnnouncementBanner* Banner();
  void FindBanner();
  void Display(std::shared_ptr<ChatData> chatData);

  std::deque<std::shared_ptr<ChatData>> chatDatas;
  platform::Str activeModalDeduplicationKey{nullptr};
  platform::Str activeToastDeduplicationKey{nullptr};
  platform::Ref<platform::Component> bannerComponent;
  IAnnouncementBanner* announcementUiHud = nullptr;
};
