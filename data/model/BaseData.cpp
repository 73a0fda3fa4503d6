/*
 * Fills in a new static-data record and reads and edits its texts by language position. The
 * constructor that GAME_MODEL generates reaches InitFor through Init, which takes the sizes from
 * the registry. Afterwards everything works on the record's languageItem list: getters go through
 * Entry and TextOf, setters through SetText. Null and empty texts differ throughout: only an empty
 * one triggers the fallback to entry 0.
 */
#include "data/model/BaseData.h"

#include <string>

#include "data/model/BaseModelImpl.h"
#include "data/ports/IDataHolder.h"
#include "platform/engine/Service.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(BaseData)

namespace {

// A static object, because TextOf returns a reference that must outlive the call.
const platform::Str& EmptyText() {
  static const platform::Str empty;
  return empty;
}

}  // namespace

void BaseData::InitFor(std::type_index type, std::string_view className) {
  // A new record sees the registry of the running context; without one, no tables and no languages.
  const IDataHolder* registry = platform::Service<IDataHolder>::Get();
  int languages = registry ? registry->LanguageCount() : 0;
  platform::List<std::shared_ptr<LanguageItem>> entries;
  entries.reserve(languages > 0 ? static_cast<std::size_t>(languages) : 0);
  for (int i = 0; i < languages; ++i) entries.push_back(std::make_shared<LanguageItem>());
  languageItem = std::move(entries);

  int count = registry ? registry->CountOf(type) : 0;
  // Ids start at 0, so the count is the next free position. Nothing is added to the registry here:
  // two records created while the count stays 12 both get id 12.
  id = count;
  // Without languages there is no entry 0 to hold the default name. For a Currency with count 12
  // it becomes "Currency 12".
  if (!languageItem.empty()) {
    std::string name(className);
    name += ' ';
    name += std::to_string(count);
    languageItem[0]->Name = std::move(name);
  }
}

const LanguageItem* BaseData::Entry(int languageID) const {
  if (languageID < 0 || static_cast<std::size_t>(languageID) >= languageItem.size()) return nullptr;
  return languageItem[static_cast<std::size_t>(languageID)].get();
}

namespace {

// The empty text does not count; a null text counts (and is handed out as null).
bool IsEmptyText(const platform::Str& s) { return !s.IsNull() && s.empty(); }

const platform::Str& TextOf(const LanguageItem* entry, const LanguageItem* first, platform::Str LanguageItem::*member) {
  if (entry && !IsEmptyText(entry->*member)) return entry->*member;
  // Entry 0's text is returned as it is, even when empty or null.
  if (first) return first->*member;
  return EmptyText();
}

void SetText(platform::List<std::shared_ptr<LanguageItem>>& entries, int languageID, const platform::Str& text,
             platform::Str LanguageItem::*member) {
  if (languageID >= 0 && static_cast<std::size_t>(languageID) < entries.size()) {
    auto& entry = entries[static_cast<std::size_t>(languageID)];
    // A position inside the list can still hold a null pointer, so the entry is created before it
    // is written.
    if (!entry) entry = std::make_shared<LanguageItem>();
    entry.get()->*member = text;
    return;
  }
  // With 2 entries, a text set for position 5 lands at position 2.
  auto entry = std::make_shared<LanguageItem>();
  entry.get()->*member = text;
  entries.push_back(std::move(entry));
}

}  // namespace

const platform::Str& BaseData::GetName(int languageID) const {
  return TextOf(Entry(languageID), Entry(0), &LanguageItem::Name);
}

const platform::Str& BaseData::GetDescription(int languageID) const {
  return TextOf(Entry(languageID), Entry(0), &LanguageItem::Description);
}

void BaseData::SetName(int languageID, const platform::Str& text) {
  SetText(languageItem, languageID, text, &LanguageItem::Name);
}

void BaseData::SetDescription(int languageID, const platform::Str& text) {
  SetText(languageItem, languageID, text, &LanguageItem::Description);
}

bool BaseData::HaveData(int languageID) const {
  const LanguageItem* entry = Entry(languageID);
  // A null name counts as data here, matching what TextOf would hand out.
  return entry && !IsEmptyText(entry->Name);
}

void BaseData::AddLanguageItem() { languageItem.push_back(std::make_shared<LanguageItem>()); }

void BaseData::RemoveLanguage(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= languageItem.size()) return;
  // Later entries move down one position: after removing 1, the former entry 2 answers for
  // language 1. Removing 0 makes the next entry the fallback.
  languageItem.erase(languageItem.begin() + index);
}

void BaseData::LoadLanguage(int languageId) {
  for (std::size_t i = 1; i < languageItem.size(); ++i) {
    if (static_cast<int>(i) == languageId || !languageItem[i]) continue;
    // Empty rather than null, since a null text would be returned instead of falling back. With 4
    // entries and languageId 2, entries 1 and 3 are cleared and then read as entry 0.
    languageItem[i]->Name = "";
    languageItem[i]->Description = "";
  }
}

}  // namespace KDR::DataModels::BaseModels
