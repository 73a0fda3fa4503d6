/*
 * Collects rewards and draws them into pooled cells, or previews what boxes can give. The Append
 * methods fill equips and currencies; Process merges the currencies and then draws, queues behind
 * the reward on screen, or previews the stored box ids. The Display methods draw from the lists or
 * box ids they are given. ClearUI resets what is shown and Clear resets the collected data, so
 * most entry points need both. All drawing shares delayPopupTime, which staggers the cells, and
 * uses the pools that InitItemUiElement builds.
 */
#include "items/ui/RewardPopUpUI.h"

#include <algorithm>
#include <limits>

#include "core/utils/EnumNames.h"
#include "data/model/BoxPacks.h"
#include "data/model/GameConst.h"
#include "data/ports/IDataHub.h"
#include "data/ports/INoticeManager.h"
#include "data/records/CharacterTitle.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ServerConfig.h"
#include "data/rules/CharacterHub.h"
#include "data/static/DataHolder.h"
#include "events/ports/ISession.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Service.h"
#include "ui/BaseView.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/assets/UIResourceDatabase.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// Without a session no currency counts as hidden.
bool RewardCurrencyHidden(int32_t currencyId) {
  const ISession* session = platform::Service<ISession>::Get();
  return session && session->IsHiddenCurrency(currencyId);
}

BM::IDataHub* RewardHub() { return platform::Service<BM::IDataHub>::Get(); }

std::shared_ptr<BM::Box> RewardBox(int32_t id) { return BM::DataHolder::Instance().GetData<BM::Box>(id); }

// Every pack the boxes can give, in order; none when `strict` and an id names no box (else such an id
// is left out).
std::optional<std::vector<std::shared_ptr<BM::RandomPack>>> PossiblePacks(const std::vector<int32_t>& boxIds,
                                                                          bool strict) {
  BM::IDataHub* hub = RewardHub();
  std::vector<std::shared_ptr<BM::RandomPack>> packs;
  for (int32_t id : boxIds) {
    const auto box = RewardBox(id);
    // The id is tested before the hub: a strict call fails on an unknown box, while a missing hub
    // only gives an empty list.
    if (!box && strict) return std::nullopt;
    if (!box || !hub) continue;
    for (auto& pack : hub->GetAllPossibleRandomPacks(*box)) packs.push_back(std::move(pack));
  }
  return packs;
}

// Title for a box preview that holds check boxes and no option box; the other previews keep
// kDefaultTitleDialog.
constexpr int32_t kCheckboxTitleDialog = 1558;
// Shown by CollectBoxPacks when the game data config cannot be had.
constexpr int32_t kNoConfigurationDialog = 838;

// Adds in 64 bits and clamps, so 2147483647 + 1 stays 2147483647 where a plain int32_t sum would
// overflow.
int32_t RewardSum(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A fixed or cached currency cell copied with its row keeps its own parts.
platform::Component* CopyCurrencyRewardUi(const platform::Component& original, platform::GameObject& target,
                                          platform::CloneMap& map) {
  // The cast holds because this function is registered below for exactly this type.
  const auto& from = static_cast<const CurrencyRewardUi&>(original);
  auto* to = target.AddComponent<CurrencyRewardUi>();
  if (!to) return nullptr;
  // These references still point at the original's parts until the step below swaps them.
  // currentValue is not copied, so the copy does not take over a running total.
  to->tweenUI = from.tweenUI, to->parent = from.parent, to->fadeGroup = from.fadeGroup;
  to->value = from.value, to->icon = from.icon, to->type = from.type;
  // The swap has to wait until the whole object tree is copied, as a part may be cloned after this
  // component. The copy is held by a reference and tested, since it may be gone by then.
  map.AfterCopy([copy = platform::Ref<CurrencyRewardUi>(to)](const platform::CloneMap& copies) {
    CurrencyRewardUi* c = copy.get();
    if (!c) return;
    c->tweenUI = copies.CopyOrSelf(c->tweenUI.get());
    c->parent = copies.CopyOrSelf(c->parent.get());
    c->fadeGroup = copies.CopyOrSelf(c->fadeGroup.get());
    c->value = copies.CopyOrSelf(c->value.get());
    c->icon = copies.CopyOrSelf(c->icon.get());
  });
  return to;
}

// The constant exists only for its initialiser, which registers the copy function during static
// initialisation, before any row is cloned from main on.
[[maybe_unused]] const bool kCurrencyRewardUiCopies =
    platform::ComponentCopies::Register(typeid(CurrencyRewardUi), &CopyCurrencyRewardUi);

}  // namespace

// Runs once; the flag is set before the work so that a nested call returns at once. The object
// itself stays active, and Close hides it through its canvas group when nothing is waiting.
void RewardPopUpUI::Init() {
  if (isInit) return;
  isInit = true;
  gameObject().SetActive(true);
  ShowMarkers(false);
  InitItemUiElement();
  Close();
}

void RewardPopUpUI::ShowMarkers(bool on) {
  UIElementHost* host = uIElementHost.get();
  if (!host) return;
  for (UIElementType type : {UIElementType::Completed, UIElementType::Lock, UIElementType::CanBeClaim})
    ItemUI::SetObject(host->FindSceneObject(type), on);
}

// Builds one pool for each template that is set and not yet pooled, so a second call adds nothing.
// The table holds pointers to the optional members, which lets one loop fill all three.
void RewardPopUpUI::InitItemUiElement() {
  const struct {
    ItemUI* tmpl;
    std::optional<UIElementCache<ItemUI>>* cache;
  } caches[] = {{itemUICurrency.get(), &currencyElements},
                {itemUISpecific.get(), &specificElements},
                {itemUIRandom.get(), &randomElements}};
  for (const auto& c : caches) {
    if (!c.tmpl || c.cache->has_value()) continue;
    c.cache->emplace(c.tmpl, poolSize);
    // Fetches the first poolSize cells up front to gather their marker objects. A missing template
    // or cell adds no entry, so a position in these lists does not by itself tell which pool a
    // marker belongs to.
    for (int i = 0; i < poolSize; ++i) {
      ItemUI* cell = (*c.cache)->GetElement(i);
      if (!cell) continue;
      rewarded.emplace_back(cell->CompleteSceneObject());
      locks.emplace_back(cell->LockSceneObject());
      canClaims.emplace_back(cell->NotifySceneObject());
    }
  }
}

// Resets the title and the collected data but not the pools on screen. Rewards already queued in
// waiting_ are kept as well.
void RewardPopUpUI::Clear() {
  if (UIElementHost* host = uIElementHost.get())
    if (platform::Text* title = host->FindText(UIElementType::Title))
      title->SetText(UIManager::GetDialog(kDefaultTitleDialog));
  currencies.clear();
  // DisplayCurrencyData adds to these totals, so without the reset a new reward would start from
  // the old amount.
  for (auto& fixed : currencyRewardUi)
    if (CurrencyRewardUi* cell = fixed.get()) cell->currentValue = 0;
  equips.clear();
  boxIds_.clear();
}

void RewardPopUpUI::AppendEquipment(EquipmentPtr equipment) {
  if (equipment) equips.push_back(std::move(equipment));
}

void RewardPopUpUI::AppendEquipments(const std::vector<EquipmentPtr>* list) {
  if (!list) return;
  for (const auto& e : *list) AppendEquipment(e);
}

// Hidden currencies are not filtered here, unlike in the list overload; DisplayReward and
// ProcessBoxes leave them out when they draw.
void RewardPopUpUI::AppendCurrencyData(CurrencyPtr currencyData) {
  if (currencyData) currencies.push_back(std::move(currencyData));
}

void RewardPopUpUI::AppendCurrencyData(const std::vector<CurrencyPtr>* currencyDatas) {
  if (!currencyDatas) return;
  for (const auto& c : *currencyDatas)
    if (c && !RewardCurrencyHidden(c->currencyId)) currencies.push_back(c);
}

// Sums amounts by currency id and keeps the order of first appearance: 100 of id 1, 5 of id 2 and
// 50 of id 1 become 150 of id 1 and 5 of id 2. Nulls are dropped. The sums go into new records, so
// the caller's own amounts do not change.
std::vector<RewardPopUpUI::CurrencyPtr> RewardPopUpUI::MergeCurrencies(const std::vector<CurrencyPtr>& list) {
  if (list.empty()) return list;
  std::vector<CurrencyPtr> merged;
  for (const auto& c : list) {
    if (!c) continue;
    auto same = std::find_if(merged.begin(), merged.end(),
                             [&](const CurrencyPtr& m) { return m->currencyId == c->currencyId; });
    if (same == merged.end())
      merged.push_back(std::make_shared<CurrencyData>(c->value, c->currencyId));
    else
      (*same)->value = RewardSum((*same)->value, c->value);
  }
  return merged;
}

BaseView* RewardPopUpUI::Process() {
  currencies = MergeCurrencies(currencies);
  // Box ids come first: a preview of boxes is drawn at once and never joins the queue.
  if (!boxIds_.empty()) return ProcessBoxes();
  const BaseView* view = presenter.get();
  // onScreen_ alone is not enough when there is a presenter: if its window has closed, the old
  // reward no longer blocks and the new one is drawn now. Without a presenter the flag decides.
  if (onScreen_ && (!view || view->IsOpen())) {
    // The reward on screen stays until the player closes it; this one follows.
    waiting_.push_back({equips, currencies});
    return presenter.get();
  }
  DisplayReward(&equips, &currencies);
  return presenter.get();
}

// With a reward waiting, closing means moving on to it: it is drawn, onScreen_ stays true and the
// canvas stays enabled. Only an empty queue really hides the panel.
void RewardPopUpUI::Close() {
  if (!waiting_.empty()) {
    Waiting next = std::move(waiting_.front());
    waiting_.pop_front();
    equips = std::move(next.equips);
    currencies = std::move(next.currencies);
    DisplayReward(&equips, &currencies);
    // The presenting window is closing now; it opens again on the next frame.
    reopen_ = true;
    return;
  }
  onScreen_ = false;
  if (platform::CanvasGroup* canvas = rewardCanvas.get()) UIExtension::DisableCanvas(canvas);
}

// Does the reopening that Close asked for. The flag is cleared first, so there is one attempt for
// each request, and a window that is still open is left alone.
void RewardPopUpUI::Update() {
  if (!reopen_) return;
  reopen_ = false;
  if (BaseView* view = presenter.get(); view && !view->IsOpen()) view->Load();
}

void RewardPopUpUI::DeActiveRewardElements() {
  for (auto& fixed : currencyRewardUi)
    if (CurrencyRewardUi* cell = fixed.get()) ItemUI::SetObject(cell->parent.get(), false);
}

// Empties the panel and leaves it enabled, ready to be drawn on. The collected equips and
// currencies are not touched, which is why DisplayReward can call this while drawing those same
// lists.
void RewardPopUpUI::ClearUI() {
  DeActiveRewardElements();
  if (UIElementHost* host = uIElementHost.get())
    ItemUI::SetObject(host->FindSceneObject(UIElementType::CharacterTitle), false);
  if (currencyElements) {
    currencyElements->HideAll(0);
    // DisplayReward adds to currentValue, so a pooled cell has to start each reward at zero.
    for (ItemUI* cell : currencyElements->Elements())
      if (auto* amount = cell ? cell->gameObject().GetComponent<CurrencyRewardUi>() : nullptr) amount->currentValue = 0;
  }
  if (specificElements) specificElements->HideAll(0);
  if (randomElements) randomElements->HideAll(0);
  // Restarts the stagger; otherwise each new reward would pop in later than the one before.
  delayPopupTime = 0;
  if (platform::CanvasGroup* canvas = rewardCanvas.get()) UIExtension::EnableCanvas(canvas);
  if (TweenUI* tween = textTween.get()) tween->TweenScaleWithEase(0);
}

// Gives the cell the current delay and moves the delay on for the next. With an offset of 0.1,
// three cells get 0, 0.1 and 0.2. The delay advances even when the cell or its tween is missing,
// so the rhythm of the rest does not change.
void RewardPopUpUI::PopIn(ItemUI* cell) {
  if (TweenUI* tween = cell ? cell->gameObject().GetComponent<TweenUI>() : nullptr)
    tween->TweenScaleWithEase(delayPopupTime);
  delayPopupTime += delayPopupOffset;
}

void RewardPopUpUI::DisplayReward(const EquipmentList* equipments, const CurrencyList* currencyDatas) {
  ClearUI();
  onScreen_ = true;
  // Merged here again because some callers pass raw lists. One cell per currency depends on it.
  const std::vector<CurrencyPtr> merged = currencyDatas ? MergeCurrencies(*currencyDatas) : std::vector<CurrencyPtr>();
  if (currencyElements) {
    for (size_t i = 0; i < merged.size(); ++i) {
      const CurrencyPtr& c = merged[i];
      // A skipped currency still uses up its index: if entry 1 is hidden, entries 0 and 2 are
      // drawn in cells 0 and 2, and cell 1 stays hidden.
      if (!c || RewardCurrencyHidden(c->currencyId) || c->value < 1) continue;
      ItemUI* cell = currencyElements->GetElement(static_cast<int>(i));
      if (auto* amount = cell ? cell->gameObject().GetComponent<CurrencyRewardUi>() : nullptr) {
        amount->type = c->GetCurrencyType();
        amount->currentValue = RewardSum(amount->currentValue, c->value);
        if (platform::Text* label = amount->value.get()) label->SetText(UIManager::FormatNumber(amount->currentValue));
        if (platform::Image* icon = amount->icon.get())
          icon->SetSprite(UIRes::FindUIElement<BM::CurrencyID, platform::SpriteRef>(amount->type));
      }
      PopIn(cell);
    }
  }
  if (equipments && specificElements) {
    for (size_t i = 0; i < equipments->size(); ++i) {
      const EquipmentPtr& e = (*equipments)[i];
      ItemUI* cell = specificElements->GetElement(static_cast<int>(i));
      if (cell && e) {
        // Collection horses and pets are drawn as an icon with a green colour instead of the full
        // item data.
        if (e->IsCollectionHorse() || e->IsCollectionPet())
          cell->LoadIcon(e, platform::Color{0, 1, 0, 1});
        else
          cell->LoadData(e);
      }
      PopIn(cell);
    }
  }
}

void RewardPopUpUI::DisplayReward(const EquipmentList* equipments, const CurrencyList* currencyDatas,
                                  const EquipmentList* equipmentRandoms) {
  // Must come first, since it clears all the pools and restarts the delay. The random cells then
  // pop in after the currencies and items.
  DisplayReward(equipments, currencyDatas);
  if (!equipmentRandoms || !randomElements) return;
  for (size_t i = 0; i < equipmentRandoms->size(); ++i) {
    const EquipmentPtr& e = (*equipmentRandoms)[i];
    ItemUI* cell = randomElements->GetElement(static_cast<int>(i));
    // For box cells made by BoxToEquipmentFromRandompack the id holds the box's display name, so
    // here it serves as text.
    if (cell && e) cell->LoadIcon(e->id.str(), e->rareType);
    PopIn(cell);
  }
}

// ---- previews of what boxes can give

std::string RewardPopUpUI::AmountLabel(int32_t minNumber, int32_t maxNumber) {
  // A fixed amount of 3 gives "x3", a range of 1 to 5 gives "x1 - x5".
  std::string label = "x";
  label += std::to_string(minNumber);
  if (minNumber == maxNumber) return label;
  label += " - x";
  label += std::to_string(maxNumber);
  return label;
}

// Body boxes have a fixed name and boxes for all types use their own; any other box is named after
// its type.
std::string RewardPopUpUI::GetFormatName(const BM::Box& box) {
  if (box.boxType == BM::EquipmentType::Body) return "Box Skin";
  if (box.boxType == BM::EquipmentType::All) return box.GetName(0).str();
  std::string name = "Box ";
  KDR::AppendEnumName(name, box.boxType);
  return name;
}

// Each season owns two neighbouring title ids: season 5 gives 8 for the character title and 7 for
// the clan title, season 6 gives 10 and 9. Any other item class has no title.
std::optional<int32_t> RewardPopUpUI::RewardTitleId(BM::ItemClass itemClass, int32_t season) {
  if (itemClass == BM::ItemClass::CharacterTitle) return 2 * season - 2;
  if (itemClass == BM::ItemClass::ClanTitle) return 2 * season - 3;
  return std::nullopt;
}

// Searches the fixed cells only, not the pool. Null means the panel has no cell for that currency,
// and both callers then draw nothing.
CurrencyRewardUi* RewardPopUpUI::Find(int32_t currencyID) const {
  for (const auto& fixed : currencyRewardUi)
    if (CurrencyRewardUi* cell = fixed.get(); cell && static_cast<int32_t>(cell->type) == currencyID) return cell;
  return nullptr;
}

// Writes a range over whatever the cell showed and does not touch currentValue, so calling it
// twice replaces the text instead of adding up. Equal bounds are written once as plain digits,
// while a range goes through FormatNumber.
void RewardPopUpUI::DisplayCurrencyValue(int32_t currencyID, int32_t min, int32_t max) {
  CurrencyRewardUi* cell = Find(currencyID);
  if (!cell) return;
  ItemUI::SetObject(cell->parent.get(), true);
  // A picture already set on the cell is kept.
  if (platform::Image* icon = cell->icon.get(); icon && !icon->sprite())
    icon->SetSprite(UIRes::FindUIElement<BM::CurrencyID, platform::SpriteRef>(cell->type));
  if (platform::Text* label = cell->value.get()) {
    std::string text;
    if (min == max) {
      text = std::to_string(min);
    } else {
      text = UIManager::FormatNumber(min);
      text += " - ";
      text += UIManager::FormatNumber(max);
    }
    label->SetText(text);
  }
  if (TweenUI* tween = cell->tweenUI.get()) tween->TweenScaleWithEase(delayPopupTime);
  delayPopupTime += delayPopupOffset;
}

// Adds to the cell's running total: 20 and then 30 of one currency leave it at 50, until Clear
// sets it back to zero. Amounts below 1 are ignored.
void RewardPopUpUI::DisplayCurrencyData(const CurrencyData& currencyData) {
  CurrencyRewardUi* cell = currencyData.value < 1 ? nullptr : Find(currencyData.currencyId);
  if (!cell) return;
  if (platform::CanvasGroup* canvas = rewardCanvas.get()) UIExtension::EnableCanvas(canvas);
  ItemUI::SetObject(cell->parent.get(), true);
  cell->currentValue = RewardSum(cell->currentValue, currencyData.value);
  if (platform::Text* label = cell->value.get()) label->SetText(UIManager::FormatNumber(cell->currentValue));
  if (TweenUI* tween = cell->tweenUI.get()) tween->TweenScaleWithEase(delayPopupTime);
  delayPopupTime += delayPopupOffset;
}

void RewardPopUpUI::DisplayRandomSlot(ItemUI* itemUiRandom, BM::RareType rareType, BM::EquipmentType equipmentType,
                                      int32_t itemId) {
  if (!itemUiRandom) return;
  if (platform::Image* bg = itemUiRandom->BG()) bg->SetColor(UIRes::GetColor(rareType));
  if (platform::Image* icon = itemUiRandom->Icon()) {
    platform::SpriteRef sprite;
    const BM::IDataHub* hub = RewardHub();
    const UIResourceDatabase* db = UIRes::DB();
    // An itemId of -1 stands for no particular item and gives the general picture of the type.
    // Only a known tier 4 ingredient gets its own picture, and that needs both the hub and the
    // resource database.
    if (equipmentType == BM::EquipmentType::Ingredient && itemId != -1 && hub && db && hub->IsTier4Ingredient(itemId))
      sprite = db->ingredientT4;
    else
      sprite = UIRes::FindUIElement<BM::EquipmentType, platform::SpriteRef>(equipmentType);
    icon->SetSprite(sprite);
  }
  if (platform::CanvasGroup* canvas = rewardCanvas.get()) UIExtension::EnableCanvas(canvas);
  itemUiRandom->gameObject().SetActive(true);
}

void RewardPopUpUI::ShowRandomIngredient(bool show, BM::RareType rareType, int32_t itemId) {
  ItemUI* slot = itemUIRandom.get();
  if (show)
    DisplayRandomSlot(slot, rareType, BM::EquipmentType::Ingredient, itemId);
  else if (slot)
    slot->gameObject().SetActive(false);
}

BaseView* RewardPopUpUI::DisplayRandomPack(const std::vector<std::shared_ptr<BM::RandomPack>>& packs,
                                           bool showExactItem) {
  // Nothing to preview: the panel stays as it was and the caller gets null.
  if (packs.empty()) return nullptr;
  DeActiveRewardElements();
  if (specificElements) specificElements->HideAll(0);
  if (randomElements) randomElements->HideAll(0);
  delayPopupTime = 0;
  if (platform::CanvasGroup* canvas = rewardCanvas.get()) UIExtension::EnableCanvas(canvas);
  if (TweenUI* tween = textTween.get()) tween->TweenScaleWithEase(0);
  randomType.clear();
  std::vector<EquipmentPtr> previews;
  // Currencies go straight into their fixed cells, and card packs become preview items that are
  // placed below. Packs of other classes are passed over.
  for (const auto& pack : packs) {
    if (!pack) continue;
    if (pack->itemClass == BM::ItemClass::Currency) {
      DisplayCurrencyValue(pack->itemId, pack->minNumber, pack->maxNumber);
    } else if (pack->itemClass == BM::ItemClass::Card) {
      auto preview = std::make_shared<Equipment>(pack->itemId, pack->rareType, true);
      // The amount range travels in madeBy, because the preview is only drawn and has no maker to
      // show; it is read back for the level label below.
      preview->madeBy = AmountLabel(pack->minNumber, pack->maxNumber);
      randomType.insert(preview->equipmentType);
      previews.push_back(std::move(preview));
    }
  }
  ItemUI* randomSlot = itemUIRandom.get();
  // Without the random slot in use, each preview gets a cell of its own.
  if (!useRandom) {
    if (specificElements) {
      for (size_t i = 0; i < previews.size(); ++i) {
        ItemUI* cell = specificElements->GetElement(static_cast<int>(i));
        if (!cell) continue;
        cell->LoadData(previews[i]);
        // Written after LoadData so that the amount is what stays on the label.
        if (platform::Text* level = cell->Level()) level->SetText(previews[i]->madeBy.str());
        PopIn(cell);
      }
    }
    return presenter.get();
  }
  // With the random slot in use the count decides: no preview hides the slot, a single one is
  // shown as an exact item, and several clear the panel and fill cells only when showExactItem is
  // set.
  if (previews.empty()) {
    if (randomSlot) randomSlot->gameObject().SetActive(false);
  } else if (previews.size() == 1 && specificElements) {
    if (ItemUI* cell = specificElements->GetElement(0)) {
      cell->LoadData(previews[0]);
      PopIn(cell);
    }
    if (randomSlot) randomSlot->gameObject().SetActive(false);
  } else {
    ClearUI();
    if (showExactItem) {
      for (size_t i = 0; i < previews.size(); ++i) {
        if (specificElements) {
          if (ItemUI* cell = specificElements->GetElement(static_cast<int>(i))) cell->LoadData(previews[i]);
        } else if (randomElements) {
          // Used when there is no pool for exact items; -1 asks for the general picture of the
          // type.
          DisplayRandomSlot(randomElements->GetElement(static_cast<int>(i)), previews[i]->rareType,
                            previews[i]->equipmentType, -1);
        }
      }
    }
  }
  return presenter.get();
}

// Shows the line for a season title among the packs. The first pack that is a title decides, and
// the rest are not looked at.
void RewardPopUpUI::LoadRewardTitle(const std::vector<std::shared_ptr<BM::ItemPack>>& itemPacks) {
  std::optional<int32_t> titleId;
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetServerConfig() : nullptr;
  for (const auto& pack : itemPacks) {
    if (!pack) continue;
    // Without a server config the season counts as 0, which gives the ids -2 and -3.
    titleId = RewardTitleId(pack->itemClass, config ? config->seasonId : 0);
    if (titleId) break;
  }
  // No title among the packs, so a line left by an earlier reward is hidden.
  if (!titleId) return CloseRewardTitle();
  const auto title = BM::DataHolder::Instance().GetData<BM::CharacterTitle>(*titleId);
  UIElementHost* host = uIElementHost.get();
  if (!title || !host) return;
  std::string line = "+1 ";
  line += UIManager::GetDialog(827);
  line += ": ";
  line += title->GetName(0).str();
  if (platform::Text* text = host->FindText(UIElementType::CharacterTitle)) text->SetText(line);
  ItemUI::SetObject(host->FindSceneObject(UIElementType::CharacterTitle), true);
}

void RewardPopUpUI::CloseRewardTitle() {
  if (UIElementHost* host = uIElementHost.get())
    ItemUI::SetObject(host->FindSceneObject(UIElementType::CharacterTitle), false);
}

// ---- box previews

BM::RareType RewardPopUpUI::GetHighestRareTypeFromRandomPack(
    const std::vector<std::shared_ptr<BM::RandomPack>>& packs) {
  // The lowest answer is Common, also for an empty list. The comparison relies on the enumeration
  // rising with rarity.
  BM::RareType highest = BM::RareType::Common;
  for (const auto& pack : packs)
    if (pack && pack->rareType > highest) highest = pack->rareType;
  return highest;
}

// Makes an item record for drawing only. Its id is the display name of the box, so it must not be
// used to look an item up or to send a request. An unknown box gives null.
RewardPopUpUI::EquipmentPtr RewardPopUpUI::BoxToEquipmentFromRandompack(const BM::RandomPack& randomPack) {
  const auto box = RewardBox(randomPack.itemId);
  if (!box) return nullptr;
  auto cell = std::make_shared<Equipment>();
  cell->id = GetFormatName(*box);
  cell->itemId = randomPack.itemId;
  cell->rareType = randomPack.rareType;
  cell->equipmentType = box->boxType;
  return cell;
}

// Null packs and unknown boxes are left out, so the result can be shorter than the input and
// positions need not match.
std::vector<RewardPopUpUI::EquipmentPtr> RewardPopUpUI::BoxToEquipmentsFromRandompack(
    const std::vector<std::shared_ptr<BM::RandomPack>>& randomPacks) {
  std::vector<EquipmentPtr> out;
  for (const auto& pack : randomPacks)
    if (pack)
      if (EquipmentPtr cell = BoxToEquipmentFromRandompack(*pack)) out.push_back(std::move(cell));
  return out;
}

// Sorts the valid packs of all the boxes into cards, boxes and currencies, then turns each group
// into what the panel draws. A null list in out means the caller does not want that group. Hidden
// currencies are dropped while sorting.
void RewardPopUpUI::CollectBoxPacks(const std::vector<int32_t>& boxIds, bool sureOnly, const Collected& out) {
  BM::IDataHub* hub = RewardHub();
  platform::List<std::shared_ptr<BM::RandomPack>> itemPacks, currencyPacks;
  std::vector<std::shared_ptr<BM::RandomPack>> boxPacks;
  for (int32_t id : boxIds) {
    const auto box = RewardBox(id);
    if (!box) continue;
    const auto config = hub ? hub->GetGameDataConfig() : nullptr;
    // Valid packs depend on the season event in the config, so without it the box is skipped and
    // the player is told. A missing hub ends here too.
    if (!config) {
      if (INoticeManager* notices = platform::Service<INoticeManager>::Get())
        notices->Notify(UIManager::GetDialog(kNoConfigurationDialog), {}, {});
      continue;
    }
    // A config was found, so hub is not null here and needs no test of its own.
    const auto server = hub->GetServerConfig();
    for (const auto& pack :
         BM::BoxPacks::ValidRandomPacks(*box, server ? server->seasonId : 0, config->seasonEventType)) {
      // With sureOnly just the packs with a chance of exactly 100 remain; one at 99.5 is left out.
      if (!pack || (sureOnly && pack->chance != 100.0f)) continue;
      if (pack->itemClass == BM::ItemClass::Card)
        itemPacks.push_back(pack);
      else if (pack->itemClass == BM::ItemClass::Box)
        boxPacks.push_back(pack);
      else if (pack->itemClass == BM::ItemClass::Currency && !RewardCurrencyHidden(pack->itemId))
        currencyPacks.push_back(pack);
    }
  }
  if (hub && out.items && !itemPacks.empty())
    for (auto& e : hub->GetEquipmentsFromItemPacks(hub->GetItemPackFromRandomPacks(itemPacks), false))
      if (e) out.items->push_back(std::move(e));
  if (hub && out.currencies && !currencyPacks.empty())
    for (auto& c : BM::GetCurrencyFromItemPacks(hub->GetItemPackFromRandomPacks(currencyPacks)))
      if (c) out.currencies->push_back(std::move(c));
  // Needs no hub, as the box cells are built from the static data alone.
  if (out.boxes)
    for (auto& cell : BoxToEquipmentsFromRandompack(boxPacks)) out.boxes->push_back(std::move(cell));
}

// Has three modes. Icons only gives one cell for each box; without detail the valid packs are
// collected whatever their chance; with detail every possible pack is taken from the hub, cards
// and currencies only.
void RewardPopUpUI::CollectedOptionReward(const std::vector<int32_t>& boxIds, bool displayDetail,
                                          bool showIconOptionBoxOnly, const Collected& out) {
  if (showIconOptionBoxOnly) {
    std::vector<std::shared_ptr<BM::RandomPack>> packs;
    for (int32_t id : boxIds) {
      if (!RewardBox(id)) continue;
      // Makes up a sure pack that names the box itself, so that the usual conversion draws the box
      // instead of its contents.
      auto pack = std::make_shared<BM::RandomPack>();
      pack->chance = 100, pack->itemId = id, pack->minNumber = 1, pack->maxNumber = 1;
      pack->itemClass = BM::ItemClass::Box, pack->rareType = BM::RareType::Common;
      packs.push_back(std::move(pack));
    }
    if (out.boxes)
      for (auto& cell : BoxToEquipmentsFromRandompack(packs)) out.boxes->push_back(std::move(cell));
    return;
  }
  if (!displayDetail) return CollectBoxPacks(boxIds, false, out);
  BM::IDataHub* hub = RewardHub();
  if (!hub) return;
  platform::List<std::shared_ptr<BM::RandomPack>> itemPacks, currencyPacks;
  for (int32_t id : boxIds) {
    const auto box = RewardBox(id);
    if (!box) continue;
    for (const auto& pack : hub->GetAllPossibleRandomPacks(*box)) {
      if (!pack) continue;
      if (pack->itemClass == BM::ItemClass::Card) itemPacks.push_back(pack);
      // Hidden currencies are still in this list; DisplayReward skips them when it draws.
      if (pack->itemClass == BM::ItemClass::Currency) currencyPacks.push_back(pack);
    }
  }
  if (out.items && !itemPacks.empty())
    for (auto& e : hub->GetEquipmentsFromItemPacks(hub->GetItemPackFromRandomPacks(itemPacks), false))
      if (e) out.items->push_back(std::move(e));
  if (out.currencies && !currencyPacks.empty())
    for (auto& c : BM::GetCurrencyFromItemPacks(hub->GetItemPackFromRandomPacks(currencyPacks)))
      if (c) out.currencies->push_back(std::move(c));
}

void RewardPopUpUI::DisplayBoxReward(const std::vector<int32_t>& boxIds, bool displayOptionBoxDetail,
                                     bool showIconOptionBoxOnly) {
  // Both resets are needed: ClearUI empties the cells, Clear drops the collected data and puts the
  // default title back.
  ClearUI();
  Clear();
  std::vector<int32_t> checkboxes, options;
  bool metOption = false, metCheckbox = false;
  for (int32_t id : boxIds) {
    const auto box = RewardBox(id);
    if (!box || box->randomPacks.IsNull()) continue;
    // An option box with a single pack leaves nothing to choose, so it is collected like a check
    // box. It still counts as an option for the title.
    if (box->randomType == BM::RandomType::Option) {
      metOption = true;
      (box->randomPacks.size() == 1 ? checkboxes : options).push_back(id);
    } else if (box->randomType == BM::RandomType::CheckBox) {
      metCheckbox = true;
      checkboxes.push_back(id);
    }
  }
  // Check boxes alone get their own title; one option box among them is enough to bring the
  // default back.
  const int32_t titleDialog = metCheckbox && !metOption ? kCheckboxTitleDialog : kDefaultTitleDialog;
  std::vector<EquipmentPtr> boxes, items;
  std::vector<CurrencyPtr> amounts;
  const Collected out{&boxes, &items, &amounts};
  CollectedCheckboxReward(checkboxes, out);
  CollectedOptionReward(options, displayOptionBoxDetail, showIconOptionBoxOnly, out);
  const std::vector<CurrencyPtr> merged = MergeCurrencies(amounts);
  DisplayReward(&items, &merged, &boxes);
  // Has to follow Clear, which writes the default title.
  if (UIElementHost* host = uIElementHost.get())
    if (platform::Text* title = host->FindText(UIElementType::Title)) title->SetText(UIManager::GetDialog(titleDialog));
}

void RewardPopUpUI::DisplayCheckboxReward(const std::vector<int32_t>& boxIds, const EquipmentList* equipmentsAppend,
                                          const CurrencyList* currenciesAppend) {
  ClearUI();
  Clear();
  // Without box ids the panel is only cleared; the appended lists are not drawn either.
  if (boxIds.empty()) return;
  std::vector<EquipmentPtr> boxes, items;
  std::vector<CurrencyPtr> amounts;
  CollectedCheckboxReward(boxIds, {&boxes, &items, &amounts});
  if (equipmentsAppend)
    for (const auto& e : *equipmentsAppend)
      if (e) items.push_back(e);
  if (currenciesAppend)
    for (const auto& c : *currenciesAppend)
      if (c) amounts.push_back(c);
  // The amounts may name a currency twice, from a box and from the appended list; DisplayReward
  // merges them.
  DisplayReward(&items, &amounts, &boxes);
}

void RewardPopUpUI::DisplayOptionReward(const std::vector<int32_t>& boxIds, bool displayDetail,
                                        bool showIconOptionBoxOnly) {
  ClearUI();
  Clear();
  std::vector<EquipmentPtr> boxes;
  // The null lists tell the collector to leave items and currencies out, so only box cells are
  // drawn.
  CollectedOptionReward(boxIds, displayDetail, showIconOptionBoxOnly, {&boxes, nullptr, nullptr});
  DisplayReward(nullptr, nullptr, &boxes);
}

void RewardPopUpUI::DisplayReward(const std::vector<int32_t>& boxIds, BM::CurrencyID ignoreCurrencyId) {
  DeActiveRewardElements();
  // equips and currencies serve as working lists below, so anything appended earlier has to go
  // first or it would show up in this preview.
  Clear();
  BM::IDataHub* hub = RewardHub();
  if (!hub) return;
  std::vector<CurrencyPtr> drawn;
  for (int32_t id : boxIds) {
    const auto box = RewardBox(id);
    if (!box) continue;
    // Takes the item packs the hub gives for the box, unlike the previews that list everything
    // possible.
    const auto packs = hub->GetItemPacksFromBox(*box);
    if (packs.empty()) continue;
    for (auto& e : hub->GetEquipmentsFromItemPacks(packs, false)) AppendEquipment(std::move(e));
    for (const auto& c : BM::GetCurrencyFromItemPacks(packs))
      if (c && c->currencyId != static_cast<int32_t>(ignoreCurrencyId) && !RewardCurrencyHidden(c->currencyId))
        drawn.push_back(std::make_shared<CurrencyData>(*c));
  }
  for (auto& c : MergeCurrencies(drawn)) AppendCurrencyData(std::move(c));
  // A preview, drawn at once: it never waits behind a reward on screen (rows embed their panel).
  currencies = MergeCurrencies(currencies);
  DisplayReward(&equips, &currencies);
}

void RewardPopUpUI::DisplayRewardTop(int32_t boxId) {
  DeActiveRewardElements();
  ClearUI();
  Clear();
  const auto box = RewardBox(boxId);
  BM::IDataHub* hub = RewardHub();
  if (!box) return;
  // These packs are used for the title line only; the cells come from DisplayCheckboxReward.
  const auto draw = hub ? hub->GetItemPacksFromBox(*box) : platform::List<std::shared_ptr<BM::ItemPack>>();
  DisplayCheckboxReward({boxId}, nullptr, nullptr);
  // Must come last, because DisplayCheckboxReward calls ClearUI, which hides the title line.
  LoadRewardTitle(draw);
}

void RewardPopUpUI::LoadRewardTop(const std::vector<std::shared_ptr<BM::ItemPack>>& itemPacks,
                                  const CurrencyList* currencyDatas) {
  BM::IDataHub* hub = RewardHub();
  std::vector<EquipmentPtr> shown, ingredients;
  if (hub)
    for (auto& e : hub->GetEquipmentsFromItemPacks(itemPacks, false)) {
      if (!e) continue;
      // Ingredients are kept apart for the single slot below. Event horses and pets, collection
      // pets and skin titles are not shown at all.
      if (e->equipmentType == BM::EquipmentType::Ingredient)
        ingredients.push_back(std::move(e));
      else if (!GameConst::IsEventHorse(e->itemId) && !GameConst::IsEventPet(e->itemId) && !e->IsCollectionPet() &&
               e->equipmentType != BM::EquipmentType::SkinTitle)
        shown.push_back(std::move(e));
    }
  DisplayReward(&shown, currencyDatas);
  ItemUI* slot = itemUIRandom.get();
  // One or two ingredients show the slot with the first one's picture and rarity; none, or three
  // and more, hide it.
  if (!ingredients.empty() && ingredients.size() <= 2) {
    DisplayRandomSlot(slot, ingredients[0]->rareType, BM::EquipmentType::Ingredient, ingredients[0]->itemId);
  } else if (slot) {
    slot->gameObject().SetActive(false);
  }
}

BaseView* RewardPopUpUI::DisplayRandomPack(const std::vector<int32_t>& boxIds) {
  // Strict: a single unknown box id gives null and leaves the panel unchanged.
  auto packs = PossiblePacks(boxIds, true);
  return packs ? DisplayRandomPack(*packs, false) : nullptr;
}

BaseView* RewardPopUpUI::DisplayRandomPack(int32_t boxId) { return DisplayRandomPack(std::vector<int32_t>{boxId}); }

void RewardPopUpUI::ShowBoxPacks(const BM::Box& box) {
  BM::IDataHub* hub = RewardHub();
  if (!hub) return;
  // The hub's list type differs from the vector the overload takes, hence the copy.
  const auto packs = hub->GetAllPossibleRandomPacks(box);
  DisplayRandomPack(std::vector<std::shared_ptr<BM::RandomPack>>(packs.begin(), packs.end()), false);
}

// Previews the stored boxes together with what was appended, by turning the appended items and
// currencies into packs so that one routine draws them all.
BaseView* RewardPopUpUI::ProcessBoxes() {
  // The dereference holds because PossiblePacks gives none only when strict.
  std::vector<std::shared_ptr<BM::RandomPack>> packs = *PossiblePacks(boxIds_, false);
  const auto sure = [&](BM::ItemClass itemClass, int32_t itemId, BM::RareType rareType, int32_t number) {
    auto pack = std::make_shared<BM::RandomPack>();
    pack->chance = 100, pack->itemClass = itemClass, pack->itemId = itemId, pack->rareType = rareType;
    // Equal bounds make the preview show one number: an appended currency of 250 reads 250, and an
    // item gets the label x1.
    pack->minNumber = pack->maxNumber = number;
    packs.push_back(std::move(pack));
  };
  for (const EquipmentPtr& e : equips)
    if (e) sure(BM::ItemClass::Card, e->itemId, e->rareType, 1);
  for (const CurrencyPtr& c : currencies)
    if (c && !RewardCurrencyHidden(c->currencyId))
      sure(BM::ItemClass::Currency, c->currencyId, BM::RareType::Common, c->value);
  return DisplayRandomPack(packs, false);
}
