#include "core/utils/EnumNames.h"

#include <algorithm>
#include <cctype>

namespace KDR::detail {

namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}
}  // namespace

EnumTable::EnumTable(std::string_view names, std::initializer_list<int64_t> values) : values_(values) {
  // Split at the commas outside parentheses; each item is "Name" or "Name = expression".
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= names.size(); ++i) {
    char c = i < names.size() ? names[i] : ',';
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c != ',' || depth > 0) continue;
    std::string_view item = Trim(names.substr(start, i - start));
    start = i + 1;
    if (item.empty()) continue;  // a trailing comma
    std::size_t end = 0;
    while (end < item.size() && (std::isalnum(static_cast<unsigned char>(item[end])) || item[end] == '_')) ++end;
    names_.emplace_back(item.substr(0, end));
  }
  names_.resize(values_.size());
  for (std::size_t i = 0; i < values_.size(); ++i) byValue_.emplace_back(values_[i], i);
  std::stable_sort(byValue_.begin(), byValue_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

const std::string* EnumTable::Name(int64_t value) const {
  auto it =
      std::lower_bound(byValue_.begin(), byValue_.end(), value, [](const auto& e, int64_t v) { return e.first < v; });
  if (it == byValue_.end() || it->first != value) return nullptr;
  return &names_[it->second];
}

std::optional<int64_t> EnumTable::Parse(std::string_view name) const {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return values_[i];
  return std::nullopt;
}

}  // namespace KDR::detail
