/*
 * Runs a quest panel as a state machine on currentState. LoadQuest resets the state, hides the
 * panel, fills it through UpdateQuest and starts ScalePopup, which sizes and shows it at the end
 * of the frame. UpdateQuest can be called repeatedly to refresh progress and moves the panel to
 * Complete, where the onQuestComplete handlers run. SetRequestPending holds updates back until
 * OnQuestResponse, a reset or the timeout. cacheQuestData tells whether the next load is for the
 * same quest level.
 */
#include "hud/windows/SuggestionQuestPanel.h"

#include <algorithm>

#include "data/ports/IQuestManager.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"

using KDR::DataModels::BaseModels::ErrorCode;
using KDR::DataModels::BaseModels::IQuestManager;
using KDR::DataModels::BaseModels::QuestState;

void SuggestionQuestPanel::Awake() {
  if (isInitOnCreate) Init();
}

void SuggestionQuestPanel::Init() {
  SetIcon(nullptr);
  gameObject().SetActive(true);
  SetActivePanel(true);
  PlayAnimationDeActive(false);
  ShowGlow(false);
  ResetState();
}

void SuggestionQuestPanel::ResetState() {
  currentState = PanelState::Initialized;
  requestPendingStartTime = -1;
  // The -1 id makes the next UpdateQuest rewrite the text even when the progress is unchanged.
  lastQuestId = -1;
  lastCurrentProgress = -1;
}

void SuggestionQuestPanel::SetIcon(platform::SpriteRef sprite) {
  // Without the default asset nothing is set, not even a sprite passed in.
  if (!faqDataSODefault) return;
  if (platform::Image* image = imgIcon.get()) image->SetSprite(sprite ? sprite : faqDataSODefault->icon);
}

void SuggestionQuestPanel::SetActivePanel(bool active) {
  if (active)
    UIExtension::EnableCanvas(fadeGroup.get());
  else
    UIExtension::DisableCanvas(fadeGroup.get());
}

void SuggestionQuestPanel::PlayAnimation(std::string_view name) {
  if (platform::Animator* a = animator.get()) a->Play(name);
}

void SuggestionQuestPanel::PlayAnimationDeActive(bool on) {
  if (platform::Animator* a = animator.get()) a->SetBool("Deactive", on);
}

void SuggestionQuestPanel::ShowGlow(bool on) {
  if (platform::RectTransform* r = rectGlow.get()) r->gameObject().SetActive(on);
}

void SuggestionQuestPanel::SetTextColor(platform::Color color) {
  if (TabButtonUI* b = btnQuest.get())
    if (platform::Text* t = b->text.get()) t->SetColor(color);
}

std::string SuggestionQuestPanel::QuestText(const std::string& description, int32_t current, int32_t require) {
  // With a requirement of 5, a current of 7 shows as 5/5 and -2 as 0/5.
  const int32_t shown = current < 0 ? 0 : std::min(current, require);
  return "         " + description + "\n" + std::to_string(shown) + "/" + std::to_string(require);
}

void SuggestionQuestPanel::LoadQuest(std::shared_ptr<QuestData> questData, const std::shared_ptr<Quest>& quest,
                                     platform::SpriteRef icon) {
  // A sizing run left from the previous load would otherwise show the panel and change its state
  // during this one.
  if (scalePopupRoutine_) StopCoroutine(scalePopupRoutine_);
  scalePopupRoutine_ = {};
  ResetState();
  // Compared before the cache is replaced below; a reload of the same quest level skips the Active
  // animation and leaves the glow alone.
  const bool sameLevel = cacheQuestData && questData && cacheQuestData->questId == questData->questId &&
                         cacheQuestData->questLevel == questData->questLevel;
  currentState = sameLevel ? PanelState::LoadingUpdate : PanelState::LoadingNew;
  gameObject().SetActive(true);
  // Stays hidden until ScalePopup has fitted the heights to the new text.
  SetActivePanel(false);
  if (currentState == PanelState::LoadingNew) {
    PlayAnimation("Active");
    ShowGlow(false);
  }
  SetIcon(std::move(icon));
  UpdateQuest(questData, quest);
  cacheQuestData = std::move(questData);
  scalePopupRoutine_ = StartCoroutine(ScalePopup());
}

platform::Routine SuggestionQuestPanel::ScalePopup() {
  co_yield platform::WaitForEndOfFrame{};
  // The panel may have been closed during the wait, and must then stay hidden.
  if (currentState == PanelState::Closed) co_return;
  TabButtonUI* button = btnQuest.get();
  platform::Text* text = button ? button->text.get() : nullptr;
  if (text) {
    const float h = text->preferredHeight();
    auto setHeight = [](platform::RectTransform* r, float height) {
      if (r) r->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, height);
    };
    // A text height of 40 gives 52 for the popup, 40 for the text and animation rects, and 50 for
    // the glow.
    setHeight(rectPopup.get(), h + 12);
    setHeight(text->gameObject().GetComponent<platform::RectTransform>(), h);
    setHeight(rectAnim.get(), h);
    setHeight(rectGlow.get(), h + 10);
  }
  if (currentState == PanelState::Closed) co_return;
  // UpdateQuest may already have completed the quest during LoadQuest, and that result has to
  // survive the sizing.
  if (currentState != PanelState::Complete && currentState != PanelState::AllComplete)
    currentState = PanelState::DoingQuest;
  SetActivePanel(true);
  scalePopupRoutine_ = {};
}

void SuggestionQuestPanel::UpdateQuest(const std::shared_ptr<QuestData>& questData,
                                       const std::shared_ptr<Quest>& quest) {
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  if (!platform::Service<IUIManager>::Get() || !me || !me->isInitialized() || !questData || !quest) return;
  if (questData->questState == QuestState::Rewarded) return;
  // A quest with three levels accepts 0 to 2; the sign is tested first because a negative value
  // would turn huge in the cast.
  if (questData->questLevel < 0 || static_cast<std::size_t>(questData->questLevel) >= quest->levels.size()) return;
  const auto level = quest->GetLevel(questData->questLevel);
  if (!level) return;
  description = level->GetName(UIManager::GetLanguageID());
  // Falls back to language 0 when the current language has no name.
  if (description.empty()) description = level->GetName(0);

  KDR::DataModels::BaseModels::QuestCheckResult check;
  if (IQuestManager* quests = platform::Service<IQuestManager>::Get()) {
    quests->PrepareLocalPlayer();
    check = quests->CheckQuest(*questData);
  }

  if (currentState == PanelState::AllComplete) return;
  if (currentState == PanelState::RequestPending) {
    // Strictly longer than the timeout counts as expired; the update then goes on as DoingQuest in
    // this same call.
    if (requestPendingStartTime > 0 && platform::Time::time() - requestPendingStartTime > REQUEST_TIMEOUT) {
      platform::Debug::LogWarning("[SuggestionQuestPanel] Request timeout after " +
                                  std::to_string(static_cast<int>(REQUEST_TIMEOUT)) + "s, resetting state");
      requestPendingStartTime = -1;
      currentState = PanelState::DoingQuest;
    } else {
      return;
    }
  }
  // Unchanged progress ends here, except in Complete, which goes on to reapply its colour and
  // glow.
  if (currentState != PanelState::Complete && questData->questId == lastQuestId && check.current == lastCurrentProgress)
    return;
  lastQuestId = questData->questId;
  lastCurrentProgress = check.current;
  if (TabButtonUI* b = btnQuest.get())
    if (platform::Text* t = b->text.get()) t->SetText(QuestText(description, check.current, check.require));

  if (check.errorCode != ErrorCode::Success) {
    // A completed quest that no longer passes the check falls back to DoingQuest, so it can
    // complete again later.
    if (currentState != PanelState::DoingQuest && currentState != PanelState::RequestPending)
      currentState = PanelState::DoingQuest;
    SetTextColor(colorInprogress);
  } else if (currentState != PanelState::Complete) {
    OnCompleteQuest();
  } else {
    SetTextColor(colorComplete);
    ShowGlow(true);
  }
}

void SuggestionQuestPanel::OnCompleteQuest() {
  if (currentState == PanelState::Complete) return;
  // Set before the handlers run, so a handler that calls back into UpdateQuest does not fire them
  // a second time.
  currentState = PanelState::Complete;
  // A copy: a handler may add or remove handlers.
  const auto handlers = onQuestComplete;
  for (const auto& handler : handlers)
    if (handler) handler();
  SetTextColor(colorComplete);
  ShowGlow(true);
}

void SuggestionQuestPanel::SetRequestPending() {
  currentState = PanelState::RequestPending;
  requestPendingStartTime = platform::Time::time();
}

void SuggestionQuestPanel::ResetRequestPendingState() {
  requestPendingStartTime = -1;
  currentState = PanelState::DoingQuest;
}

void SuggestionQuestPanel::OnQuestResponse(std::shared_ptr<QuestData> questData, const std::shared_ptr<Quest>& quest,
                                           platform::SpriteRef icon) {
  requestPendingStartTime = -1;
  if (questData && quest && questData->questId != -1 && questData->questState != QuestState::Rewarded) {
    currentState = PanelState::DoingQuest;
    LoadQuest(std::move(questData), quest, std::move(icon));
  } else {
    // UpdateQuest leaves early in this state, so the panel keeps its text until a load or reset.
    currentState = PanelState::AllComplete;
  }
}

void SuggestionQuestPanel::Close() {
  if (currentState == PanelState::Closed) return;
  currentState = PanelState::Closed;
  if (scalePopupRoutine_) StopCoroutine(scalePopupRoutine_);
  scalePopupRoutine_ = {};
  SetActivePanel(false);
  PlayAnimationDeActive(false);
}

void SuggestionQuestPanel::ResetUI() {
  // With no cached quest the next LoadQuest counts as new and plays the Active animation.
  cacheQuestData = nullptr;
  SetIcon(nullptr);
  SetTextColor(platform::Color(1, 1, 1, 1));
  if (TabButtonUI* b = btnQuest.get())
    if (platform::Text* t = b->text.get()) t->SetText("");
  ResetState();
}
