/*
 * Plays one chat entry as a moving strip. Init looks up the parts and hides the canvas;
 * DisplayAnnouncement makes it visible and starts Run, a coroutine that fills the texts, measures
 * them, slides the strip, fades it and reports back. PlayingMark keeps playing_ in step with the
 * runs, and IsPlaying reads that count.
 */
#include "ui/widgets/AnnouncementUI.h"

#include <algorithm>

#include "core/log/BattleManagerLog.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Tween.h"
#include "ui/KDRCoroutines.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"

using KDR::DataModels::BaseModels::ChatID;
using KDR::DataModels::BaseModels::GameLogType;

void AnnouncementUI::Awake() {
  if (initOnAwake) Init();
}

void AnnouncementUI::Init() {
  if (UIElementHost* host = uiElementHost.get()) {
    announcement = host->FindSceneObject(UIElementType::Parent);
    announcementTitleGO = host->FindSceneObject(UIElementType::Title);
    announcementTitle = host->FindRichText(UIElementType::Title);
    announcementContent = host->FindText(UIElementType::Content);
    announcementCanvas = host->FindFadeGroup(UIElementType::Announcement);
  }
  UIExtension::DisableCanvas(announcementCanvas.get());
}

void AnnouncementUI::DisplayAnnouncement(std::shared_ptr<ChatData> chat, std::function<void()> onAnnouncementComplete) {
  // Run ends with the canvas faded out, so a hidden strip has to be made opaque again first.
  if (platform::CanvasGroup* group = announcementCanvas.get(); group && group->alpha() == 0) group->SetAlpha(1);
  announcementCO = StartCoroutine(Run(std::move(chat), std::move(onAnnouncementComplete)));
}

namespace {
// Counts one run of the strip while it lives.
struct PlayingMark {
  explicit PlayingMark(std::shared_ptr<int> n) : count(std::move(n)) { ++*count; }
  ~PlayingMark() { Release(); }
  PlayingMark(const PlayingMark&) = delete;
  PlayingMark& operator=(const PlayingMark&) = delete;
  void Release() {
    if (count) --*count;
    // Makes a second Release do nothing: Run releases early, and the destructor would otherwise
    // take the same run off twice.
    count = nullptr;
  }
  std::shared_ptr<int> count;
};
}  // namespace

void AnnouncementUI::SetWidthForTitle(const std::string& content) {
  platform::RichText* title = announcementTitle.get();
  if (!title) return;
  platform::TextGenerator generator;
  float width = generator.GetPreferredWidth(content, title->GetGenerationSettings({0, 0})) + kTitlePadding;
  // Text 200 wide gives 230 with the padding; 40 gives 70 and is raised to 100; 400 gives 430 and
  // is cut to 350.
  width = std::clamp(width, kMinTitleWidth, kMaxTitleWidth);
  if (platform::GameObject* box = announcementTitleGO.get()) {
    auto* layout = box->GetComponent<platform::LayoutElement>();
    if (!layout) layout = box->AddComponent<platform::LayoutElement>();
    layout->SetPreferredWidth(width);
  }
  if (platform::RectTransform* rect = platform::RectTransform::Of(title->gameObject())) {
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition({0.5f, 0.5f});
  }
}

platform::Routine AnnouncementUI::Run(std::shared_ptr<ChatData> chat, std::function<void()> onComplete) {
  // Lives in the coroutine's frame, so the count drops when the frame is destroyed, even halfway
  // through a wait.
  PlayingMark mark(playing_);
  std::string title, message;
  if (chat && chat->ChatId == ChatID::Player) {
    title = chat->SenderCharacterName;
    message = chat->PlayerChat;
  } else if (chat && chat->ChatId == ChatID::System) {
    title = UIManager::GetDialog(kSystemTitleDialog);
    UIManager* ui = UIManager::instance();
    message = ui ? ui->ParseServerDialog(chat->PlayerChat) : std::string(chat->PlayerChat);
  } else {
    // The run goes on with empty texts, so onComplete is still called at the end.
    BattleManagerLog::Log(GameLogType::Error, "Error unknown!!!");
  }
  SetWidthForTitle(title);
  if (announcementTitle) announcementTitle->SetText(title);
  if (announcementContent) announcementContent->SetText(message);
  co_yield KDRCoroutines::WaitFor(0.1f);  // the layout gives the text its width

  float w = 0;
  if (announcementContent)
    if (platform::RectTransform* r = platform::RectTransform::Of(announcementContent->gameObject())) w = r->size().x;
  endPos = platform::Vector3(-55 - w - 50, 0, 0);
  // Time grows with the text width but doesn't drop below timeDefault: with 500 and 8, a width of
  // 1000 takes 16 s, and 250 takes 8 s rather than 4. A widthDefault of 0 or less skips the
  // division.
  timeToMove = widthDefault > 0 ? std::max(w * timeDefault / widthDefault, timeDefault) : timeDefault;
  platform::RectTransform* moving = announcement ? platform::RectTransform::Of(announcement.get()) : nullptr;
  platform::Tweens::AnchorPos(moving, {endPos.x, endPos.y}, timeToMove).SetEase(platform::Ease::Linear);
  co_yield KDRCoroutines::WaitFor(timeToMove);

  while (announcementCanvas && announcementCanvas->alpha() > 0) {
    announcementCanvas->SetAlpha(announcementCanvas->alpha() - 0.1f);
    co_yield KDRCoroutines::WaitFor(0.1f);
  }
  // The object may have been destroyed during the waits, so the reference is checked again before
  // the raw pointer is used.
  if (moving && announcement) moving->SetAnchoredPosition({startPos.x, startPos.y});
  // Cleared before onComplete, which may start a new run and store its handle here; clearing
  // afterwards would lose that handle.
  announcementCO = platform::RoutineHandle();
  mark.Release();  // idle before the call back, which may show the next entry at once
  if (onComplete) onComplete();
}
