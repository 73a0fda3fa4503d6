#pragma once
// What the static data registry knows of one data type: the names it is filed under and the few
// operations on its table that need the record's own class. The registry holds every table through
// this interface; DataTableTypeImpl.h makes one for a record class.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "data/model/BaseData.h"

namespace platform {
class FastJsonParser;
}

namespace KDR::DataModels::BaseModels {

// A table: the record at position p is the record with id p. A file may hold null entries.
template <class T>
using DataTable = std::vector<std::shared_ptr<T>>;
template <class T>
using DataTablePtr = std::shared_ptr<DataTable<T>>;

class DataTableType {
 public:
  DataTableType(std::type_index type, std::string name, std::string fullName)
      : type_(type), name_(std::move(name)), fullName_(std::move(fullName)) {}
  virtual ~DataTableType() = default;
  DataTableType(const DataTableType&) = delete;
  DataTableType& operator=(const DataTableType&) = delete;

  std::type_index Type() const { return type_; }
  // The class name: the data file's name and the key of a single-table reload.
  const std::string& Name() const { return name_; }
  // Namespace and class, dot-separated ("KDR.DataModels.BaseModels.Card").
  const std::string& FullName() const { return fullName_; }

  // The table of a data file's text, a JSON array of records; null for the text "null". Anything
  // else that is not such an array fails with a std::exception (platform::JsonReadError for JSON).
  virtual std::shared_ptr<void> Parse(std::string_view text) const = 0;
  // Parse done a part at a time, for a load spread over frames.
  class StepParse {
   public:
    virtual ~StepParse() = default;
    // Reads records until about `bytes` more of the text are read, or to its end; true once the
    // table is whole. Fails as Parse does.
    virtual bool Step(std::size_t bytes) = 0;
    // The table, once Step has answered true (null for the text "null").
    virtual std::shared_ptr<void> Take() = 0;
  };
  // Fails at once (as Parse does) when the text is not JSON. With `parser`, its buffers serve the
  // parse (one parse at a time; it must outlive the parse).
  virtual std::unique_ptr<StepParse> BeginParse(std::string_view text,
                                                platform::FastJsonParser* parser = nullptr) const = 0;
  // The indented JSON text of a table, "null" for none.
  virtual std::string Write(const void* table) const = 0;
  virtual std::shared_ptr<void> NewTable() const = 0;
  // A table of copies of the records (null for none), which can be changed without touching these.
  virtual std::shared_ptr<void> Copy(const void* table) const = 0;
  virtual std::size_t Count(const void* table) const = 0;
  // The record at `index` seen as its base; null for a null entry or an index past the end.
  virtual BaseData* At(const void* table, std::size_t index) const = 0;
  virtual void Erase(void* table, std::size_t index) const = 0;

 private:
  std::type_index type_;
  std::string name_;
  std::string fullName_;
};

using DataTableTypePtr = std::shared_ptr<const DataTableType>;
using DataTableTypeList = std::vector<DataTableTypePtr>;

// The game's sixteen data types in load order.
const DataTableTypeList& GameDataTypes();

}  // namespace KDR::DataModels::BaseModels
