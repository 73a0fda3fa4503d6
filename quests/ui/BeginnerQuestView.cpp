/*
 * Decides for each incoming beginner quest record whether to open, fill, animate or close the
 * guide. OnGetQuest is the centre: loading the view leads there, and so does a record that arrives
 * while the view is closed, which first opens it. While open, OnUpdate feeds the panel the current
 * record; when the panel reports completion, OnQuestComplete marks it as pending and sends the
 * request. That pending state is how the next record is recognised as the reply.
 */
#include "quests/ui/BeginnerQuestView.h"

#include "core/scene/CoroutineRunner.h"
#include "events/ClientQuestManager.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"
#include "ui/ports/IAccountIdentityWindow.h"
#include "ui/ports/IChangeNameWindow.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/ITeleportWindow.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

// A window that was not found counts as closed, so the waits in InitCO cannot hang on a missing
// one.
bool BeginnerWindowOpen(const platform::Ref<BaseView>& view) {
  const BaseView* v = view.get();
  return v && v->IsOpen();
}

}  // namespace

std::shared_ptr<BeginnerQuestView::QuestData> BeginnerQuestView::GetQuestData() const {
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  return quests ? quests->GetMyBeginnerQuestData() : nullptr;
}

std::shared_ptr<BeginnerQuestView::Quest> BeginnerQuestView::GetQuestEditor() const {
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  return quests ? quests->GetMyBeginngerQuestEditor() : nullptr;
}

// The icon comes from the help page for the record's quest level. It is null when the record, the
// UI manager or the page is missing.
platform::SpriteRef BeginnerQuestView::GetcurrentQuestIcon() const {
  const auto record = GetQuestData();
  UIManager* ui = UIManager::instance();
  if (!record || !ui) return nullptr;
  const FAQDataSORef page = ui->fAQDataHolder.GetQuest(record->questLevel);
  return page ? page->icon : nullptr;
}

void BeginnerQuestView::LoadQuest() {
  if (SuggestionQuestPanel* panel = suggestionQuestPanel.get())
    panel->LoadQuest(GetQuestData(), GetQuestEditor(), GetcurrentQuestIcon());
}

// Three cases mean there is nothing to complete: no record, an id of -1, or a quest already
// rewarded. OnGetQuest closes the panel on the same three.
bool BeginnerQuestView::IsQuestDataNotReady() const {
  const auto record = GetQuestData();
  return !record || record->questId == -1 || record->questState == BM::QuestState::Rewarded;
}

// The panel's callbacks are hooked up before the base initialization is awaited. They hold a Ref
// and test it, so a late event after the view is gone is ignored.
platform::Routine BeginnerQuestView::OnInitialize() {
  if (SuggestionQuestPanel* panel = suggestionQuestPanel.get()) {
    panel->Init();
    panel->onQuestComplete.push_back([self = platform::Ref<BeginnerQuestView>(this)] {
      if (BeginnerQuestView* v = self.get()) v->OnQuestComplete();
    });
    if (TabButtonUI* button = panel->btnQuest.get())
      if (platform::Button* b = button->uiButton.get())
        b->onClick.AddListener([self = platform::Ref<BeginnerQuestView>(this)] {
          if (BeginnerQuestView* v = self.get()) v->OnClickQuest();
        });
  }
  co_yield BaseView::OnInitialize();
}

void BeginnerQuestView::OnLoadDataUI(BaseViewParamRef param) {
  // OnClosed deactivates the object, so it is switched on again first. OnGetQuest further down
  // needs it active, or the first quest's routine would not start.
  gameObject().SetActive(true);
  BaseView::OnLoadDataUI(std::move(param));
  OnGetQuest(GetQuestData());
}

void BeginnerQuestView::OnGetQuest(std::shared_ptr<QuestData> questData) {
  SuggestionQuestPanel* panel = suggestionQuestPanel.get();
  // This test must precede the Rewarded test below. A reply may carry a rewarded record, and
  // closing at once would keep the panel from handling its own response.
  if (panel && panel->GetState() == SuggestionQuestPanel::PanelState::RequestPending) {
    panel->OnQuestResponse(std::move(questData), GetQuestEditor(), GetcurrentQuestIcon());
    // The line's last quest is paid: nothing is left to suggest, and the finished step would
    // otherwise stay on the HUD for the rest of the session.
    if (panel->GetState() == SuggestionQuestPanel::PanelState::AllComplete) panel->Close();
    return;
  }
  if (!questData || questData->questId == -1 || questData->questState == BM::QuestState::Rewarded) {
    if (panel) panel->Close();
    return;
  }
  // Only the first quest at level 0 goes through the delayed InitCO; later steps are drawn
  // directly.
  if (questData->questId == kFirstQuestId && questData->questLevel == 0) {
    if (!IsOpen()) {
      Load();  // comes back here once open
      return;
    }
    // IsRunning keeps a second record that arrives during the wait from starting a parallel
    // routine.
    if (gameObject().activeInHierarchy() && enabled() && !firstQuest_.IsRunning())
      firstQuest_ = StartCoroutine(InitCO());
    return;
  }
  // The line goes on past its first step, which closed the view for the teleport window: a later
  // quest shows it again, since the panel checks the quest only while the view is open.
  if (!IsOpen()) {
    Load();  // comes back here once open
    return;
  }
  LoadQuest();
}

// Holds the first quest back until the other two windows are closed, then fills the panel and
// plays its entrance.
platform::Routine BeginnerQuestView::InitCO() {
  ILocalPlayer* player = myCharacter();
  // While the character name still equals the user name, the routine waits before looking for the
  // windows. They are looked up once, so one that appears during this second can still be found.
  if (player && player->characterName() == player->userName()) co_yield platform::WaitForSeconds{kNameWaitSeconds};
  IUIManager* ui = platform::Service<IUIManager>::Get();
  const platform::Ref<BaseView> rename(
      ui ? dynamic_cast<BaseView*>(ui->FindViewWith<IChangeNameWindow>("ForceChangeNameView")) : nullptr);
  const platform::Ref<BaseView> identity(ui ? dynamic_cast<BaseView*>(ui->FindViewWith<IAccountIdentityWindow>())
                                            : nullptr);
  while (BeginnerWindowOpen(rename)) co_yield nullptr;
  while (BeginnerWindowOpen(identity)) co_yield nullptr;
  co_yield platform::WaitForSeconds{kAppearDelaySeconds};
  // LoadQuest reads the record afresh, so a change made during the wait is shown. It runs before
  // the animation, which then reveals a filled panel.
  LoadQuest();
  if (SuggestionQuestPanel* panel = suggestionQuestPanel.get()) panel->PlayAnimation("Appear");
}

void BeginnerQuestView::OnQuestComplete() {
  if (IsQuestDataNotReady()) return;
  const platform::Ref<BeginnerQuestView> self(this);
  // The Ref is passed as a parameter, not captured: parameters are copied into the coroutine's
  // frame, while captures live in the lambda object, which is gone once this statement ends.
  CoroutineRunner::Run([](platform::Ref<BeginnerQuestView> view) -> platform::Routine {
    if (BeginnerQuestView* v = view.get())
      if (SuggestionQuestPanel* panel = v->suggestionQuestPanel.get()) panel->SetRequestPending();
    co_yield platform::WaitForEndOfFrame{};
    BeginnerQuestView* v = view.get();
    // The view or its quest may have changed during the frame wait, so both are tested again. This
    // also guarantees a non-null record for the id read below, as nothing yields in between.
    if (!v || v->IsQuestDataNotReady() || !v->actions.completeQuests) co_return;
    BM::CompleteQuestRequest request;
    request.QuestWantToComplete = platform::List<int32_t>{v->GetQuestData()->questId};
    request.QuestCategory = BM::QuestCategory::Beginner;
    v->actions.completeQuests(std::move(request));
  }(self));
}

void BeginnerQuestView::OnFinishBeginnerStep1() {
  if (SuggestionQuestPanel* panel = suggestionQuestPanel.get()) panel->PlayAnimationDeActive(true);
  Close();
  if (UIManager* ui = UIManager::instance()) ui->OpenViewWith<ITeleportWindow>();
}

// Opens the help page for the current step. A step to kill a specific mob uses that mob's page;
// other types use the page of the quest level, the one the icon is taken from.
void BeginnerQuestView::OnClickQuest() {
  const auto record = GetQuestData();
  const auto quest = GetQuestEditor();
  if (!record || !quest) return;
  const auto level = quest->GetLevel(*record);
  UIManager* ui = UIManager::instance();
  if (!level || !ui) return;
  const FAQDataSORef page = level->questType == BM::QuestType::KillMobSpecific
                                ? ui->fAQDataHolder.GetMobInfo(level->mobId)
                                : ui->fAQDataHolder.GetQuest(record->questLevel);
  BaseView* hud = ui->FindBaseViewWith<IHudWindow>();
  ui->DisplayWiki(level, page, true, hud);
}

void BeginnerQuestView::OnUpdate() {
  // Both record and definition are fetched again on each update, so the panel follows changes
  // without being told of them.
  if (SuggestionQuestPanel* panel = suggestionQuestPanel.get()) panel->UpdateQuest(GetQuestData(), GetQuestEditor());
}

void BeginnerQuestView::OnClosed() {
  BaseView::OnClosed();
  // Deactivated after the base class has finished closing; OnLoadDataUI switches it back on.
  gameObject().SetActive(false);
}

void BeginnerQuestView::OnManagerReload() {
  if (SuggestionQuestPanel* panel = suggestionQuestPanel.get()) panel->ResetUI();
  BaseView::OnManagerReload();
}
