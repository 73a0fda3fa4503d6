/*
 * Draws the feed session into a list page and a detail page and routes the window's buttons.
 * OnInitialize wires the list source and the clicks, OnLoadDataUI resets to the list page, and
 * from then on OnUpdate ticks the client and has Render run when the session's state or generation
 * differs from what was last drawn. The list gets its rows through GetCellView, and a tap comes
 * back to ShowDetails with a generation and position that are checked against the current feed.
 * articleUrl holds an address only while the detail page shows an item whose link was accepted.
 */
#include "social/news/NewsGameView.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "events/ports/IUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/LayoutRebuilder.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "social/news/GameNewsClient.h"
#include "social/news/GameNewsSession.h"
#include "social/news/NewsCellView.h"

namespace {

using Presentation = GameNewsPresentation;

std::string_view NewsText(const platform::Str& value) { return value.IsNull() ? std::string_view() : value.str(); }

bool IsBlank(std::string_view text) {
  // An empty text counts as blank, since all_of holds for an empty range. The unsigned char
  // matters: isspace is undefined for most negative values a plain char can have.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void ShowObject(platform::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

std::unique_ptr<NewsImageBinding> BindingOn(platform::GameObject* icon) {
  auto* raw = icon ? icon->GetComponent<platform::RawImage>() : nullptr;
  return raw ? std::make_unique<NewsImageBinding>(raw, false) : nullptr;
}

}  // namespace

GameNewsSession* NewsGameView::Session() const {
  GameNewsClient* client = GameNewsClient::Instance();
  return client ? client->Session().get() : nullptr;
}

bool NewsGameView::PresentationReady() const {
  // Only the parts the window cannot do without; the other widgets may be missing and are checked
  // for null where they are used.
  return listPanel && detailPanel && scroller && cellTemplate && close && back;
}

void NewsGameView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  // For panels and icons, index 0 belongs to the list page and 1 to the detail page; both GoTo
  // buttons, back and article, serve the detail page.
  listPanel = host->FindSceneObject(UIElementType::Panel, 0);
  detailPanel = host->FindSceneObject(UIElementType::Panel, 1);
  linkRow = host->FindSceneObject(UIElementType::Address);
  detailTitle = host->FindText(UIElementType::Name, 1);
  detailType = host->FindText(UIElementType::Mode);
  detailDate = host->FindText(UIElementType::Time);
  detailBody = host->FindText(UIElementType::Content);
  linkText = host->FindText(UIElementType::Address);
  close = host->FindButton(UIElementType::Close);
  back = host->FindButton(UIElementType::GoTo, 0);
  article = host->FindButton(UIElementType::GoTo, 1);
  discord = host->FindButton(UIElementType::Discord);
  fanpage = host->FindButton(UIElementType::Fanpage);
  tiktok = host->FindButton(UIElementType::TikTok);
  youtube = host->FindButton(UIElementType::Youtube);
  wiki = host->FindButton(UIElementType::Wiki);
  heroImage = BindingOn(host->FindSceneObject(UIElementType::Icon, 0));
  detailImage = BindingOn(host->FindSceneObject(UIElementType::Icon, 1));
  // The optional ones are looked up without the missing-element report.
  const bool report = host->isCheckNull;
  host->isCheckNull = false;
  emptyPanel = host->FindSceneObject(UIElementType::InActive);
  loadingPanel = host->FindSceneObject(UIElementType::Loading);
  loadingFadeGroup = host->FindFadeGroup(UIElementType::Loading);
  host->isCheckNull = report;
}

platform::Routine NewsGameView::OnInitialize() {
  updatePerSecond = 0;  // the feed and the ribbons follow every frame while open
  links = CommunityLinks::FromSettings();
  articleHosts = NewsArticleHosts::FromSettings();
  if (SocialListView* list = scroller.get()) list->SetSource(this);
  const platform::Ref<NewsGameView> self(this);
  auto on = [&](platform::Button* button, void (NewsGameView::*action)()) {
    if (!button) return;
    // The buttons keep these callbacks, so each holds a handle and does nothing once the view is
    // gone.
    button->onClick.AddListener([self, action] {
      if (NewsGameView* view = self.get()) (view->*action)();
    });
  };
  on(close.get(), &NewsGameView::Close);
  on(back.get(), &NewsGameView::ShowList);
  on(article.get(), &NewsGameView::OpenArticle);
  on(discord.get(), &NewsGameView::OpenDiscord);
  on(fanpage.get(), &NewsGameView::OpenFanpage);
  on(tiktok.get(), &NewsGameView::OpenTikTok);
  on(youtube.get(), &NewsGameView::OpenYoutube);
  on(wiki.get(), &NewsGameView::OpenWiki);
  ShowLoading(false);
  co_yield BaseView::OnInitialize();
}

void NewsGameView::OnLoadDataUI(BaseViewParamRef param) {
  if (!PresentationReady()) {
    Close();
    return;
  }
  BaseView::OnLoadDataUI(std::move(param));
  listScrollPosition = 0;
  articleUrl.clear();
  if (detailImage) detailImage->Clear();
  ShowObject(listPanel.get(), true);
  ShowObject(detailPanel.get(), false);
  Render();
}

void NewsGameView::Render() {
  GameNewsSession* session = Session();
  // These two values are what RefreshLoadState compares; if they were not updated here, the window
  // would redraw on every update after a change.
  renderedState = session ? session->State() : NewsLoadState::Idle;
  renderedGeneration = session ? session->Generation() : -1;
  // Loading, failure and a ready feed with no records all show the empty panel; during loading it
  // is on together with the loading panel.
  const bool ready = renderedState == NewsLoadState::Ready && session && !session->Records().empty();
  ShowLoading(renderedState == NewsLoadState::Loading);
  ShowObject(emptyPanel.get(), !ready);
  if (heroImage) {
    if (ready)
      heroImage->Bind(std::string(NewsText(session->Records().front().imageUrl)));
    else
      heroImage->Clear();
  }
  if (SocialListView* list = scroller.get()) list->ReloadData(0);
}

void NewsGameView::OnUpdate() {
  // The client ticks before the comparison, so a state change made by the tick is drawn in the
  // same update.
  if (GameNewsClient* client = GameNewsClient::Instance()) client->Tick(client->Now());
  RefreshLoadState();
  if (listPanel && listPanel->activeSelf() && scroller)
    for (const auto& shown : scroller->ShownRows())
      if (auto* cell = shown.row ? shown.row->GetComponent<NewsCellView>() : nullptr) cell->RefreshCellView();
}

void NewsGameView::RefreshLoadState() {
  GameNewsSession* session = Session();
  // Both are needed: a refresh that starts and ends between two checks goes from Ready at 4 to
  // Ready at 5, where only the generation differs.
  if (IsOpen() && session && (session->State() != renderedState || session->Generation() != renderedGeneration))
    Render();
}

void NewsGameView::ShowLoading(bool on) {
  ShowObject(loadingPanel.get(), on);
  if (platform::CanvasGroup* group = loadingFadeGroup.get()) {
    // Alpha alone would leave an invisible overlay still catching taps, so input is switched with
    // it.
    group->SetAlpha(on ? 1.0f : 0.0f);
    group->SetInteractable(on);
    group->SetBlocksRaycasts(on);
    group->gameObject().SetActive(on);
  }
}

int32_t NewsGameView::GetNumberOfCells() {
  GameNewsSession* session = Session();
  // The session keeps its old records through a refresh or a failure, so the state decides whether
  // there are rows.
  if (!session || session->State() != NewsLoadState::Ready) return 0;
  return static_cast<int32_t>(session->Records().size());
}

float NewsGameView::GetCellViewSize(int32_t) { return std::max(cellHeight, 1.0f); }

platform::GameObject* NewsGameView::GetCellView(SocialListView& list, int32_t dataIndex) {
  GameNewsSession* session = Session();
  NewsCellView* tmpl = cellTemplate.get();
  if (!tmpl || !session || dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= session->Records().size())
    return nullptr;
  platform::GameObject* row = list.TakeRow(tmpl->gameObject());
  auto* cell = row ? row->GetComponent<NewsCellView>() : nullptr;
  if (!cell) return row;
  const platform::Ref<NewsGameView> self(this);
  // The pointer into the records is used only during Bind, which copies the item; the click
  // carries generation and index instead.
  cell->Bind(&session->Records()[static_cast<std::size_t>(dataIndex)], session->Generation(),
             static_cast<std::size_t>(dataIndex), [self](int32_t generation, std::size_t index) {
               if (NewsGameView* view = self.get()) view->ShowDetails(generation, index);
             });
  return row;
}

bool NewsGameView::DetailShown() const { return detailPanel && detailPanel->activeSelf(); }

void NewsGameView::ShowDetails(int32_t generation, std::size_t index) {
  GameNewsSession* session = Session();
  // A tap on a row drawn for generation 4 is dropped once the feed is at 5, where the same index
  // may be another item.
  if (!IsOpen() || !session || session->State() != NewsLoadState::Ready || generation != session->Generation() ||
      index >= session->Records().size())
    return;
  const GameNewsRecord& item = session->Records()[index];
  // Read while the list is still shown, so ShowList can return to the same place.
  listScrollPosition = scroller ? scroller->NormalizedPosition() : 0;
  ShowObject(listPanel.get(), false);
  ShowObject(detailPanel.get(), true);
  const std::string type = Presentation::Text(NewsText(item.type), Presentation::kTypeLength);
  NewsCellView::SetPlainText(detailHeader.get(), type);
  NewsCellView::SetPlainText(detailType.get(), type);
  NewsCellView::SetPlainText(detailTitle.get(), Presentation::Text(NewsText(item.title), Presentation::kTitleLength));
  NewsCellView::SetPlainText(detailDate.get(), Presentation::DateLabel(&item));
  NewsCellView::SetPlainText(detailBody.get(), Presentation::Text(NewsText(item.content), Presentation::kBodyLength));
  articleUrl.clear();
  const bool allowed = Presentation::TryGetArticleUrl(NewsText(item.linkUrl), articleUrl, articleHosts);
  // A refused link must leave nothing behind, as the caption and OpenArticle both work from
  // articleUrl.
  if (!allowed) articleUrl.clear();
  ShowObject(linkRow.get(), allowed);
  if (platform::Button* button = article.get()) {
    button->gameObject().SetActive(allowed);
    button->SetInteractable(allowed);
  }
  RefreshArticleCaption();
  if (detailImage) detailImage->Bind(std::string(NewsText(item.imageUrl)));
  if (platform::ScrollRect* scroll = detailScroll.get()) {
    // The new body can change the content height, so the layout is rebuilt before the page is
    // stopped and moved to its top.
    if (auto* content = scroll->content()) platform::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1);
  }
}

void NewsGameView::RefreshArticleCaption() {
  const int32_t id = Presentation::ArticleCaptionDialogId(articleUrl, articleHosts);
  std::string caption;
  // A negative id leaves the caption empty, which clears the last item's. A missing or blank
  // dialog text falls back to English.
  if (id >= 0) {
    IUIManager* ui = platform::Service<IUIManager>::Get();
    caption = ui ? ui->GetDialog(id) : std::string();
    if (IsBlank(caption))
      caption = id == Presentation::kWikiCaptionDialog ? "Read Wiki article" : "Read Fanpage article";
  }
  NewsCellView::SetPlainText(linkText.get(), caption);
}

void NewsGameView::ShowList() {
  if (!IsOpen()) return;
  ShowObject(listPanel.get(), true);
  ShowObject(detailPanel.get(), false);
  if (SocialListView* list = scroller.get()) {
    // Cells release their items when disabled, so the rows are reloaded after the panel is shown,
    // and the saved position is set last.
    list->ReloadData(0);
    list->SetNormalizedPosition(listScrollPosition);
  }
  articleUrl.clear();
  if (detailImage) detailImage->Clear();
}

void NewsGameView::OpenArticle() {
  std::string url;
  // The stored address is checked again at the click, and the one opened is the result of that
  // check.
  if (!IsOpen() || !DetailShown() || !Presentation::TryGetArticleUrl(articleUrl, url, articleHosts)) return;
  CommunityLinks::Open(url);
}

void NewsGameView::OpenCommunity(const std::string& address) {
  if (IsOpen()) CommunityLinks::Open(address);
}
void NewsGameView::OpenDiscord() { OpenCommunity(links.discord); }
void NewsGameView::OpenFanpage() { OpenCommunity(links.fanpage); }
void NewsGameView::OpenTikTok() { OpenCommunity(links.tiktok); }
void NewsGameView::OpenYoutube() { OpenCommunity(links.youtube); }
void NewsGameView::OpenWiki() { OpenCommunity(links.wiki); }

void NewsGameView::ChangeLanguage() {
  BaseView::ChangeLanguage();
  if (IsOpen()) RefreshArticleCaption();
}

void NewsGameView::OnClosed() {
  ShowLoading(false);
  articleUrl.clear();
  if (heroImage) heroImage->Clear();
  if (detailImage) detailImage->Clear();
  for (NewsCellView* cell : gameObject().GetComponentsInChildren<NewsCellView>(true)) cell->OnBeforeCellViewRelease();
  BaseView::OnClosed();
}

void NewsGameView::OnDestroy() {
  if (SocialListView* list = scroller.get())
    if (list->source() == this) list->SetSource(nullptr);
  if (heroImage) heroImage->Dispose();
  if (detailImage) detailImage->Dispose();
}
