#pragma once
// Authored tables that turn an enumeration value into the number of the dialog that describes it:
// reply error codes (for the notices) and VIP bonus kinds (for their names). Row i describes value i;
// a row whose own value is not its index counts for nothing, so an out-of-order table leaves the
// misplaced values unmapped rather than showing another value's text. -1 means "no dialog".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/records/ErrorCode.h"
#include "data/records/Item.h"
#include "events/NoticeViews.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace dialog_mapping {

// The dialog of `value` in `rows`, where row i must name value i: one index and one comparison.
template <class Row, class E>
int32_t LookUp(const platform::List<Row>& rows, E value, E Row::*valueField, int32_t Row::*dialogField) {
  const auto index = static_cast<int64_t>(value);
  if (index < 0 || index >= static_cast<int64_t>(rows.size())) return -1;
  const Row& row = rows[static_cast<std::size_t>(index)];
  return row.*valueField == value ? row.*dialogField : -1;
}

}  // namespace dialog_mapping

struct ErrorDialogMapping {
  std::string Name;  // the designer's label
  KDR::DataModels::BaseModels::ErrorCode ErrorCode = KDR::DataModels::BaseModels::ErrorCode::Success;
  int32_t DialogId = 0;

  GAME_RECORD(ErrorDialogMapping, void, GAME_FIELD(Name), GAME_FIELD(ErrorCode), GAME_FIELD(DialogId))
};

class ErrorCodeToDialogMapper : public IErrorCodeDialogMap {
 public:
  static constexpr const char* kResourceName = "ErrorCodeToDialogMapper";

  platform::List<ErrorDialogMapping> errorDialogMappings;

  // The table of a JSON object {"errorDialogMappings": [rows]}; none when the text does not read.
  static std::shared_ptr<ErrorCodeToDialogMapper> FromJson(std::string_view text);
  // The built-in table (the resource kResourceName); none, with a warning, when it is missing or does
  // not read, so that the notices fall back to the codes' names.
  static std::shared_ptr<ErrorCodeToDialogMapper> LoadBuiltIn();

  int32_t GetDialogId(KDR::DataModels::BaseModels::ErrorCode errorCode) const override {
    return dialog_mapping::LookUp(errorDialogMappings, errorCode, &ErrorDialogMapping::ErrorCode,
                                  &ErrorDialogMapping::DialogId);
  }
};

struct VipStatMapping {
  std::string Name;  // the designer's label
  KDR::DataModels::BaseModels::VipBonusType VipBonusType = KDR::DataModels::BaseModels::VipBonusType::None;
  int32_t DialogID = 0;

  GAME_RECORD(VipStatMapping, void, GAME_FIELD(Name), GAME_FIELD(VipBonusType), GAME_FIELD(DialogID))
};

class VipBonusToDialogMapper {
 public:
  platform::List<VipStatMapping> vipStatMappings;

  int32_t GetDialogID(KDR::DataModels::BaseModels::VipBonusType vipBonusType) const {
    return dialog_mapping::LookUp(vipStatMappings, vipBonusType, &VipStatMapping::VipBonusType,
                                  &VipStatMapping::DialogID);
  }
};
