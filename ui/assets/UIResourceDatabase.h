#pragma once
// The authored asset of the sprites and colours the UI shares: rarity colours, a few fixed icons and
// icon pairs, and keyed tables from a game kind (currency, quest type, stat, equipment type, event,
// mail sender, clan recruit element, season event) or a number to a sprite, a colour, a dialog
// number, a sprite list or a help page. Read-only once loaded; reached through UIRes::DB().
//
// The built-in copy is the resource "UIResourceDatabase" (JSON; sprites are sheet references such as
// "Sprites/UI/Currency[Gold]", colours arrays of three or four numbers 0..1, a keyed table a list of
// {"Name", "Id", "Value"}). Members that do not read are left at their defaults, with a warning.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/utils/StatType.h"
#include "data/model/CurrencyData.h"
#include "data/model/ModelEnums.h"
#include "data/records/CharacterKinds.h"
#include "data/records/Clan.h"
#include "data/records/Item.h"
#include "data/records/NoticeRecords.h"
#include "data/records/Quest.h"
#include "platform/engine/Vector.h"
#include "platform/media/Sprite.h"
#include "ui/assets/FAQDataSO.h"
#include "ui/assets/GenericUIElements.h"
#include "ui/assets/UIResourceKeys.h"

// Help pages of the tooltips of VIP bonus types.
struct TooltipAssetManager {
  FAQDataSORef TooltipVipBonusTypeDefault;
  std::map<KDR::DataModels::BaseModels::VipBonusType, FAQDataSORef> TooltipVipBonusType;
};

class UIResourceDatabase {
 public:
  using Sprites = std::vector<platform::SpriteRef>;
  using CurrencyID = KDR::DataModels::BaseModels::CurrencyID;
  using QuestType = KDR::DataModels::BaseModels::QuestType;
  using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;
  using StatType = KDR::DataModels::BaseModels::StatType;
  using BoxSourceType = KDR::DataModels::BaseModels::BoxSourceType;
  using ClanRecruitElement = KDR::DataModels::BaseModels::ClanRecruitElement;
  using SeasonEventType = KDR::DataModels::BaseModels::SeasonEventType;

  static constexpr const char* kResourceName = "UIResourceDatabase";

  std::shared_ptr<TooltipAssetManager> tooltipAssetManager;
  std::vector<platform::Color> rarityColors, rarityBackEyeColors, rarityEyeColors, rarityHairColors;
  platform::Color highlightTextColor = platform::Color::white();
  platform::SpriteRef titleIcon, defaultIcon;
  Sprites lockIcon, watchIcon, hidenNameIcon, hidenBodyIcon, zoomCameraNormalIcon, minimizeIcon, careEggPhaseIcon,
      refreshIcon;
  platform::SpriteRef ingredientT4;
  GenericUIElements<CurrencyID, platform::Color> currencyColors;
  GenericUIElements<UIManagerKinds::MobType, platform::SpriteRef> mobIcons;  // nothing reads it
  GenericUIElements<KDR::DataModels::BaseModels::Sender, platform::SpriteRef> senderIcons;
  GenericUIElements<BoxSourceType, platform::SpriteRef> sourceTypeIcons;
  GenericUIElements<CurrencyID, platform::SpriteRef> currencyIcons;
  GenericUIElements<CurrencyID, int32_t> currencyDialogs;
  GenericUIElements<int32_t, platform::SpriteRef> effectStatusIcons;
  GenericUIElements<QuestType, platform::SpriteRef> questStatIcons;
  GenericUIElements<EquipmentType, platform::SpriteRef> equipmentHintIcons;
  GenericUIElements<StatType, platform::SpriteRef> statIcons;
  GenericUIElements<UIManagerKinds::GameEventIdIcon, platform::SpriteRef> eventIcons;
  GenericUIElements<UIManagerKinds::GameEventIdPanel, platform::SpriteRef> eventPanels;
  GenericUIElements<std::string, platform::SpriteRef> captchaIcons;
  GenericUIElements<EquipmentType, int32_t> equipmentTypeDialogs;
  GenericUIElements<int32_t, Sprites> emoteSprites;
  GenericUIElements<ClanRecruitElement, platform::SpriteRef> recruitIcons;
  GenericUIElements<SeasonEventType, platform::SpriteRef> loadingBanners;
  GenericUIElements<SeasonEventType, FAQDataSORef> cosmeticFAQs;

  // The database described by `json`; null when the text is not a JSON object.
  static std::shared_ptr<UIResourceDatabase> FromJson(std::string_view json);

  // The dispatch: the key's exact type and the value type pick one table (see the .cpp); any other
  // pair, or an empty key, gives an empty answer.
  std::any FindUIElementByRuntimeType(const std::any& id, std::type_index valueType) const;

  // The value for `id` (integer keys are looked up as 32-bit numbers); the value type's default
  // (null, 0, transparent black) when no table or entry answers.
  template <class TKey, class TValue>
  TValue FindUIElement(const TKey& id) const {
    std::any boxed;
    if constexpr (std::is_integral_v<TKey>)
      boxed = static_cast<int32_t>(id);
    else if constexpr (std::is_convertible_v<TKey, std::string_view> && !std::is_enum_v<TKey>)
      boxed = std::string(std::string_view(id));
    else
      boxed = id;
    std::any found = FindUIElementByRuntimeType(boxed, std::type_index(typeid(TValue)));
    if (const TValue* v = std::any_cast<TValue>(&found)) return *v;
    if constexpr (std::is_same_v<TValue, platform::Color>)
      return platform::Color::clear();
    else
      return TValue{};
  }
};
