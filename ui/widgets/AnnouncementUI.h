#pragma once
// The HUD's scrolling announcement strip: a title box and a line of text that slides from its rest
// position to the left until it has left the strip, then fades out and calls back. One entry at a
// time is the notice manager's business; a second call while one plays starts a second run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/NoticeViews.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Text.h"
#include "ui/UIElementHost.h"

class AnnouncementUI : public platform::Component, public IAnnouncementBanner {
 public:
  using ChatData = KDR::DataModels::BaseModels::ChatData;

  static constexpr int32_t kSystemTitleDialog = 270;
  static constexpr float kMinTitleWidth = 100, kMaxTitleWidth = 350, kTitlePadding = 30;

  platform::Ref<UIElementHost> uiElementHost;
  platform::Ref<platform::GameObject> announcement;         // the moving object
  platform::Ref<platform::GameObject> announcementTitleGO;  // the title box
  platform::Ref<platform::RichText> announcementTitle;
  platform::Ref<platform::Text> announcementContent;
  platform::Ref<platform::CanvasGroup> announcementCanvas;
  // Authored: the reference text width and the seconds to cross it.
  float widthDefault = 500;
  float timeDefault = 8;
  float timeToMove = 0;
  platform::Vector3 startPos;  // the moving object's rest position
  platform::Vector3 endPos;
  bool initOnAwake = false;
  std::vector<std::function<void()>> OnLoadComplete;  // kept for the scene; nothing calls it
  platform::RoutineHandle announcementCO;

  // Finds the parts in the registry and hides the strip.
  void Init();
  void DisplayAnnouncement(std::shared_ptr<ChatData> chat, std::function<void()> onAnnouncementComplete) override;
  // The title box as wide as the title needs, within 100..350.
  void SetWidthForTitle(const std::string& content);

  platform::Component* bannerComponent() override { return this; }
  bool IsPlaying() const override { return *playing_ > 0; }

 protected:
  void Awake() override;

 private:
  platform::Routine Run(std::shared_ptr<ChatData> chat, std::function<void()> onComplete);
  // Runs under way; shared with the runs, which count themselves out even when they are stopped.
  std::shared_ptr<int> playing_ = std::make_shared<int>(0);
};
