/*
 * Shows help pages in two steps: a SetView overload stores what to show, and Load then leads
 * through OnLoadDataUI to Draw. Draw resets the widgets, picks the title and description, and
 * hands them to Layout, which chooses the fixed or the scrolling panel and sizes the background.
 * Next and Previous move through the stored list and draw again without reloading. Closing drops
 * the stored state, so SetView has to come before each opening.
 */
#include "hud/windows/HelpViewPopup.h"

#include <algorithm>

#include "core/utils/Utf8.h"
#include "data/model/BaseItem.h"
#include "data/records/Quest.h"
#include "data/static/DataHolder.h"
#include "events/ports/IUIManager.h"
#include "hud/widgets/HUDFeatureSupport.h"
#include "platform/engine/Debug.h"
#include "ui/UIManager.h"
#include "ui/ports/IRewardPopUpWindow.h"

namespace {

using hudfeature::SetText;

void Show(platform::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

void Show(platform::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

// A missing rect counts as 0, so an absent panel adds nothing to the height sums in Layout.
float Height(const platform::RectTransform* rect) { return rect ? rect->sizeDelta().y : 0; }

// The reference holds a plain component, so the interface is found by a cast; null means no
// component or one of another type.
IRewardPopUp* RewardListOf(const platform::Ref<platform::Component>& component) {
  return dynamic_cast<IRewardPopUp*>(component.get());
}

// Gives the title first and the description second. Mob ids go through their own lookup; other
// page kinds, or no UI manager, give two empty strings.
std::pair<std::string, std::string> PageTexts(const FAQDataSO& page) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (!ui) return {};
  switch (page.wikiType) {
    case WikiType::Mob: return ui->GetFullDialogMob(page.dialogId);
    case WikiType::FAQ:
    case WikiType::Quest: return ui->GetFullDialog(page.dialogId);
    default: return {};
  }
}

}  // namespace

void HelpViewPopup::CachingUIElementType() {
  if (UIElementHost* host = uiElementHost.get()) {
    title_ = host->FindText(UIElementType::Label);
    icon_ = host->FindImage(UIElementType::Icon);
    screenshot_ = host->FindImage(UIElementType::Screenshot);
    description_ = host->FindText(UIElementType::Description);
    shortDesPanel_ = host->FindSceneObject(UIElementType::Description);
    panel_ = host->FindSceneObject(UIElementType::Panel);
    previous_ = host->FindButton(UIElementType::Previous);
    next_ = host->FindButton(UIElementType::Next);
    currentPage_ = host->FindText(UIElementType::CurrentPage);
    rewardText_ = host->FindSceneObject(UIElementType::RewardLine);
    randomText_ = host->FindSceneObject(UIElementType::Guide);
    rewardUI_ = host->FindSceneObject(UIElementType::Rewardted);
  }
  // The scrolling panel has its own registry, so Screenshot, Description and Panel name other
  // widgets here than in the main host above.
  if (UIElementHost* scroll = scrollDialogMono.get()) {
    scrollScreenshot_ = scroll->FindImage(UIElementType::Screenshot);
    descriptionScroll_ = scroll->FindText(UIElementType::Description);
    scrollPanel_ = scroll->FindSceneObject(UIElementType::Panel);
  }
  if (platform::Button* b = previous_.get()) b->onClick.AddListener([this] { Previous(); });
  if (platform::Button* b = next_.get()) b->onClick.AddListener([this] { Next(); });
}

// The base of the other two overloads: it clears the quest level and the page list, so nothing of
// an earlier display mixes with the new page. It draws nothing itself.
HelpViewPopup* HelpViewPopup::SetView(const FAQDataSORef& page, bool displayAtTop, BaseView*) {
  questLvData = nullptr;
  dataList.clear();
  data = page;
  isDisplayPanelTop = displayAtTop;
  return this;
}

HelpViewPopup* HelpViewPopup::SetView(const QuestLevelRef& questLevel, const FAQDataSORef& page, bool displayAtTop,
                                      BaseView* sender) {
  SetView(page, displayAtTop, sender);
  // Set after the shared overload, which would otherwise clear it again.
  questLvData = questLevel;
  return this;
}

HelpViewPopup* HelpViewPopup::SetView(const std::vector<FAQDataSORef>& pages, bool displayAtTop, BaseView* sender) {
  // An empty list leaves the page null, and Draw then stops at the placeholders. The list is
  // stored afterwards because this call clears it.
  SetView(pages.empty() ? nullptr : pages.front(), displayAtTop, sender);
  dataList = pages;
  currentIndex = 0;
  return this;
}

void HelpViewPopup::DisplayWiki(const FAQDataSORef& page, bool displayAtTop, BaseView* sender) {
  SetView(page, displayAtTop, sender);
  Load();
}

void HelpViewPopup::DisplayWiki(const QuestLevelRef& questLevel, const FAQDataSORef& page, bool displayAtTop,
                                BaseView* sender) {
  SetView(questLevel, page, displayAtTop, sender);
  Load();
}

void HelpViewPopup::DisplayWiki(const std::vector<FAQDataSORef>& pages, bool displayAtTop, BaseView* sender) {
  SetView(pages, displayAtTop, sender);
  Load();
}

void HelpViewPopup::Next() {
  // Stops at the last page instead of wrapping: with 3 pages and index 2, 2 + 1 >= 3 returns. The
  // size is cast to int to keep the comparison signed.
  if (dataList.empty() || currentIndex + 1 >= static_cast<int>(dataList.size())) return;
  data = dataList[static_cast<std::size_t>(++currentIndex)];
  Draw();
}

// The counterpart of Next: index 0 stays where it is, so the list is never read below its start.
void HelpViewPopup::Previous() {
  if (dataList.empty() || currentIndex <= 0) return;
  data = dataList[static_cast<std::size_t>(--currentIndex)];
  Draw();
}

void HelpViewPopup::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  Draw();
}

bool HelpViewPopup::OnlyCurrencies(const std::vector<int32_t>& boxIds) {
  const auto& data = KDR::DataModels::BaseModels::DataHolder::Instance();
  for (int32_t id : boxIds) {
    const auto box = data.GetData<KDR::DataModels::BaseModels::Box>(id);
    if (!box) {
      platform::Debug::LogError("Reward is NULL!");
      return false;
    }
    // Null packs are skipped, and the first pack of another class settles the answer.
    for (const auto& pack : box->randomPacks)
      if (pack && pack->itemClass != KDR::DataModels::BaseModels::ItemClass::Currency) return false;
  }
  return true;
}

// Drops the page, quest and list before the base close. Loading again without SetView therefore
// finds no page and shows placeholders, not the last help.
void HelpViewPopup::OnClosed() {
  if (IRewardPopUp* rewards = RewardListOf(rewardPopUpUI)) rewards->Clear();
  questLvData = nullptr;
  data = nullptr;
  dataList.clear();
  currentIndex = 0;
  isDisplayPanelTop = haveScreenshot = false;
  BaseView::OnClosed();
}

// Puts the widgets back to a neutral state before each draw, so Layout need not undo the previous
// page. The panel returns to the origin, which also cancels an earlier top placement.
void HelpViewPopup::Clear() {
  if (platform::GameObject* p = panel_.get()) {
    if (auto* rect = p->GetComponent<platform::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    p->SetActive(true);
  }
  Show(pageRect.get(), false);
  Show(scrollPanel_.get(), false);
  if (platform::Image* icon = icon_.get()) {
    icon->gameObject().SetActive(true);
    // The icon stays active but transparent, hiding an old sprite until Layout sets the new one
    // and turns the colour white.
    icon->SetColor(platform::Color::clear());
  }
  Show(screenshotPanel.get(), false);
  Show(scrollScreenshotPanel.get(), false);
  Show(rewardText_.get(), false);
  Show(rewardUI_.get(), false);
  SetText(title_.get(), kPlaceholder);
  SetText(description_.get(), kPlaceholder);
  scrolling_ = false;
  gameObject().SetActive(true);
}

void HelpViewPopup::Draw() {
  Clear();
  if (!data) return;
  std::pair<std::string, std::string> texts;
  // A quest page with a level takes its texts from that level in the current language. A quest
  // page without one falls back to the dialog texts of its id.
  if (data->wikiType == WikiType::Quest && questLvData) {
    const int language = UIManager::GetLanguageID();
    texts = {questLvData->GetName(language).str(), questLvData->GetDescription(language).str()};
  } else {
    texts = PageTexts(*data);
  }
  const auto& [title, description] = texts;
  // Only the height of the position changes; x is kept as Clear left it.
  if (isDisplayPanelTop)
    if (platform::GameObject* p = panel_.get())
      if (auto* rect = p->GetComponent<platform::RectTransform>())
        rect->SetAnchoredPosition({rect->anchoredPosition().x, topPosition});
  Layout(title, description);
}

// Needs a non-null page, which Draw has checked. It collects the space above and below the text in
// top and bottom, so optional parts must be added before the background is sized.
void HelpViewPopup::Layout(const std::string& title, const std::string& description) {
  float top = paddingTop, bottom = paddingBot;
  float measured = 0;
  // The text goes in before its preferred height is read, or the measure would belong to the
  // placeholder.
  if (platform::Text* text = description_.get()) {
    text->SetText(description);
    measured = text->preferredHeight();
  }
  haveScreenshot = data->screenshot != nullptr;
  SetText(title_.get(), title);
  if (platform::Image* icon = icon_.get()) {
    icon->SetSprite(data->icon);
    icon->gameObject().SetActive(data->icon != nullptr);
    icon->SetColor(platform::Color::white());
  }
  // Rewards depend on the quest level alone, not on the page kind. The list is cleared, filled box
  // by box and then processed once.
  if (questLvData) {
    const std::vector<int32_t> boxIds(questLvData->boxIds.begin(), questLvData->boxIds.end());
    if (IRewardPopUp* rewards = RewardListOf(rewardPopUpUI)) {
      rewards->Clear();
      for (int32_t id : boxIds) rewards->AppendBox(id);
      rewards->Process();
    }
    Show(randomText_.get(), !OnlyCurrencies(boxIds));
    Show(rewardText_.get(), true);
    Show(rewardUI_.get(), true);
    // The reward list and its caption widen the lower margin: with the default padding of 32 and
    // heights of 200 and 40, bottom becomes 272.
    bottom += Height(rewardUI_ ? rewardUI_->GetComponent<platform::RectTransform>() : nullptr) +
              Height(rewardText_ ? rewardText_->GetComponent<platform::RectTransform>() : nullptr);
  }
  // Several pages always scroll, however short the text, so the panel keeps its height while
  // paging. A list of one page is treated as a single page.
  if (Paged()) {
    // The index counts from 0 and the label from 1: index 0 of 3 pages shows "1 / 3".
    SetText(currentPage_.get(), std::to_string(currentIndex + 1) + " / " + std::to_string(dataList.size()));
    Show(pageRect.get(), true);
    Show(shortDesPanel_.get(), false);
    Show(scrollPanel_.get(), true);
    ScrollingLayout(description, true, bottom);
    return;
  }
  // Length is counted in UTF-16 units, not bytes; at the default limit 400 still fits and 401
  // scrolls. A negative limit becomes 0 first, since the cast to size_t would turn it into a huge
  // one.
  if (KDR::Utf8::Utf16Length(description) <= static_cast<std::size_t>(std::max(0, maxCharacterCount))) {
    Show(shortDesPanel_.get(), true);
    Show(scrollPanel_.get(), false);
    if (haveScreenshot) {
      if (platform::Image* shot = screenshot_.get()) shot->SetSprite(data->screenshot);
      Show(screenshotPanel.get(), true);
      top += Height(screenshotPanel.get());
    }
    // With the default paddings a text 250 high gives 32 + 250 + 186 = 468; a screenshot panel 300
    // high raises that to 768.
    SetBackgroundHeight(bottom + measured + top);
    return;
  }
  Show(shortDesPanel_.get(), false);
  Show(scrollPanel_.get(), true);
  ScrollingLayout(description, false, bottom);
}

// Relies on Layout having set haveScreenshot for this page. The height ignores the text length: by
// default 1180 + 32 = 1212, plus any rewards in bottom and the page row when paged.
void HelpViewPopup::ScrollingLayout(const std::string& description, bool paged, float bottom) {
  scrolling_ = true;
  SetText(descriptionScroll_.get(), description);
  Show(scrollScreenshotPanel.get(), haveScreenshot);
  if (platform::Image* shot = scrollScreenshot_.get()) shot->SetSprite(data->screenshot);
  SetBackgroundHeight(bottom + maxPanelHeight + (paged ? Height(pageRect.get()) : 0));
}

void HelpViewPopup::SetBackgroundHeight(float height) {
  if (platform::RectTransform* rect = background.get()) rect->SetSizeDelta({rect->sizeDelta().x, height});
}
