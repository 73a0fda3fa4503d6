#pragma once
// The reader of large JSON texts (data tables, the server's store): it walks the text once with
// simdjson's on-demand parser and fills records straight through their field lists, with no JSON tree
// in between. It keeps Json.h's rules: missing members keep their defaults, unknown ones are skipped,
// null stays apart from empty, numbers in quotes read as numbers, and the first field of a name takes
// its member (a record's own field hides a base field of the same name). A type with a hand-written
// codec is read through that codec from a small tree of its own value.
//
// A record held by shared pointer is made by copying one made at the start of the read, so creation
// rules that draw a random id or ask the data registry run once per read rather than per record; the
// fields its text lacks then take the values of a freshly made record.
//
// This header carries nlohmann-json (for the hand-written codecs): include it from .cpp files only.
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/records/Json.h"

namespace platform {

// Whether a type's hand-written codec only runs the field list (the models' virtual forms): the
// reader walks the field list itself. Such a codec declares `static constexpr bool kReadsFieldList`.
template <class T>
concept JsonCodecReadsFieldList = requires {
  requires JsonCodec<T>::kReadsFieldList;
};

// The text is not valid JSON, as against a valid value of the wrong form (a JsonReadError too): a
// caller that skips records of the wrong form still gives up on a text that does not parse.
class JsonTextError : public JsonReadError {
 public:
  using JsonReadError::JsonReadError;
};

class FastJsonDocument;
class FastJsonArrayReader;

// One value of the text being read. Each value is read once: by one of the getters, by one walk over
// its members or elements, or not at all (skipped).
class FastJsonValue {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  enum class NumberKind { Signed, Unsigned, Float };

  Kind GetKind();
  bool GetBool();
  // The kind of a Number, without reading it.
  NumberKind GetNumberKind();
  int64_t GetInt64();
  uint64_t GetUint64();
  double GetDouble();
  // A Number read in one go: its kind, and the value in the matching one of the three.
  NumberKind GetNumber(int64_t& asSigned, uint64_t& asUnsigned, double& asDouble);
  // Unescaped; valid while the document is read.
  std::string_view GetString();
  // The value as a tree, for hand-written codecs and the rare forms that need one.
  Json ToJson();
  // Reads the value through without keeping it: a value nobody takes must still be valid JSON.
  void Skip();
  // Reads the value through (as Skip) and answers its text as it stands in the document, valid
  // while the document is read: a value copied on unread keeps its bytes.
  std::string_view RawJson();

  // fn(std::string_view key, FastJsonValue& value) for each member, in text order.
  template <class Fn>
  void ForEachMember(Fn&& fn) {
    Members([](void* ctx, std::string_view key,
               FastJsonValue& value) { (*static_cast<std::remove_reference_t<Fn>*>(ctx))(key, value); },
            const_cast<void*>(static_cast<const void*>(std::addressof(fn))));
  }
  // fn(FastJsonValue& element) for each element, in order.
  template <class Fn>
  void ForEachElement(Fn&& fn) {
    Elements([](void* ctx, FastJsonValue& value) { (*static_cast<std::remove_reference_t<Fn>*>(ctx))(value); },
             const_cast<void*>(static_cast<const void*>(std::addressof(fn))));
  }

  FastJsonDocument& Document() { return *document_; }

 private:
  friend class FastJsonDocument;
  friend class FastJsonArrayReader;
  using MemberFn = void (*)(void* ctx, std::string_view key, FastJsonValue& value);
  using ElementFn = void (*)(void* ctx, FastJsonValue& value);
  FastJsonValue(void* value, FastJsonDocument* document) : value_(value), document_(document) {}
  void Members(MemberFn fn, void* ctx);
  void Elements(ElementFn fn, void* ctx);

  void* value_;  // the parser's value, on the stack of the walk that made this one
  FastJsonDocument* document_;
};

// One read of a text: the parser, the padded copy of the text and the records copied from.
class FastJsonDocument {
 public:
  static constexpr int kMaxDepth = 128;

  FastJsonDocument();
  ~FastJsonDocument();
  FastJsonDocument(const FastJsonDocument&) = delete;
  FastJsonDocument& operator=(const FastJsonDocument&) = delete;

  // fn(FastJsonValue& root) over the whole text. Fails with JsonTextError ("not valid JSON at byte
  // <n>: <why>", quoting nothing of the text) on text that is not one JSON value or is nested deeper
  // than kMaxDepth, and with whatever fn throws.
  template <class Fn>
  void Read(std::string_view text, Fn&& fn) {
    Run(
        text, nullptr, [](void* ctx, FastJsonValue& root) { (*static_cast<std::remove_reference_t<Fn>*>(ctx))(root); },
        const_cast<void*>(static_cast<const void*>(std::addressof(fn))));
  }
  // The same over a file's bytes, read without a second copy. JsonReadError when the file cannot be
  // read.
  template <class Fn>
  void ReadFile(const std::string& path, Fn&& fn) {
    Run(
        {}, &path, [](void* ctx, FastJsonValue& root) { (*static_cast<std::remove_reference_t<Fn>*>(ctx))(root); },
        const_cast<void*>(static_cast<const void*>(std::addressof(fn))));
  }

  // The record copied from for records of type T made during this read, and for each of its fields
  // (own then base) whether the copy's value is as good as a fresh record's: a value that two fresh
  // records share, and whose copy shares nothing with it.
  template <class T>
  struct PrototypeOf {
    std::shared_ptr<T> record;
    std::vector<bool> keep;
  };
  template <class T>
  const PrototypeOf<T>& Prototype();

 private:
  struct PrototypeSlot {
    std::shared_ptr<void> entry;
  };

 public:
 private:
  using RootFn = void (*)(void* ctx, FastJsonValue& root);
  void Run(std::string_view text, const std::string* path, RootFn fn, void* ctx);
  static std::size_t NextPrototypeSlot();

  friend class FastJsonValue;
  friend class FastJsonArrayReader;
  std::vector<PrototypeSlot> prototypes_;
  int depth_ = 0;  // arrays and objects entered: the walk is bounded here, whatever the types read
};

// A parser and its buffer kept between reads, so a run of reads (the data tables of one load) pays
// for their memory once. Serves one reader at a time.
class FastJsonParser {
 public:
  FastJsonParser();
  ~FastJsonParser();
  FastJsonParser(const FastJsonParser&) = delete;
  FastJsonParser& operator=(const FastJsonParser&) = delete;
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// A text whose root is an array (or null), read an element at a time across calls: the per-frame
// loads read some elements each frame. Holds the text and the parser in between.
class FastJsonArrayReader {
 public:
  // Takes the text; fails with JsonTextError when it does not parse (its structure is checked
  // whole at the start).
  // With `parser`, its parser and buffer serve this read (they must outlive it, and serve no other
  // read meanwhile).
  explicit FastJsonArrayReader(std::string_view text, FastJsonParser* parser = nullptr);
  ~FastJsonArrayReader();
  FastJsonArrayReader(const FastJsonArrayReader&) = delete;
  FastJsonArrayReader& operator=(const FastJsonArrayReader&) = delete;

  // The root is null: there are no elements.
  bool IsNull() const { return null_; }
  // fn(FastJsonValue& element) for the next element; false (fn not called) once the array has
  // ended and nothing follows it. JsonReadError when the root is neither an array nor null.
  template <class Fn>
  bool Next(Fn&& fn) {
    return Advance([](void* ctx, FastJsonValue& value) { (*static_cast<std::remove_reference_t<Fn>*>(ctx))(value); },
                   const_cast<void*>(static_cast<const void*>(std::addressof(fn))));
  }
  // Bytes of the text read so far.
  std::size_t Offset();

 private:
  using ElementFn = void (*)(void* ctx, FastJsonValue& value);
  bool Advance(ElementFn fn, void* ctx);
  struct State;
  std::unique_ptr<State> state_;
  FastJsonDocument document_;
  bool null_ = false;
};

template <class V>
void FastJsonRead(FastJsonValue& j, V& v);

namespace detail {

// Whether a copy of the value shares nothing with it: no shared record inside (null ones aside).
template <class V>
bool SharesNothing(const V& v) {
  if constexpr (IsSharedPtr<V>::value) {
    return !v;
  } else if constexpr (IsList<V>::value || IsStdVector<V>::value) {
    for (const auto& e : v)
      if (!SharesNothing(e)) return false;
    return true;
  } else if constexpr (IsOptional<V>::value) {
    return !v || SharesNothing(*v);
  } else if constexpr (IsStringMap<V>::value) {
    for (const auto& [k, e] : v)
      if (!SharesNothing(e)) return false;
    return true;
  } else if constexpr (Record<V>) {
    bool none = true;
    ForEachField(v, [&](std::string_view, const auto& f, uint32_t) { none = none && SharesNothing(f); });
    return none;
  } else {
    return std::is_trivially_copyable_v<V> || std::is_same_v<V, Str> || std::is_same_v<V, std::string>;
  }
}

// Equality where the type has it (records field by field); false where it has none.
template <class V>
bool SameValue(const V& a, const V& b) {
  if constexpr (Record<V>) {
    bool same = true;
    ForEachFieldPair(const_cast<V&>(a), b, [&](std::string_view, const auto& x, const auto& y, uint32_t) {
      if (same && !SameValue(x, y)) same = false;
    });
    return same;
  } else if constexpr (IsList<V>::value || IsStdVector<V>::value) {
    if constexpr (IsList<V>::value)
      if (a.IsNull() != b.IsNull()) return false;
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!SameValue(a[i], b[i])) return false;
    return true;
  } else if constexpr (requires { a == b; }) {
    return a == b;
  } else {
    return false;
  }
}

template <Record T>
struct FastFieldNames {
  static constexpr std::size_t kCount = FieldCount<T>();
  std::array<std::string_view, kCount> names{};
  std::array<bool, kCount> read{};  // serialised and not hidden by an earlier field of its name
  std::size_t serialised = 0;

  FastFieldNames() {
    std::size_t i = 0;
    auto visit = [&](std::string_view name, uint32_t flags) {
      names[i] = name;
      bool hidden = false;
      for (std::size_t k = 0; k < i; ++k)
        if (names[k] == name) hidden = true;
      read[i] = !(flags & kNotSerialized) && !hidden;
      if (read[i]) ++serialised;
      ++i;
    };
    ForEachFieldName<T>(visit);
  }

  static const FastFieldNames& Get() {
    static const FastFieldNames table;
    return table;
  }

  // The field that takes the member `key`, or kCount; `hint` is where the last one was found, as
  // members mostly come in field order.
  std::size_t Find(std::string_view key, std::size_t& hint) const {
    for (std::size_t n = 0; n < kCount; ++n) {
      std::size_t i = hint + n < kCount ? hint + n : hint + n - kCount;
      if (read[i] && names[i] == key) {
        hint = i + 1 < kCount ? i + 1 : 0;
        return i;
      }
    }
    return kCount;
  }
};

// Elements a list read waits for on the stack: small ones that cost nothing to make empty.
template <class E>
inline constexpr bool kListBuffered = sizeof(E) <= 64 &&
                                      (IsSharedPtr<E>::value || std::is_arithmetic_v<E> || std::is_enum_v<E> ||
                                       std::is_same_v<E, Str> || std::is_same_v<E, std::string>);

template <class N>
N FastJsonNumber(FastJsonValue& j) {
  using Kind = FastJsonValue::Kind;
  const Kind kind = j.GetKind();
  if (kind == Kind::String) {  // numbers in quotes read as numbers
    const std::string_view s = j.GetString();
    N n{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
      throw JsonReadError("not a number: '" + std::string(s) + "'");
    return n;
  }
  if (kind != Kind::Number) throw JsonReadError("expected a number");
  int64_t i = 0;
  uint64_t u = 0;
  double d = 0;
  switch (j.GetNumber(i, u, d)) {
    case FastJsonValue::NumberKind::Unsigned: {
      if constexpr (std::is_floating_point_v<N>) {
        return static_cast<N>(static_cast<double>(u));
      } else {
        if (u > static_cast<uint64_t>(std::numeric_limits<N>::max())) throw JsonReadError("number out of range");
        return static_cast<N>(u);
      }
    }
    case FastJsonValue::NumberKind::Signed: {
      if constexpr (std::is_floating_point_v<N>) {
        return static_cast<N>(static_cast<double>(i));
      } else {
        if (i < static_cast<int64_t>(std::numeric_limits<N>::min()) ||
            (i > 0 && static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<N>::max())))
          throw JsonReadError("number out of range");
        return static_cast<N>(i);
      }
    }
    case FastJsonValue::NumberKind::Float: break;
  }
  if constexpr (std::is_floating_point_v<N>) {
    return static_cast<N>(d);
  } else {
    if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(std::numeric_limits<N>::min()) ||
        d > static_cast<double>(std::numeric_limits<N>::max()))
      throw JsonReadError("not an integer");
    return static_cast<N>(d);
  }
}

template <Record T>
void FastJsonReadRecord(FastJsonValue& j, T& obj, bool fillMissing);

template <class F>
void FastJsonReadField(FastJsonValue& value, F& field, bool fillMissing) {
  if constexpr (Record<F> && !(HasJsonCodec<F> && !JsonCodecReadsFieldList<F>))
    FastJsonReadRecord(value, field, fillMissing);
  else
    FastJsonRead(value, field);
}

// One reader per field of T (own then base), so a member goes to its field in one call.
template <Record T>
struct FastFieldReaders {
  using Fn = void (*)(FastJsonValue& value, T& obj, bool fillMissing);
  std::array<Fn, FieldCount<T>()> fns{};

  template <class Level, std::size_t Offset, std::size_t... I>
  void Fill(std::index_sequence<I...>) {
    ((fns[Offset + I] =
          [](FastJsonValue& value, T& obj, bool fillMissing) {
            constexpr auto field = std::get<I>(Level::RecordFields());
            FastJsonReadField(value, static_cast<Level&>(obj).*(field.member), fillMissing);
          }),
     ...);
    if constexpr (!std::is_void_v<typename Level::RecordBase>) {
      using Base = typename Level::RecordBase;
      Fill<Base, Offset + sizeof...(I)>(std::make_index_sequence<std::tuple_size_v<decltype(Base::RecordFields())>>());
    }
  }

  FastFieldReaders() { Fill<T, 0>(std::make_index_sequence<std::tuple_size_v<decltype(T::RecordFields())>>()); }

  static const FastFieldReaders& Get() {
    static const FastFieldReaders readers;
    return readers;
  }
};

// Reads the members of `j` into `obj`. With `fillMissing`, the fields the text lacks take the values
// of a freshly made record (obj started as a copy of the read's prototype).
template <Record T>
void FastJsonReadRecord(FastJsonValue& j, T& obj, bool fillMissing);

template <class V>
void FastJsonReadText(FastJsonValue& j, V& v) {
  using Kind = FastJsonValue::Kind;
  switch (j.GetKind()) {
    case Kind::Null:
      if constexpr (std::is_same_v<V, Str>)
        v = nullptr;
      else
        v.clear();
      return;
    case Kind::String: v = std::string(j.GetString()); return;
    case Kind::Number:
    case Kind::Bool: v = j.ToJson().dump(); return;
    default: throw JsonReadError("expected a text");
  }
}

template <class E>
std::shared_ptr<E> FastJsonMakeShared(FastJsonValue& j) {
  if constexpr (Record<E> && std::is_copy_constructible_v<E> && !std::is_abstract_v<E>) {
    if (j.GetKind() == FastJsonValue::Kind::Object) {
      auto fresh = std::make_shared<E>(*j.Document().template Prototype<E>().record);
      FastJsonReadRecord(j, *fresh, true);
      return fresh;
    }
  }
  auto fresh = std::make_shared<E>();
  FastJsonRead(j, *fresh);
  return fresh;
}

template <Record T>
void FastJsonReadRecord(FastJsonValue& j, T& obj, bool fillMissing) {
  if (j.GetKind() != FastJsonValue::Kind::Object) throw JsonReadError("expected an object");
  using Names = FastFieldNames<T>;
  const Names& names = Names::Get();
  std::array<bool, Names::kCount> seen{};
  std::size_t seenCount = 0;
  std::size_t hint = 0;
  j.ForEachMember([&](std::string_view key, FastJsonValue& value) {
    const std::size_t target = names.Find(key, hint);
    if (target == Names::kCount) return value.Skip();
    FastFieldReaders<T>::Get().fns[target](value, obj, fillMissing);
    if (!seen[target]) seen[target] = true, ++seenCount;
  });
  (void)seenCount;
  if (!fillMissing) return;
  // The fields the text left out (or that are never read) keep the prototype's values where those
  // are as good as fresh ones; the rest come from a freshly made record.
  const std::vector<bool>& keep = j.Document().template Prototype<T>().keep;
  bool fresh = false;
  for (std::size_t i = 0; i < Names::kCount; ++i)
    if (!seen[i] && !keep[i]) fresh = true;
  if (!fresh) return;
  const T made;
  std::size_t i = 0;
  ForEachFieldPair(obj, made, [&](std::string_view, auto& a, const auto& b, uint32_t) {
    if (!seen[i] && !keep[i]) a = b;
    ++i;
  });
}

}  // namespace detail

template <class T>
const FastJsonDocument::PrototypeOf<T>& FastJsonDocument::Prototype() {
  static const std::size_t slot = NextPrototypeSlot();
  if (slot >= prototypes_.size()) prototypes_.resize(slot + 1);
  if (!prototypes_[slot].entry) {
    auto entry = std::make_shared<PrototypeOf<T>>();
    entry->record = std::make_shared<T>();
    const T other;
    ForEachFieldPair(*entry->record, other, [&](std::string_view, const auto& a, const auto& b, uint32_t) {
      const bool same = detail::SharesNothing(a) && detail::SameValue(a, b);
      entry->keep.push_back(same);
    });
    prototypes_[slot].entry = entry;
  }
  return *static_cast<const PrototypeOf<T>*>(prototypes_[slot].entry.get());
}

template <class V>
void FastJsonRead(FastJsonValue& j, V& v) {
  using Kind = FastJsonValue::Kind;
  if constexpr (HasJsonCodec<V> && !JsonCodecReadsFieldList<V>) {
    const Json tree = j.ToJson();
    JsonCodec<V>::Read(tree, v);
  } else if constexpr (std::is_same_v<V, bool>) {
    const Kind kind = j.GetKind();
    if (kind == Kind::Bool)
      v = j.GetBool();
    else if (kind == Kind::Number)
      v = detail::FastJsonNumber<double>(j) != 0;
    else
      throw JsonReadError("expected a boolean");
  } else if constexpr (std::is_enum_v<V>) {
    v = static_cast<V>(detail::FastJsonNumber<std::underlying_type_t<V>>(j));
  } else if constexpr (std::is_arithmetic_v<V>) {
    v = detail::FastJsonNumber<V>(j);
  } else if constexpr (std::is_same_v<V, Str> || std::is_same_v<V, std::string>) {
    detail::FastJsonReadText(j, v);
  } else if constexpr (std::is_same_v<V, DateTime>) {
    if (j.GetKind() != Kind::String || !DateTimeFromIso(j.GetString(), v)) throw JsonReadError("expected a date");
  } else if constexpr (std::is_same_v<V, Vector2> || std::is_same_v<V, Vector2Int> || std::is_same_v<V, Vector3>) {
    if (j.GetKind() != Kind::Object) throw JsonReadError("expected a vector object");
    j.ForEachMember([&](std::string_view key, FastJsonValue& value) {
      if (key == std::string_view("x")) return FastJsonRead(value, v.x);
      if (key == std::string_view("y")) return FastJsonRead(value, v.y);
      if constexpr (std::is_same_v<V, Vector3>)
        if (key == std::string_view("z")) return FastJsonRead(value, v.z);
      value.Skip();
    });
  } else if constexpr (Record<V>) {
    detail::FastJsonReadRecord(j, v, false);
  } else if constexpr (IsSharedPtr<V>::value) {
    if (j.GetKind() == Kind::Null) {
      v.reset();
      return;
    }
    v = detail::FastJsonMakeShared<typename V::element_type>(j);
  } else if constexpr (IsOptional<V>::value) {
    if (j.GetKind() == Kind::Null) {
      v.reset();
      return;
    }
    typename V::value_type x{};
    FastJsonRead(j, x);
    v = std::move(x);
  } else if constexpr (IsList<V>::value || IsStdVector<V>::value) {
    const Kind kind = j.GetKind();
    if (kind == Kind::Null) {
      if constexpr (IsList<V>::value)
        v = nullptr;
      else
        v.clear();
      return;
    }
    if (kind != Kind::Array) throw JsonReadError("expected an array");
    V out;
    using E = typename V::value_type;
    if constexpr (detail::kListBuffered<E>) {
      // The first elements wait on the stack, so a short list (most are) gets one allocation of
      // exactly its size instead of a vector's doubling steps.
      constexpr std::size_t kFirst = 16;
      std::array<E, kFirst> first{};
      std::size_t n = 0;
      j.ForEachElement([&](FastJsonValue& item) {
        if (n < kFirst) {
          FastJsonRead(item, first[n++]);
          return;
        }
        if (n++ == kFirst) {
          out.reserve(2 * kFirst);
          for (E& e : first) out.push_back(std::move(e));
        }
        E e{};
        FastJsonRead(item, e);
        out.push_back(std::move(e));
      });
      if (n <= kFirst) {
        out.reserve(n);
        for (std::size_t i = 0; i < n; ++i) out.push_back(std::move(first[i]));
      }
    } else {
      j.ForEachElement([&](FastJsonValue& item) {
        E e{};
        FastJsonRead(item, e);
        out.push_back(std::move(e));
      });
    }
    v = std::move(out);
  } else if constexpr (IsStringMap<V>::value) {
    const Kind kind = j.GetKind();
    if (kind == Kind::Null) {
      v.clear();
      return;
    }
    if (kind != Kind::Object) throw JsonReadError("expected an object");
    V out;
    j.ForEachMember([&](std::string_view key, FastJsonValue& value) {
      typename V::mapped_type val{};
      FastJsonRead(value, val);
      out[JsonKeyFrom<typename V::key_type>(std::string(key))] = std::move(val);
    });
    v = std::move(out);
  } else {
    static_assert(sizeof(V) == 0, "no JSON form for this field type");
  }
}

// A record read from text with this reader, or null when the text does not read as one (never
// throws): FromJsonText's counterpart.
template <class T>
std::shared_ptr<T> FromFastJsonText(std::string_view text) {
  try {
    std::shared_ptr<T> out;
    FastJsonDocument document;
    document.Read(text, [&](FastJsonValue& root) {
      if (root.GetKind() == FastJsonValue::Kind::Null) return;
      out = std::make_shared<T>();
      FastJsonRead(root, *out);
    });
    return out;
  } catch (...) {
    return nullptr;
  }
}

// TryReadJsonText's counterpart: false (value untouched) when the text does not read.
template <class V>
bool TryReadFastJsonText(std::string_view text, V& out) {
  try {
    V tmp = out;
    FastJsonDocument document;
    document.Read(text, [&](FastJsonValue& root) { FastJsonRead(root, tmp); });
    out = std::move(tmp);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace platform
