#pragma once
// The root of static game data: records that the static data registry loads from data files and hands
// out by id, with their texts per language (position 0 is the default and the fallback of every
// other language).
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "data/model/BaseModel.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// The texts of one language.
struct LanguageItem {
  platform::Str Name;
  platform::Str Description;
  GAME_RECORD(LanguageItem, void, GAME_FIELD(Name), GAME_FIELD(Description))
};

struct BaseData : BaseModel {
  // The record's position in its table; a new record takes the next free one (its table's count).
  int32_t id = -1;
  // Entry k holds the texts of the registry's language position k.
  platform::List<std::shared_ptr<LanguageItem>> languageItem;
  bool isTranslateName = false;
  bool isTranslateDescription = false;
  platform::Str iconUrl;
  // Filtered queries and random picks skip records that are not available.
  bool isAvailable = true;

  GAME_MODEL(BaseData, BaseModel, GAME_FIELD(id), GAME_FIELD(languageItem), GAME_FIELD(isTranslateName),
             GAME_FIELD(isTranslateDescription), GAME_FIELD(iconUrl), GAME_FIELD(isAvailable))

  int32_t Id() const { return id; }

  // The creation rules for a record of class T: one empty language entry per language of the
  // registry, the id of the next record of T's table, and "<class name> <id>" as the default name.
  template <class T>
  void Init() {
    InitFor(typeid(T), T::RecordName());
  }
  template <class T>
  void GenerateID(int32_t newId) {
    id = newId;
  }

  // The text of a language position: that entry's text unless it is empty (a null text is returned
  // as it is), else entry 0's, else the empty text. Valid until the record's entries change.
  const platform::Str& GetName(int languageID) const;
  const platform::Str& GetDescription(int languageID) const;
  // Sets the entry's text; a position at or past the end (or negative) appends one new entry holding
  // the text, whatever the position asked.
  void SetName(int languageID, const platform::Str& text);
  void SetDescription(int languageID, const platform::Str& text);
  // Whether the position has an entry whose name is not the empty text.
  bool HaveData(int languageID) const;
  void AddLanguageItem();
  // Removes the entry at `index`; a position outside the entries changes nothing.
  void RemoveLanguage(int index);
  // Empties the texts of every entry except entry 0 and entry `languageId`.
  void LoadLanguage(int languageId);

 private:
  void InitFor(std::type_index type, std::string_view className);
  const LanguageItem* Entry(int languageID) const;
};

}  // namespace KDR::DataModels::BaseModels
