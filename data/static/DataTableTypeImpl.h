#pragma once
// The table operations of one record class, and the "$type" handling of list fields whose elements
// are of several classes.
//
// This header carries nlohmann-json: include it from .cpp files only.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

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
  // Per-class reading and writing of one record; empty for the record's own JSON form. The reader
  // may change the JSON object it is given.
  using ReadFn = std::function<void(platform::Json&, T&)>;
  using WriteFn = std::function<void(platform::Json&, const T&)>;

  explicit DataTableTypeOf(std::string fullName = DataTypeFullName<T>(), ReadFn read = {}, WriteFn write = {})
      : DataTableType(typeid(T), std::string(T::RecordName()), std::move(fullName)),
        read_(std::move(read)),
        write_(std::move(write)) {}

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
          if (read_)
            read_(item, *record);
          else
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
      else if (write_)
        write_(item, *record);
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

 private:
  ReadFn read_;
  WriteFn write_;
};

// ---- "$type": the class an element was made as, where it differs from the declared one

// The member that names an element's class, first in its object: the class's full name, ", " and
// the name of the program's code module.
inline constexpr std::string_view kTypeNameMember = "$type";
inline constexpr std::string_view kCodeModuleName = "RpgGame";

// The class name of a "$type" value: the text before the first comma, without surrounding blanks.
std::string_view TypeNameClass(std::string_view value);
// Fails (platform::JsonReadError) when "$type" appears anywhere inside `j`.
void RejectTypeNames(const platform::Json& j, std::string_view where);

// The classes a data file may name for the elements of one list; no other class is ever created
// from a file.
template <class Base>
class TypeNameAllowList {
 public:
  struct Entry {
    std::string fullName;
    std::type_index type;
    std::shared_ptr<Base> (*create)();
    void (*read)(const platform::Json&, Base&);
    void (*write)(platform::Json&, const Base&);
  };

  template <class Derived>
  TypeNameAllowList& Add(std::string fullName = DataTypeFullName<Derived>()) {
    static_assert(std::is_base_of_v<Base, Derived>);
    entries_.push_back(Entry{std::move(fullName), typeid(Derived),
                             []() -> std::shared_ptr<Base> { return std::make_shared<Derived>(); },
                             [](const platform::Json& j, Base& b) { platform::JsonRead(j, static_cast<Derived&>(b)); },
                             [](platform::Json& j, const Base& b) {
                               platform::JsonWrite(j, static_cast<const Derived&>(b));
                             }});
    return *this;
  }

  const Entry* FindByName(std::string_view fullName) const {
    for (const auto& e : entries_)
      if (e.fullName == fullName) return &e;
    return nullptr;
  }
  const Entry* FindByType(std::type_index type) const {
    for (const auto& e : entries_)
      if (e.type == type) return &e;
    return nullptr;
  }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// Reading and writing of a record class T whose list field `name` holds elements of several classes
// derived from Base. An element names its class with "$type" (which must be on the allow-list);
// one without it is a Base, which must then be a concrete class. A "$type" anywhere else fails,
// except on the record itself naming T's own class.
template <class T, class Base>
struct TypedListField {
  using ListType = platform::List<std::shared_ptr<Base>>;

  std::string name;
  ListType T::*member;
  std::shared_ptr<const TypeNameAllowList<Base>> allowed;
  std::string ownFullName;  // T's own name, accepted as the record's "$type"

  void Read(platform::Json& j, T& record) const {
    if (!j.is_object()) throw platform::JsonReadError("expected an object");
    std::optional<platform::Json> list;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == kTypeNameMember) {
        if (!it.value().is_string() || TypeNameClass(it.value().template get_ref<const std::string&>()) != ownFullName)
          throw platform::JsonReadError("\"$type\" does not name " + ownFullName);
      } else if (it.key() == name) {
        list = std::move(it.value());
      } else {
        RejectTypeNames(it.value(), it.key());
      }
    }
    if (list) j.erase(name);
    platform::JsonRead(j, record);
    if (!list) return;
    if (list->is_null()) {
      record.*member = nullptr;
      return;
    }
    if (!list->is_array()) throw platform::JsonReadError(name + ": expected an array");
    ListType out;
    out.reserve(list->size());
    for (auto& item : *list) out.push_back(ReadElement(item));
    record.*member = std::move(out);
  }

  void Write(platform::Json& j, const T& record) const {
    platform::JsonWrite(j, record);
    const ListType& elements = record.*member;
    if (elements.IsNull()) {
      j[name] = nullptr;
      return;
    }
    platform::Json out = platform::Json::array();
    for (const auto& element : elements) out.push_back(WriteElement(element));
    j[name] = std::move(out);
  }

 private:
  std::shared_ptr<Base> ReadElement(platform::Json& item) const {
    if (item.is_null()) return nullptr;
    if (!item.is_object()) throw platform::JsonReadError(name + ": expected an object");
    const typename TypeNameAllowList<Base>::Entry* entry = nullptr;
    if (auto type = item.find(std::string(kTypeNameMember)); type != item.end()) {
      if (!type->is_string()) throw platform::JsonReadError(name + ": \"$type\" is not a text");
      std::string_view cls = TypeNameClass(type->template get_ref<const std::string&>());
      entry = allowed ? allowed->FindByName(cls) : nullptr;
      if (!entry) throw platform::JsonReadError(name + ": class not allowed: " + std::string(cls));
      item.erase(type);
    }
    for (auto it = item.begin(); it != item.end(); ++it) RejectTypeNames(it.value(), it.key());
    if (entry) {
      std::shared_ptr<Base> element = entry->create();
      entry->read(item, *element);
      return element;
    }
    if constexpr (std::is_abstract_v<Base>) {
      throw platform::JsonReadError(name + ": an element without \"$type\"");
    } else {
      auto element = std::make_shared<Base>();
      platform::JsonRead(item, *element);
      return element;
    }
  }

  platform::Json WriteElement(const std::shared_ptr<Base>& element) const {
    if (!element) return nullptr;
    std::type_index type = typeid(*element);
    if (type == std::type_index(typeid(Base))) {
      if constexpr (!std::is_abstract_v<Base>) {
        platform::Json j;
        platform::JsonWrite(j, *element);
        return j;
      }
    }
    const auto* entry = allowed ? allowed->FindByType(type) : nullptr;
    if (!entry) throw std::logic_error(name + ": an element of a class outside the allow-list");
    platform::Json fields;
    entry->write(fields, *element);
    platform::Json j = platform::Json::object();
    j[std::string(kTypeNameMember)] = entry->fullName + ", " + std::string(kCodeModuleName);
    for (auto it = fields.begin(); it != fields.end(); ++it) j[it.key()] = std::move(it.value());
    return j;
  }
};

// A data type whose list field `name` is read and written with "$type".
template <class T, class Base>
DataTableTypePtr MakeTypedListDataType(std::string name, platform::List<std::shared_ptr<Base>> T::*member,
                                       std::shared_ptr<const TypeNameAllowList<Base>> allowed) {
  auto field = std::make_shared<TypedListField<T, Base>>(
      TypedListField<T, Base>{std::move(name), member, std::move(allowed), DataTypeFullName<T>()});
  return std::make_shared<DataTableTypeOf<T>>(
      DataTypeFullName<T>(), [field](platform::Json& j, T& record) { field->Read(j, record); },
      [field](platform::Json& j, const T& record) { field->Write(j, record); });
}

}  // namespace KDR::DataModels::BaseModels
