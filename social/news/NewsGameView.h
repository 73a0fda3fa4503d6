#pragma once
// The news window of the login screen: the feed as a scrolled list of cells under a large picture of
// the first item, a detail page for one item with an article button when its link may open, a
// loading and an empty state, and the five community pages. It needs no character. It redraws
// whenever the feed's load state changes while it is open.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/ports/IGameNewsClient.h"
#include "data/download/GameNewsRecord.h"
#include "platform/engine/Object.h"
#include "social/chat/SocialListView.h"
#include "social/community/CommunityLinks.h"
#include "social/news/GameNewsPresentation.h"
#include "social/news/NewsImageBinding.h"
#include "ui/BaseView.h"
#include "ui/ports/INewsGameWindow.h"

namespace platform {
class Button;
class ScrollRect;
class Text;
}  // namespace platform
class GameNewsSession;
class NewsCellView;

class NewsGameView : public BaseView, public INewsGameWindow, public ISocialListSource {
 public:
  using GameNewsRecord = KDR::Mmo::DataModels::Common::GameNewsRecord;

  // ---- set on the window's template
  platform::Ref<SocialListView> scroller;
  platform::Ref<NewsCellView> cellTemplate;
  platform::Ref<platform::ScrollRect> detailScroll;
  platform::Ref<platform::Text> detailHeader;
  float cellHeight = 267;

  // ---- from the widget registry
  platform::Ref<platform::GameObject> listPanel, detailPanel, emptyPanel, loadingPanel, linkRow;
  platform::Ref<platform::CanvasGroup> loadingFadeGroup;
  platform::Ref<platform::Text> detailType, detailDate, detailTitle, detailBody, linkText;
  platform::Ref<platform::Button> close, back, article, discord, fanpage, tiktok, youtube, wiki;
  std::unique_ptr<NewsImageBinding> heroImage, detailImage;

  std::string articleUrl;
  float listScrollPosition = 0;
  NewsLoadState renderedState = NewsLoadState::Idle;
  // The feed generation last drawn: a refresh replaces the items without leaving Ready.
  int32_t renderedGeneration = -1;
  // The community addresses and the article hosts; read from the settings when the window starts.
  CommunityLinks links;
  NewsArticleHosts articleHosts;

  bool RequiresPlayerForInput() const override { return false; }
  bool PresentationReady() const override;
  void RefreshLoadState() override;
  void ShowList();
  // Only an item of the feed as it is now (this generation, this position) opens.
  void ShowDetails(int32_t generation, std::size_t index);
  void OpenArticle();
  void OpenDiscord();
  void OpenFanpage();
  void OpenTikTok();
  void OpenYoutube();
  void OpenWiki();
  void ChangeLanguage() override;
  bool DetailShown() const;

  int32_t GetNumberOfCells() override;
  float GetCellViewSize(int32_t dataIndex) override;
  platform::GameObject* GetCellView(SocialListView& list, int32_t dataIndex) override;

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override;
  void OnClosed() override;
  void OnDestroy() override;

 private:
  GameNewsSession* Session() const;
  void Render();
  void ShowLoading(bool on);
  void RefreshArticleCaption();
  void OpenCommunity(const std::string& address);
};
