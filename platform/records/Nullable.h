#pragma once
// The one representation of texts and lists that may be null. Records keep null and empty apart:
// the wire and JSON carry the difference, so a record read back is what was written.
//
// Str and List<T> are a std::string and a std::vector<T> with a null state. A null value is empty;
// any assignment of a value makes it non-null, and so does adding an element.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Str : public std::string {
 public:
  Str() = default;
  Str(const char* s) : std::string(s ? s : ""), null_(s == nullptr) {}  // NOLINT
  Str(std::string s) : std::string(std::move(s)) {}                     // NOLINT
  Str(std::string_view s) : std::string(s) {}                           // NOLINT
  Str(std::nullptr_t) : null_(true) {}                                  // NOLINT
  Str(const Str&) = default;
  Str(Str&&) noexcept = default;
  Str& operator=(const Str&) = default;
  Str& operator=(Str&&) noexcept = default;
  Str& operator=(std::string s) {
    std::string::operator=(std::move(s));
    null_ = false;
    return *this;
  }
  Str& operator=(const char* s) {
    std::string::operator=(s ? s : "");
    null_ = s == nullptr;
    return *this;
  }
  Str& operator=(std::nullptr_t) {
    clear();
    null_ = true;
    return *this;
  }

  static Str Null() { return Str(nullptr); }
  bool IsNull() const { return null_ && empty(); }
  bool IsNullOrEmpty() const { return empty(); }
  const std::string& str() const { return *this; }

 private:
  bool null_ = false;
};

inline bool operator==(const Str& a, const Str& b) {
  return a.IsNull() == b.IsNull() && static_cast<const std::string&>(a) == static_cast<const std::string&>(b);
}
inline bool operator==(const Str& a, const std::string& b) { return !a.IsNull() && a.str() == b; }
inline bool operator==(const Str& a, const char* b) { return !a.IsNull() && a.str() == b; }
inline bool operator==(const Str& a, std::string_view b) { return !a.IsNull() && std::string_view(a) == b; }

// A null list is written `= nullptr`: for elements that take nullptr themselves (pointers, Ref, Str),
// braces `{nullptr}` pick the element-list constructor and make a list of one null element.
template <class T>
class List : public std::vector<T> {
 public:
  using std::vector<T>::vector;
  List() = default;
  List(std::nullptr_t) : null_(true) {}                     // NOLINT
  List(std::vector<T> v) : std::vector<T>(std::move(v)) {}  // NOLINT
  List(const List&) = default;
  List(List&&) noexcept = default;
  List& operator=(const List&) = default;
  List& operator=(List&&) noexcept = default;
  List& operator=(std::nullptr_t) {
    this->clear();
    null_ = true;
    return *this;
  }
  List& operator=(std::initializer_list<T> il) {
    std::vector<T>::operator=(il);
    null_ = false;
    return *this;
  }

  static List Null() { return List(nullptr); }
  bool IsNull() const { return null_ && this->empty(); }
  void SetNull() { *this = nullptr; }

  friend bool operator==(const List& a, const List& b) {
    return a.IsNull() == b.IsNull() && static_cast<const std::vector<T>&>(a) == static_cast<const std::vector<T>&>(b);
  }

 private:
  bool null_ = false;
};

// Takes each element of `removed` out of `from` once (the first equal one).
template <class T>
void RemoveEach(List<T>& from, const List<T>& removed) {
  for (const T& item : removed) {
    auto it = std::find(from.begin(), from.end(), item);
    if (it != from.end()) from.erase(it);
  }
}

}  // namespace platform
