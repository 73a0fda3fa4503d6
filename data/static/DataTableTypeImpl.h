/*
 * Turns JSON text into vectors of one record class and back, behind an interface that passes
 * tables as untyped pointers. Parse and BeginParse run the same stepping reader, the first to the
 * end in one call, the second in portions the caller asks for. The other operations cast the
 * untyped pointer back to the vector of T without a check, so a table may only be given to the
 * type object of its own class.
 */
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
#include "data/model/RefusedRowError.h"
#include "data/static/DataTableType.h"
#include "platform/engine/Debug.h"
#include "platform/records/FastJsonValue.h"
#include "platform/records/Json.h"

namespace KDR::DataModels::BaseModels {

// The dot-separated full name of a class ("KDR.DataModels.BaseModels.Card").
template <class T>
std::string DataTypeFullName() {
  std::string name = ::KDR::TypeFullName<T>();
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Each "::" becomes one dot, so "A::B" gives "A.B"; the extra increment skips the second
    // colon. A lone colon is copied unchanged.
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

// T must derive from BaseData, be copyable, and have a static RecordName() and the JSON read and
// write functions.
template <class T>
class DataTableTypeOf final : public DataTableType {
  // Records straight from the text through their field lists (the streaming reader).
  class Steps final : public StepParse {
   public:
    Steps(const DataTableTypeOf& type, std::string_view text, platform::FastJsonParser* parser)
        : type_(type), reader_(text, parser) {
      // The text "null" leaves the table null, which keeps it distinct from an empty array's empty
      // table.
      if (!reader_.IsNull()) table_ = std::make_shared<DataTable<T>>();
    }
    bool Step(std::size_t bytes) override {
      if (done_) return true;
      const std::size_t start = reader_.Offset();
      // The budget is checked only between records, so a step may run past it to finish the record
      // it has begun.
      while (reader_.Offset() - start < bytes) {
        const bool more = reader_.Next([&](platform::FastJsonValue& item) {
          std::shared_ptr<T> record;
          try {
            platform::FastJsonRead(item, record);
          } catch (const platform::JsonTextError&) {
            throw;
          } catch (const RefusedRowError& e) {
            // The record is pushed only after it is read, so the table's size is the index of the
            // record at hand.
            platform::Debug::LogError("[DataHolder]: " + type_.Name() + "[" + std::to_string(table_->size()) +
                                      "] left out: " + e.what());
            // A refused row still takes its place as a null entry, so if row 3 is refused, row 4
            // stays at position 4 and matches its id.
            record = nullptr;
          } catch (const std::exception& e) {
            throw platform::JsonReadError(type_.Name() + "[" + std::to_string(table_->size()) + "]: " + e.what());
          }
          table_->push_back(std::move(record));
        });
        if (!more) {
          done_ = true;
          return true;
        }
      }
      return false;
    }
    // Moves the table out, so a second call gives null.
    std::shared_ptr<void> Take() override { return std::move(table_); }

   private:
    // A reference, so the type object must outlive any parse begun from it.
    const DataTableTypeOf& type_;
    platform::FastJsonArrayReader reader_;
    std::shared_ptr<DataTable<T>> table_;
    bool done_ = false;
  };

 public:
  explicit DataTableTypeOf(std::string fullName = DataTypeFullName<T>())
      : DataTableType(typeid(T), std::string(T::RecordName()), std::move(fullName)) {}

  std::shared_ptr<void> Parse(std::string_view text) const override {
    Steps steps(*this, text, nullptr);
    // The largest size_t serves as an unlimited budget.
    while (!steps.Step(static_cast<std::size_t>(-1))) {}
    return steps.Take();
  }

  std::unique_ptr<StepParse> BeginParse(std::string_view text, platform::FastJsonParser* parser) const override {
    return std::make_unique<Steps>(*this, text, parser);
  }

  std::string Write(const void* table) const override {
    if (!table) return "null";
    platform::Json j = platform::Json::array();
    for (const auto& record : *static_cast<const DataTable<T>*>(table)) {
      platform::Json item;
      // Null entries are written as null, which keeps the later records at their positions when
      // the text is read again.
      if (!record)
        item = nullptr;
      else
        platform::JsonWrite(item, *record);
      j.push_back(std::move(item));
    }
    return j.dump(2);
  }

  std::shared_ptr<void> NewTable() const override { return std::make_shared<DataTable<T>>(); }

  std::shared_ptr<void> Copy(const void* table) const override {
    if (!table) return nullptr;
    auto copy = std::make_shared<DataTable<T>>();
    const auto& rows = *static_cast<const DataTable<T>*>(table);
    copy->reserve(rows.size());
    for (const auto& record : rows) copy->push_back(record ? std::make_shared<T>(*record) : nullptr);
    return copy;
  }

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
    // Later records move down one position.
    if (index < rows.size()) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
  }
};

}  // namespace KDR::DataModels::BaseModels
