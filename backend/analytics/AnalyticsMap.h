#pragma once
// The parameters of an analytics report: an insertion-ordered map from text keys to small typed
// values. Providers walk it in insertion order and convert each value to what their service takes.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace KDR::Manager {

class AnalyticsValue {
 public:
  // A value of any other type, known by its text form.
  struct Other {
    std::string text;
    bool operator==(const Other&) const = default;
  };
  using Storage = std::variant<std::monostate, std::string, int32_t, int64_t, double, float, bool, Other>;

  AnalyticsValue() = default;        // null
  AnalyticsValue(std::nullptr_t) {}  // NOLINT
  AnalyticsValue(const char* v) {    // NOLINT: a null pointer is the null value
    if (v) value_ = std::string(v);
  }
  AnalyticsValue(std::string v) : value_(std::move(v)) {}         // NOLINT
  AnalyticsValue(std::string_view v) : value_(std::string(v)) {}  // NOLINT
  AnalyticsValue(int32_t v) : value_(v) {}                        // NOLINT
  AnalyticsValue(int64_t v) : value_(v) {}                        // NOLINT
  AnalyticsValue(double v) : value_(v) {}                         // NOLINT
  AnalyticsValue(float v) : value_(v) {}                          // NOLINT
  AnalyticsValue(bool v) : value_(v) {}                           // NOLINT
  AnalyticsValue(Other v) : value_(std::move(v)) {}               // NOLINT

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  template <class T>
  const T* As() const {
    return std::get_if<T>(&value_);
  }
  const Storage& storage() const { return value_; }
  // The value's text form: numbers in the invariant culture's default text, bools "True"/"False",
  // null the empty text.
  std::string Text() const;

  bool operator==(const AnalyticsValue&) const = default;

 private:
  Storage value_;
};

class AnalyticsMap {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  AnalyticsMap() = default;
  // Later entries of a repeated key replace earlier ones, as Set does.
  AnalyticsMap(std::initializer_list<Entry> entries);

  // Replaces the value of an existing key in its place; otherwise appends the entry.
  void Set(std::string key, AnalyticsValue value);
  const AnalyticsValue* Find(std::string_view key) const;
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  bool operator==(const AnalyticsMap&) const = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace KDR::Manager

namespace platform {

template <class T, class>
struct JsonCodec;

// A JSON object of the entries in order: texts as strings, numbers as numbers, bools, null as null,
// other values as their text. A float that is not finite cannot be written (std::domain_error).
template <>
struct JsonCodec<::KDR::Manager::AnalyticsMap, void> {
  static void Write(::nlohmann::ordered_json& j, const ::KDR::Manager::AnalyticsMap& v);
  static void Read(const ::nlohmann::ordered_json& j, ::KDR::Manager::AnalyticsMap& v);
};

}  // namespace platform
