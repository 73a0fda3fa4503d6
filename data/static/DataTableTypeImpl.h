#pragma once
// The table operations of one record class: a data file is a JSON array of the class's records in
// their own JSON form (a record whose fields need more, such as the quest conditions' "$type", has
// its own codec).
//
// This header carries nlohmann-json: include it from .cpp files only.
#include <memory>
#include <string>
#include <string_view>

#include "core/utils/TypeName.h"
#include "data/static/DataTableType.h"
#include "platform/records/Json.h"

namespace KDR::DataModels::BaseModels {

// The dot-separated full name of a class ("KDR.DataModels.BaseModels.Card").
template <class T>
std::string DataTypeFullName() {
  std::string name = ::KDR::TypeFullName<T>();
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

// The JSON text of a data file, parse errors as platform::JsonReadError.
platform::Json ParseDataJson(std::string_view text);

template <class T>
class DataTableTypeOf final : public DataTableType {
 public:
  explicit DataTableTypeOf(std::string fullName = DataTypeFullName<T>())
      : DataTableType(typeid(T), std::string(T::RecordName()), std::move(fullName)) {}

  std::shared_ptr<void> Parse(std::string_view text) const override {
    platform::Json j = ParseDataJson(text);
    if (j.is_null()) return nullptr;
    if (!j.is_array()) throw platform::JsonReadError("expected an array of " + Name());
    auto table = std::make_shared<DataTable<T>>();
    table->reserve(j.size());
    std::size_t position = 0;
    for (auto& item : j) {
      if (item.is_null()) {
        table->push_back(nullptr);
      } else {
        auto record = std::make_shared<T>();
        try {
          platform::JsonRead(item, *record);
        } catch (const std::exception& e) {
          throw platform::JsonReadError(Name() + "[" + std::to_string(position) + "]: " + e.what());
        }
        table->push_back(std::move(record));
      }
      ++position;
    }
    return table;
  }

  std::string Write(const void* table) const override {
    if (!table) return "null";
    platform::Json j = platform::Json::array();
    for (const auto& record : *static_cast<const DataTable<T>*>(table)) {
      platform::Json item;
      if (!record)
        item = nullptr;
      else
        platform::JsonWrite(item, *record);
      j.push_back(std::move(item));
    }
    return j.dump(2);
  }

  std::shared_ptr<void> NewTable() const override { return std::make_shared<DataTable<T>>(); }

  std::size_t Count(const void* table) const override {
    return table ? static_cast<const DataTable<T>*>(table)->size() : 0;
  }

  BaseData* At(const void* table, std::size_t index) const override {
    if (!table) return nullptr;
    const auto& rows = *static_cast<const DataTable<T>*>(table);
    return index < rows.size() ? rows[index].get() : nullptr;
  }

  void Erase(void* table, std::size_t index) const override {
    if (!table) return;
    auto& rows = *static_cast<DataTable<T>*>(table);
    if (index < rows.size()) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
  }
};

}  // namespace KDR::DataModels::BaseModels
