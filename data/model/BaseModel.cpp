#include "data/model/BaseModel.h"

#include <stdexcept>
#include <typeinfo>

#include "core/utils/DataUtilsCommon.h"
#include "core/utils/TypeName.h"
#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(BaseModel)

std::string BaseModel::ToJson() const {
  if (typeid(*this) != ModelType())
    throw std::logic_error(std::string("a record derived from BaseModel lacks its GAME_MODEL line: ") +
                           Demangle(typeid(*this).name()));
  platform::Json json;
  WriteJson(json);
  // A text that is not valid UTF-8 must not make a log line or a save fail: such bytes become U+FFFD.
  return json.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
}

std::string BaseModel::ToEncryptedJson(std::string_view key) const {
  return DataModel::Utils::DataUtils::EncryptStringWithKey(ToJson(), key);
}

}  // namespace KDR::DataModels::BaseModels
