#pragma once
// The text tests called at every site that accepts a missing text: a null Str is empty.
#include <string>
#include <string_view>

namespace KDR::DataModel::Utils::Extensions {

inline bool IsNullOrEmpty(const std::string& s) { return s.empty(); }
inline bool IsNullOrEmpty(std::string_view s) { return s.empty(); }
inline bool IsNullOrEmpty(const char* s) { return s == nullptr || *s == '\0'; }
inline bool IsNonEmpty(const std::string& s) { return !s.empty(); }
inline bool IsNonEmpty(std::string_view s) { return !s.empty(); }
inline bool IsNonEmpty(const char* s) { return s != nullptr && *s != '\0'; }

}  // namespace KDR::DataModel::Utils::Extensions
