/*
 * Draws one quest row from its definition and the player's record, using the elements its host
 * finds by type. The three load methods differ in how they choose the reward preview, then share
 * DrawState, which draws the row as rewarded or in progress. The result goes into dailyQuestState,
 * which SetAnimator reads, so that call has to come after the drawing. shownRerollPrice_ is set or
 * reset together with the reroll button, so the owner can read back the price on screen.
 */
#include "quests/ui/DailyQuestUI.h"

#include <algorithm>
#include <string>

#include "core/utils/Numeric.h"
#include "data/model/BaseItem.h"
#include "data/model/GameConst.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterTitle.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ServerConfig.h"
#include "data/static/DataHolder.h"
#include "events/ClientQuestManager.h"
#include "hud/windows/QuestsHelpers.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "quests/rules/QuestManager.h"
#include "quests/ui/QuestRewardPreview.h"
#include "ui/UIManager.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using BM::QuestCategory;

int32_t DailyQuestRowLanguage() { return UIManager::GetLanguageID(); }

// Gives null for an index outside the quest's levels, so callers must test the result. The level
// -1 that LoadQuest passes down can end here: an achievement then has no roll cost and no reroll
// price.
std::shared_ptr<BM::QuestLevelData> DailyQuestRowLevel(const BM::Quest& quest, int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= quest.levels.size()) return nullptr;
  return quest.levels[static_cast<std::size_t>(index)];
}

}  // namespace

// The overlay object stays active and is shown through its alpha alone: LoadRewarded sets 1,
// LoadInprogress sets 0. If it were left inactive, neither value would make it visible.
void DailyQuestUI::Awake() {
  if (platform::CanvasGroup* o = overlay.get()) {
    o->gameObject().SetActive(true);
    o->SetAlpha(0);
  }
  QuestRewardPreview::Init(rewardPopUpUI.get());
}

std::string DailyQuestUI::DescriptionOf(const std::string& name) {
  const std::size_t cut = name.find('_');
  return cut == std::string::npos ? name : name.substr(0, cut);
}

// Character titles sit on even ids and clan titles on odd ones: season 5 gives 2 x 5 - 2 = 8 and 2
// x 5 - 3 = 7. A clan title for season 1 works out at -1, so it has none.
int32_t DailyQuestUI::TitleIdForSeason(int32_t seasonId, bool clanTitle) {
  // Seasons are counted from 1; the id is computed in 64 bits so no season number can wrap it.
  const int64_t id = 2 * static_cast<int64_t>(seasonId) - (clanTitle ? 3 : 2);
  auto& data = BM::DataHolder::Instance();
  if (id < 0 || id >= data.GetDataCount<BM::CharacterTitle>()) return -1;
  return static_cast<int32_t>(id);
}

// The level matters only for an achievement, the reroll count only for the last case. That count
// is not tied to a quest, so daily rows share one price: with a base of 10 and two rerolls done,
// 10 x (2 + 1) = 30. Without a ClientQuestManager the count is taken as 0, which gives the base
// price.
std::optional<int32_t> DailyQuestUI::RerollPriceFor(const Quest& quest, const QuestData& questData, int32_t level) {
  if (quest.questCategory == QuestCategory::ClanDailyQuest) return questData.GetRerollSkipCost().value;
  if (quest.questCategory == QuestCategory::Achivement) {
    const auto questLevel = DailyQuestRowLevel(quest, level);
    if (!questLevel || !questLevel->rollCost) return std::nullopt;
    return questLevel->rollCost->value;
  }
  const auto config = BM::TryGetGameDataConfig();
  if (!config) return std::nullopt;
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  const int32_t rerolls = quests ? quests->GetDailyQuestRerollNumber() : 0;
  return KDR::Numeric::WrapMul(config->RerollDailyQuestCostQM, KDR::Numeric::WrapAdd(rerolls, 1));
}

// Stores the new pair as it answers, so a second call for the same quest returns false.
// DrawDescription reads languageId and must run after this, or the name would come out in the
// previous language.
bool DailyQuestUI::TakeBinding(const Quest& quest) {
  const int32_t language = DailyQuestRowLanguage();
  if (quest.id == questId && language == languageId) return false;
  questId = quest.id;
  languageId = language;
  return true;
}

void DailyQuestUI::DrawDescription(const Quest& quest) {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  if (platform::Text* text = host->FindText(UIElementType::Description))
    text->SetText(DescriptionOf(quest.GetName(languageId).str()));
}

void DailyQuestUI::SetObject(::UIElementType type, bool on) {
  if (UIElementHost* host = uiElementHost.get()) host->SetActiveSceneObject(type, on);
}

void DailyQuestUI::SetTextColor(::UIElementType text, ::UIElementType color) {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  if (platform::Text* t = host->FindText(text)) t->SetColor(host->FindColor(color));
}

// The preview comes from the first level's boxes, whatever level the record has reached, so it can
// stay while the quest stays. State, icon and buttons can change under the same quest and are
// handled on every call.
DailyQuestState DailyQuestUI::LoadQuestRandomReward(const Quest& quest, QuestData& questData,
                                                    bool checkProgressByMyData) {
  if (TakeBinding(quest)) {
    DrawDescription(quest);
    const auto first = DailyQuestRowLevel(quest, 0);
    LoadRewardRandom(first ? std::vector<int32_t>(first->boxIds.begin(), first->boxIds.end()) : std::vector<int32_t>());
  }
  dailyQuestState = DrawState(quest, questData, questData.questLevel, checkProgressByMyData);
  LoadQuestIcon(quest, questData);
  SetAnimator();
  SetObject(UIElementType::AchievementQuestPoint, false);
  return dailyQuestState;
}

DailyQuestState DailyQuestUI::LoadQuest(const Quest& quest, QuestData& questData) {
  if (TakeBinding(quest)) {
    DrawDescription(quest);
    auto box = BM::DataHolder::Instance().GetData<BM::Box>(quest.boxId);
    // Emptied first and filled only when the box exists, so the list never names a box the data
    // lacks.
    previewBoxIds.clear();
    if (box) {
      previewBoxIds.push_back(quest.boxId);
      const BM::RareType slotRarity =
          ::GameConst::IsBoxTop3(quest.boxId) ? BM::RareType::Legendary : BM::RareType::Epic;
      QuestRewardPreview::ShowTopReward(rewardPopUpUI.get(), *box, slotRarity);
    }
    LoadRewardTitle(quest);
  }
  // Level -1 means the quest has no level to look up and sends LoadInprogress to QuestsHelpers for
  // its numbers.
  dailyQuestState = DrawState(quest, questData, -1, true);
  LoadQuestIcon(quest, questData);
  SetObject(UIElementType::AchievementQuestPoint, false);
  SetAnimator();
  return dailyQuestState;
}

// Draws the name and preview even when TakeBinding reports no change: the same quest can come back
// with another level, and skipping would leave the former level's boxes on the row.
DailyQuestState DailyQuestUI::LoadQuestLevel(const Quest& quest, QuestData& questData,
                                             const QuestLevelData& questLevelData) {
  TakeBinding(quest);
  DrawDescription(quest);
  LoadRewardRandom(std::vector<int32_t>(questLevelData.boxIds.begin(), questLevelData.boxIds.end()));
  LoadRewardQuestPoint({});
  dailyQuestState = DrawState(quest, questData, questData.questLevel, true);
  LoadQuestIcon(quest, questData);
  SetAnimator();
  return dailyQuestState;
}

// Leaves storing the returned state to the caller. A record in neither of these two states draws
// nothing and gives back the state the row already had.
DailyQuestState DailyQuestUI::DrawState(const Quest& quest, QuestData& questData, int32_t level,
                                        bool checkProgressByMyData) {
  switch (questData.questState) {
    case BM::QuestState::Rewarded: LoadRewarded(questData); return DailyQuestState::Rewarded;
    case BM::QuestState::Inprogress: return LoadInprogress(quest, questData, level, checkProgressByMyData);
    default: return dailyQuestState;
  }
}

// A negative level takes its numbers from QuestsHelpers, any other from CheckQuest, where only
// Success counts as done. With no QuestManager the count stays 0 and the quest unfinished. When
// checkProgressByMyData is false, the row shows 0 and offers no claim, even if the check
// succeeded.
DailyQuestState DailyQuestUI::LoadInprogress(const Quest& quest, QuestData& questData, int32_t level,
                                             bool checkProgressByMyData) {
  SetObject(UIElementType::Completed, false);
  bool done = false;
  int32_t current = 0;
  int32_t require = 0;
  if (level < 0) {
    const QuestDataProgress progress = QuestsHelpers::ClientGetQuestDataProgress(quest, questData);
    done = progress.done;
    current = progress.current;
    require = progress.require;
  } else if (QuestManager* manager = QuestManager::ClientGetInstance()) {
    const BM::QuestCheckResult result = manager->CheckQuest(questData, nullptr, "");
    done = result.errorCode == BM::ErrorCode::Success;
    current = result.current;
    require = result.require;
  }
  const int32_t shown = checkProgressByMyData ? current : 0;
  // The maximum comes from the record, except for a level that asks for CraftScore, which uses the
  // one the check returned. With current 30 and require 50 such a row reads 30/50, or 0/0 when
  // checkProgressByMyData is false.
  int32_t maxValue = questData.requireValue;
  if (level >= 0)
    if (const auto questLevel = quest.GetLevel(level); questLevel &&
                                                       questLevel->questType == BM::QuestType::HaveCurrency &&
                                                       questLevel->currencyRequire == BM::CurrencyID::CraftScore)
      maxValue = checkProgressByMyData ? require : 0;
  SetProgressUI(shown, maxValue);
  // Has to come before the colours and buttons below, or a row that shows 0 could still offer a
  // claim.
  done = done && checkProgressByMyData;
  SetTextColor(UIElementType::Progress, done ? UIElementType::Progress : UIElementType::Doing);
  SetTextColor(UIElementType::Description, done ? UIElementType::Completed : UIElementType::Description);
  if (platform::CanvasGroup* o = overlay.get()) o->SetAlpha(0);
  UIElementHost* host = uiElementHost.get();
  if (done) {
    SetObject(UIElementType::Reroll, false);
    shownRerollPrice_.reset();
    SetObject(UIElementType::Claim, true);
    SetObject(UIElementType::GoTo, false);
    if (platform::Image* image = host ? host->FindImage(UIElementType::InProgress) : nullptr)
      image->SetColor(host->FindColor(UIElementType::Completed));
    return DailyQuestState::Completed;
  }
  if (quest.canReroll) {
    EnableRerollButton(quest, questData, level);
  } else {
    SetObject(UIElementType::Reroll, false);
    shownRerollPrice_.reset();
  }
  SetObject(UIElementType::Claim, false);
  SetObject(UIElementType::GoTo, false);
  SetButtonGo(quest);
  if (platform::Image* image = host ? host->FindImage(UIElementType::InProgress) : nullptr)
    image->SetColor(host->FindColor(UIElementType::InProgress));
  return DailyQuestState::InProgress;
}

// Fills the bar to the maximum it already has and writes the requirement on both sides, for
// example 5/5, without reading the player's count. Replacing a zero requireValue changes the
// caller's record, not a copy, so it lasts beyond this drawing.
void DailyQuestUI::LoadRewarded(QuestData& questData) {
  UIElementHost* host = uiElementHost.get();
  if (host) {
    const platform::Color completed = host->FindColor(UIElementType::Completed);
    if (platform::Text* t = host->FindText(UIElementType::Progress)) t->SetColor(completed);
    if (platform::Image* i = host->FindImage(UIElementType::InProgress)) i->SetColor(completed);
    if (platform::Text* t = host->FindText(UIElementType::Description)) t->SetColor(completed);
    if (platform::Slider* s = host->FindSlider(UIElementType::Progress)) s->SetValue(s->maxValue());
    if (platform::Image* i = host->FindImage(UIElementType::Description)) i->gameObject().SetActive(false);
  }
  if (platform::CanvasGroup* o = overlay.get()) o->SetAlpha(1);
  // A quest that asked for nothing reads as one of one.
  if (questData.requireValue == 0) questData.requireValue = 1;
  if (platform::Text* t = host ? host->FindText(UIElementType::Progress) : nullptr)
    t->SetText(std::to_string(questData.requireValue) + "/" + std::to_string(questData.requireValue));
  SetObject(UIElementType::Reroll, false);
  shownRerollPrice_.reset();
  SetObject(UIElementType::Claim, false);
  SetObject(UIElementType::InProgress, false);
  SetObject(UIElementType::Completed, true);
}

// The maximum goes in before the value, so the value is placed in this quest's range and not in
// that of the last one. Nothing here clamps the text: 7 of 5 is written as 7/5.
void DailyQuestUI::SetProgressUI(int32_t value, int32_t maxValue) {
  UIElementHost* host = uiElementHost.get();
  platform::Slider* slider = host ? host->FindSlider(UIElementType::Progress) : nullptr;
  if (!slider) return;
  slider->SetMaxValue(static_cast<float>(maxValue));
  slider->SetValue(static_cast<float>(value));
  if (platform::Text* t = host->FindText(UIElementType::Progress))
    t->SetText(std::to_string(value) + "/" + std::to_string(maxValue));
}

void DailyQuestUI::EnableRerollButton(const Quest& quest, const QuestData& questData, int32_t level) {
  UIElementHost* host = uiElementHost.get();
  TabButtonUI* button = host ? host->FindButtonUI(UIElementType::Reroll) : nullptr;
  if (!button || !button->text) return;
  const std::optional<int32_t> price = RerollPriceFor(quest, questData, level);
  if (!price) {
    // Without tuning values the daily button stays as it was; an achievement without a roll cost
    // has no price to offer.
    if (quest.questCategory == QuestCategory::Achivement) {
      button->gameObject().SetActive(false);
      shownRerollPrice_.reset();
    }
    return;
  }
  button->text->SetText(std::to_string(*price));
  button->gameObject().SetActive(true);
  shownRerollPrice_ = *price;
}

// A row is bound many times, so the old listeners go first; otherwise one click would run the
// callback repeatedly. This also drops listeners added to the button elsewhere. Whether the quest
// is meta is fixed at binding, while the callback is read at the click, so the owner may set it
// later.
void DailyQuestUI::SetButtonGo(const Quest& quest) {
  UIElementHost* host = uiElementHost.get();
  platform::Button* go = host ? host->FindButton(UIElementType::GoTo) : nullptr;
  if (!go) return;
  go->onClick.RemoveAllListeners();
  const bool meta = quest.IsQuestMeta();
  go->onClick.AddListener([self = platform::Ref<DailyQuestUI>(this), meta] {
    DailyQuestUI* row = self.get();
    if (!row) return;
    const auto& callback = meta ? row->OnGoMeta : row->OnGoGameplay;
    if (callback) callback();
  });
}

// The first title pack in the quest's box decides between character and clan title. Without a
// server config the season counts as 0, which TitleIdForSeason turns into -1, so no title is
// looked up and the log line is written.
void DailyQuestUI::LoadRewardTitle(const Quest& quest) {
  UIElementHost* host = uiElementHost.get();
  auto box = BM::DataHolder::Instance().GetData<BM::Box>(quest.boxId);
  std::shared_ptr<BM::RandomPack> titlePack;
  if (box)
    for (const auto& pack : box->randomPacks)
      if (pack && (pack->itemClass == BM::ItemClass::CharacterTitle || pack->itemClass == BM::ItemClass::ClanTitle)) {
        titlePack = pack;
        break;
      }
  if (!titlePack) {
    SetObject(UIElementType::CharacterTitle, false);
    return;
  }
  auto* hub = platform::Service<BM::IDataHub>::Get();
  const auto server = hub ? hub->GetServerConfig() : nullptr;
  const int32_t season = server ? server->seasonId : 0;
  const int32_t titleId = TitleIdForSeason(season, titlePack->itemClass == BM::ItemClass::ClanTitle);
  const auto title = titleId < 0 ? nullptr : BM::DataHolder::Instance().GetData<BM::CharacterTitle>(titleId);
  if (!title) {
    if (titleId < 0 || season > kLastTitledSeason) platform::Debug::Log("CharacterTitle null. Season id out of range");
    return;
  }
  if (platform::Text* t = host ? host->FindText(UIElementType::CharacterTitle) : nullptr)
    t->SetText("+1 Title: " + title->GetName(0).str());
  SetObject(UIElementType::CharacterTitle, true);
}

void DailyQuestUI::LoadQuestIcon(const Quest& quest, const QuestData& questData) {
  UIElementHost* host = uiElementHost.get();
  platform::Image* image = host ? host->FindImage(UIElementType::Description) : nullptr;
  if (!image) return;
  // Sprites come from the asset services; a row without them keeps its icon hidden.
  std::shared_ptr<BM::QuestLevelData> level;
  if (quest.isMultiLevel) {
    int32_t index = questData.questLevel;
    // When IsLastLevel holds, the index goes back by one: a record at 3 reads the level at index
    // 2.
    if (questData.IsLastLevel(quest)) index = index - 1;
    level = DailyQuestRowLevel(quest, index);
  }
  const BM::QuestType type = quest.isMultiLevel ? (level ? level->questType : BM::QuestType::Text) : quest.questType;
  const bool hasIcon = type == BM::QuestType::KillMobSpecific || (type == BM::QuestType::HaveCurrency && level &&
                                                                  level->currencyRequire == BM::CurrencyID::QuestScore);
  if (!hasIcon) image->gameObject().SetActive(false);
}

void DailyQuestUI::SetAnimator() {
  if (platform::Animator* a = animator.get()) a->SetBool("IsRewarded", dailyQuestState == DailyQuestState::Rewarded);
}

// With questId at -1 the next TakeBinding reports a change, so the name and preview are drawn
// again even if the same quest returns.
void DailyQuestUI::Clear() {
  questId = -1;
  previewBoxIds.clear();
  QuestRewardPreview::Clear(rewardPopUpUI.get());
}

void DailyQuestUI::Reroll() {
  if (OnReload) OnReload();
}

void DailyQuestUI::SetClaimButton(bool on) { SetObject(UIElementType::Claim, on); }

// Hides the title line because a row bound earlier through LoadQuest may still show a title that
// does not belong to these boxes.
void DailyQuestUI::LoadRewardRandom(const std::vector<int32_t>& boxIds) {
  previewBoxIds = boxIds;
  QuestRewardPreview::ShowBoxes(rewardPopUpUI.get(), previewBoxIds, true);
  SetObject(UIElementType::CharacterTitle, false);
}

// A pack counts only when its minimum equals its maximum: packs of 10 to 10 and 5 to 15 points add
// up to 10. An empty list gives 0, which is how LoadQuestLevel hides the line.
void DailyQuestUI::LoadRewardQuestPoint(
    const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::RandomPack>>& packs) {
  int32_t points = 0;
  for (const auto& pack : packs)
    if (pack && pack->itemClass == BM::ItemClass::Currency &&
        pack->itemId == static_cast<int32_t>(BM::CurrencyID::AchievementQuestPoint) &&
        pack->minNumber == pack->maxNumber)
      points = KDR::Numeric::WrapAdd(points, pack->minNumber);
  UIElementHost* host = uiElementHost.get();
  if (points >= 1 && host)
    if (platform::Text* t = host->FindText(UIElementType::AchievementQuestPoint)) t->SetText(std::to_string(points));
  SetObject(UIElementType::AchievementQuestPoint, points >= 1);
}

// Without a delay the claim goes out at once and OnSceneClaim is not called.
void DailyQuestUI::OnClickClaim() {
  if (delayOnSceneClaim > 0) {
    StartCoroutine(DelayedClaim());
    return;
  }
  if (OnClaim) OnClaim(questId);
}

// OnSceneClaim runs before the wait, so whatever it starts has delayOnSceneClaim seconds before
// the owner receives the claim.
platform::Routine DailyQuestUI::DelayedClaim() {
  if (OnSceneClaim) OnSceneClaim();
  co_yield platform::WaitForSeconds{delayOnSceneClaim};
  if (OnClaim) OnClaim(questId);
}

void DailyQuestUI::OnClickReroll() {
  if (OnReroll) OnReroll(questId);
}
