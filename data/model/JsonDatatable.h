#pragma once
// A keyed table of records that loads itself from one JSON file and saves itself to it: one JSON
// object whose keys are the record keys as text and whose values are the records' JSON objects.
// The table hands out its own instances, so a record is changed through what Get gives.
//
// This header carries nlohmann-json: include it from .cpp files only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/records/Fields.h"
#include "platform/records/Json.h"
#include "platform/records/Nullable.h"
#include "platform/savefile/AtomicFile.h"

namespace KDR::DataModels::detail {

// The whole text of the file at `path`; none when there is no file there. std::runtime_error when
// it exists and cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);

}  // namespace KDR::DataModels::detail

template <class T1, class T2>
class JsonDatatable {
 public:
  using Table = std::map<T1, std::shared_ptr<T2>>;

  platform::Str savePath;
  bool useJsonCopyData = false;
  Table table;

  JsonDatatable(platform::Str filePath, bool useJsonCopyData_)
      : savePath(std::move(filePath)), useJsonCopyData(useJsonCopyData_) {}

  // The stored record; std::out_of_range for a key that is not there.
  const std::shared_ptr<T2>& operator[](const T1& key) const {
    auto it = table.find(key);
    if (it == table.end()) throw std::out_of_range("JsonDatatable: no record under the key");
    return it->second;
  }
  // Stores `value` itself under `key`, replacing any record there.
  void Set(const T1& key, std::shared_ptr<T2> value) { table[key] = std::move(value); }

  Table& GetTable() { return table; }
  // The stored records (not copies), in the table's order.
  platform::List<std::shared_ptr<T2>> GetAllDataSet() const {
    platform::List<std::shared_ptr<T2>> out;
    out.reserve(table.size());
    for (const auto& [key, value] : table) out.push_back(value);
    return out;
  }
  // The stored record, or null when the key is not there.
  std::shared_ptr<T2> Get(const T1& key) const {
    auto it = table.find(key);
    return it == table.end() ? nullptr : it->second;
  }

  // Adds a copy of `value` when `key` is not there (a deep copy through JSON with useJsonCopyData,
  // else a field copy); a stored record is never replaced.
  void SetOrAdd(const T1& key, const std::shared_ptr<T2>& value) {
    if (table.count(key)) return;
    table.emplace(key, Copy(value));
  }

  // Replaces the table with the file's records and gives them to `onLoadComplete`. Without a file
  // the table stays as it is and the callback gets an empty list. A file that cannot be read or
  // parsed fails (std::runtime_error, platform::JsonReadError) with the table unchanged and no callback.
  void Load(const std::function<void(platform::List<std::shared_ptr<T2>>)>& onLoadComplete = nullptr) {
    platform::List<std::shared_ptr<T2>> loaded;
    if (auto text = KDR::DataModels::detail::ReadTextFile(savePath)) {
      Table fresh;
      try {
        platform::JsonRead(platform::ParseJson(*text), fresh);
      } catch (const platform::JsonReadError& e) {
        throw platform::JsonReadError("JsonDatatable: '" + savePath.str() + "': " + e.what());
      } catch (const std::exception& e) {
        throw platform::JsonReadError("JsonDatatable: '" + savePath.str() + "': " + e.what());
      }
      table = std::move(fresh);
      loaded = GetAllDataSet();
    }
    if (onLoadComplete) onLoadComplete(std::move(loaded));
  }

  // Writes the whole table to savePath, compact; nothing without a path. The file is replaced
  // through a temporary file, so a crash leaves the old table or the new one, never half of one.
  // std::runtime_error when it cannot be written.
  void SaveToFile() const {
    if (savePath.empty()) return;
    platform::Json j;
    platform::JsonWrite(j, table);
    platform::WriteFileAtomic(savePath, j.dump());
  }

  // Empties the table; the file is not touched.
  void Clear() { table.clear(); }

 private:
  std::shared_ptr<T2> Copy(const std::shared_ptr<T2>& value) const {
    if (!value) return nullptr;
    if (useJsonCopyData) {
      platform::Json j;
      platform::JsonWrite(j, *value);
      auto copy = std::make_shared<T2>();
      platform::JsonRead(j, *copy);
      return copy;
    }
    auto copy = std::make_shared<T2>();
    platform::CopyObject(*copy, *value);
    return copy;
  }
};
