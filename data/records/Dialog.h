#pragma once
// A numbered player-facing text (the table "Dialog"); the texts are the record's language entries.
#include <cstdint>

#include "core/utils/EnumNames.h"
#include "data/model/BaseData.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(DialogType, int32_t, Tip = 0, Dialog = 1, Tutorial = 2, Notification = 3, Loading = 4, Help = 5, Mission = 6,
          All = 7)

struct Dialog : BaseData {
  ::KDR::DataModels::BaseModels::DialogType dialogType = ::KDR::DataModels::BaseModels::DialogType::Tip;

  GAME_MODEL(Dialog, BaseData, GAME_FIELD(dialogType))

  // The base rules, then "New Dialog" as the first language entry's name when there is one.
  template <class T>
  void Init() {
    BaseData::Init<T>();
    if (!languageItem.empty() && languageItem[0]) languageItem[0]->Name = "New Dialog";
  }
};

}  // namespace KDR::DataModels::BaseModels
