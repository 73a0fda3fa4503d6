/*
 * Fills and empties the information panel of one item. LoadData caches the item, looks up its card
 * or title, writes the texts and icons, then has DisplayStat fill the rows; the number of rows
 * drives both the panel height and the position of the description. Those two rely on statUiSizeY
 * and descriptionDefaultY, which Init measures, so Init has to come first. Clear, Close and
 * OnDisable each release the avatar preview and clear the properties holder. Close keeps the
 * cached item, so LoadDataInternal can fill the panel again.
 */
#include "items/ui/ItemInfoUI.h"

#include <algorithm>
#include <cmath>

#include "core/utils/Numeric.h"
#include "data/records/Card.h"
#include "data/records/CharacterTitle.h"
#include "data/records/Equipment.h"
#include "data/records/Stat.h"
#include "items/ui/ItemWidgetServices.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/ports/IAvatarPreview.h"
#include "ui/ports/IUIResourceDatabase.h"

using KDR::DataModels::BaseModels::EquipmentType;
using KDR::DataModels::BaseModels::RareType;

void ItemInfoUI::Awake() {
  if (initOnAwake) Init();
}

void ItemInfoUI::OnDisable() {
  ClearProperties();
  ReleaseAvatarVisual();
}

namespace {

// The cast gives null both for an unset host and for a component that is no preview, so callers
// need one check.
IAvatarPreview* ItemInfoAvatarPreview(const platform::Ref<platform::Component>& host) {
  return dynamic_cast<IAvatarPreview*>(host.get());
}

}  // namespace

void ItemInfoUI::ReleaseAvatarVisual() {
  if (IAvatarPreview* preview = ItemInfoAvatarPreview(avatarVisualHost)) preview->Release();
}

void ItemInfoUI::ShowAvatarPreview(const Equipment& e,
                                   const std::shared_ptr<const KDR::DataModels::BaseModels::Card>& card) {
  IAvatarPreview* preview = ItemInfoAvatarPreview(avatarVisualHost);
  if (!preview) return;
  // TryShow is reached just for an avatar whose card has a visual effect; when it returns false,
  // or an earlier test fails, the static look is shown.
  if (e.equipmentType == EquipmentType::Avatar && card && card->haveVisualEffect && preview->TryShow(card)) return;
  preview->ShowStatic();
}

void ItemInfoUI::Init() {
  ClearProperties();
  if (UIElementHost* host = uiElementHost.get()) {
    levelBorder = host->FindImage(UIElementType::Border);
    icon = host->FindImage(UIElementType::Icon);
    iconBg = host->FindImage(UIElementType::Background);
    description = host->FindText(UIElementType::Description);
    descriptionArtifact = host->FindText(UIElementType::Artifact);
    rarity = host->FindText(UIElementType::Rarity);
    levelNumber = host->FindText(UIElementType::LevelNumber);
    madeBy = host->FindText(UIElementType::MadeBy);
    level = host->FindText(UIElementType::LevelText);
  }
  if (statUIs.empty())
    for (StatUI* row : GetComponentsInChildren<StatUI>(true)) statUIs.emplace_back(row);
  if (!statUIs.empty())
    if (StatUI* first = statUIs.front().get()) {
      // The first row is shown before its height is read, then hidden with the others below. The 5
      // widens the step from row to row: a height of 40 gives statUiSizeY 45.
      first->Show(true);
      if (auto* rect = first->GetComponent<platform::RectTransform>()) statUiSizeY = rect->rect().height + 5;
    }
  for (auto& row : statUIs)
    if (StatUI* s = row.get()) s->Show(false);
  // The current position becomes the base for later shifts, so this must run before
  // SetDescriptionByStatNumber moves the text.
  if (dynamicDescription)
    if (platform::Text* d = description.get())
      if (auto* rect = d->GetComponent<platform::RectTransform>()) descriptionDefaultY = rect->anchoredPosition().y;
}

EquipmentType ItemInfoUI::ShownType(const Equipment& e, const KDR::DataModels::BaseModels::Card* card) {
  // A record whose stats were never rolled keeps the default type; its card knows.
  return e.TypeOrCardType(card);
}

void ItemInfoUI::SetLabel(platform::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

void ItemInfoUI::LoadData(const EquipmentPtr& e) {
  equipmentCache = e;
  // Done before the null check so that a null item still empties the properties holder.
  RefreshProperties(e);
  if (!e) return;
  equipmentId = e->id.str();
  std::string d;
  if (platform::Text* a = descriptionArtifact.get()) ItemUI::SetObject(&a->gameObject(), false);
  UIManager* m = ItemWidgetServices::Manager();
  bool levelLine = false;
  std::string n;
  std::shared_ptr<const KDR::DataModels::BaseModels::Card> card;
  // A title needs no card: its name comes from the manager's title record, its description stays
  // empty and its level line stays hidden.
  if (e->equipmentType == EquipmentType::SkinTitle) {
    if (m)
      if (auto title = m->GetTitle(e->itemId)) n = title->GetName(0).str();
  } else {
    card = m ? m->GetCard(e->itemId) : e->GetCard();
    if (!card) {
      // Without this, the animated look of the previous item could stay when the new one has no
      // card.
      if (IAvatarPreview* preview = ItemInfoAvatarPreview(avatarVisualHost)) preview->ShowStatic();
      return;
    }
    d = card->GetDescription(UIManager::GetLanguageID()).str();
    n = card->GetName(UIManager::GetLanguageID()).str();
    levelLine = card->canUpgrade;
  }
  std::string typeName;
  if (IUIResourceDatabase* db = platform::Service<IUIResourceDatabase>::Get())
    typeName = UIManager::GetDialog(db->EquipmentTypeDialog(ShownType(*e, card.get())));
  std::string shown = typeName;
  if (e->equipmentType == EquipmentType::Artifact) {
    shown = UIManager::GetDialog(318);
    if (platform::Text* a = descriptionArtifact.get()) {
      a->SetText(n);
      ItemUI::SetObject(&a->gameObject(), true);
    }
  } else if (e->equipmentType == EquipmentType::SkinTitle) {
    shown = n;
  } else if (e->IsCollection() && !e->IsCollectionPet()) {
    // Keeps what follows the last underscore: type "Wing" and name "Set_2_Fire" give "Wing Fire".
    // A name without an underscore is used whole.
    auto cut = n.rfind('_');
    shown = typeName + " " + (cut == std::string::npos ? n : n.substr(cut + 1));
  }
  SetLabel(equipmentName.get(), shown);
  if (platform::Text* r = rarity.get()) {
    if (m) r->SetText(m->GetRareText(e->rareType));
    r->SetColor(UIRes::GetColor(e->rareType));
  }
  UIExtension::DisplayEquipmentUI(*e, icon.get(), iconBg.get());
  if (platform::Image* i = icon.get()) ItemUI::SetObject(&i->gameObject(), true);
  ShowAvatarPreview(*e, card);
  SetLabel(madeBy.get(), ItemWidgetServices::EscapeTags(e->madeBy.str()));
  UIExtension::DisplayLevelText(*e, level.get());
  if (platform::Text* l = level.get()) ItemUI::SetObject(&l->gameObject(), levelLine);
  if (platform::Image* b = levelBorder.get()) ItemUI::SetObject(&b->gameObject(), levelLine);
  LoadLeveNumber(*e);
  int32_t count = DisplayStat(*e, !d.empty(), e->equipmentType == EquipmentType::Artifact);
  SetDescriptionByStatNumber(d, count);
}

void ItemInfoUI::LoadDataInternal() {
  if (equipmentCache) LoadData(equipmentCache);
}

void ItemInfoUI::LoadLeveNumber(const Equipment& e) {
  // A stored level of 0 is shown as 1. The value is widened to 64 bits before the + 1, so the
  // largest 32-bit level shows as 2147483648 instead of overflowing.
  SetLabel(levelNumber.get(), std::to_string(static_cast<int64_t>(e.level) + 1));
}

bool ItemInfoUI::IsHiddenStat(StatType type) const {
  return std::find(hiddenStatTypes.begin(), hiddenStatTypes.end(), type) != hiddenStatTypes.end();
}

float ItemInfoUI::PanelHeight(int32_t n, bool haveDescription, bool isArtifact) const {
  float height = rectHeightDefault;
  // Rows count two to a line, and each started line beyond the default adds one step. With the
  // defaults 610 and 6 and a step of 45, 9 rows give 610 + 45 * 2 + 10 = 710; a description makes
  // it 830, and an artifact with a description 890.
  if (static_cast<float>(n) > defaultStatNumber)
    height += statUiSizeY * std::ceil((static_cast<float>(n) - defaultStatNumber) / 2) + 10;
  if (n > 2 && haveDescription) height += 120;
  if (isArtifact) height += 60;
  return height;
}

int32_t ItemInfoUI::DisplayStat(const Equipment& e, bool haveDescription, bool isArtifact) {
  bool percent = e.equipmentType == EquipmentType::Artifact || (e.IsCollection() && !e.IsFlatCollection()) ||
                 e.itemId == kPercentStatCard;
  bool share = e.equipmentType == EquipmentType::Egg;
  // Egg rows are loaded against a total worked out from all the egg's stats. A total of 0 leaves
  // nothing to take a share of, so the rows then load the normal way.
  float total = 0;
  if (share)
    total = std::max(0.0f, KDR::DataModel::Utils::DataUtils::GetPowerStats(e.stats, e.level, EquipmentType::Egg));
  size_t next = 0;
  for (const auto& entry : e.stats) {
    if (next >= statUIs.size()) break;
    // Skipped entries take no row: values 5, 0 and 3 fill rows 0 and 1, and the count is 2.
    if (!entry || entry->value == 0 || IsHiddenStat(entry->statType)) continue;
    StatUI* row = statUIs[next].get();
    ++next;
    if (!row) continue;
    if (share && total > 0) {
      row->LoadStandardPercent(*entry, e.level, total, e.equipmentType);
    } else {
      row->Load(*entry, e.level, percent, e.equipmentType);
    }
  }
  for (size_t i = next; i < statUIs.size(); ++i)
    if (StatUI* row = statUIs[i].get()) row->Show(false);
  int32_t n = static_cast<int32_t>(next);
  if (platform::RectTransform* panel = scalePanel.get()) {
    float height = PanelHeight(n, haveDescription, isArtifact);
    platform::Vector2 size = panel->sizeDelta();
    // The width is kept, and an unchanged height is not written again.
    if (size.y != height) panel->SetSizeDelta({size.x, height});
  }
  return n;
}

void ItemInfoUI::SetDescriptionByStatNumber(const std::string& d, int32_t count) {
  platform::Text* text = description.get();
  if (!text) return;
  text->SetText(d);
  if (!dynamicDescription) return;
  int32_t n = count == 1 ? 2 : count;
  if (auto* rect = text->GetComponent<platform::RectTransform>()) {
    platform::Vector2 p = rect->anchoredPosition();
    // The shift starts from the stored base and not from where the text is now, so repeated loads
    // do not add up. With base -100 and step 45, 3 rows make two lines and give -100 - 45 * 2 =
    // -190.
    rect->SetAnchoredPosition({p.x, descriptionDefaultY - statUiSizeY * std::ceil(static_cast<float>(n) / 2)});
  }
}

void ItemInfoUI::Load() { ItemUI::SetObject(&gameObject(), true); }

void ItemInfoUI::Close() {
  ClearProperties();
  ReleaseAvatarVisual();
  ItemUI::SetObject(&gameObject(), false);
}

namespace {

PropertiesHolder* ItemInfoUIPropertiesHolder(ItemInfoUI& panel) {
  if (!panel.propertiesHolderResolved && !panel.propertiesHolder)
    panel.propertiesHolder = panel.gameObject().GetComponentInChildren<PropertiesHolder>(true);
  // Set even when nothing was found, so the children are searched once and not at each clear.
  panel.propertiesHolderResolved = true;
  return panel.propertiesHolder.get();
}

}  // namespace

void ItemInfoUI::RefreshProperties(const EquipmentPtr& e) {
  PropertiesHolder* holder = ItemInfoUIPropertiesHolder(*this);
  if (!holder) return;
  if (!e) return holder->Clear();
  UIManager* m = ItemWidgetServices::Manager();
  const auto card = m ? m->GetCard(e->itemId) : e->GetCard();
  holder->LoadData(e.get(), card.get());
}

void ItemInfoUI::ClearProperties() {
  if (PropertiesHolder* holder = ItemInfoUIPropertiesHolder(*this)) holder->Clear();
}

void ItemInfoUI::Clear() {
  ClearProperties();
  ReleaseAvatarVisual();
  // Unlike Close, this forgets the item, so LoadDataInternal does nothing until the next LoadData.
  equipmentCache = nullptr;
  equipmentId.clear();
  for (auto& row : statUIs)
    if (StatUI* s = row.get()) s->Show(false);
  if (UIElementHost* host = uiElementHost.get()) {
    host->SetTextUI(UIElementType::Description, "");
    host->SetTextUI(UIElementType::LevelText, "");
    host->SetTextUI(UIElementType::Name, "");
    host->SetTextUI(UIElementType::SellCost, "--");
    host->SetTextUI(UIElementType::UpgradeCost, "--");
    host->SetTextUI(UIElementType::LevelNumber, "--");
  }
  if (platform::Image* i = icon.get()) ItemUI::SetObject(&i->gameObject(), false);
  if (platform::Image* b = iconBg.get()) b->SetColor(UIRes::GetColor(RareType::Common));
}
