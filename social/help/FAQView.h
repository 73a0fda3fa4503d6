#pragma once
// The help window: the general questions as a scrolled list whose rows unfold to show their answer
// when tapped, animated or at once (tween kind 0). A row's answer is measured once, at the end of
// the first frame it is shown, and kept while the window lives unless its height changes. An
// unfolding row stays where it was on screen. Also the help buttons that open the help pop-up on
// one page or a list of pages.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/Tween.h"
#include "social/chat/SocialListView.h"
#include "ui/BaseView.h"
#include "ui/assets/FAQDataSO.h"
#include "ui/ports/IFAQWindow.h"
#include "world/records/FAQData.h"

namespace platform {
class Button;
class LayoutElement;
class RectTransform;
class Text;
}  // namespace platform
class FAQView;

class FAQCellView : public platform::Component {
 public:
  platform::Ref<platform::LayoutElement> layoutElement;
  platform::Ref<platform::Text> questionText, answerText;
  platform::Ref<platform::RectTransform> answerTextTransform;
  platform::Ref<platform::Button> button;
  bool isExpanded = false;
  platform::Ref<FAQView> controller;
  float cellViewExpandedSize = 0;
  int32_t dataIndex = -1;

  void SetData(FAQView* owner, FAQData& data, int32_t index, bool expanded);
  void CellButton_Clicked();
  void BeginTween();
  void TweenUpdated(float newValue, float delta);
  void TweenCompleted();

 protected:
  void Awake() override;

 private:
  platform::Routine MeasureAtEndOfFrame(int32_t index);
  platform::LayoutElement* Layout();
  platform::Tween tween_;
};

// The questions and answers the game ships, one page a help dialog: its name is the question and
// its description the answer.
std::vector<FAQDataSORef> QuestionsAndAnswers();

class FAQView : public BaseView, public IFAQWindow, public ISocialListSource {
 public:
  static constexpr float kLookAhead = 1000;

  platform::Ref<SocialListView> scroller;
  platform::Ref<FAQCellView> cellTemplate;
  // The help tables; unset: the UI manager's.
  const FAQDataHolder* fAQDataHolder = nullptr;
  float colapseSize = 100;
  float tweenTimeCollapse = 0.2f;
  int32_t tweenType = 0;  // 0: at once, else the ease of the unfolding
  // The list's trailing spacer, which takes up the height difference while a row animates.
  platform::Ref<platform::LayoutElement> padder;
  platform::Ref<platform::GameObject> emptyNote;  // shown while there are no questions
  bool _lastPadderActive = false;
  float _lastPadderSize = 0;
  std::vector<FAQData> _data;

  bool RequiresPlayerForInput() const override { return false; }

  int32_t GetNumberOfCells() override { return static_cast<int32_t>(_data.size()); }
  float GetCellViewSize(int32_t dataIndex) override;
  platform::GameObject* GetCellView(SocialListView& list, int32_t dataIndex) override;

  void InitializeTween(int32_t dataIndex, FAQCellView* cell, float sizeDiff);
  void TweenUpdated(int32_t dataIndex, float newValue, float delta);
  void TweenEnd(int32_t dataIndex);
  void LoadData();
  // The distance of a row's top from the list's top.
  float RowTop(int32_t dataIndex);

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
};

// A help button that opens the help pop-up on its page.
class HelperFAQ : public platform::Component {
 public:
  FAQDataSORef dialogSO;
  void OnClickHelperFaq();
};

// A help button that opens the help pop-up on a list of pages.
class HelpLauncherComponent : public platform::Component {
 public:
  std::vector<FAQDataSORef> faqList;
  bool displayAtTop = false;
  void OnClickHelp();
};

// A marker with no behaviour of its own.
class FAQDropdown : public platform::Component {};
