/*
 * Returns default values from each lookup: empty sprites, a dialog id of 0 and lists without
 * elements, so a derived fake overrides just the lookups its test reads.
 */
#pragma once
// A provider of IUIResourceDatabase that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IUIResourceDatabase.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullUIResourceDatabase : public IUIResourceDatabase {
 public:
  platform::SpriteRef DefaultIcon() const override { return {}; }
  platform::SpriteRef TitleIcon() const override { return {}; }
  platform::SpriteRef SenderSprite(KDR::DataModels::BaseModels::Sender sender) const override { return {}; }
  platform::SpriteRef BoxSourceSprite(KDR::DataModels::BaseModels::BoxSourceType source) const override { return {}; }
  platform::SpriteRef CurrencySprite(KDR::DataModels::BaseModels::CurrencyID currency) const override { return {}; }
  platform::SpriteRef QuestTypeSprite(int32_t questType) const override { return {}; }
  platform::SpriteRef StatSprite(KDR::DataModels::BaseModels::StatType stat) const override { return {}; }
  int32_t EquipmentTypeDialog(KDR::DataModels::BaseModels::EquipmentType type) const override { return {}; }
  const std::vector<platform::Color>& RareColors() const override {
    // The method returns a reference, so the empty vector has to outlive the call; a plain local
    // would dangle. The function-local static is shared by all instances, and callers see it as
    // const.
    static std::vector<platform::Color> value;
    return value;
  }
  std::vector<platform::SpriteRef> EmoteSprites(int32_t emoteId) const override {
    (void)emoteId;
    // A new empty vector by value, so a loop over the result runs zero times.
    return {};
  }
};

#pragma GCC diagnostic pop
