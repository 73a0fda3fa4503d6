/*
 * Declares the lookups that turn ids, enum values and notices into what the UI draws. The object
 * holds nothing but a reference to the manager, from which records, the shared text buffer and
 * materials are taken, so calls need no set order.
 */
#pragma once
// The UI manager's icons of item cards, quests and reward senders, the reward history line, the
// rarity colours and the shared UI materials.
#include <cstdint>
#include <string>
#include <vector>

#include "data/model/CurrencyData.h"
#include "data/model/ModelEnums.h"
#include "data/records/NoticeRecords.h"
#include "platform/media/Material.h"
#include "platform/media/Sprite.h"
#include "platform/widgets/Graphic.h"
#include "ui/UIManager.h"

// The manager must outlive this object, as it is held by reference.
class IconsAndMaterials {
 public:
  explicit IconsAndMaterials(UIManager& m) : m_(m) {}

  // The rarity affects the result for horses and horse skins alone.
  platform::SpriteRef GetItemIcon(int32_t itemId, KDR::DataModels::BaseModels::RareType rareType) const;
  platform::SpriteRef GetSenderIcon(KDR::DataModels::BaseModels::BoxSourceType boxSourceType,
                                    KDR::DataModels::BaseModels::Sender sender, int32_t boxSourceId) const;
  platform::SpriteRef GetQuestIcon(int32_t questID, KDR::DataModels::BaseModels::StatType questStatType) const;
  std::string GetCurrencyDescription(int32_t amount, KDR::DataModels::BaseModels::HistoryLogActionType actionType);
  static KDR::DataModels::BaseModels::RareType ConvertCurrencyIdToRareTpe(
      KDR::DataModels::BaseModels::CurrencyID currencyID);
  std::string GetItemContext(int32_t cardId) const;
  // The two overloads differ at the edges: an enum value out of range gives an all-zero colour, a
  // plain index is clamped to the table.
  platform::Color GetColor(KDR::DataModels::BaseModels::RareType rareType) const;
  platform::Color GetColor(int32_t index) const;
  // useRareColor set to false leaves item notices with the record's default colour.
  RewardHistoryParam BuildHistoryParam(const KDR::DataModels::BaseModels::NotifyData& notifyData, bool useRareColor);
  void SetMaterialGrey(platform::Graphic* graphic) const;
  void SetMaterialMaxStat(platform::Graphic* graphic) const;
  void SetMaterialGrey(const std::vector<platform::Ref<platform::Graphic>>& graphics) const;
  void SetMaterialDefault(const std::vector<platform::Ref<platform::Graphic>>& graphics) const;

 private:
  // Texts keep their own material.
  void SetMaterial(const std::vector<platform::Ref<platform::Graphic>>& graphics,
                   const platform::MaterialRef& material) const;

  UIManager& m_;
};
