#pragma once
// The UI manager's texts: dialogs by number in the current language, the cached static tables
// (cards, titles, quests), numbers, countdowns and the shop panels that follow the language.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/model/ModelEnums.h"
#include "data/ports/RecordsForward.h"
#include "data/records/Item.h"
#include "data/records/MemberRole.h"
#include "data/static/DataTableType.h"
#include "platform/engine/Component.h"
#include "platform/records/DateTime.h"
#include "platform/widgets/Text.h"
#include "ui/ports/UIForward.h"
#include "ui/widgets/DialogMappers.h"

namespace KDR::DataModels::BaseModels {
struct CharacterTitle;
}  // namespace KDR::DataModels::BaseModels

class DialogTexts {
 public:
  using Card = KDR::DataModels::BaseModels::Card;
  using CharacterTitle = KDR::DataModels::BaseModels::CharacterTitle;
  using Quest = KDR::DataModels::BaseModels::Quest;

  explicit DialogTexts(UIManager& m);

  // The language and the dialog table are per context, so that these need no instance.
  static std::string GetDialog(int dialogId);
  static std::pair<std::string, std::string> GetFullDialog(int dialogId);
  static std::string FormatNumber(int value);
  static std::string Bignumber(int value);
  static int GetLanguageID();
  static int GetSystemLanguageId();

  std::pair<std::string, std::string> GetFullDialogMob(int mobId) const;
  std::pair<std::string, std::string> GetFullDialogQuest(int questId) const;
  // The dialog text that names a VIP bonus kind; "" when the kind has no dialog.
  std::string GetDialogStatVipBonus(KDR::DataModels::BaseModels::VipBonusType vipBonusType) const;
  std::string GetRoleDialog(KDR::DataModels::BaseModels::MemberRole memberRole) const;
  std::string GetRareText(KDR::DataModels::BaseModels::RareType rareType) const;
  std::string GetEquipmentTypeUse(KDR::DataModels::BaseModels::EquipmentType equipmentType) const;
  std::string GetEquipmentTypeUnUse(KDR::DataModels::BaseModels::EquipmentType equipmentType) const;
  std::string ParseServerDialog(std::string_view serverRawString) const;
  std::string RemoveRegionId(std::string_view input) const;
  std::string GetTimeText(float timeRemain);
  void UpdateTimeText(float timeRemain, platform::Text* text);
  static std::string DisplayTime(platform::TimeSpan timeRemaining);
  platform::TimeSpan GetTimeUntilNextDay() const;
  void SetLanguageID(int index);
  void OnChangeLanguage();
  void RefreshDataCaches();
  std::shared_ptr<Card> GetCard(int itemId) const;
  std::shared_ptr<CharacterTitle> GetTitle(int itemId) const;
  std::shared_ptr<Quest> GetQuest(int itemId) const;
  platform::Component* GetShopUI(int id) const;
  void AddShopUIs(platform::Component* shopUI);
  const std::vector<platform::Ref<platform::Component>>& GetShopUIs() const { return shopUIs; }
  VipBonusToDialogMapper vipBonusToDialog;  // authored: the dialog that names each VIP bonus kind
  // The one builder the small text helpers share (its capacity is kept).
  std::string& StringBuilder() { return stringBuilder; }

 private:
  UIManager& m_;
  KDR::DataModels::BaseModels::DataTablePtr<Card> cardCache;
  KDR::DataModels::BaseModels::DataTablePtr<CharacterTitle> titleCache;
  KDR::DataModels::BaseModels::DataTablePtr<Quest> questCache;
  std::vector<platform::Ref<platform::Component>> shopUIs;
  std::string stringBuilder;
};
