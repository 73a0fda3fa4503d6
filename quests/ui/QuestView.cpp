/*
 * Runs the cyclic quest window on two records held by ClientQuestManager: the current step's, and
 * the quest point record that counts finished steps. LoadQuestData picks the rarity list, the
 * step, the waiting or the completed screen from them, and each screen sets the shared widgets for
 * itself. Button handlers check locally, then send through actions, and the On...Callback and
 * OnCompleted... methods choose the screen again when the reply comes. OnUpdate runs the countdown
 * and asks for a new quest when it ends; with the window closed it can only raise a toast.
 */
#include "quests/ui/QuestView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/scene/SceneUtilsText.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/DataUtilsCommon.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "core/utils/Utf8.h"
#include "data/model/BaseItem.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/static/DataHolder.h"
#include "events/ClientQuestManager.h"
#include "events/NoticeViews.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Service.h"
#include "quests/events/RegisteredSprite.h"
#include "quests/rules/QuestManager.h"
#include "quests/ui/QuestRewardPreview.h"
#include "session/ClientManager.h"
#include "social/notices/ToastView.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/ports/IItemUI.h"
#include "ui/ports/IItemWindow.h"
#include "ui/ports/INavigationManager.h"
#include "ui/ports/IRewardPopUpWindow.h"
#include "world/manager/MonsterHelper.h"
#include "world/manager/WorldManager.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using BM::QuestState;
using BM::QuestType;

// These small helpers accept null, so a window without one of its optional widgets still runs the
// rest of a screen change.
void CyclicShowObject(platform::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
template <class W>
void CyclicShowWidget(W* w, bool on) {
  if (w) w->gameObject().SetActive(on);
}
void CyclicSetText(platform::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
void CyclicSetInteractable(platform::Button* b, bool on) {
  if (b) b->SetInteractable(on);
}
// A missing button reads as not usable. OnUpdate relies on this: its request guard then rests on
// isRequestingNewQuest alone.
bool CyclicInteractable(const platform::Button* b) { return b && b->interactable(); }

std::string CyclicValuePair(float current, float require) {
  using KDR::DataModel::Utils::DataUtils::RoundUpToDecimalPlace;
  return KDR::Numeric::ToText(RoundUpToDecimalPlace(current, 1)) + "/" +
         KDR::Numeric::ToText(RoundUpToDecimalPlace(require, 1));
}

BM::IDataHub* CyclicHub() { return platform::Service<BM::IDataHub>::Get(); }
// Countdowns and prices here take their time from the hub, so they agree with each other; the
// local clock stands in when there is no hub.
platform::DateTime CyclicHubNow() {
  const BM::IDataHub* hub = CyclicHub();
  return hub ? hub->CurrentTime() : platform::DateTime::Now();
}

// The walk guides' token: the session's client token.
std::string CyclicClientToken() {
  const ClientManager* session = ClientManager::Instance();
  return session ? session->GetClientToken() : std::string();
}

constexpr std::string_view kLetterKeyAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

// ---- records

std::shared_ptr<BM::QuestData> QuestView::GetQuestData() const {
  // Fetched from the manager on each call and not cached, so a handler sees the newest record. It
  // may be null at any time, which is why callers test it again.
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  return quests ? quests->GetCyclicQuestData() : nullptr;
}

std::shared_ptr<BM::QuestData> QuestView::GetQuestPoint() const {
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  return quests ? quests->GetCyclicQuestDataQuestPoint() : nullptr;
}

std::shared_ptr<BM::Quest> QuestView::CyclicQuest() const {
  const auto record = GetQuestData();
  return record ? QuestWindowActions::Definition(record->questId) : nullptr;
}

std::shared_ptr<BM::QuestLevelData> QuestView::CurrentLevel() const {
  const auto record = GetQuestData();
  const auto quest = CyclicQuest();
  // Null when the record, the definition or the level is missing, so callers need a single test.
  return record && quest ? quest->GetLevel(*record) : nullptr;
}

std::string QuestView::DescriptionOf(const Quest& quest) const {
  return quest.GetName(UIManager::GetLanguageID()).str();
}

int32_t QuestView::Diamonds() const {
  const ILocalPlayer* player = myCharacter();
  // With no player the balance is 0, so a price of 1 or more is refused while a free action still
  // passes.
  return player ? player->GetCurrency(BM::CurrencyID::Diamond) : 0;
}

// ---- lifecycle

platform::Routine QuestView::OnInitialize() {
  if (BagUI* bag = bagUI.get()) {
    BagUIParams params;
    params.Manager = UIManager::instance();
    params.GetBagEquipment = this;
    const platform::Ref<QuestView> self(this);
    // Both double clicks share one handler: inventory items and ingredients go to the same slot,
    // and MoveEquipmentToQuest decides whether the quest takes them.
    const auto place = [self](BagEquipmentRef item, int32_t index) {
      if (QuestView* v = self.get()) v->MoveEquipmentToQuest(item, index);
    };
    params.DoubleClickInventory = place;
    params.DoubleClickIngredient = place;
    bag->InitializeInternal(params);
  }
  LoadMobIcons();
  QuestRewardPreview::Init(previewRewardProgress.get());
  if (platform::Button* b = buttonFinalReward.get()) {
    // Old listeners are removed first, so initialising again does not make one click open the
    // reward twice.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([self = platform::Ref<QuestView>(this)] {
      if (QuestView* v = self.get()) v->OnClickFinalReward();
    });
  }
  // Stands for "not counted yet" until DisplayQuestPoint stores the first result.
  completedStep = -1;
  co_yield BaseView::OnInitialize();
}

BagEquipmentList QuestView::GetInventory() {
  const ILocalPlayer* player = myCharacter();
  return player ? BagEquipmentList(player->GetContainerItems(ILocalPlayer::ItemContainer::Inventory))
                : BagEquipmentList();
}

BagEquipmentList QuestView::GetIngredient() {
  const ILocalPlayer* player = myCharacter();
  return player ? BagEquipmentList(player->GetContainerItems(ILocalPlayer::ItemContainer::Ingredient))
                : BagEquipmentList();
}

void QuestView::OnPlayerInventoryChange() {
  if (BagUI* bag = bagUI.get()) bag->LoadInventory(GetInventory(), false);
  // The slot points at an item that may have just left the inventory, so it is emptied and the
  // player has to place the item again.
  ClearSlot();
}

void QuestView::OnPlayerIngredientChange() {
  if (BagUI* bag = bagUI.get()) bag->LoadIngredient(GetIngredient(), false);
  ClearSlot();
}

void QuestView::OnPlayerEquipmentChange(const std::shared_ptr<Equipment>& equipment) {
  if (BagUI* bag = bagUI.get(); bag && equipment) bag->OnSetEquipment(equipment, false);
}

void QuestView::OnPlayerSetIngredient(const std::shared_ptr<Equipment>& equipment) {
  // Unlike the handlers above, this one works while the window is open and leaves the slot as it
  // is. It also refreshes the item window if that is showing the changed ingredient.
  if (!IsOpen()) return;
  if (BagUI* bag = bagUI.get()) bag->LoadIngredient(GetIngredient(), false);
  UIManager* ui = UIManager::instance();
  if (IItemWindow* item = ui ? ui->FindViewWith<IItemWindow>() : nullptr; item && equipment)
    item->ReloadIfViewing(equipment);
}

void QuestView::OnLoadDataUI(BaseViewParamRef param) {
  CloseDefaultView();
  if (const ILocalPlayer* player = myCharacter())
    if (BagUI* bag = bagUI.get()) bag->OnLoadDataUI(*player, BagUI::TAB_INVENTORY);
  ClearSlot();
  gameObject().SetActive(true);
  BaseView::OnLoadDataUI(std::move(param));
  // Reset before LoadQuestData, because loading the step may already send a request for a new
  // quest.
  if (ClientQuestManager* quests = ClientQuestManager::Instance()) quests->ResetQuestErrorRetryCount();
  LoadQuestData();
}

void QuestView::OnClosed() {
  CyclicShowObject(panelListQuest.get(), false);
  // The counterpart of AddLogicClickEquipment in LoadStep; without it the window's item click
  // logic would outlive the window.
  if (UIManager* ui = UIManager::instance()) ui->RemoveLogicClickEquipment(onClickEquipment.get());
  LoadDefaultView();
  BaseView::OnClosed();
  gameObject().SetActive(false);
}

// ---- choosing the screen

bool QuestView::StepRunning(const QuestData& record) {
  // The state alone is not enough: a quest in progress whose step is not ongoing counts as
  // waiting.
  return record.questState == QuestState::Inprogress && record.IsStepOngoing();
}

bool QuestView::QuestPointComplete() const {
  const auto point = GetQuestPoint();
  QuestManager* check = point ? QuestManager::ClientGetInstance() : nullptr;
  // Without a point record or a quest manager the answer is false, so callers fall through to
  // their other screens.
  return check && check->CheckQuest(*point, nullptr, "").errorCode == ErrorCode::Success;
}

void QuestView::LoadQuestData() {
  const auto point = GetQuestPoint();
  // No point record, or one that is untouched or already paid, means that no series is running and
  // a rarity has to be chosen first.
  if (!point || point->questState == QuestState::None || point->questState == QuestState::Rewarded) {
    CloseProgressPanel();
    ShowRarityList();
    return;
  }
  CyclicShowObject(panelListQuest.get(), false);
  const auto record = GetQuestData();
  // The running step is tested before the point record, so a step still under way keeps its screen
  // even when the point check passes.
  if (record && StepRunning(*record)) return LoadStep();
  if (QuestPointComplete()) return LoadQuestComplete();
  // Reached when no step is running: a paid step, or one in progress without an ongoing step,
  // waits for the next one.
  if (record && (record->questState == QuestState::Rewarded || record->questState == QuestState::Inprogress))
    return LoadWaitingStep();
  // Neither running nor paid: the step once its waiting time has passed, else the wait.
  if (record && record->GetNextQuestTime(CyclicHubNow()).TotalSeconds() < 0) return LoadStep();
  LoadWaitingStep();
}

void QuestView::ShowRarityList() {
  screen_ = Screen::RarityList;
  // Accept stays off until OnButtonQuestClick stores a rarity.
  CyclicSetInteractable(buttonAccept.get(), false);
  // The first rarity button is switched off and the others on, so index 0 cannot be picked here.
  for (std::size_t i = 0; i < questButton.size(); ++i) CyclicSetInteractable(questButton[i].get(), i != 0);
  CyclicShowObject(panelListQuest.get(), true);
  // No quest is taken: the body says how to take one rather than stand empty.
  SetDescription(UIManager::GetDialog(kPickRarityDialog));
}

void QuestView::CloseProgressPanel() { CyclicShowObject(panelQuestProgress.get(), false); }

void QuestView::ShowPanelAlone(platform::GameObject* panel) {
  // One pass shows the wanted panel and hides its siblings, so two step panels cannot stand open
  // together. Passing null hides all five, which is how HideStepPanels uses it.
  for (platform::GameObject* p : {questMobBossParent.get(), questStatParent.get(), questPlayerStatParent.get(),
                                  questItemParent.get(), questTextParent.get()})
    CyclicShowObject(p, p == panel);
}

void QuestView::HideStepPanels() { ShowPanelAlone(nullptr); }

void QuestView::HideItemStats() {
  for (const auto& row : itemStatUis) CyclicShowWidget(row.get(), false);
}

void QuestView::ShowBag(bool on) {
  if (BagUI* bag = bagUI.get()) bag->gameObject().SetActive(on);
}

void QuestView::SetDescription(const std::string& text) { CyclicSetText(description.get(), text); }

void QuestView::ShowGuide(bool shine) {
  CyclicShowWidget(buttonGuide.get(), true);
  (void)shine;  // the shine is the button's own tween
}

void QuestView::ClearSlot() {
  // The stored item and the drawn one are cleared together, because the claim reads slotItem_ and
  // the player sees the widget.
  slotItem_ = nullptr;
  if (auto* slot = dynamic_cast<IItemUI*>(itemUI.get())) slot->ClearAndDeActive();
}

void QuestView::LoadStep() {
  const auto record = GetQuestData();
  if (!record) {
    platform::Debug::LogError("[QuestView] LoadStep failed - questData is null");
    return ShowRarityList();
  }
  const auto quest = CyclicQuest();
  if (!quest) {
    platform::Debug::LogError(std::string("[QuestView] Quest config not found for ID ") +
                              std::to_string(record->questId) + ", requesting new quest");
    // A record whose definition or level is unknown cannot be played, so a new quest is requested
    // and the rarity list shows meanwhile. A quest that is not multi-level is only logged, without
    // a request.
    if (actions.getOrAddCyclicQuest) actions.getOrAddCyclicQuest();
    return ShowRarityList();
  }
  if (!quest->isMultiLevel) {
    platform::Debug::LogWarning(std::string("[QuestView] Quest ") + std::to_string(record->questId) +
                                " is not multi-level");
    return ShowRarityList();
  }
  const auto level = quest->GetLevel(*record);
  if (!level) {
    platform::Debug::LogError(std::string("[QuestView] Quest level not found: questId=") +
                              std::to_string(record->questId) + ", level=" + std::to_string(record->questLevel) +
                              ", requesting new quest");
    if (actions.getOrAddCyclicQuest) actions.getOrAddCyclicQuest();
    return ShowRarityList();
  }
  screen_ = Screen::Step;
  // Item clicks get this window's logic from here on; OnClosed takes it off again.
  if (UIManager* ui = UIManager::instance()) ui->AddLogicClickEquipment(onClickEquipment.get());
  // The rarity list shows without it.
  CyclicShowWidget(buttonCompleteStep.get(), true);
  CyclicShowWidget(buttonCompleteQuest.get(), false);
  CyclicShowWidget(skipCountDown.get(), false);
  CyclicShowWidget(buttonGuide.get(), false);
  if (platform::Text* label = labelQuest.get()) label->SetColor(UIRes::GetColor(record->questRareType));
  DisplayQuestPoint();
  HideItemStats();
  // Kept for OnCLickGuide, which chooses its help by the type of the step last loaded.
  currentQuestType = level->questType;
  currentEquipmentType = level->equipmentType;

  QuestManager* check = QuestManager::ClientGetInstance();
  const KDR::QuestModule::QuestProperties* p = check ? &check->questProperties() : nullptr;
  // Reads one counter through a member pointer and answers 0 without a quest manager, so the cases
  // below need no null test.
  const auto count = [&](int32_t KDR::QuestModule::QuestProperties::*field) { return p ? p->*field : 0; };
  switch (level->questType) {
    case QuestType::KillMobNumber:
      ShowBag(false);
      DisplayStepMobBoss(*quest, count(&KDR::QuestModule::QuestProperties::killMobNumber), mobSprites, mobIds);
      break;
    case QuestType::KillBossNumber:
      ShowBag(false);
      DisplayStepMobBoss(*quest, count(&KDR::QuestModule::QuestProperties::killBossNumber), bossSprites, bossIds);
      break;
    case QuestType::OpenChestNumber:
      ShowBag(false);
      DisplayStepPlayerStat(*quest, count(&KDR::QuestModule::QuestProperties::chestNumber));
      break;
    case QuestType::KillPlayerNumber:
      ShowBag(false);
      ShowGuide(false);
      DisplayStepPlayerStat(*quest, count(&KDR::QuestModule::QuestProperties::killPlayerNumber));
      break;
    case QuestType::HaveItem:
    case QuestType::CraftItem: {
      ShowBag(true);
      const auto& stats = record->requireStatValues;
      const bool firstIsChance =
          !stats.empty() && stats.front() && stats.front()->statType == BM::StatType::SuccessChance;
      // Ingredient and crafting quests offer a guide, except when the first required stat is
      // SuccessChance. An ingredient quest whose first stat is another one shows the button.
      if ((quest->equipmentType == EquipmentType::Ingredient || quest->questType == QuestType::CraftItem) &&
          !firstIsChance)
        ShowGuide(true);
      HideItemStats();
      ClearSlot();
      if (platform::Image* h = hint.get())
        h->SetSprite(UIRes::FindUIElement<EquipmentType, platform::SpriteRef>(quest->equipmentType));
      ShowPanelAlone(questItemParent.get());
      SetDescription(DescriptionOf(*quest));
      // Stops at the shorter of the two lists. Rows beyond the stats stay hidden from the
      // HideItemStats call above.
      for (std::size_t i = 0; i < stats.size() && i < itemStatUis.size(); ++i) {
        platform::Text* row = itemStatUis[i].get();
        if (!row || !stats[i]) continue;
        row->SetText(KDR::Numeric::ToText(KDR::DataModel::Utils::DataUtils::RoundUpToDecimalPlace(stats[i]->value, 1)));
        row->gameObject().SetActive(true);
      }
      break;
    }
    case QuestType::Text:
      ShowBag(false);
      ShowGuide(true);
      // Loading the step again also wipes what the player had typed.
      if (platform::InputField* field = inputField.get()) field->SetText("");
      ShowPanelAlone(questTextParent.get());
      SetDescription(DescriptionOf(*quest));
      LayOutLetterKeys(*quest, *record);
      break;
    case QuestType::JoinClan:
      ShowBag(false);
      HideStepPanels();
      SetDescription(DescriptionOf(*quest));
      break;
    case QuestType::PlayerStat: {
      ShowBag(true);
      SetDescription(DescriptionOf(*quest));
      // Hidden first, then switched on one by one below, so entries of an earlier quest with more
      // stats do not remain.
      for (const auto& o : playerStatObjects) CyclicShowObject(o.get(), false);
      const auto& stats = record->requireStatValues;
      for (std::size_t i = 0; i < stats.size(); ++i) {
        if (!stats[i]) continue;
        const auto ownStat = p && p->statData ? p->statData->GetStat(stats[i]->statType) : nullptr;
        // A stat the player lacks counts as 0, so the row still shows the requirement, as 0
        // against the wanted value.
        const float own = ownStat ? ownStat->value : 0;
        // Icons, values and row objects are three separate lists that may differ in length, so the
        // index is checked against each.
        if (i < playerStatIcons.size())
          if (platform::Image* icon = playerStatIcons[i].get())
            icon->SetSprite(UIRes::FindUIElement<BM::StatType, platform::SpriteRef>(stats[i]->statType));
        if (i < playerStatValues.size())
          CyclicSetText(playerStatValues[i].get(), CyclicValuePair(own, stats[i]->value));
        if (i < playerStatObjects.size()) CyclicShowObject(playerStatObjects[i].get(), true);
      }
      ShowPanelAlone(questPlayerStatParent.get());
      break;
    }
    case QuestType::HaveCurrency: HandleUiQuestHaveCurrency(*quest, *record); break;
    default: break;
  }

  CyclicSetText(abandonCost.get(), std::to_string(record->GetAbandonCost()));
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  // OnClickSkip works out the price from the same inputs, so the number shown matches the one
  // tested against the player's diamonds, unless time has changed it.
  DisplayRerollCost(record->GetRerollCost(quests ? quests->GetCyclicQuestRerollNumber() : 0, CyclicHubNow()));
  CyclicShowWidget(buttonAbandonQuest.get(), true);
  CyclicShowWidget(buttonSkip.get(), quest->canReroll);
  CyclicShowObject(stepReward.get(), true);
  QuestRewardPreview::ShowBoxes(previewRewardProgress.get(),
                                std::vector<int32_t>(level->boxIds.begin(), level->boxIds.end()), false);
  // Needed because the waiting screen and the countdown both switch this button off.
  CyclicSetInteractable(buttonCompleteStep.get(), true);
  CyclicShowObject(panelQuestProgress.get(), true);
}

void QuestView::LayOutLetterKeys(const Quest& quest, const QuestData& record) {
  (void)record;
  letterKeys_ = BuildLetterKeys(quest.anwser.str(), random_);
  // Keys are handed out by index, so letters beyond the last button cannot be typed; the log line
  // makes such an answer easy to find.
  if (letterKeys_.size() > buttonsInput.size())
    platform::Debug::LogWarning(std::string("[QuestView] The answer of quest ") + std::to_string(quest.id) + " needs " +
                                std::to_string(letterKeys_.size()) + " letter keys, the window has " +
                                std::to_string(buttonsInput.size()));
  const platform::Ref<QuestView> self(this);
  // Walks all buttons, not just the used ones, so keys left from a longer set lose their text and
  // listener and are hidden.
  for (std::size_t i = 0; i < buttonsInput.size(); ++i) {
    platform::Button* key = buttonsInput[i].get();
    const bool used = i < letterKeys_.size();
    if (i < textsInput.size()) CyclicSetText(textsInput[i].get(), used ? letterKeys_[i] : std::string());
    if (!key) continue;
    // The layout runs with each load of a text step. Without this, one press would add a letter
    // for every earlier load.
    key->onClick.RemoveAllListeners();
    key->gameObject().SetActive(used);
    if (!used) continue;
    // The letter is captured by value, because letterKeys_ is replaced by the next layout.
    key->onClick.AddListener([self, letter = letterKeys_[i]] {
      QuestView* v = self.get();
      if (platform::InputField* field = v ? v->inputField.get() : nullptr) field->SetText(field->text() + letter);
    });
  }
}

// Builds the keyboard for an answer: its distinct letters in random order, then random other
// letters up to kLetterKeys. "go home" gives G, O, H, M and E once each and then fillers. An
// answer with more distinct letters than kLetterKeys gets no fillers and is not cut.
std::vector<std::string> QuestView::BuildLetterKeys(std::string_view answer, std::mt19937& random) {
  std::vector<std::string> letters;
  std::size_t pos = 0;
  while (pos < answer.size()) {
    // Reads one whole UTF-8 character and moves pos past it, so an accented letter becomes one key
    // and not several broken bytes.
    char32_t c = KDR::Utf8::Next(answer, pos);
    if (c == U' ' || c == U'\t' || c == U'\n' || c == U'\r') continue;
    // Only a to z are raised to capitals; other characters keep the case in which the answer is
    // written.
    if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
    std::string letter;
    KDR::Utf8::Append(letter, c);
    if (std::find(letters.begin(), letters.end(), letter) == letters.end()) letters.push_back(std::move(letter));
  }
  // Shuffled by sorting on a random key, as every key set is drawn anew.
  std::vector<std::pair<uint32_t, std::string>> keyed;
  for (auto& l : letters) keyed.emplace_back(random(), std::move(l));
  // Compares the random keys alone, so two equal keys leave their letters in the order of the
  // answer.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  letters.clear();
  for (auto& k : keyed) letters.push_back(std::move(k.second));
  std::string missing;
  // Holds the alphabet letters that the answer does not use, so a filler cannot repeat a key.
  for (char c : kLetterKeyAlphabet)
    if (std::find(letters.begin(), letters.end(), std::string(1, c)) == letters.end()) missing += c;
  // Fillers go after the answer's letters, so when buttons are short the fillers are the first to
  // lose theirs. Each drawn letter is erased from the pool, and the loop ends early if the pool
  // runs dry.
  while (letters.size() < kLetterKeys && !missing.empty()) {
    const std::size_t at = std::uniform_int_distribution<std::size_t>(0, missing.size() - 1)(random);
    letters.emplace_back(1, missing[at]);
    missing.erase(at, 1);
  }
  return letters;
}

void QuestView::DisplayStepMobBoss(const Quest& quest, int32_t currentValue,
                                   const std::vector<platform::SpriteRef>& sprites, const std::vector<int32_t>& ids) {
  const auto record = GetQuestData();
  // One button per icon, and one more with the default icon.
  while (mobButtonTemplate && mobUICache.size() < sprites.size() + 1) {
    platform::GameObject* copy =
        platform::Instantiate(&mobButtonTemplate->gameObject(), mobButtonTemplate->gameObject().parent());
    mobUICache.emplace_back(copy ? copy->GetComponent<platform::Button>() : nullptr);
    // The null entry just added would let the loop carry on with failing copies, so it stops at
    // the first failure.
    if (!copy) break;
  }
  const platform::Ref<QuestView> self(this);
  for (std::size_t i = 0; i < mobUICache.size(); ++i) {
    platform::Button* b = mobUICache[i].get();
    if (!b) continue;
    b->onClick.RemoveAllListeners();
    // With 3 icons and 6 pooled buttons, buttons 0 to 2 show the icons, 3 the default icon, and 4
    // and 5 are hidden. The default one gets no listener, as it stands for no single mob.
    if (i > sprites.size()) {
      b->gameObject().SetActive(false);
      continue;
    }
    b->gameObject().SetActive(true);
    if (platform::Image* icon = b->image())
      icon->SetSprite(i < sprites.size() ? sprites[i] : RegisteredSprite::DefaultSprite());
    if (i < sprites.size() && i < ids.size())
      b->onClick.AddListener([self, id = ids[i]] {
        if (QuestView* v = self.get())
          if (UIManager* ui = UIManager::instance()) ui->DisplayWiki(id, false, v);
      });
  }
  // Both numbers are counted from the value at the start of the step. A start of 100, a goal of
  // 150 and a counter now at 130 show as 30/50.
  if (record)
    CyclicSetText(statMobBossValue.get(), std::to_string(currentValue - record->initialValue) + "/" +
                                              std::to_string(record->requireValue - record->initialValue));
  SetDescription(DescriptionOf(quest));
  ShowPanelAlone(questMobBossParent.get());
}

void QuestView::DisplayStepPlayerStat(const Quest& quest, int32_t currentValue) {
  // Counted from the start of the step, as for mobs, because the counter itself runs on across
  // quests.
  if (const auto record = GetQuestData())
    CyclicSetText(statValue.get(), std::to_string(currentValue - record->initialValue) + "/" +
                                       std::to_string(record->requireValue - record->initialValue));
  SetDescription(DescriptionOf(quest));
  if (platform::Image* icon = statIcon.get())
    icon->SetSprite(UIRes::FindUIElement<QuestType, platform::SpriteRef>(quest.questType));
  ShowPanelAlone(questStatParent.get());
}

void QuestView::DisplayStepCurrency(const Quest& quest, int32_t currentValue) {
  // A balance is compared as it stands, so unlike the counters no starting value is taken off: 400
  // held of 1000 shows as 400/1000.
  if (const auto record = GetQuestData())
    CyclicSetText(statValue.get(), std::to_string(currentValue) + "/" + std::to_string(record->requireValue));
  SetDescription(DescriptionOf(quest));
  if (platform::Image* icon = statIcon.get())
    icon->SetSprite(UIRes::FindUIElement<QuestType, platform::SpriteRef>(quest.questType));
  ShowPanelAlone(questStatParent.get());
}

void QuestView::HandleUiQuestHaveCurrency(const Quest& quest, const QuestData& record) {
  const auto level = quest.GetLevel(record);
  if (!level) {
    platform::Debug::LogError(std::string("[QuestView] HandleUiQuestHaveCurrency - quest level not found: ") +
                              std::to_string(record.questId) + " level " + std::to_string(record.questLevel));
    return;
  }
  const ILocalPlayer* player = myCharacter();
  // Gold, diamonds and shards are read from the player's balance. Trophies and craft score come
  // from the quest manager's properties below and are shown as gains since the step began.
  const auto currency = [&](BM::CurrencyID id) { return player ? player->GetCurrency(id) : 0; };
  QuestManager* check = QuestManager::ClientGetInstance();
  switch (level->currencyRequire) {
    case BM::CurrencyID::Gold:
    case BM::CurrencyID::Diamond:
      ShowBag(true);
      DisplayStepCurrency(quest, currency(level->currencyRequire));
      break;
    case BM::CurrencyID::Shard:
      ShowBag(false);
      DisplayStepCurrency(quest, currency(BM::CurrencyID::Shard));
      break;
    case BM::CurrencyID::PlayerTrophy:
      ShowBag(false);
      ShowGuide(false);
      DisplayStepPlayerStat(quest, check ? check->questProperties().trophy : 0);
      break;
    case BM::CurrencyID::CraftScore:
      ShowBag(false);
      DisplayStepPlayerStat(quest, check ? check->questProperties().craftNumber : 0);
      break;
    default:
      platform::Debug::LogError(std::string("[QuestView][HandleUiQuestHaveCurrency] enum not implement ") +
                                std::string(KDR::EnumName(level->currencyRequire)));
      break;
  }
}

void QuestView::DisplayRerollCost(int32_t price) {
  // Anything below 1 counts as free: the currency icon goes and the word for free replaces the
  // number. OnUpdate passes 0 for this once the step's time has run out.
  if (price < 1) {
    CyclicShowWidget(iconCost.get(), false);
    CyclicSetText(skipCost.get(), UIManager::GetDialog(kFreeDialog));
    return;
  }
  CyclicShowWidget(iconCost.get(), true);
  CyclicSetText(skipCost.get(), std::to_string(price));
}

void QuestView::LoadQuestComplete() {
  screen_ = Screen::Completed;
  HideStepPanels();
  HideItemStats();
  CyclicShowObject(stepReward.get(), false);
  DisplayQuestPoint();
  // With the series finished, the final claim button is the one action left; OnCompletedQuestPoint
  // brings three of these buttons back.
  for (platform::Button* b : {buttonCompleteStep.get(), buttonSkip.get(), buttonGuide.get(), buttonAbandonQuest.get()})
    CyclicShowWidget(b, false);
  SetDescription(UIManager::GetDialog(kCompletedDialog));
  CyclicShowWidget(buttonCompleteQuest.get(), true);
}

void QuestView::LoadWaitingStep() {
  screen_ = Screen::Waiting;
  HideStepPanels();
  HideItemStats();
  CyclicShowWidget(buttonCompleteQuest.get(), false);
  CyclicShowWidget(buttonGuide.get(), false);
  CyclicShowWidget(skipCountDown.get(), false);
  DisplayQuestPoint();
  CyclicShowWidget(buttonCompleteStep.get(), true);
  // The button stays in sight but is switched off, and OnUpdate depends on that: it sends its
  // request for a new quest when it finds the button off after the wait.
  CyclicSetInteractable(buttonCompleteStep.get(), false);
}

void QuestView::DisplayQuestPoint() {
  const auto point = GetQuestPoint();
  QuestManager* check = QuestManager::ClientGetInstance();
  // Without a record or a manager the last drawn progress stays as it is.
  if (!point || !check) return;
  const auto result = check->CheckQuest(*point, nullptr, "");
  completedStep = result.current;
  totalStep = result.require;
  CyclicSetText(progressText.get(), std::to_string(completedStep) + "/" + std::to_string(totalStep));
  if (platform::Slider* slider = progressSlider.get()) {
    slider->SetMinValue(0);
    // At least 1, so the slider keeps a real range when the requirement is 0. A negative count is
    // likewise drawn as 0 below.
    slider->SetMaxValue(static_cast<float>(std::max(totalStep, 1)));
    slider->SetValue(static_cast<float>(completedStep < 1 ? 0 : completedStep));
    // The step reward marker stands at the end of the filled part.
    platform::RectTransform* fill = slider->fillRect();
    platform::GameObject* marker = stepReward.get();
    // Runs after the value is set, since the marker's place is the width of the filled part; its
    // height is kept.
    if (auto* at = marker ? marker->GetComponent<platform::RectTransform>() : nullptr; at && fill) {
      const platform::Vector2 place = at->anchoredPosition();
      at->SetAnchoredPosition({fill->rect().width, place.y});
    }
  }
  CyclicShowWidget(buttonFinalReward.get(), true);
}

// ---- the periodic update

void QuestView::OnUpdate() {
  const ILocalPlayer* player = myCharacter();
  if (!player || !player->isInitialized()) return;
  // When mapReady is set it replaces the world manager's test; otherwise nothing runs until the
  // map is initialised.
  if (mapReady ? !mapReady() : !(WorldManager::Instance() && WorldManager::Instance()->IsMapInitialized())) return;
  const auto record = GetQuestData();
  const auto point = GetQuestPoint();
  // An empty lastUpdate gives the countdown nothing to start from, so the record is left alone.
  if (!record || !point || record->lastUpdate.str().empty()) return;
  if (!IsOpen()) return RunInBackground();
  const auto quest = CyclicQuest();
  const platform::TimeSpan left = record->GetNextQuestTime(CyclicHubNow());
  if (StepRunning(*record) && quest) {
    // Once the step's time has passed, the countdown goes and the skip is shown as free; until
    // then the remaining time is redrawn on each update.
    if (left.TotalSeconds() < 0) {
      CyclicShowWidget(skipCountDown.get(), false);
      DisplayRerollCost(0);
    } else {
      CyclicShowWidget(skipCountDown.get(), true);
      DisplayTextTime(skipCountDown.get(), left);
    }
    // Balances change without a quest event, so for these two types the step's numbers are
    // refreshed here.
    if (quest->questType == QuestType::DiamondNumber || quest->questType == QuestType::GoldNumber)
      DisplayStepCurrency(*quest,
                          player->GetCurrency(quest->questType == QuestType::DiamondNumber ? BM::CurrencyID::Diamond
                                                                                           : BM::CurrencyID::Gold));
    return;
  }
  // A paid or finished series has no next step to wait for, so neither the countdown nor a request
  // applies.
  if (point->questState == QuestState::Rewarded || QuestPointComplete()) return;
  if (left.TotalSeconds() < 0) {
    // One request per expiry: the button stays usable until the reply chooses the screen again.
    if (!isRequestingNewQuest && !CyclicInteractable(buttonCompleteStep.get())) {
      // Set before the request goes out and cleared by OnNewQuestCallback, so updates in between
      // do not send it again.
      isRequestingNewQuest = true;
      CyclicSetInteractable(buttonCompleteStep.get(), true);
      if (actions.getOrAddCyclicQuest) actions.getOrAddCyclicQuest();
    }
    return;
  }
  SetDescription(CooldownText(UIManager::GetDialog(kNextQuestInDialog), left));
  // Off again on each waiting update, which also re-arms the request above for the moment the time
  // runs out.
  CyclicSetInteractable(buttonCompleteStep.get(), false);
}

std::string QuestView::CooldownText(const std::string& nextQuestIn, platform::TimeSpan left) {
  // Fractions are dropped and negative time counts as 0. With 3725.8 seconds left, 3725 gives 1
  // hour, 2 minutes and 5 seconds, written 1:2:5 without leading zeros.
  const int64_t total = static_cast<int64_t>(std::floor(left.TotalSeconds()));
  const int64_t seconds = std::max<int64_t>(total, 0);
  return nextQuestIn + " " + std::to_string(seconds / 3600) + ":" + std::to_string(seconds / 60 % 60) + ":" +
         std::to_string(seconds % 60);
}

void QuestView::RunInBackground() {
  const auto record = GetQuestData();
  const auto point = GetQuestPoint();
  if (!record || !point || !StepRunning(*record) || point->questState == QuestState::Rewarded) return;
  const auto level = CurrentLevel();
  if (!level) return;
  // Quest, level and received step together identify one step, so the toast shows once for it and
  // again when any of the three changes.
  const std::tuple<int32_t, int32_t, int32_t> step{record->questId, record->questLevel, record->receivedStep};
  if (isNotificationted && toastedStep_ == step) return;
  // These types need an item from the slot or a typed answer, so they cannot be checked without
  // the player.
  if (level->questType == QuestType::HaveItem || level->questType == QuestType::Text ||
      level->questType == QuestType::CraftItem)
    return;
  QuestManager* check = QuestManager::ClientGetInstance();
  if (!check || check->CheckQuest(*record, nullptr, "").errorCode != ErrorCode::Success) return;
  isNotificationted = true;
  toastedStep_ = step;
  if (auto* ui = platform::Service<IUIManager>::Get())
    if (IToastView* toast = ui->FindViewWith<IToastView>("ToastViewLeft"))
      toast->Load(ToastView::QuestNotice(*record), true);
}

// ---- callbacks

void QuestView::OnNewQuestCallback() {
  if (!IsOpen()) return;
  // Both flags fall before the reload, so the new quest can raise its own toast and its own
  // request later.
  isNotificationted = false;
  isRequestingNewQuest = false;
  LoadQuestData();
}

void QuestView::OnCompletedQuest() {
  const auto record = GetQuestData();
  // The point record is tested first here, while LoadQuestData prefers a running step; after a
  // completed step the final claim takes the lead. A record that fits none of the branches leaves
  // the screen unchanged.
  if (QuestPointComplete()) return LoadQuestComplete();
  if (record && !StepRunning(*record) &&
      (record->questState == QuestState::Rewarded || record->questState == QuestState::Inprogress))
    return LoadWaitingStep();
  if (record && StepRunning(*record)) {
    isNotificationted = false;
    LoadStep();
  }
}

void QuestView::OnCompletedQuestPoint() {
  if (!IsOpen()) return;
  ShowRarityList();
  CloseProgressPanel();
  // LoadQuestComplete hid these along with the guide button. They are restored for the next
  // series, and the guide is left to LoadStep.
  for (platform::Button* b : {buttonCompleteStep.get(), buttonSkip.get(), buttonAbandonQuest.get()})
    CyclicShowWidget(b, true);
}

void QuestView::OnRerollQuestError(const RerollQuestErrorResponse& response) {
  if (IsOpen()) platform::Debug::LogWarning(std::string("[QuestView] Reroll error: ") + response.ErrorMessage.str());
}

void QuestView::OnAbandonQuestError(const AbandonQuestErrorResponse& response) {
  if (IsOpen()) platform::Debug::LogWarning(std::string("[QuestView] Abandon error: ") + response.ErrorMessage.str());
}

// ---- actions

void QuestView::OnButtonQuestClick(int index) {
  // The index doubles as the rarity: OnClickAccept casts it straight to RareType, so the buttons
  // have to stand in the order of that enum.
  selectedQuestRare = index;
  CyclicSetInteractable(buttonAccept.get(), true);
}

void QuestView::OnButtonQuestNormal() {
  // -1 means that nothing is chosen, and OnClickAccept refuses it even if the button could still
  // be pressed.
  selectedQuestRare = -1;
  if (CyclicInteractable(buttonAccept.get())) CyclicSetInteractable(buttonAccept.get(), false);
}

void QuestView::OnClickAccept() {
  if (selectedQuestRare < 0) return;
  CyclicShowWidget(buttonCompleteQuest.get(), false);
  if (actions.newCyclicQuest) actions.newCyclicQuest(static_cast<BM::RareType>(selectedQuestRare));
}

std::string QuestView::CleanAnswer(std::string_view typed) {
  namespace SU = KDR::Scene::SceneUtils;
  // The letter keys type capitals, so case and spaces are evened out. The check and the request
  // both get this cleaned text.
  return SU::GetLowerTextString(SU::RemoveSpaceTextString(typed));
}

void QuestView::SendClaim(const std::shared_ptr<Equipment>& item, const std::string& answer) {
  const auto record = GetQuestData();
  if (!record || !actions.completeQuests) return;
  BM::CompleteQuestRequest request;
  request.QuestWantToComplete = platform::List<int32_t>(std::vector<int32_t>{record->questId});
  // An absent item or answer is sent as a null string and not as an empty one, so the request
  // tells "none" from "blank".
  request.EquipmentId = item ? platform::Str(item->id) : platform::Str(nullptr);
  request.Anwser = answer.empty() ? platform::Str(nullptr) : platform::Str(answer);
  request.QuestCategory = BM::QuestCategory::CyclicQuest;
  actions.completeQuests(std::move(request));
}

void QuestView::OnClickCompleteStep() {
  const auto record = GetQuestData();
  if (!record) return platform::Debug::LogWarning("[QuestView] OnClickCompleteStep - questData is null");
  const auto quest = CyclicQuest();
  if (!quest)
    return platform::Debug::LogError(std::string("[QuestView] OnClickCompleteStep - quest config not found: ") +
                                     std::to_string(record->questId));
  const auto level = quest->GetLevel(*record);
  if (!level)
    return platform::Debug::LogError(std::string("[QuestView] OnClickCompleteStep - quest level not found: ") +
                                     std::to_string(record->questId) + " level " + std::to_string(record->questLevel));
  QuestManager* check = QuestManager::ClientGetInstance();
  if (!check) return;
  // Starts as an error, so a case that breaks out before its check, as with an empty slot, still
  // ends in the message below.
  ErrorCode result = ErrorCode::UnknownError;
  switch (level->questType) {
    case QuestType::KillMobNumber:
    case QuestType::KillBossNumber:
    case QuestType::OpenChestNumber:
    case QuestType::KillPlayerNumber:
    case QuestType::JoinClan:
    case QuestType::PlayerStat:
    case QuestType::HaveCurrency:
      // These types are proven by the player's own records, so the check needs no item or answer.
      // A failed check sends nothing.
      result = check->CheckQuest(*record, nullptr, "").errorCode;
      if (result == ErrorCode::Success) SendClaim(nullptr, "");
      break;
    case QuestType::HaveItem: {
      const ILocalPlayer* player = myCharacter();
      // The item is looked up again by id among the player's belongings, so a slot item that has
      // since been spent does not pass.
      const auto item = slotItem_ && player ? player->GetEquipment(slotItem_->id.str()) : nullptr;
      if (!item) break;
      result = check->CheckQuest(*record, item.get(), "").errorCode;
      if (result != ErrorCode::Success) break;
      UIManager* ui = UIManager::instance();
      const auto card = ui ? ui->GetCard(item->itemId) : nullptr;
      // Gear is handed in at once. An ingredient asks for confirmation first, and so does an item
      // whose card cannot be found.
      if (card && card->equipmentType != EquipmentType::Ingredient) {
        DoCompleteHaveItem();
      } else {
        Notify(kHandInIngredientDialog, false, [self = platform::Ref<QuestView>(this)] {
          if (QuestView* v = self.get()) v->DoCompleteHaveItem();
        });
      }
      break;
    }
    case QuestType::Text: {
      const platform::InputField* field = inputField.get();
      const std::string typed = field ? field->text() : std::string();
      if (typed.empty()) {
        // An empty field counts as a wrong answer without asking the quest manager.
        result = ErrorCode::AnswerMismatch;
        break;
      }
      const std::string answer = CleanAnswer(typed);
      result = check->CheckQuest(*record, nullptr, answer).errorCode;
      if (result == ErrorCode::Success) SendClaim(nullptr, answer);
      break;
    }
    case QuestType::CraftItem:
      if (!slotItem_) break;
      result = check->CheckQuest(*record, slotItem_.get(), "").errorCode;
      if (result == ErrorCode::Success) DoCompleteHaveItem();
      break;
    // Types with no case here cannot be completed by this button, so it returns without an error
    // message.
    default: return;
  }
  if (result != ErrorCode::Success) {
    platform::Debug::Log(std::string("Error code ") + std::string(KDR::EnumName(result)));
    Notify(result);
  }
}

// Reads the slot when it runs, so after a confirmation it sends what the slot holds at that
// moment.
void QuestView::DoCompleteHaveItem() { SendClaim(slotItem_, ""); }

void QuestView::OnClickCompleteQuest() {
  const auto point = GetQuestPoint();
  QuestManager* check = QuestManager::ClientGetInstance();
  if (!point || !check || !actions.completeQuests) return;
  // Checked again at the click, as the record may have changed since the button was shown. This
  // claim uses its own category, apart from the steps' claims.
  if (check->CheckQuest(*point, nullptr, "").errorCode != ErrorCode::Success) return;
  BM::CompleteQuestRequest request;
  request.QuestWantToComplete = platform::List<int32_t>(std::vector<int32_t>{point->questId});
  request.QuestCategory = BM::QuestCategory::CyclicQuestPoint;
  actions.completeQuests(std::move(request));
}

void QuestView::OnClickSkip() {
  const auto record = GetQuestData();
  if (!record) return platform::Debug::LogWarning("[QuestView] OnClickSkip - questData is null");
  const auto quest = CyclicQuest();
  if (!quest)
    return platform::Debug::LogError(std::string("[QuestView] OnClickSkip - quest config not found: ") +
                                     std::to_string(record->questId));
  if (!quest->canReroll) return;
  const platform::DateTime now = CyclicHubNow();
  // The cooling-down refusal applies between steps. A running step may be skipped while its time
  // is still counting, at the price worked out below.
  if (!StepRunning(*record) && record->GetNextQuestTime(now).TotalSeconds() > 0)
    return Notify(kCoolingDownDialog, false);
  if (QuestPointComplete()) return Notify(kCompletedDialog, false);
  // The price the skip button shows now; the server charges its own.
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  const int32_t price = record->GetRerollCost(quests ? quests->GetCyclicQuestRerollNumber() : 0, now);
  // A price of 0 passes even with no diamonds, so a free skip goes through.
  if (Diamonds() < price) return Notify(kNotEnoughMoneyDialog, false);
  CyclicShowWidget(skipCountDown.get(), false);
  // Without a passcode source an empty code is sent along.
  if (actions.reroll)
    actions.reroll(record->questId, BM::QuestCategory::CyclicQuest,
                   actions.walletPassCode ? actions.walletPassCode() : std::string());
}

void QuestView::OnClickAbandon() {
  const auto record = GetQuestData();
  if (!record) return platform::Debug::LogWarning("[QuestView] OnClickAbandon - questData is null");
  // Tested before the dialog opens, so the player is not asked to confirm something they cannot
  // pay for.
  if (Diamonds() < record->GetAbandonCost()) return Notify(kNotEnoughMoneyDialog, false);
  Notify(kAbandonDialog, false, [self = platform::Ref<QuestView>(this)] {
    if (QuestView* v = self.get(); v && v->actions.abandonQuest) v->actions.abandonQuest();
  });
}

void QuestView::RemoveLastChar() {
  platform::InputField* field = inputField.get();
  if (!field || field->text().empty()) return;
  std::string text = field->text();
  // Whole UTF-8 characters: drop the continuation bytes with their lead byte.
  std::size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  // For an A followed by a two-byte letter, the text is 3 bytes long: end starts at 2, steps back
  // to the lead byte at 1, and the cut leaves the A.
  text.erase(end);
  field->SetText(text);
}

int32_t QuestView::GetQuestCardID() const {
  const auto record = GetQuestData();
  // -1 stands for no matching ingredient, here and at the end of the search.
  if (!record || record->requireStatValues.empty() || !record->requireStatValues.front()) return -1;
  const BM::StatType wanted = record->requireStatValues.front()->statType;
  auto& data = BM::DataHolder::Instance();
  const int32_t count = data.GetDataCount<BM::Card>();
  for (int32_t i = 0; i < count; ++i) {
    const auto card = data.GetData<BM::Card>(i);
    if (!card || card->equipmentType != EquipmentType::Ingredient || card->stats.empty() || !card->stats.front())
      continue;
    // Only the first stat of the card and of the quest are compared, and the first match in table
    // order wins. The table position is returned as the card id.
    if (card->stats.front()->statType == wanted) return i;
  }
  return -1;
}

void QuestView::OnCLickGuide() {
  const platform::Ref<QuestView> self(this);
  // Wraps a guide method as a dialog callback that resolves the view when the player confirms and
  // skips the call if it is gone.
  const auto run = [self](void (QuestView::*guide)()) {
    return [self, guide] {
      if (QuestView* v = self.get()) (v->*guide)();
    };
  };
  const auto help = [this](std::size_t picture, int dialog) {
    CyclicShowObject(guidePanel.get(), true);
    // A picture index beyond the configured images gives an empty sprite, so the text still
    // appears.
    if (SeasonUI* cell = helpUI.get())
      cell->Load(picture < helpGuideImages.size() ? helpGuideImages[picture] : platform::SpriteRef(), dialog);
  };
  switch (currentQuestType) {
    case QuestType::KillPlayerNumber: help(0, kKillPlayerHelpDialog); break;
    case QuestType::TrophyNumber: help(1, kTrophyHelpDialog); break;
    case QuestType::HaveItem: {
      // Gear to be handed in has no guide; the walk below leads to ingredients alone.
      if (currentEquipmentType != EquipmentType::Ingredient) break;
      const int32_t card = GetQuestCardID();
      const BM::IDataHub* hub = CyclicHub();
      const std::vector<int32_t> centre = hub ? hub->IngredientCenter() : std::vector<int32_t>{};
      // An ingredient that the hub does not list as available in the centre gets a plain message,
      // since walking there would not help.
      if (std::find(centre.begin(), centre.end(), card) == centre.end())
        Notify(kIngredientNotInCentreDialog, false);
      else
        Notify(kIngredientGuideDialog, false, run(&QuestView::OnGuideIngredient));
      break;
    }
    case QuestType::Text: {
      const auto record = GetQuestData();
      if (!record) break;
      struct Guide {
        int32_t questId;
        int dialog;
        void (QuestView::*go)();
      };
      // Ties a text quest to its hint dialog and to the walk that follows when the player
      // confirms. Quest 8 shows dialog 525 and then runs OnGuildDonx; a quest without a row gives
      // no hint.
      static constexpr Guide kGuides[] = {
          {0, 523, &QuestView::OnGuildMira},  {1, 523, &QuestView::OnGuildMira},  {4, 524, &QuestView::OnGuildMalice},
          {8, 525, &QuestView::OnGuildDonx},  {12, 526, &QuestView::OnGuildAnbe}, {13, 527, &QuestView::OnGuildOliver},
          {16, 533, &QuestView::OnGuildNami},
      };
      for (const Guide& g : kGuides)
        if (g.questId == record->questId) {
          Notify(g.dialog, false, run(g.go));
          break;
        }
      break;
    }
    case QuestType::CraftItem: Notify(kCraftGuideDialog, false, run(&QuestView::OnGuideCraft)); break;
    default: break;
  }
}

void QuestView::GoNpc(KDR::DataModels::BaseModels::NpcType npcType) {
  // The window closes before the walk begins, and it closes even when there is no navigation
  // service.
  Close();
  if (INavigationManager* nav = platform::Service<INavigationManager>::Get()) nav->GoNPC(npcType, CyclicClientToken());
}

void QuestView::OnGuildMira() { GoNpc(BM::NpcType::Shop); }
void QuestView::OnGuildMalice() { GoNpc(BM::NpcType::Assasin); }
void QuestView::OnGuildDonx() { GoNpc(BM::NpcType::Merge); }
void QuestView::OnGuildAnbe() { GoNpc(BM::NpcType::Artifact); }
void QuestView::OnGuildOliver() { GoNpc(BM::NpcType::ChangeName); }
void QuestView::OnGuildNami() { GoNpc(BM::NpcType::Clan); }

void QuestView::OnGuideIngredient() {
  Close();
  if (INavigationManager* nav = platform::Service<INavigationManager>::Get())
    nav->GoToIngredient(GetQuestCardID(), CyclicClientToken());
}

void QuestView::OnGuideCraft() {
  Close();
  if (INavigationManager* nav = platform::Service<INavigationManager>::Get()) nav->GoToFireCraft(CyclicClientToken());
}

void QuestView::OnClickFinalReward() {
  const auto point = GetQuestPoint();
  if (!point) return platform::Debug::LogWarning("[QuestView] OnClickFinalReward - questData is null");
  const auto quest = QuestWindowActions::Definition(point->questId);
  if (!quest)
    return platform::Debug::LogError(std::string("[QuestView] OnClickFinalReward - quest not found: ") +
                                     std::to_string(point->questId));
  const auto level = quest->GetLevel(*point);
  if (!level)
    return platform::Debug::LogError(std::string("[QuestView] OnClickFinalReward - quest level not found: ") +
                                     std::to_string(point->questId) + " level " + std::to_string(point->questLevel));
  // The reward window's pop-up of possible rewards, unless the window has its own.
  UIManager* ui = UIManager::instance();
  BaseView* rewardWindow = ui ? ui->FindBaseViewWith<IRewardPopUpWindow>() : nullptr;
  auto* popUp = dynamic_cast<IRewardPopUp*>(finalRewardPopUp.get());
  // The window's own pop-up wins; the reward window's random-reward one is borrowed when it has
  // none. With neither, the click does nothing.
  if (!popUp)
    if (auto* window = dynamic_cast<IRewardPopUpWindow*>(rewardWindow)) popUp = window->GetRandomRewardPopUpUI();
  if (!popUp) return;
  popUp->DisplayBoxReward(std::vector<int32_t>(level->boxIds.begin(), level->boxIds.end()), true, false);
  // The view answered by Process is loaded when there is one. Otherwise the reward window is
  // opened, but only if its pop-up was borrowed, as the own pop-up does not live in it.
  if (BaseView* shown = popUp->Process())
    shown->Load();
  else if (rewardWindow && !finalRewardPopUp)
    rewardWindow->Load();
}

void QuestView::MoveEquipmentToQuest(const std::shared_ptr<Equipment>& item, int index) {
  (void)index;
  if (!item) return;
  const auto quest = CyclicQuest();
  // Only crafting and hand-in quests have a slot, so for other types a double click in the bag has
  // no effect.
  if (!quest || (quest->questType != QuestType::CraftItem && quest->questType != QuestType::HaveItem)) return;
  const ILocalPlayer* player = myCharacter();
  // The player's own record of the item is used instead of the one passed in, so an item no longer
  // held cannot enter the slot.
  auto held = player ? player->GetEquipment(item->id.str()) : nullptr;
  if (!held) return;
  slotItem_ = held;
  if (auto* slot = dynamic_cast<IItemUI*>(itemUI.get())) slot->LoadData(held);
}

// ---- mob and boss icons

void QuestView::LoadMobIcons() {
  // Sprites and ids are paired by index, so all four lists are emptied together before they are
  // filled again.
  mobSprites.clear();
  bossSprites.clear();
  mobIds.clear();
  bossIds.clear();
  auto& data = BM::DataHolder::Instance();
  // The smaller of the fixed last id and the last table position, so a short table is not read
  // past its end. With no cards this is -1 and the loop does not run.
  const int32_t last = std::min<int32_t>(kLastMobCardId, data.GetDataCount<BM::Card>() - 1);
  for (int32_t id = 0; id <= last; ++id) {
    const auto card = data.GetData<BM::Card>(id);
    if (!card || card->equipmentType != EquipmentType::Mob) continue;
    if (MonsterHelper::IsOrcRevenge(id) || MonsterHelper::IsMonsterVillage(id)) continue;
    platform::SpriteRef icon = RegisteredSprite::Find(card->GetName(0).str() + " Icon");
    // Skipped before either list grows, which keeps sprites[i] and ids[i] on the same mob;
    // DisplayStepMobBoss opens the guide by that index.
    if (!icon) continue;
    if (MonsterHelper::IsBoss(id)) {
      bossSprites.push_back(std::move(icon));
      bossIds.push_back(id);
    } else {
      mobSprites.push_back(std::move(icon));
      mobIds.push_back(id);
    }
  }
  // Starts at the current pool size, so another call tops the pool up instead of doubling it. The
  // copies stay hidden until DisplayStepMobBoss uses them, and it adds more if there are too few.
  for (int32_t i = static_cast<int32_t>(mobUICache.size()); mobButtonTemplate && i < initialMobPoolSize; ++i) {
    platform::GameObject* copy =
        platform::Instantiate(&mobButtonTemplate->gameObject(), mobButtonTemplate->gameObject().parent());
    if (!copy) break;
    copy->SetActive(false);
    mobUICache.emplace_back(copy->GetComponent<platform::Button>());
  }
}
