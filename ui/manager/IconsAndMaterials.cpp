/*
 * Turns ids and notices into sprites, texts, colours and materials for the UI. Icons come from two
 * places: the asset loader, asked by a name built from the record, and the UI resource database,
 * asked by enum value. BuildHistoryParam ties the lookups together into one reward line. The
 * database and the loader may both be absent, and each lookup then falls back to a default, a null
 * sprite, an empty text or an all-zero colour.
 */
#include "ui/manager/IconsAndMaterials.h"

#include "data/records/Card.h"
#include "data/records/Item.h"
#include "data/records/Quest.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Text.h"
#include "ui/UIManager.h"
#include "ui/manager/UIAssetAdapters.h"

using namespace KDR::DataModels::BaseModels;
using platform::SpriteRef;

namespace {

IUIResourceDatabase* Db() { return UIAssetAdapters::Database(); }
SpriteRef DefaultIcon() { return Db() ? Db()->DefaultIcon() : nullptr; }

// A record without language entries gives an empty name instead of asking for entry 0.
std::string Name0(const BaseData& row) {
  return row.languageItem.empty() ? std::string() : std::string(row.GetName(0));
}

// What the loader delivered during the call; a later delivery is not waited for.
SpriteRef LoadNow(IAssetManager& loader, const std::string& name, bool& delivered) {
  // The slot is shared with the callback, so a delivery after this function has returned still
  // writes to live memory, though nobody reads it.
  auto slot = std::make_shared<std::pair<bool, SpriteRef>>(false, nullptr);
  loader.LoadSprite(name, [slot](SpriteRef s) {
    slot->first = true;
    slot->second = std::move(s);
  });
  delivered = slot->first;
  SpriteRef result = slot->second;
  // Drops the slot's hold on the sprite in case the loader keeps the callback for longer.
  slot->second = nullptr;
  return result;
}

// The id is the row's index in the table. With 3 rows, ids 0 to 2 give a row, while -1 and 3 give
// null.
template <class T>
std::shared_ptr<T> Row(int32_t id) {
  const auto table = DataHolder::Instance().GetDatas<T>();
  if (!table || id < 0 || static_cast<std::size_t>(id) >= table->size()) return nullptr;
  return (*table)[static_cast<std::size_t>(id)];
}

}  // namespace

// A negative id means no icon and gives null, whereas an unknown card or a missing loader gives
// the default icon. A sprite not delivered during the call also comes back null, so callers must
// accept null.
SpriteRef IconsAndMaterials::GetItemIcon(int32_t itemId, RareType rareType) const {
  if (itemId < 0) return nullptr;
  const std::shared_ptr<Card> card = m_.GetCard(itemId);
  if (!card) return DefaultIcon();
  std::string name = Name0(*card);
  // Horses and their skins have one sprite per rarity: a card named Foo with a rarity named Rare
  // asks for Foo_Rare. Other cards use the bare name.
  if (card->equipmentType == EquipmentType::Horse || card->equipmentType == EquipmentType::SkinHorse) {
    name += '_';  // appended, not "_" + text: GCC 12 misreads that form in optimised builds
    name += KDR::EnumName(rareType);
  }
  IAssetManager* loader = UIAssetAdapters::Sprites();
  if (!loader) {
    platform::Debug::LogWarning("[UIManager] AssetManager.instance is null - returning default icon in headless mode");
    return DefaultIcon();
  }
  bool delivered = false;
  return LoadNow(*loader, name, delivered);
}

// Mobs and bosses use the sprite named after their card, so Wolf asks for "Wolf Icon"; other
// sources come from the database. Unlike GetItemIcon, a missing card or loader gives null here,
// not the default icon.
SpriteRef IconsAndMaterials::GetSenderIcon(BoxSourceType boxSourceType, Sender sender, int32_t boxSourceId) const {
  switch (boxSourceType) {
    case BoxSourceType::None:
    case BoxSourceType::Captcha: return Db() ? Db()->SenderSprite(sender) : nullptr;
    case BoxSourceType::Mob:
    case BoxSourceType::Boss: {
      const std::shared_ptr<Card> card = m_.GetCard(boxSourceId);
      if (!card) return nullptr;
      IAssetManager* loader = UIAssetAdapters::Sprites();
      if (!loader) {
        platform::Debug::LogWarning(
            "[UIManager] AssetManager.instance is null - returning null sprite in headless mode");
        return nullptr;
      }
      bool delivered = false;
      return LoadNow(*loader, Name0(*card) + " Icon", delivered);
    }
    default: return Db() ? Db()->BoxSourceSprite(boxSourceType) : nullptr;
  }
}

// The stat matters only for PlayerStat quests; other quests get the sprite of their type. An
// unknown quest gives the default icon, a missing database null.
SpriteRef IconsAndMaterials::GetQuestIcon(int32_t questID, StatType questStatType) const {
  const std::shared_ptr<Quest> quest = m_.GetQuest(questID);
  if (!quest) return DefaultIcon();
  if (!Db()) return nullptr;
  if (quest->questType == QuestType::PlayerStat) return Db()->StatSprite(questStatType);
  return Db()->QuestTypeSprite(static_cast<int32_t>(quest->questType));
}

// Builds the text in the manager's shared buffer, which is cleared first because other users may
// have left text in it. The return value is a copy, so later use of the buffer does not change it.
// An amount of 50 gives +50 for Add, -50 for Lost and 50 otherwise.
std::string IconsAndMaterials::GetCurrencyDescription(int32_t amount, HistoryLogActionType actionType) {
  std::string& sb = m_.StringBuilder();
  sb.clear();
  if (actionType == HistoryLogActionType::Add)
    sb += '+';
  else if (actionType == HistoryLogActionType::Lost)
    sb += '-';
  sb += std::to_string(amount);
  return sb;
}

// Currencies have no rarity of their own; this lends them one so that BuildHistoryParam can colour
// them from the rarity table.
RareType IconsAndMaterials::ConvertCurrencyIdToRareTpe(CurrencyID currencyID) {
  switch (currencyID) {
    case CurrencyID::Diamond: return RareType::Rare;
    case CurrencyID::Shard: return RareType::Epic;
    case CurrencyID::ArenaCoin: return RareType::Legendary;
    default: return RareType::Common;
  }
}

// A rarity outside the colour table gives the all-zero colour, while the index form below clamps
// instead.
platform::Color IconsAndMaterials::GetColor(RareType rareType) const {
  const int32_t index = static_cast<int32_t>(rareType);
  if (!Db() || index < 0 || static_cast<std::size_t>(index) >= Db()->RareColors().size())
    return platform::Color{0, 0, 0, 0};
  return Db()->RareColors()[static_cast<std::size_t>(index)];
}

platform::Color IconsAndMaterials::GetColor(int32_t index) const {
  if (!Db() || Db()->RareColors().empty()) return platform::Color{0, 0, 0, 0};
  const auto& colors = Db()->RareColors();
  // With 4 colours, -5 gives entry 0 and 9 gives entry 3. The empty table is ruled out above,
  // since size() - 1 would wrap around on it.
  const std::size_t i = index < 0 ? 0 : std::min(static_cast<std::size_t>(index), colors.size() - 1);
  return colors[i];
}

// Artifacts are described by the name of their skill type, other cards by the dialog text of their
// equipment type.
std::string IconsAndMaterials::GetItemContext(int32_t cardId) const {
  const std::shared_ptr<Card> card = m_.GetCard(cardId);
  if (!card) return {};
  if (card->equipmentType == EquipmentType::Artifact) return std::string(KDR::EnumName(card->skillType));
  return Db() ? UIManager::GetDialog(Db()->EquipmentTypeDialog(card->equipmentType)) : std::string();
}

// The meaning of IntParam depends on the notice: an item row for the automation shop, a quest id,
// a card id or a currency amount. The shop is handled first and returns, so its NotifyType is not
// looked at. Notices that match no case carry just the sender's icon.
RewardHistoryParam IconsAndMaterials::BuildHistoryParam(const NotifyData& notifyData, bool useRareColor) {
  RewardHistoryParam p;
  p.Sender = GetSenderIcon(notifyData.Source, notifyData.Sender, notifyData.BoxSourceId);
  if (notifyData.Source == BoxSourceType::AutomationShop) {
    if (const std::shared_ptr<Item> item = Row<Item>(notifyData.IntParam)) {
      p.Des = UIManager::GetDialog(item->dialogInfo);
      // The default icon is set first and replaced only by a sprite that arrived during the call.
      p.Reward = DefaultIcon();
      if (IAssetManager* loader = UIAssetAdapters::Sprites()) {
        bool delivered = false;
        SpriteRef s = LoadNow(*loader, Name0(*item), delivered);
        if (s) p.Reward = std::move(s);
      }
    }
    return p;
  }
  switch (notifyData.NotifyType) {
    case NotifyType::QuestCompleted:
      p.Des = UIManager::GetDialog(317);
      p.Reward = GetQuestIcon(notifyData.IntParam, notifyData.NotifyStateType);
      break;
    case NotifyType::AddItem:
    case NotifyType::SoldItem:
      // A sale is described only when it came from AutoSell or the market; other sales keep the
      // sender's icon alone.
      if (notifyData.NotifyType == NotifyType::SoldItem && notifyData.Source != BoxSourceType::AutoSell &&
          notifyData.Source != BoxSourceType::Market)
        break;
      p.Des = GetItemContext(notifyData.IntParam);
      p.Reward = GetItemIcon(notifyData.IntParam, notifyData.RareType);
      // The flag governs item notices only; currencies and titles are coloured regardless of it.
      if (useRareColor) p.Color = GetColor(notifyData.RareType);
      break;
    case NotifyType::AddCurrency:
      p.Des = GetCurrencyDescription(notifyData.IntParam, notifyData.ActionType);
      p.Reward = Db() ? Db()->CurrencySprite(notifyData.CurrencyID) : nullptr;
      p.Color = GetColor(ConvertCurrencyIdToRareTpe(notifyData.CurrencyID));
      break;
    case NotifyType::AddTitle:
      p.Des = UIManager::GetDialog(827);
      p.Reward = Db() ? Db()->TitleIcon() : nullptr;
      p.Color = GetColor(notifyData.RareType);
      break;
    default: break;
  }
  return p;
}

// Unlike the list form, this does not skip texts: a text passed here gets the grey material too.
void IconsAndMaterials::SetMaterialGrey(platform::Graphic* graphic) const {
  if (graphic) graphic->SetMaterial(m_.greyMaterial);
}

void IconsAndMaterials::SetMaterialMaxStat(platform::Graphic* graphic) const {
  if (graphic) graphic->SetMaterial(m_.materialUIMaxStat);
}

void IconsAndMaterials::SetMaterial(const std::vector<platform::Ref<platform::Graphic>>& graphics,
                                    const platform::MaterialRef& material) const {
  // Texts keep their own material. (A graphic always has a material here: none is the default.)
  for (const auto& ref : graphics) {
    platform::Graphic* g = ref.get();
    // Entries whose graphic is gone are skipped, so a list may outlive some of its widgets.
    if (!g || dynamic_cast<platform::TextGraphic*>(g)) continue;
    g->SetMaterial(material);
  }
}

void IconsAndMaterials::SetMaterialGrey(const std::vector<platform::Ref<platform::Graphic>>& graphics) const {
  SetMaterial(graphics, m_.greyMaterial);
}

// A null material puts the graphics back on their default, which undoes SetMaterialGrey on the
// same list.
void IconsAndMaterials::SetMaterialDefault(const std::vector<platform::Ref<platform::Graphic>>& graphics) const {
  SetMaterial(graphics, nullptr);
}
