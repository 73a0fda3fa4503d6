/*
 * Stores record entries in insertion order and gives plain values a text form. Names and values
 * live in two parallel vectors: a look-up scans the names and returns the value at the same index.
 * Set searches first and appends only when the key is new.
 */
#include "core/utils/RecordValue.h"

#include <stdexcept>

#include "core/utils/Numeric.h"
#include "platform/records/Json.h"

namespace KDR::DataModel::Utils {

// Defined here, where RecordValue is complete: values_ cannot copy or destroy its elements while
// that class is only declared.
RecordMap::RecordMap() = default;
RecordMap::RecordMap(const RecordMap&) = default;
RecordMap::RecordMap(RecordMap&&) noexcept = default;
RecordMap& RecordMap::operator=(const RecordMap&) = default;
RecordMap& RecordMap::operator=(RecordMap&&) noexcept = default;
RecordMap::~RecordMap() = default;

const RecordValue& RecordMap::value(std::size_t i) const { return values_[i]; }
RecordValue& RecordMap::value(std::size_t i) { return values_[i]; }

RecordValue& RecordMap::Set(std::string key, RecordValue value) {
  if (RecordValue* existing = Find(key)) {
    *existing = std::move(value);
    return *existing;
  }
  return Append(std::move(key), std::move(value));
}

// Both vectors must grow together. A duplicate key is stored, but Find reaches only the first. The
// returned reference holds until a later append reallocates values_.
RecordValue& RecordMap::Append(std::string key, RecordValue value) {
  keys_.push_back(std::move(key));
  values_.push_back(std::move(value));
  return values_.back();
}

const RecordValue* RecordMap::Find(std::string_view key) const {
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) return &values_[i];
  return nullptr;
}

RecordValue* RecordMap::Find(std::string_view key) {
  return const_cast<RecordValue*>(static_cast<const RecordMap*>(this)->Find(key));
}

const RecordValue& RecordMap::at(std::string_view key) const {
  if (const RecordValue* v = Find(key)) return *v;
  throw std::out_of_range("record map has no entry '" + std::string(key) + "'");
}

void RecordMap::clear() {
  keys_.clear();
  values_.clear();
}

// Order counts, and so does kind: a signed 1 differs from an unsigned 1.
bool operator==(const RecordMap& a, const RecordMap& b) { return a.keys_ == b.keys_ && a.values_ == b.values_; }

RecordValue::RecordValue(float f) : v_(platform::FloatForJson(f)) {}

std::optional<std::string> RecordValue::Text() const {
  // kind() is the variant's index, so Kind must list its members in the variant's order.
  switch (kind()) {
    case Kind::Bool: return *AsBool() ? "True" : "False";
    case Kind::Int: return std::to_string(*AsInt());
    case Kind::UInt: return std::to_string(*AsUInt());
    case Kind::Float: return Numeric::ToText(*AsFloat());
    case Kind::Text: return *AsText();
    case Kind::DateTime: return platform::DateTimeToIso(*AsDateTime());
    default: return std::nullopt;
  }
}

}  // namespace KDR::DataModel::Utils
