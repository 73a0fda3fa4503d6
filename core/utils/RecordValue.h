#pragma once
// A record turned into names and values: the record map of the data utilities.
//
// A RecordValue is one of: null, a boolean, a signed or unsigned integer, a floating-point number,
// a text, a date-time, an array of values, a nested record map, or a list of record maps. A record
// map keeps its entries in insertion order.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/records/DateTime.h"

namespace KDR::DataModel::Utils {

class RecordValue;

// Names to values, in insertion order. Maps are small (one entry per field), so look-up is linear.
class RecordMap {
 public:
  RecordMap();
  RecordMap(const RecordMap&);
  RecordMap(RecordMap&&) noexcept;
  RecordMap& operator=(const RecordMap&);
  RecordMap& operator=(RecordMap&&) noexcept;
  ~RecordMap();

  std::size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  const std::string& key(std::size_t i) const { return keys_[i]; }
  const RecordValue& value(std::size_t i) const;
  RecordValue& value(std::size_t i);

  // Adds the entry, or replaces the value of an existing key in its place.
  RecordValue& Set(std::string key, RecordValue value);
  // Adds without looking for the key: for builders whose keys are unique by construction.
  RecordValue& Append(std::string key, RecordValue value);
  const RecordValue* Find(std::string_view key) const;
  RecordValue* Find(std::string_view key);
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  // The value of `key`; std::out_of_range when there is none.
  const RecordValue& at(std::string_view key) const;
  void clear();

  friend bool operator==(const RecordMap& a, const RecordMap& b);

 private:
  std::vector<std::string> keys_;
  std::vector<RecordValue> values_;
};

class RecordValue {
 public:
  enum class Kind { Null, Bool, Int, UInt, Float, Text, DateTime, Array, Map, MapList };
  using Array = std::vector<RecordValue>;
  using MapList = std::vector<RecordMap>;

  RecordValue() = default;
  RecordValue(std::nullptr_t) {}  // NOLINT
  RecordValue(bool b) : v_(b) {}  // NOLINT
  template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) RecordValue(I i) {  // NOLINT
    if constexpr (std::is_signed_v<I>)
      v_ = static_cast<int64_t>(i);
    else
      v_ = static_cast<uint64_t>(i);
  }
  // Held as the double of the float's shortest text, so 0.1f is 0.1.
  RecordValue(float f);                                       // NOLINT
  RecordValue(double d) : v_(d) {}                            // NOLINT
  RecordValue(std::string s) : v_(std::move(s)) {}            // NOLINT
  RecordValue(std::string_view s) : v_(std::string(s)) {}     // NOLINT
  RecordValue(const char* s) : v_(std::string(s ? s : "")) {  // NOLINT
    if (!s) v_ = std::monostate{};
  }
  RecordValue(platform::DateTime d) : v_(d) {}    // NOLINT
  RecordValue(Array a) : v_(std::move(a)) {}      // NOLINT
  RecordValue(RecordMap m) : v_(std::move(m)) {}  // NOLINT
  RecordValue(MapList l) : v_(std::move(l)) {}    // NOLINT

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool IsNull() const { return kind() == Kind::Null; }
  bool IsNumber() const { return kind() == Kind::Int || kind() == Kind::UInt || kind() == Kind::Float; }

  // The value as that kind, or null when it is another kind.
  const bool* AsBool() const { return std::get_if<bool>(&v_); }
  const int64_t* AsInt() const { return std::get_if<int64_t>(&v_); }
  const uint64_t* AsUInt() const { return std::get_if<uint64_t>(&v_); }
  const double* AsFloat() const { return std::get_if<double>(&v_); }
  const std::string* AsText() const { return std::get_if<std::string>(&v_); }
  const platform::DateTime* AsDateTime() const { return std::get_if<platform::DateTime>(&v_); }
  const Array* AsArray() const { return std::get_if<Array>(&v_); }
  const RecordMap* AsMap() const { return std::get_if<RecordMap>(&v_); }
  const MapList* AsMapList() const { return std::get_if<MapList>(&v_); }

  // The text of a plain value as the platform writes it: integers in decimal, floating-point numbers
  // as their shortest round-trip text, booleans "True"/"False", texts as they are, date-times in the
  // round-trip form. None for null, arrays and maps.
  std::optional<std::string> Text() const;

  friend bool operator==(const RecordValue& a, const RecordValue& b) { return a.v_ == b.v_; }

 private:
  std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, platform::DateTime, Array, RecordMap,
               MapList>
      v_;
};

// Field names to texts, in insertion order (the text form of a record map).
using TextMap = std::vector<std::pair<std::string, std::string>>;

}  // namespace KDR::DataModel::Utils
