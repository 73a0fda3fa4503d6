#pragma once
// The root of every record that is stored, sent to the web services or written to files as JSON.
//
// Deriving a record takes one macro line in its class and one in a .cpp:
//
//   // data/records/Shop.h                    namespace KDR::DataModels::BaseModels {
//   struct Shop : BaseData {
//     int32_t price = 0;
//     platform::List<int32_t> itemIds;
//     GAME_MODEL(Shop, BaseData,
//       GAME_FIELD(price),
//       GAME_FIELD(itemIds))
//   };
//   // data/records/Shop.cpp                  in the same namespace, or with the qualified name
//   #include "data/model/BaseModelImpl.h"
//   GAME_MODEL_DEFINE(Shop)
//
// GAME_MODEL is GAME_RECORD (the field list, declaration order, written after the fields) plus the
// default constructor and the overrides of the JSON and record-map operations, which the .cpp line
// defines. A record without fields of its own writes GAME_MODEL(Type, Base). The default constructor
// applies the creation rules of the record's own class (BaseData: the id and the language entries;
// BaseItem: the item class), so give other defaults as member initialisers and let other
// constructors delegate to it: `Shop(int32_t p) : Shop() { price = p; }`.
//
// A record nested in another (by value, shared or in a list) is written and read through its own
// overrides, so a shared base pointer to a derived record writes the derived record's fields.
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/RecordValue.h"
#include "platform/records/Fields.h"

namespace KDR::DataModels::BaseModels {

// Selects the constructor that a derived record's constructor chains to: only the most derived
// class applies its creation rules.
struct ModelDerivedTag {
  explicit ModelDerivedTag() = default;
};

// Runs the creation rules of class T on a new record: T's Init<T>() where the class has one.
template <class T>
void OnModelCreated(T& self) {
  if constexpr (requires(T & t) { t.template Init<T>(); }) self.template Init<T>();
}

#define GAME_MODEL_CAT_I_(a, b) a##b
#define GAME_MODEL_CAT_(a, b) GAME_MODEL_CAT_I_(a, b)
#define GAME_MODEL_RECORD_(Type, Base)                             \
  using RecordBase = Base;                                         \
  static constexpr std::string_view RecordName() { return #Type; } \
  static constexpr auto RecordFields() { return std::tuple<>(); }
#define GAME_MODEL_RECORD_FIELDS(Type, Base, ...) GAME_RECORD(Type, Base, __VA_ARGS__)

#define GAME_MODEL(Type, Base, ...)                                                                               \
  GAME_MODEL_CAT_(GAME_MODEL_RECORD_, __VA_OPT__(FIELDS))                                                         \
  (Type, Base __VA_OPT__(, ) __VA_ARGS__)                                                                         \
                                                                                                                  \
      public : Type()                                                                                             \
      : Base(::KDR::DataModels::BaseModels::ModelDerivedTag{}) {                                                  \
    ::KDR::DataModels::BaseModels::OnModelCreated<Type>(*this);                                                   \
  }                                                                                                               \
  void WriteJson(::nlohmann::ordered_json& json) const override;                                                  \
  void ReadJson(const ::nlohmann::ordered_json& json) override;                                                   \
  ::KDR::DataModel::Utils::RecordMap ToDictionary() const override;                                               \
  void SaveAttribute(std::string_view attributeName, const ::KDR::DataModel::Utils::RecordValue& value) override; \
  const std::type_info& ModelType() const override { return typeid(Type); }                                       \
                                                                                                                  \
 protected:                                                                                                       \
  explicit Type(::KDR::DataModels::BaseModels::ModelDerivedTag tag) : Base(tag) {}                                \
                                                                                                                  \
 public:

struct BaseModel {
  BaseModel() = default;
  BaseModel(const BaseModel&) = default;
  BaseModel(BaseModel&&) = default;
  BaseModel& operator=(const BaseModel&) = default;
  BaseModel& operator=(BaseModel&&) = default;
  virtual ~BaseModel() = default;

  // The record's JSON text: one member per field (inherited ones included) under the field's name,
  // enumerations as numbers, null texts, lists and records as null; compact, no type names.
  virtual std::string ToJson() const;
  // ToJson passed through DataUtils::EncryptStringWithKey.
  std::string ToEncryptedJson(std::string_view key) const;
  // Each field of the record's class (marked ones included) with its value.
  virtual ::KDR::DataModel::Utils::RecordMap ToDictionary() const;
  // Sets the field named `attributeName` to `value` when the record's class has such a field and the
  // value converts; nothing otherwise. For the program's own names only: never a name from outside.
  virtual void SaveAttribute(std::string_view attributeName, const ::KDR::DataModel::Utils::RecordValue& value);

  // The JSON object of the record's fields, written into `json` / read from it (the forms behind
  // ToJson and every nested record). ReadJson fails with platform::JsonReadError.
  virtual void WriteJson(::nlohmann::ordered_json& json) const;
  virtual void ReadJson(const ::nlohmann::ordered_json& json);
  // The class whose GAME_MODEL line the overrides come from: ToJson refuses (std::logic_error) a
  // record whose class lacks its own line, rather than write its base's fields only.
  virtual const std::type_info& ModelType() const { return typeid(BaseModel); }

  GAME_MODEL_RECORD_(BaseModel, void)

 protected:
  explicit BaseModel(ModelDerivedTag) {}
};

// Whether T declares its own overrides (its GAME_MODEL line) rather than inheriting its base's.
template <class T>
inline constexpr bool kDeclaresModel =
    std::is_same_v<decltype(&T::WriteJson), void (T::*)(::nlohmann::ordered_json&) const>;

}  // namespace KDR::DataModels::BaseModels

namespace platform {

template <class T, class>
struct JsonCodec;

// Models are written and read through their virtual forms. Their reading is their field list, so the
// streaming reader (FastJsonValue.h) walks it directly; a model whose ReadJson reads more than its
// listed members is not for that reader.
template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_base_of_v<::KDR::DataModels::BaseModels::BaseModel, T>>> {
  static constexpr bool kReadsFieldList = true;
  static void Write(::nlohmann::ordered_json& j, const T& v) {
    static_assert(::KDR::DataModels::BaseModels::kDeclaresModel<T>,
                  "a record derived from BaseModel needs its GAME_MODEL line (and GAME_MODEL_DEFINE in a .cpp)");
    v.WriteJson(j);
  }
  static void Read(const ::nlohmann::ordered_json& j, T& v) {
    static_assert(::KDR::DataModels::BaseModels::kDeclaresModel<T>,
                  "a record derived from BaseModel needs its GAME_MODEL line (and GAME_MODEL_DEFINE in a .cpp)");
    v.ReadJson(j);
  }
};

}  // namespace platform
