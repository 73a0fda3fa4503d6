#pragma once
// Help pages and the authored holder that files them by topic.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/utils/EnumNames.h"
#include "core/utils/StatType.h"
#include "data/model/CurrencyData.h"
#include "data/model/ModelEnums.h"
#include "platform/engine/Debug.h"
#include "platform/media/Sprite.h"

GAME_ENUM(WikiType, int32_t, FAQ = 0, Mob = 1, Currency = 2, Quest = 3, Equipment = 4, Horse = 5)

// One help page: its asset name (written in log texts) and the dialog number that identifies it;
// in the mob and tutorial lists `dialogId` holds the mob or quest id the page explains.
struct FAQDataSO {
  virtual ~FAQDataSO() = default;
  std::string name;
  WikiType wikiType = WikiType::FAQ;
  KDR::DataModels::BaseModels::RareType rareType = KDR::DataModels::BaseModels::RareType::Legendary;
  int32_t dialogId = -1;
  platform::SpriteRef screenshot;
  platform::SpriteRef icon;
  std::string question;
  std::string answer;
};

using FAQDataSORef = std::shared_ptr<FAQDataSO>;

// A help page filed under a stat type (for ingredients the ingredient key).
struct StatWiki {
  std::string nameEditor;  // a label for authors
  KDR::DataModels::BaseModels::StatType StatType = KDR::DataModels::BaseModels::StatType::Health;
  FAQDataSORef data;
};
using IngredientWiki = StatWiki;

// The authored help content. Every lookup answers null when nothing matches.
struct FAQDataHolder {
  std::vector<FAQDataSORef> faqGeneral, mob, helpView, currency, beginnerQuest, tutorialQuest, info;
  std::vector<StatWiki> statWikis;
  std::vector<IngredientWiki> ingredientWikis;

  FAQDataSORef GetStat(KDR::DataModels::BaseModels::StatType statType) const { return ByStat(statWikis, statType); }
  FAQDataSORef GetIngredient(KDR::DataModels::BaseModels::StatType key) const { return ByStat(ingredientWikis, key); }
  FAQDataSORef GetMobInfo(int32_t mobId) const { return ByDialog(mob, mobId); }
  FAQDataSORef GetTutorialQuest(int32_t id) const { return ByDialog(tutorialQuest, id); }
  // The page of a currency (`currency` at currencyId - 1); none for RealMoney, which has no page.
  FAQDataSORef GetCurrencyData(KDR::DataModels::BaseModels::CurrencyID currencyId) const {
    if (currencyId == KDR::DataModels::BaseModels::CurrencyID::RealMoney) {
      platform::Debug::LogWarning("No FAQ data for RealMoney currency.");
      return nullptr;
    }
    const int64_t index = static_cast<int64_t>(currencyId) - 1;
    return index >= 0 && index < static_cast<int64_t>(currency.size()) ? currency[static_cast<std::size_t>(index)]
                                                                       : nullptr;
  }
  // The first `info` page whose icon has the sprite's name.
  FAQDataSORef GetInfo(const platform::SpriteRef& icon) const {
    if (!icon) return nullptr;
    for (const FAQDataSORef& page : info)
      if (page && page->icon && page->icon->name == icon->name) return page;
    return nullptr;
  }
  FAQDataSORef GetQuest(int32_t level) const {
    return level >= 0 && static_cast<std::size_t>(level) < beginnerQuest.size()
               ? beginnerQuest[static_cast<std::size_t>(level)]
               : nullptr;
  }

 private:
  static FAQDataSORef ByStat(const std::vector<StatWiki>& list, KDR::DataModels::BaseModels::StatType type) {
    for (const StatWiki& w : list)
      if (w.StatType == type) return w.data;
    return nullptr;
  }
  static FAQDataSORef ByDialog(const std::vector<FAQDataSORef>& list, int32_t id) {
    for (const FAQDataSORef& page : list)
      if (page && page->dialogId == id) return page;
    return nullptr;
  }
};
