#pragma once
// The help page pop-up that other windows open to explain a mob, a topic or a quest: one page, or
// several with previous and next buttons. A short description sits in a panel sized to it; a long
// one, or a paged display, scrolls in a panel of fixed height.
#include <memory>
#include <vector>

#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "ui/BaseView.h"
#include "ui/IHelpPopup.h"

class HelpViewPopup : public BaseView, public IHelpPopup, public IHelpPopupPages {
 public:
  using QuestLevelRef = std::shared_ptr<KDR::DataModels::BaseModels::QuestLevelData>;
  static constexpr const char* kPlaceholder = "--:--";

  FAQDataSORef data;
  QuestLevelRef questLvData;
  std::vector<FAQDataSORef> dataList;
  int currentIndex = 0;
  bool isDisplayPanelTop = false;
  bool haveScreenshot = false;
  float topPosition = 300;
  float paddingTop = 186;
  float paddingBot = 32;
  int maxCharacterCount = 400;
  float maxPanelHeight = 1180;
  platform::Ref<platform::RectTransform> background;
  platform::Ref<platform::RectTransform> screenshotPanel;
  platform::Ref<platform::RectTransform> scrollScreenshotPanel;
  platform::Ref<platform::RectTransform> pageRect;
  // The scrolling description's own widget registry.
  platform::Ref<UIElementHost> scrollDialogMono;
  // The reward list of a quest level (a component that implements IRewardPopUp).
  platform::Ref<platform::Component> rewardPopUpUI;

  bool CanLoadBeforePlayer() const override { return true; }
  bool RequiresPlayerForInput() const override { return false; }

  HelpViewPopup* SetView(const FAQDataSORef& page, bool displayAtTop, BaseView* sender);
  HelpViewPopup* SetView(const QuestLevelRef& questLevel, const FAQDataSORef& page, bool displayAtTop,
                         BaseView* sender);
  HelpViewPopup* SetView(const std::vector<FAQDataSORef>& pages, bool displayAtTop, BaseView* sender);
  void Next();
  void Previous();

  // IHelpPopup, IHelpPopupPages: set the page, then open.
  void DisplayWiki(const FAQDataSORef& page, bool displayAtTop, BaseView* sender) override;
  void DisplayWiki(const QuestLevelRef& questLevel, const FAQDataSORef& page, bool displayAtTop,
                   BaseView* sender) override;
  void DisplayWiki(const std::vector<FAQDataSORef>& pages, bool displayAtTop, BaseView* sender) override;

  // Every pack that the boxes can give is a currency (true for no packs). A box id without a box is
  // logged and counts as giving more than currencies.
  static bool OnlyCurrencies(const std::vector<int32_t>& boxIds);

  // The layout drawn last: the scrolling one, and the background's height.
  bool IsScrolling() const { return scrolling_; }
  float BackgroundHeight() const { return background ? background->sizeDelta().y : 0; }

 protected:
  void CachingUIElementType() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  void Clear();
  void Draw();
  void Layout(const std::string& title, const std::string& description);
  void ScrollingLayout(const std::string& description, bool paged, float bottom);
  bool Paged() const { return dataList.size() > 1; }
  void SetBackgroundHeight(float height);

  platform::Ref<platform::Text> title_, description_, currentPage_, descriptionScroll_;
  platform::Ref<platform::Image> icon_, screenshot_, scrollScreenshot_;
  platform::Ref<platform::GameObject> shortDesPanel_, panel_, rewardText_, randomText_, rewardUI_, scrollPanel_;
  platform::Ref<platform::Button> previous_, next_;
  bool scrolling_ = false;
};
