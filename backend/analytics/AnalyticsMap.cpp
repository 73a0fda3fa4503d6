#include "backend/analytics/AnalyticsMap.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/utils/Numeric.h"
#include "platform/records/Json.h"

namespace KDR::Manager {

std::string AnalyticsValue::Text() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(double v) const { return Numeric::ToText(v); }
    std::string operator()(float v) const { return Numeric::ToText(v); }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(const Other& v) const { return v.text; }
  };
  return std::visit(Visitor{}, value_);
}

AnalyticsMap::AnalyticsMap(std::initializer_list<Entry> entries) {
  for (const auto& e : entries) Set(e.first, e.second);
}

void AnalyticsMap::Set(std::string key, AnalyticsValue value) {
  for (auto& e : entries_) {
    if (e.first == key) {
      e.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::move(key), std::move(value));
}

const AnalyticsValue* AnalyticsMap::Find(std::string_view key) const {
  for (const auto& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

}  // namespace KDR::Manager

namespace platform {

using KDR::Manager::AnalyticsMap;
using KDR::Manager::AnalyticsValue;

namespace {

void RequireFinite(double v) {
  if (!std::isfinite(v)) throw std::domain_error("a number that is not finite cannot be written as JSON");
}

}  // namespace

void JsonCodec<AnalyticsMap, void>::Write(Json& j, const AnalyticsMap& v) {
  j = Json::object();
  for (const auto& [key, value] : v) {
    Json& member = j[key];
    struct Visitor {
      Json& out;
      void operator()(std::monostate) const { out = nullptr; }
      void operator()(const std::string& s) const { out = s; }
      void operator()(int32_t n) const { out = n; }
      void operator()(int64_t n) const { out = n; }
      void operator()(double d) const {
        RequireFinite(d);
        out = d;
      }
      void operator()(float f) const {
        RequireFinite(f);
        out = FloatForJson(f);
      }
      void operator()(bool b) const { out = b; }
      void operator()(const AnalyticsValue::Other& o) const { out = o.text; }
    };
    std::visit(Visitor{member}, value.storage());
  }
}

void JsonCodec<AnalyticsMap, void>::Read(const Json& j, AnalyticsMap& v) {
  if (j.is_null()) {
    v = AnalyticsMap();
    return;
  }
  if (!j.is_object()) throw JsonReadError("expected an object");
  AnalyticsMap out;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const Json& m = it.value();
    if (m.is_null()) {
      out.Set(it.key(), AnalyticsValue());
    } else if (m.is_string()) {
      out.Set(it.key(), m.get<std::string>());
    } else if (m.is_boolean()) {
      out.Set(it.key(), m.get<bool>());
    } else if (m.is_number_unsigned() && m.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
      throw JsonReadError("number out of range");
    } else if (m.is_number_integer()) {
      const int64_t n = m.get<int64_t>();
      if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
        out.Set(it.key(), static_cast<int32_t>(n));
      else
        out.Set(it.key(), n);
    } else if (m.is_number()) {
      out.Set(it.key(), m.get<double>());
    } else {
      out.Set(it.key(), AnalyticsValue::Other{m.dump()});
    }
  }
  v = std::move(out);
}

}  // namespace platform
