#pragma once
// A column of toasts at the edge of the screen. Each toast is a pooled ToastUI row that hides itself
// after its own display time; the newest row goes first under the anchor. The window is never
// opened through the view state machine: it shows by making its canvas visible. The default
// instance takes text toasts and notice requests, the instance "ToastViewLeft" reward lines.
#include <string>

#include "data/records/NoticeRecords.h"
#include "data/records/QuestData.h"
#include "events/NoticeViews.h"
#include "platform/engine/Object.h"
#include "platform/media/Sprite.h"
#include "ui/BaseView.h"

struct RewardHistoryParam;
class ToastUI;

class ToastView : public BaseView, public IToastView {
 public:
  using NotifyData = KDR::DataModels::BaseModels::NotifyData;
  using Sender = KDR::DataModels::BaseModels::Sender;

  static constexpr const char* kDefaultPoolName = "ToastView";

  // ---- set with the scene
  platform::Ref<platform::GameObject> anchor;  // rows are placed under it
  std::string poolName = kDefaultPoolName;     // the named pool of the row template
  bool closeOnReload = false;

  bool RequiresPlayerForInput() const override { return false; }
  bool CanLoadBeforePlayer() const override { return true; }
  bool IsOpen() const override { return BaseView::IsOpen(); }
  // Hides the canvas with closeOnReload; else the rows stay through a UI reload.
  void OnManagerReload() override;

  // ---- rows; null when the pool gives no row
  ToastUI* AddToastUI(const std::string& text);
  ToastUI* AddToastUI(const std::string& text, platform::SpriteRef senderIcon, platform::SpriteRef itemIcon,
                      platform::Color color);
  // Visible when its opacity is below 1.
  void EnableCanvas();

  // ---- the eight forms: each adds one row and shows the canvas
  using BaseView::Load;
  void Load(const std::string& text) override;
  void Load(const std::string& text, platform::SpriteRef senderIcon);
  void Load(const std::string& text, platform::SpriteRef senderIcon, platform::SpriteRef itemIcon);
  void Load(const std::string& text, platform::SpriteRef senderIcon, platform::SpriteRef itemIcon,
            platform::Color color);
  void Load(const RewardHistoryParam& param);
  // Through the UI manager's history line; an empty row without one.
  void Load(const NotifyData& notifyData, bool useRareColor) override;
  void Load(int32_t itemId, Sender sender);
  void Load(const KDR::DataModels::BaseModels::QuestData& questData);

  // The notices the last two forms show.
  static NotifyData ItemNotice(int32_t itemId, Sender sender);
  static NotifyData QuestNotice(const KDR::DataModels::BaseModels::QuestData& questData);

 private:
  ToastUI* SpawnRow();
};
