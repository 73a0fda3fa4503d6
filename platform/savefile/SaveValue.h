#pragma once
// One typed value of a save file, and the codecs between C++ values and it.
//
// A stored value has one of five kinds: bool, integer (64-bit), number (double), text (may be null)
// and JSON (records, lists, maps and anything else the record JSON layer writes). Scalars have their
// codecs here; records and other JSON values need "platform/savefile/SaveCodecJson.h", which carries
// nlohmann-json and so is included from .cpp files only. Without it a record type fails to compile
// with an incomplete SaveCodec, never at run time.
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/records/Nullable.h"

namespace platform {

// Every failure of the save-file layer. The subclasses tell what failed, which decides what a
// caller may do about it: only an unreadable file is worth recovering.
class SaveFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The file itself cannot be read, decrypted or parsed (wrong password, tampering, damage, not ours).
class SaveFileUnreadableError : public SaveFileError {
 public:
  SaveFileUnreadableError(const std::string& message, std::string path)
      : SaveFileError(message), path_(std::move(path)) {}
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
// The file could not be written (nothing was changed on disk).
class SaveFileWriteError : public SaveFileError {
 public:
  using SaveFileError::SaveFileError;
};
// The key is not in the file.
class SaveKeyNotFoundError : public SaveFileError {
 public:
  using SaveFileError::SaveFileError;
};
// The stored value does not read as the asked type; the rest of the file is fine.
class SaveValueTypeError : public SaveFileError {
 public:
  using SaveFileError::SaveFileError;
};

enum class SaveValueKind : uint8_t { Bool = 0, Int = 1, Float = 2, Text = 3, Json = 4 };

// The kind's name in the file: "bool", "int", "float", "text", "json".
std::string_view SaveValueKindName(SaveValueKind kind);
std::optional<SaveValueKind> SaveValueKindFromName(std::string_view name);

struct SaveValue {
  SaveValueKind kind = SaveValueKind::Text;
  bool boolean = false;
  int64_t integer = 0;
  double number = 0;
  Str text;  // Text: the text, null kept; Json: the compact JSON text

  static SaveValue Bool(bool v) {
    SaveValue s;
    s.kind = SaveValueKind::Bool;
    s.boolean = v;
    return s;
  }
  static SaveValue Int(int64_t v) {
    SaveValue s;
    s.kind = SaveValueKind::Int;
    s.integer = v;
    return s;
  }
  static SaveValue Float(double v) {
    SaveValue s;
    s.kind = SaveValueKind::Float;
    s.number = v;
    return s;
  }
  static SaveValue Text(Str v) {
    SaveValue s;
    s.kind = SaveValueKind::Text;
    s.text = std::move(v);
    return s;
  }
  static SaveValue Json(std::string jsonText) {
    SaveValue s;
    s.kind = SaveValueKind::Json;
    s.text = std::move(jsonText);
    return s;
  }

  friend bool operator==(const SaveValue& a, const SaveValue& b);
};

// The JSON text of a value of any kind ("true", "5", "0.5", "\"hi\"", "null", a record's object).
std::string SaveValueToJsonText(const SaveValue& value);
// A value of `kind` read from JSON text; none when the text is not JSON or not of that kind.
std::optional<SaveValue> SaveValueFromJsonText(std::string_view json, SaveValueKind kind);
// A float as the double of its shortest text, so 0.1f is stored as 0.1 and reads back exactly.
double SaveFloatToDouble(float f);

// The value a load answers for a type when nothing is stored and no default is given: zero, false,
// and null for texts, lists and shared records.
template <class T>
T ZeroValue() {
  if constexpr (std::is_same_v<T, Str>)
    return Str::Null();
  else if constexpr (requires { T::Null(); })
    return T::Null();
  else
    return T{};
}

template <class T>
struct SaveCodec;  // records, lists and other JSON values: "platform/savefile/SaveCodecJson.h"

[[noreturn]] void ThrowSaveValueType(const SaveValue& stored, std::string_view wanted);

template <>
struct SaveCodec<bool> {
  static constexpr SaveValueKind kKind = SaveValueKind::Bool;
  static SaveValue Encode(bool v) { return SaveValue::Bool(v); }
  static bool Decode(const SaveValue& v) {
    if (v.kind != SaveValueKind::Bool) ThrowSaveValueType(v, "bool");
    return v.boolean;
  }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct SaveCodec<T> {
  static_assert(sizeof(T) < 8 || std::is_signed_v<T>, "64-bit unsigned values are not stored");
  static constexpr SaveValueKind kKind = SaveValueKind::Int;
  static SaveValue Encode(T v) { return SaveValue::Int(static_cast<int64_t>(v)); }
  static T Decode(const SaveValue& v) {
    if (v.kind != SaveValueKind::Int) ThrowSaveValueType(v, "an integer");
    if (v.integer < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        v.integer > static_cast<int64_t>(std::numeric_limits<T>::max()))
      ThrowSaveValueType(v, "an integer in range");
    return static_cast<T>(v.integer);
  }
};

template <class T>
requires std::is_enum_v<T>
struct SaveCodec<T> {
  using U = std::underlying_type_t<T>;
  static constexpr SaveValueKind kKind = SaveValueKind::Int;
  static SaveValue Encode(T v) { return SaveCodec<U>::Encode(static_cast<U>(v)); }
  // A number that names no member is kept as it is.
  static T Decode(const SaveValue& v) { return static_cast<T>(SaveCodec<U>::Decode(v)); }
};

template <class T>
requires std::is_floating_point_v<T>
struct SaveCodec<T> {
  static constexpr SaveValueKind kKind = SaveValueKind::Float;
  static SaveValue Encode(T v) {
    if constexpr (std::is_same_v<T, float>)
      return SaveValue::Float(SaveFloatToDouble(v));
    else
      return SaveValue::Float(static_cast<double>(v));
  }
  // An integer reads as a number too: a value stored by an older build as int is still a number.
  static T Decode(const SaveValue& v) {
    if (v.kind == SaveValueKind::Int) return static_cast<T>(v.integer);
    if (v.kind != SaveValueKind::Float) ThrowSaveValueType(v, "a number");
    return static_cast<T>(v.number);
  }
};

template <>
struct SaveCodec<Str> {
  static constexpr SaveValueKind kKind = SaveValueKind::Text;
  static SaveValue Encode(const Str& v) { return SaveValue::Text(v); }
  static Str Decode(const SaveValue& v) {
    if (v.kind != SaveValueKind::Text) ThrowSaveValueType(v, "a text");
    return v.text;
  }
};

template <>
struct SaveCodec<std::string> {
  static constexpr SaveValueKind kKind = SaveValueKind::Text;
  static SaveValue Encode(const std::string& v) { return SaveValue::Text(Str(v)); }
  static std::string Decode(const SaveValue& v) {
    if (v.kind != SaveValueKind::Text) ThrowSaveValueType(v, "a text");
    return v.text.str();
  }
};

// A stored value read as T; none when it is of another kind or does not read as a T.
template <class T>
std::optional<T> TryDecodeSaveValue(const SaveValue& v) {
  try {
    return SaveCodec<T>::Decode(v);
  } catch (const SaveValueTypeError&) {
    return std::nullopt;
  }
}

}  // namespace platform
