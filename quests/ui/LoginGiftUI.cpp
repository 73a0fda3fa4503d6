/*
 * Draws one day of the login calendar and passes its button clicks to the owning panel. Load
 * stores the day's level, record and definition first, because the later steps read them from the
 * members, then shows the rewards and branches on the quest type to a login day or a spend day. A
 * day without a level or a free record takes the locked path instead. Login days also report the
 * free record's current level to the panel, which scrolls by it once the cells are loaded.
 */
#include "quests/ui/LoginGiftUI.h"

#include <utility>

#include "events/ClientQuestManager.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "quests/rules/QuestManager.h"
#include "quests/ui/LoginGiftPanel.h"
#include "quests/ui/QuestRewardPreview.h"
#include "session/ClientManager.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

// The record's level is the day now being worked on, so days before it are paid. At questLevel 5,
// days 0 to 4 are claimed and day 5 is not, until the whole record is Rewarded. A null record
// claims nothing.
bool LoginDayClaimed(int32_t day, const BM::QuestData* record) {
  return record && (day < record->questLevel || record->questState == BM::QuestState::Rewarded);
}

// With no quest manager the check fails, so the day stays unreached.
bool LoginCheckPasses(const BM::QuestLevelData& level) {
  QuestManager* manager = QuestManager::ClientGetInstance();
  return manager && manager->CheckLogin(level).errorCode == BM::ErrorCode::Success;
}

// Only the first box is previewed, even when the level lists several.
std::vector<int32_t> LoginFirstBox(const BM::QuestLevelData& level) {
  if (level.boxIds.empty()) return {};
  return {level.boxIds.front()};
}

}  // namespace

void LoginGiftRewardMarks::Show(const std::vector<platform::Ref<platform::GameObject>>& marks, bool on) {
  for (const auto& mark : marks)
    if (platform::GameObject* m = mark.get()) m->SetActive(on);
}

void LoginGiftUI::Awake() {
  if (initOnAwake) Init();
}

// An empty list clears the preview, so a cell loaded again does not keep the boxes of its former
// content.
void LoginGiftRewardMarks::ShowBoxes(std::vector<int32_t> boxes) {
  boxIds = std::move(boxes);
  if (boxIds.empty())
    QuestRewardPreview::Clear(popUp.get());
  else
    QuestRewardPreview::ShowBoxes(popUp.get(), boxIds, false);
}

void LoginGiftUI::Init() {
  for (LoginGiftRewardMarks* marks : {&rewardsFree, &rewardsPay}) {
    marks->boxIds.clear();
    QuestRewardPreview::Init(marks->popUp.get());
  }
}

// Hides or shows the button's whole object; a missing host or button is passed over.
void LoginGiftUI::SetButton(::UIElementType type, bool on) {
  UIElementHost* host = uiElementHost.get();
  if (platform::Button* b = host ? host->FindButton(type) : nullptr) b->gameObject().SetActive(on);
}

void LoginGiftUI::Load(std::shared_ptr<const QuestLevelData> login, std::shared_ptr<const QuestLevelData> vipLogin,
                       std::shared_ptr<const QuestData> loginQuestData,
                       std::shared_ptr<const QuestData> vipLoginQuestData, bool isVip, int32_t costUnlock,
                       int32_t seasonQM, int32_t day, std::shared_ptr<const Quest> config) {
  level = day;
  quest = std::move(login);
  questData = std::move(loginQuestData);
  questConfig = std::move(config);
  UIElementHost* host = uiElementHost.get();
  if (host) host->SetTextUI(UIElementType::Cost, costUnlock);
  // Both handlers below read quest and questData without a null test, so this return has to stay
  // ahead of them.
  if (!quest || !questData) {
    LoadLockedDay();
    return;
  }
  rewardsFree.ShowBoxes(LoginFirstBox(*quest));
  LoginGiftRewardMarks::Show(rewardsFree.rewarded, LoginDayClaimed(level, questData.get()));
  LoginGiftRewardMarks::Show(rewardsFree.locks, false);
  // The VIP side is emptied first, so a VIP line without this day leaves no box or claimed mark
  // from an earlier load.
  rewardsPay.ShowBoxes({});
  LoginGiftRewardMarks::Show(rewardsPay.rewarded, false);
  LoginGiftRewardMarks::Show(rewardsPay.canClaims, false);
  if (vipLogin) {
    rewardsPay.ShowBoxes(LoginFirstBox(*vipLogin));
    LoginGiftRewardMarks::Show(rewardsPay.rewarded, LoginDayClaimed(level, vipLoginQuestData.get()));
    LoginGiftRewardMarks::Show(rewardsPay.locks, !isVip);
  }
  if (quest->questType == BM::QuestType::ContinuosLogin)
    HandleQuestContinuousLogin(vipLoginQuestData.get(), isVip);
  else if (quest->questType == BM::QuestType::UsedQMInShop)
    HandleQuestUsedQM(vipLoginQuestData.get(), seasonQM, isVip);
}

void LoginGiftUI::LoadLockedDay() {
  // Nothing to claim or unlock: the day exists on the calendar only.
  for (LoginGiftRewardMarks* marks : {&rewardsFree, &rewardsPay}) {
    marks->ShowBoxes({});
    LoginGiftRewardMarks::Show(marks->rewarded, false);
    LoginGiftRewardMarks::Show(marks->canClaims, false);
    LoginGiftRewardMarks::Show(marks->locks, true);
  }
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  host->SetActiveSceneObject(UIElementType::Claim, false);
  // Progress is the element that login and spend days also show while they are not yet reached.
  host->SetActiveSceneObject(UIElementType::Progress, true);
  host->SetActiveSceneObject(UIElementType::UsedQMCoin, false);
  host->SetActiveSceneObject(UIElementType::Time, false);
  SetButton(UIElementType::Unlock, false);
  SetButton(UIElementType::QMCoin, false);
}

// Uses the stored level, so it must run after Load has set it. A claimed day never glows, and the
// VIP side also needs the battle pass.
void LoginGiftUI::DisplayGlow(bool show, const QuestData* free, const QuestData* vip, bool isVip) {
  LoginGiftRewardMarks::Show(rewardsFree.canClaims, show && free && !LoginDayClaimed(level, free));
  LoginGiftRewardMarks::Show(rewardsPay.canClaims, show && isVip && vip && !LoginDayClaimed(level, vip));
}

void LoginGiftUI::HandleQuestContinuousLogin(const QuestData* vip, bool isVip) {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  host->SetActiveSceneObject(UIElementType::UsedQMCoin, false);
  SetButton(UIElementType::QMCoin, false);
  host->SetActiveSceneObject(UIElementType::Time, true);
  // Day 0 has no day before it to check and counts as reached.
  if (level == 0) {
    host->SetActiveSceneObject(UIElementType::Progress, false);
    DisplayGlow(true, questData.get(), vip, isVip);
  } else {
    bool reached = false;
    // The record must have come as far as this day, and both this day and the one before must pass
    // the login check. At questLevel 3, day 4 stays unreached whatever the login count. A missing
    // definition, or a day outside it, also leaves the day unreached.
    if (questConfig && questData->questLevel >= level && static_cast<std::size_t>(level) < questConfig->levels.size()) {
      const auto& previous = questConfig->levels[static_cast<std::size_t>(level - 1)];
      const auto& current = questConfig->levels[static_cast<std::size_t>(level)];
      reached = previous && current && LoginCheckPasses(*previous) && LoginCheckPasses(*current);
    }
    DisplayGlow(reached, questData.get(), vip, isVip);
    host->SetActiveSceneObject(UIElementType::Progress, !reached);
  }
  host->SetTextUI(UIElementType::Time, quest->maxNumber);
  ActiveButtonUnlockNextDay();
  // The claim shows on the day it pays: the current day of a line the server pays now, judged by the
  // records and the login count of the server's last answer.
  bool claimable = false;
  // The two lines may stand on different days: with the free record at day 4 and the VIP one at
  // day 2, both payable, each of those cells shows the claim button. Either button claims both
  // lines.
  if (QuestManager* manager = QuestManager::ClientGetInstance())
    for (const QuestData* line : {questData.get(), vip})
      if (line && line->questLevel == level && LoginGiftPanel::IsClaimable(*line, *manager)) claimable = true;
  host->SetActiveSceneObject(UIElementType::Claim, claimable);
  // This is the record's level, not this cell's, so the login days all write the same value and
  // their loading order does not matter.
  if (LoginGiftPanel* panel = owner.get()) panel->LastLoginUIIndex = questData->questLevel;
}

void LoginGiftUI::HandleQuestUsedQM(const QuestData* vip, int32_t seasonQM, bool isVip) {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  host->SetTextUI(UIElementType::UsedQMCoin, quest->maxNumber);
  host->SetActiveSceneObject(UIElementType::Time, false);
  // The season's spending is held against the free record's current requirement, not this cell's
  // own maxNumber.
  const bool spent = seasonQM >= questData->requireValue;
  if (spent) {
    // Enough spending opens days only up to the record's level. With a requirement of 50, 60 spent
    // and questLevel 5, the spend day at index 7 still shows Progress and does not glow.
    const bool later = level > questData->questLevel;
    host->SetActiveSceneObject(UIElementType::Progress, later);
    DisplayGlow(!later, questData.get(), vip, isVip);
  } else {
    host->SetActiveSceneObject(UIElementType::Progress, true);
    DisplayGlow(false, questData.get(), vip, isVip);
  }
  SetButton(UIElementType::Unlock, false);
  platform::Button* shop = host->FindButton(UIElementType::QMCoin);
  platform::Image* lock = host->FindImage(UIElementType::Lock);
  if (!spent) {
    // While the spending falls short, the shop button is visible on each spend day but can be
    // pressed only on the record's current one; the others have a half-transparent lock.
    const bool today = level == questData->questLevel;
    if (shop) {
      shop->gameObject().SetActive(true);
      shop->SetInteractable(today);
    }
    if (lock) {
      platform::Color c = lock->color();
      c.a = today ? 1.0f : 0.5f;
      lock->SetColor(c);
    }
    host->SetActiveSceneObject(UIElementType::UsedQMCoin, false);
  } else {
    host->SetActiveSceneObject(UIElementType::UsedQMCoin, true);
    if (shop) shop->gameObject().SetActive(false);
    // Undoes the half alpha that an earlier load may have left on the lock.
    if (lock) lock->SetColor(platform::Color::white());
  }
}

// Offers the paid early unlock on the day that comes right after the season's login count,
// provided the day before it has been met.
void LoginGiftUI::ActiveButtonUnlockNextDay() {
  UIElementHost* host = uiElementHost.get();
  platform::Button* unlock = host ? host->FindButton(UIElementType::Unlock) : nullptr;
  if (!unlock) return;
  int32_t index = -1;
  if (questConfig)
    for (std::size_t i = 0; i < questConfig->levels.size(); ++i)
      if (questConfig->levels[i].get() == quest.get()) {
        index = static_cast<int32_t>(i);
        break;
      }
  if (level == 0 || index <= 0) {
    unlock->gameObject().SetActive(false);
    return;
  }
  const auto& previous = questConfig->levels[static_cast<std::size_t>(index - 1)];
  if (!previous) return;
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  const int32_t n = quests ? quests->GetNumberLoginOnSeason_Statistic() : 0;
  if (previous->questType == BM::QuestType::UsedQMInShop) {
    ClientManager* session = ClientManager::Instance();
    const int32_t spent = session ? session->mySeasonQMShop : 0;
    // After a spend day, the spending must cover that day's maxNumber and this day must be the
    // next login. With 50 needed, 60 spent and 7 logins, a day of maxNumber 8 shows the button.
    unlock->gameObject().SetActive(spent >= previous->maxNumber && quest->maxNumber == n + 1);
  } else if (previous->questType == BM::QuestType::ContinuosLogin) {
    if (quest->questType == BM::QuestType::UsedQMInShop)
      unlock->gameObject().SetActive(n >= previous->maxNumber);
    else if (quest->questType == BM::QuestType::ContinuosLogin)
      unlock->gameObject().SetActive(n >= previous->maxNumber && quest->maxNumber == n + 1);
    else
      unlock->gameObject().SetActive(false);
  }
}

void LoginGiftUI::OnClickClaim() {
  if (LoginGiftPanel* panel = owner.get()) panel->OnClaim();
}

void LoginGiftUI::OnClickUnlock() {
  if (LoginGiftPanel* panel = owner.get()) panel->OnUnlockNextDay();
}

void LoginGiftUI::OnClickQuestUsedQM() {
  // Passes on the record's requirement, the same number the spend test uses, so the prompt and the
  // cell agree.
  if (LoginGiftPanel* panel = owner.get(); panel && questData) panel->OnClickQuestUsedQM(questData->requireValue);
}

// Only stores the day for the panel's next scroll; a login-day cell loaded before that scroll
// overwrites it.
void LoginGiftUI::SetParentScrollPostion(int32_t loginCount, int32_t day) {
  (void)loginCount;
  if (LoginGiftPanel* panel = owner.get()) panel->LastLoginUIIndex = day;
}
