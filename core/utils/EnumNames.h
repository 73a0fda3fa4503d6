#pragma once
// Enumerations whose member names the game prints (log lines, "100 Gold") and whose members it lists.
// Declare them with GAME_ENUM, values written as in the enumeration itself:
//
//   GAME_ENUM(LogScope, int32_t, Player = 0, Clan = 1, System = 2)
//   EnumName(LogScope::Clan)            -> "Clan"
//   EnumName(static_cast<LogScope>(7))  -> "7"   (a number that names no member prints as itself)
//   EnumValues<LogScope>()              -> {Player, Clan, System}, in declaration order
//
// Inside a class use GAME_NESTED_ENUM. Enumerator values may be literals or constant expressions
// that do not name other enumerators.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace KDR {

namespace detail {

class EnumTable {
 public:
  // `names` is the stringised enumerator list ("A = 0, B, C = 3"); `values` the members' values.
  EnumTable(std::string_view names, std::initializer_list<int64_t> values);
  const std::string* Name(int64_t value) const;  // the first member with that value, or null
  std::optional<int64_t> Parse(std::string_view name) const;
  const std::vector<int64_t>& Values() const { return values_; }

 private:
  std::vector<int64_t> values_;                           // declaration order
  std::vector<std::string> names_;                        // declaration order
  std::vector<std::pair<int64_t, std::size_t>> byValue_;  // sorted, first declared wins
};

// Turns an enumerator with or without an initialiser into its value: `(EnumAssign<T>)V::A = 3`.
template <class T>
struct EnumAssign {
  T v;
  constexpr explicit EnumAssign(T x) : v(x) {}
  template <class U>
  constexpr EnumAssign& operator=(U x) {
    v = static_cast<T>(x);
    return *this;
  }
};

}  // namespace detail

template <class E>
concept GameEnum = std::is_enum_v<E> && requires(E* p) {
  { GameEnumTable(p) } -> std::same_as<const detail::EnumTable&>;
};

template <GameEnum E>
const detail::EnumTable& EnumTableOf() {
  return GameEnumTable(static_cast<E*>(nullptr));
}

// The member name, or the decimal number when the value names no member.
template <GameEnum E>
std::string EnumName(E v) {
  auto n = static_cast<int64_t>(v);
  if (const std::string* s = EnumTableOf<E>().Name(n)) return *s;
  return std::to_string(n);
}
template <GameEnum E>
void AppendEnumName(std::string& out, E v) {
  auto n = static_cast<int64_t>(v);
  if (const std::string* s = EnumTableOf<E>().Name(n))
    out += *s;
  else
    out += std::to_string(n);
}
// True when the value is one of the declared members.
template <GameEnum E>
bool EnumIsDefined(E v) {
  return EnumTableOf<E>().Name(static_cast<int64_t>(v)) != nullptr;
}
// The member of that exact name (case-sensitive).
template <GameEnum E>
std::optional<E> EnumParse(std::string_view name) {
  if (auto v = EnumTableOf<E>().Parse(name)) return static_cast<E>(*v);
  return std::nullopt;
}
// Every declared member, in declaration order.
template <GameEnum E>
std::vector<E> EnumValues() {
  std::vector<E> out;
  for (int64_t v : EnumTableOf<E>().Values()) out.push_back(static_cast<E>(v));
  return out;
}

}  // namespace KDR

// ---- machinery: a bounded preprocessor for-each (up to 256 items)
#define GAME_ENUM_PARENS ()
#define GAME_ENUM_EXPAND(...) GAME_ENUM_EXPAND4(GAME_ENUM_EXPAND4(GAME_ENUM_EXPAND4(GAME_ENUM_EXPAND4(__VA_ARGS__))))
#define GAME_ENUM_EXPAND4(...) GAME_ENUM_EXPAND3(GAME_ENUM_EXPAND3(GAME_ENUM_EXPAND3(GAME_ENUM_EXPAND3(__VA_ARGS__))))
#define GAME_ENUM_EXPAND3(...) GAME_ENUM_EXPAND2(GAME_ENUM_EXPAND2(GAME_ENUM_EXPAND2(GAME_ENUM_EXPAND2(__VA_ARGS__))))
#define GAME_ENUM_EXPAND2(...) GAME_ENUM_EXPAND1(GAME_ENUM_EXPAND1(GAME_ENUM_EXPAND1(GAME_ENUM_EXPAND1(__VA_ARGS__))))
#define GAME_ENUM_EXPAND1(...) __VA_ARGS__
#define GAME_ENUM_FOR_EACH(m, T, ...) __VA_OPT__(GAME_ENUM_EXPAND(GAME_ENUM_FOR_EACH_HELPER(m, T, __VA_ARGS__)))
#define GAME_ENUM_FOR_EACH_HELPER(m, T, a1, ...) \
  m(T, a1) __VA_OPT__(GAME_ENUM_FOR_EACH_AGAIN GAME_ENUM_PARENS(m, T, __VA_ARGS__))
#define GAME_ENUM_FOR_EACH_AGAIN() GAME_ENUM_FOR_EACH_HELPER
#define GAME_ENUM_VALUE(T, item) static_cast<int64_t>(((::KDR::detail::EnumAssign<T>)V::item).v),

#define GAME_ENUM_TABLE_BODY(Type, ...)                                                                                \
  struct V {                                                                                                           \
    enum : Type { __VA_ARGS__ };                                                                                       \
  };                                                                                                                   \
  static const ::KDR::detail::EnumTable table(#__VA_ARGS__, {GAME_ENUM_FOR_EACH(GAME_ENUM_VALUE, Type, __VA_ARGS__)}); \
  return table;

#define GAME_ENUM(Name, Type, ...)        \
  enum class Name : Type { __VA_ARGS__ }; \
  inline const ::KDR::detail::EnumTable& GameEnumTable(Name*) { GAME_ENUM_TABLE_BODY(Type, __VA_ARGS__) }

#define GAME_NESTED_ENUM(Name, Type, ...) \
  enum class Name : Type { __VA_ARGS__ }; \
  friend inline const ::KDR::detail::EnumTable& GameEnumTable(Name*) { GAME_ENUM_TABLE_BODY(Type, __VA_ARGS__) }
