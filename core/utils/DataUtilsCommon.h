#pragma once
// The small data utilities: MD5 text, e-mail and identifier checks, the text scrambler, number and
// text helpers, CSV reading, the run-environment flag and array and list helpers (the shuffles are
// in DataUtilsShuffle.h).
#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/records/Nullable.h"

namespace KDR::DataModel::Utils::DataUtils {

inline constexpr int MaxEmailAddressLength = 254;
inline constexpr int MaxEmailLocalPartLength = 64;
inline constexpr std::string_view EmailAddressPattern =
    "^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9-]+(?:\\.[A-Za-z0-9-]+)+$";
// The word separators of CamelCase, in order.
inline constexpr std::array<char, 41> Separators = {
    '_', ' ', '(', ')', '[', ']', '{', '}', '<', '>', ',', '.', ';',  ':',  '/',  '\\', '\'', '"',  '`',  '~', '!',
    '@', '#', '$', '%', '^', '&', '*', '-', '+', '=', '?', '|', '\t', '\n', '\r', '\f', '\v', '\0', '\a', '\b'};

// 32 lower-case hexadecimal digits of the MD5 of the text's UTF-8 bytes. This is a wire form for
// peers that expect it; a password, code or PIN is never stored as its MD5.
std::string Md5Sum(std::string_view strToEncrypt);

bool IsValidEmail(std::string_view inputEmail);
bool IsValidFacebookId(std::string_view inputId);     // 12 or more digits
bool IsValidAppleToken(std::string_view inputToken);  // 6 digits "." 32 lower-case hex "." 4 digits

// Reversible scrambling, not encryption: byte-wise XOR with the key, then Base64. An empty key with a
// non-empty text throws std::out_of_range; DecryptStringWithKey throws FormatError for text that is
// not Base64 and reads invalid UTF-8 as U+FFFD.
std::string EncryptStringWithKey(std::string_view plainTextString, std::string_view secretKey);
std::string DecryptStringWithKey(std::string_view cipherText, std::string_view secretKey);

// Drops every "," and "." and reads the rest as a decimal number (1.2.10 -> 1210); 0 when it is not one.
double StringToNum(std::string_view str);
float RoundUpToDecimalPlace(float number, int decimalPlaces);
// The first n characters (UTF-16 units) of both texts are equal; false when either is shorter.
bool CompareFirstCharacters(int n, std::string_view str1, std::string_view str2);
// A new random GUID as 36 lower-case characters, 8-4-4-4-12.
std::string GenerateGuid();
// hello_world-foo.bar -> HelloWorldFooBar.
std::string CamelCase(std::string_view format);
// Cells indexed [field][line]; a line shorter than the widest has null cells.
std::vector<std::vector<platform::Str>> ReadFromCSVFile(std::string_view text);
std::vector<std::string> SplitCsvLine(std::string_view line);
// The environment variable "IS_RUNNING_LOCALLY" is exactly "true".
bool IsRunningLocally();
// Diagnostic hooks that write nothing.
inline void Log(std::string_view) {}
inline void LogError(std::string_view) {}

// A new list: `list` followed by `n`.
template <class T>
platform::List<T> Add(T n, const std::vector<T>& list) {
  platform::List<T> out(list.begin(), list.end());
  out.push_back(std::move(n));
  return out;
}
// A new list without the element at `index`; an index at or past the end removes nothing, a
// negative one throws std::out_of_range.
template <class T>
platform::List<T> Remove(int index, const std::vector<T>& list) {
  if (index < 0) throw std::out_of_range("index");
  platform::List<T> out;
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i)
    if (i != static_cast<std::size_t>(index)) out.push_back(list[i]);
  return out;
}

namespace detail {
inline uint32_t ClockSeed() {
  return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}
}  // namespace detail

// The first element that `match` accepts; false (and `result` the default) when none does.
template <class T, class Pred>
bool TryFindValue(const std::vector<T>& list, Pred&& match, T& result) {
  for (const T& item : list)
    if (match(item)) {
      result = item;
      return true;
    }
  result = T{};
  return false;
}

}  // namespace KDR::DataModel::Utils::DataUtils
