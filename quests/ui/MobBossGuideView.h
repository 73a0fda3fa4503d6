#pragma once
// A small page about one mob or boss: its name, picture and description. The caller sets the page
// and whether it came from another window, then opens it; on closing it returns to that window, or
// to the default view.
#include <optional>

#include "platform/routines/Routine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"
#include "world/records/MobInfoDatas.h"

class MobBossGuideView : public BaseView {
 public:
  std::optional<MobInfo> mobInfo;
  platform::Ref<platform::Image> mobIcon;
  platform::Ref<platform::Text> mobName, mobDes;
  bool isNavigation = false;

  MobBossGuideView& SetView(std::optional<MobInfo> info, bool navigation);

 protected:
  void CachingUIElementType() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  platform::Routine CloseRoutine();
};
