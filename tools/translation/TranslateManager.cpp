/*
 * Turns the texts in language slot 0 into jobs, sends them to a text-generation service and writes
 * accepted answers into the records. TranslateWithOpenAI drives a run: it loads the key, has
 * BuildTranslationJobs collect the fields that need work, and hands single-language groups to
 * SendOpenAITranslationBatch. That routine retries until an answer parses, then ApplyAnswer checks
 * it job by job and calls the setters stored in each job. ApplyAnswer also raises
 * appliedTranslationCount, from which the run decides whether to save. FixAllExistingColorTags
 * works apart from this and shares the tag repair and the save.
 */
#include "tools/translation/TranslateManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "core/utils/DataUtilsDevice.h"
#include "data/records/Card.h"
#include "data/records/Dialog.h"
#include "data/records/Item.h"
#include "data/records/Quest.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"
#include "platform/records/Json.h"

namespace fs = std::filesystem;
using KDR::DataModels::BaseModels::BaseData;
using KDR::DataModels::BaseModels::Card;
using KDR::DataModels::BaseModels::DataHolder;
using KDR::DataModels::BaseModels::Dialog;
using KDR::DataModels::BaseModels::Item;
using KDR::DataModels::BaseModels::LanguageItem;
using KDR::DataModels::BaseModels::Quest;
using KDR::DataModels::BaseModels::QuestCategory;

namespace {

constexpr std::string_view kLog = "[TranslateManager] ";

// Compares against six ASCII characters, so the bytes of a multi-byte UTF-8 character are never
// taken for space.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

// True for an empty text as well, so callers need no separate check for it.
bool IsBlank(std::string_view s) { return std::all_of(s.begin(), s.end(), IsSpace); }

// The cast matters: std::tolower is undefined for a negative value, which a plain char holding a
// UTF-8 byte can be.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal would otherwise read b up to the length of a.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool StartsWithIgnoreCase(std::string_view s, std::size_t at, std::string_view prefix) {
  // The length test comes first, so a position near the end gives false instead of letting substr
  // run out of range.
  return at + prefix.size() <= s.size() && EqualsIgnoreCase(s.substr(at, prefix.size()), prefix);
}

// Non-overlapping matches, left to right, of a literal (without regard to case).
int CountLiteral(std::string_view s, std::string_view literal) {
  int n = 0;
  // The literal must not be empty: a match of length 0 would leave i where it is and the loop
  // would not end.
  for (std::size_t i = 0; i + literal.size() <= s.size();) {
    if (StartsWithIgnoreCase(s, i, literal)) {
      ++n;
      i += literal.size();
    } else {
      ++i;
    }
  }
  return n;
}

// Matches of "<color=[^>]+>" (without regard to case).
int CountColorOpenings(std::string_view s) {
  int n = 0;
  for (std::size_t i = 0; i < s.size();) {
    if (StartsWithIgnoreCase(s, i, "<color=")) {
      const std::size_t close = s.find('>', i + 7);
      // 7 is the length of "<color=", so the closing bracket must lie beyond i + 7 for the tag to
      // have a value. "<color=>" and a tag that is never closed are not counted.
      if (close != std::string_view::npos && close > i + 7) {
        ++n;
        i = close + 1;
        continue;
      }
    }
    ++i;
  }
  return n;
}

// The length of a text as the editor counts characters (UTF-16 units).
std::size_t Utf16Length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    // A lead byte of 0xF0 or more starts a four-byte character, which takes two UTF-16 units. A
    // two-byte letter such as "é" adds 1, an emoji of four bytes adds 2.
    n += c >= 0xF0 ? 2 : 1;
  }
  return n;
}

bool IsPercentNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.' || c == '-';
}

// A language slot's entry of a record, made (with the entries before it) when it is missing.
LanguageItem& SlotEntry(BaseData& data, int slot) {
  // The slot must not be negative: cast to size_t it would become huge and the padding loop would
  // go on adding entries. The setters pass slot 0 or a slot counted up from 1.
  auto& items = data.languageItem;
  while (items.size() <= static_cast<std::size_t>(slot)) items.push_back(std::make_shared<LanguageItem>());
  auto& entry = items[static_cast<std::size_t>(slot)];
  if (!entry) entry = std::make_shared<LanguageItem>();
  return *entry;
}

// The closure shares ownership of the record, which keeps it alive while a request is pending. The
// slot's entry is made when the setter is called, so a job that fails leaves the record untouched.
std::function<void(const std::string&)> NameSetter(std::shared_ptr<BaseData> data, int slot) {
  return [data = std::move(data), slot](const std::string& text) { SlotEntry(*data, slot).Name = text; };
}

std::function<void(const std::string&)> DescriptionSetter(std::shared_ptr<BaseData> data, int slot) {
  return [data = std::move(data), slot](const std::string& text) { SlotEntry(*data, slot).Description = text; };
}

// Only a loopback service may be spoken to without TLS: the request carries the key.
bool IsAllowedServiceUrl(std::string_view url) {
  // The comparison is case-sensitive, so a scheme in capitals is refused.
  if (url.starts_with("https://")) return true;
  // After a loopback prefix the address must end or go on with ':' or '/'. A longer host name that
  // merely begins with localhost is therefore refused.
  for (std::string_view local : {"http://127.0.0.1", "http://localhost", "http://[::1]"})
    if (url.starts_with(local) && (url.size() == local.size() || url[local.size()] == ':' || url[local.size()] == '/'))
      return true;
  return false;
}

// Copies the row pointers into a new vector, so the rows are shared with the registry but the list
// is not. A table that is not there gives an empty list; rows may be null and callers test for
// that.
template <class T>
std::vector<std::shared_ptr<T>> Table(DataHolder& data) {
  std::vector<std::shared_ptr<T>> rows;
  if (auto table = data.GetDatas<T>())
    for (const auto& row : *table) rows.push_back(row);
  return rows;
}

}  // namespace

TranslateManager::TranslateManager() = default;
TranslateManager::~TranslateManager() { ClearInstanceIf(this); }

void TranslateManager::Awake() {
  // An instance that is already set stays, so a second manager that wakes later does not take its
  // place.
  if (!HasInstance()) SetInstance(this);
}

void TranslateManager::Start() { StartCoroutine(StartRoutine()); }

// Waits for one end of frame and finishes. No translation begins here; that takes a call to
// TranslateWithOpenAI.
platform::Routine TranslateManager::StartRoutine() { co_yield platform::WaitForEndOfFrame{}; }

// ---- selection

std::string TranslateManager::GetLanguageCode(int languageIndex) const {
  // Two lookups: the slot gives a language id, and the id gives the code. Either one out of range
  // yields an empty string.
  const auto& slots = DataHolder::Instance().languageIDs;
  if (languageIndex < 0 || static_cast<std::size_t>(languageIndex) >= slots.size()) return {};
  const int32_t id = slots[static_cast<std::size_t>(languageIndex)];
  if (id < 0 || static_cast<std::size_t>(id) >= DataHolder::LanguageCode.size()) return {};
  return std::string(DataHolder::LanguageCode[static_cast<std::size_t>(id)]);
}

// Takes a language id, not a slot. Vietnamese and English are never translation targets, whatever
// slot they occupy.
bool TranslateManager::CanTranslateLanguage(int languageId) {
  if (languageId < 0 || static_cast<std::size_t>(languageId) >= DataHolder::LanguageCode.size()) return false;
  const std::string_view code = DataHolder::LanguageCode[static_cast<std::size_t>(languageId)];
  return !EqualsIgnoreCase(code, "vi") && !EqualsIgnoreCase(code, "en");
}

bool TranslateManager::CanTranslateSlot(int slot) const {
  const auto& slots = DataHolder::Instance().languageIDs;
  // Slot 0 is refused because it holds the source text. The bounds are tested before the slot is
  // used as an index.
  return slot >= 1 && static_cast<std::size_t>(slot) < slots.size() &&
         CanTranslateLanguage(slots[static_cast<std::size_t>(slot)]);
}

bool TranslateManager::IsLanguageSelected(int languageIndex) const {
  // This test precedes translateAllLanguages, so selecting all languages still leaves out the
  // source slot and the excluded languages.
  if (!CanTranslateSlot(languageIndex)) return false;
  if (translateAllLanguages) return true;
  const std::string code = GetLanguageCode(languageIndex);
  std::string entry;
  auto matches = [&] {
    const std::string trimmed = Trim(entry);
    // Neighbouring separators, as in "fr; de", produce an empty entry between them, which must not
    // count as a match.
    return !trimmed.empty() && EqualsIgnoreCase(trimmed, code);
  };
  // Splits the list at commas, semicolons and white space. With "fr; DE" and a slot whose code is
  // "de", "fr" fails at the semicolon, the empty entry fails at the space, and "DE" is compared
  // after the loop.
  for (char c : translationLanguageCodes) {
    if (c == ',' || c == ';' || c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      if (matches()) return true;
      entry.clear();
    } else {
      entry += c;
    }
  }
  // The last code has no separator behind it, so it is tested here.
  return matches();
}

bool TranslateManager::IsInRange(int index, int from, int to) {
  // One negative bound is enough to switch the filter off. Otherwise both ends are included and
  // may come in either order: 20 to 10 accepts 15.
  if (from < 0 || to < 0) return true;
  return index >= std::min(from, to) && index <= std::max(from, to);
}

bool TranslateManager::ShouldForceTranslateLanguage(int languageIndex) const {
  // isResetItem forces every language, while forceLanguageIndex forces one slot and has no effect
  // at 0 or below.
  return isResetItem || (forceLanguageIndex > 0 && forceLanguageIndex == languageIndex);
}

// ---- jobs

std::string TranslateManager::GetStoredName(const BaseData& data, int languageIndex) {
  // A slot the record has no entry for reads as an empty text, which AddJob takes as not yet
  // translated.
  if (languageIndex < 0 || static_cast<std::size_t>(languageIndex) >= data.languageItem.size()) return {};
  const auto& entry = data.languageItem[static_cast<std::size_t>(languageIndex)];
  return entry ? entry->Name.str() : std::string();
}

std::string TranslateManager::GetStoredDescription(const BaseData& data, int languageIndex) {
  if (languageIndex < 0 || static_cast<std::size_t>(languageIndex) >= data.languageItem.size()) return {};
  const auto& entry = data.languageItem[static_cast<std::size_t>(languageIndex)];
  return entry ? entry->Description.str() : std::string();
}

std::string TranslateManager::ComputeSourceHash(std::string_view value) {
  return KDR::DataModel::Utils::DataUtils::Sha256Hex(value);
}

void TranslateManager::AddJob(std::vector<TranslationJob>& jobs, int languageIndex, const std::string& dataType,
                              const std::string& dataId, const std::string& field, const std::string& sourceText,
                              const std::string& existingTranslation,
                              std::function<void(const std::string&)> setTranslatedText,
                              std::function<void(const std::string&)> setSourceText, bool translationEnabled) const {
  // Works as the single gate for all jobs: a refused field is dropped silently and the list stays
  // as it was.
  if (!CanTranslateSlot(languageIndex) || !translationEnabled) return;
  // Blank sources and those that are just "--" have nothing to translate and would only fill up a
  // request.
  if (IsBlank(sourceText) || Trim(sourceText) == "--") return;
  // A stored translation is kept unless the whole scope is to be redone or this language is
  // forced. This lets an interrupted run be started again and pick up the fields that are still
  // empty.
  if (!retranslateSelectedScope && !ShouldForceTranslateLanguage(languageIndex) && !existingTranslation.empty()) return;
  TranslationJob job;
  // Gives keys such as "Quest:4:Name". The language is not part of the key, so one request must
  // not mix languages, or two jobs would share a key.
  job.request.key = dataType + ":" + dataId + ":" + field;
  job.request.dataType = dataType;
  job.request.field = field;
  job.request.sourceText = sourceText;
  // Hashes the untrimmed text, exactly as it is sent. ApplyAnswer expects the same hash back.
  job.request.sourceHash = ComputeSourceHash(sourceText);
  job.setTranslatedText = std::move(setTranslatedText);
  job.setSourceText = std::move(setSourceText);
  job.sourceText = sourceText;
  job.languageIndex = languageIndex;
  jobs.push_back(std::move(job));
}

std::vector<TranslationJob> TranslateManager::BuildTranslationJobs() const {
  std::vector<TranslationJob> jobs;
  DataHolder& data = DataHolder::Instance();
  const int slots = static_cast<int>(data.languageIDs.size());
  // With fewer than two slots there is a source but no target.
  if (slots < 2) return jobs;
  const auto dialogs = Table<Dialog>(data);
  const auto cards = Table<Card>(data);
  const auto items = Table<Item>(data);
  const auto quests = Table<Quest>(data);

  auto nameJob = [&](int slot, const std::string& type, const std::string& id, const std::shared_ptr<BaseData>& r,
                     bool enabled) {
    // Slot 0 supplies the source and the target slot the existing translation. The two setters
    // write to those same slots.
    AddJob(jobs, slot, type, id, "Name", GetStoredName(*r, 0), GetStoredName(*r, slot), NameSetter(r, slot),
           NameSetter(r, 0), enabled);
  };
  auto descriptionJob = [&](int slot, const std::string& type, const std::string& id,
                            const std::shared_ptr<BaseData>& r) {
    AddJob(jobs, slot, type, id, "Description", GetStoredDescription(*r, 0), GetStoredDescription(*r, slot),
           DescriptionSetter(r, slot), DescriptionSetter(r, 0), r->isTranslateDescription);
  };

  // The slot is the outer loop, so all jobs of one language lie next to each other.
  // TranslateWithOpenAI relies on this when it groups neighbouring jobs into requests.
  for (int slot = 1; slot < slots; ++slot) {
    if (!IsLanguageSelected(slot)) continue;
    if (translateDialogs)
      for (std::size_t i = 0; i < dialogs.size(); ++i) {
        const auto& r = dialogs[i];
        // The range filters on the record's own id, while the key below uses its position in the
        // table. The two numbers can differ.
        if (!r || !IsInRange(r->id, dialogIdFrom, dialogIdTo)) continue;
        nameJob(slot, "Dialog", std::to_string(i), r, r->isTranslateName);
        descriptionJob(slot, "Dialog", std::to_string(i), r);
      }
    // Cards and items get a job for the description alone; their names are not sent.
    if (translateCards)
      for (std::size_t i = 0; i < cards.size(); ++i)
        if (const auto& r = cards[i]; r && IsInRange(r->id, cardIdFrom, cardIdTo))
          descriptionJob(slot, "Card", std::to_string(i), r);
    if (translateItems)
      for (std::size_t i = 0; i < items.size(); ++i)
        if (const auto& r = items[i]; r && IsInRange(r->id, itemIdFrom, itemIdTo))
          descriptionJob(slot, "Item", std::to_string(i), r);
    if (translateQuests)
      for (std::size_t i = 0; i < quests.size(); ++i) {
        const auto& r = quests[i];
        if (!r || !IsInRange(r->id, questIdFrom, questIdTo)) continue;
        nameJob(slot, "Quest", std::to_string(i), r, r->isTranslateName);
        descriptionJob(slot, "Quest", std::to_string(i), r);
        // Levels are translated for tutorial quests only. The quest's own name and description
        // have already been queued at this point.
        if (!translateQuestLevels || r->questCategory != QuestCategory::Tutorial) continue;
        for (std::size_t k = 0; k < r->levels.size(); ++k) {
          const auto& level = r->levels[k];
          // The level range applies to the zero-based position in the quest, as levels are not
          // filtered by id.
          if (!level || !IsInRange(static_cast<int>(k), questLevelFrom, questLevelTo)) continue;
          // The first level of the quest at position 4 gets the key "QuestLevel:4:0:Name". Levels
          // are always enabled here; no flag of the record is asked.
          nameJob(slot, "QuestLevel", std::to_string(i) + ":" + std::to_string(k), level, true);
        }
      }
  }
  return jobs;
}

// ---- answer checks

std::string TranslateManager::ExtractOpenAIOutputText(const OpenAIResponse& response) {
  // Joins the "output_text" parts of all output items in order and skips other kinds of part. An
  // empty result is treated by the caller as a failed attempt.
  std::string text;
  for (const auto& item : response.output)
    for (const auto& part : item.content)
      if (!part.type.IsNull() && part.type.str() == "output_text" && !part.text.empty()) text += part.text.str();
  return text;
}

std::string TranslateManager::RemoveMarkdownCodeFence(std::string_view value) {
  const std::string trimmed = Trim(value);
  if (!trimmed.starts_with("```")) return trimmed;
  const std::size_t lineEnd = trimmed.find('\n');
  const std::size_t fence = trimmed.rfind("```");
  // Drops the whole first line, including a language name after the fence, and ends at the last
  // fence. With an opening fence alone, rfind finds that one at position 0, the test fails and the
  // trimmed text is returned as it is.
  if (lineEnd != std::string::npos && lineEnd < fence)
    return Trim(std::string_view(trimmed).substr(lineEnd + 1, fence - lineEnd - 1));
  return trimmed;
}

std::vector<std::string> TranslateManager::ExtractProtectedTokens(std::string_view text) {
  // The matches of <[^>]+>|%[a-zA-Z0-9_.-]+|\{[^}]+\}, scanned by hand: the texts come from the
  // service, and a backtracking matcher's depth grows with the text.
  std::vector<std::string> tokens;
  // For "<b>{0}</b> 50%" the tokens are "<b>", "{0}" and "</b>"; the bare percent sign gives none.
  // Since '.' is a name character, "50%." does give the token "%.".
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    std::size_t end = std::string_view::npos;
    if (c == '<' || c == '{') {
      const std::size_t close = text.find(c == '<' ? '>' : '}', i + 1);
      // At least one character is needed between the brackets, so "<>" and "{}" are plain text.
      if (close != std::string_view::npos && close > i + 1) end = close + 1;
    } else if (c == '%') {
      std::size_t j = i + 1;
      while (j < text.size() && IsPercentNameChar(text[j])) ++j;
      if (j > i + 1) end = j;
    }
    if (end == std::string_view::npos) {
      ++i;
      continue;
    }
    tokens.emplace_back(text.substr(i, end - i));
    // Scanning resumes behind the token, so a placeholder inside a tag, as in "<color={0}>",
    // belongs to the tag's token and is not listed again.
    i = end;
  }
  return tokens;
}

bool TranslateManager::HasSameProtectedTokens(std::string_view source, std::string_view translated) {
  // As multisets: a translation that keeps one of two identical placeholders loses the other.
  std::vector<std::string> a = ExtractProtectedTokens(source), b = ExtractProtectedTokens(translated);
  if (a.size() != b.size()) return false;
  // Sorting takes order out of the comparison, since a translation may need its placeholders in
  // another order. The tokens themselves must match exactly, including case.
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

std::string TranslateManager::FixColorTag(std::string_view text) {
  if (text.empty()) return std::string(text);
  // "</ color>" and the like become "</color>".
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // compare with a length of 2 is cut short at the end of the text, so the last character needs
    // no special case.
    if (text.compare(i, 2, "</") == 0) {
      std::size_t j = i + 2;
      while (j < text.size() && IsSpace(text[j])) ++j;
      // Only a closing tag with white space after the slash is rewritten; "</color>" is copied
      // through unchanged.
      if (j > i + 2 && StartsWithIgnoreCase(text, j, "color>")) {
        out += "</color>";
        // 6 is the length of "color>", so copying goes on right after the tag.
        i = j + 6;
        continue;
      }
    }
    out += text[i++];
  }
  // Counts on the repaired text, so "<color=red>A</ color>" has one opening and one closing and
  // gains nothing. "<b><color=red>Hi" gains "</color>" and then "</b>". The closings go at the
  // very end in this set order, whatever the nesting was, and surplus closing tags are left in
  // place.
  for (int missing = CountColorOpenings(out) - CountLiteral(out, "</color>"); missing > 0; --missing) out += "</color>";
  for (int missing = CountLiteral(out, "<b>") - CountLiteral(out, "</b>"); missing > 0; --missing) out += "</b>";
  for (int missing = CountLiteral(out, "<i>") - CountLiteral(out, "</i>"); missing > 0; --missing) out += "</i>";
  return out;
}

float TranslateManager::RetryDelaySeconds(int attempt) {
  // The first failure waits 0.5 s, the second 1 s, and the limit is reached at attempt 9.
  return std::min(5.0f, static_cast<float>(attempt + 1) * 0.5f);
}

// ---- files

std::string TranslateManager::ProjectRoot() const {
  fs::path data = fs::path(DataHolder::EditDataFolder());
  // A path ending in a separator has no file name, and its parent_path is the same folder without
  // the separator. This step removes it first, so that both "game/Assets/" and "game/Assets" lead
  // to "game".
  if (!data.has_filename()) data = data.parent_path();
  return data.parent_path().string();
}

std::string TranslateManager::GetOpenAIKeyAbsolutePath() const {
  return (fs::path(ProjectRoot()) / openAIKeyFilePath).lexically_normal().string();
}

std::string TranslateManager::LoadOpenAIKey() const {
  std::ifstream in(GetOpenAIKeyAbsolutePath(), std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  // Editors often end a file with a line break, which must not get into the Authorization header.
  return Trim(text.str());
}

std::string TranslateManager::GetDialogDataPath() const {
  return (fs::path(DataHolder::EditDataFolder()) / "Content/Resources/Data/Dialog.txt").string();
}

void TranslateManager::SaveTranslationData(bool reloadFromDisk) {
  DataHolder& data = DataHolder::Instance();
  // The four tables are written before any reload, because the new texts exist only in memory
  // until then.
  data.SaveData<Dialog>();
  data.SaveData<Card>();
  data.SaveData<Item>();
  data.SaveData<Quest>();
  if (!reloadFromDisk) return;
  // Built-in text resources are read from their files on each load, so nothing is held to release.
  data.Reload();
  platform::Debug::Log(std::string(kLog) + "DataHolder reloaded from saved files.");
}

void TranslateManager::FixAllExistingColorTags() {
  DataHolder& data = DataHolder::Instance();
  const int slots = static_cast<int>(data.languageIDs.size());
  auto fix = [&](BaseData& record) {
    for (int slot = 1; slot < slots; ++slot) {
      // Slot 0 is never touched, and neither are slots whose language may not be translated.
      if (!CanTranslateSlot(slot) || static_cast<std::size_t>(slot) >= record.languageItem.size()) continue;
      auto& entry = record.languageItem[static_cast<std::size_t>(slot)];
      if (!entry) continue;
      // Null texts are skipped so that they stay null and are not turned into empty strings.
      if (!entry->Name.IsNull()) entry->Name = FixColorTag(entry->Name.str());
      if (!entry->Description.IsNull()) entry->Description = FixColorTag(entry->Description.str());
    }
  };
  for (const auto& r : Table<Dialog>(data))
    if (r) fix(*r);
  for (const auto& r : Table<Card>(data))
    if (r) fix(*r);
  for (const auto& r : Table<Item>(data))
    if (r) fix(*r);
  for (const auto& r : Table<Quest>(data)) {
    if (!r) continue;
    fix(*r);
    if (r->questCategory == QuestCategory::Tutorial)
      for (const auto& level : r->levels)
        if (level) fix(*level);
  }
  // No reload is needed, as the records in memory already hold the repaired texts.
  SaveTranslationData(false);
  platform::Debug::Log(std::string(kLog) + "Fix existing color tags completed");
}

// ---- the run

std::string TranslateManager::BuildRequestBody(const std::string& sourceLanguage, const std::string& targetLanguage,
                                               const std::vector<TranslationJob>& jobs) const {
  TranslationBatchRequest batch;
  batch.model = translationModel;
  batch.sourceLanguage = sourceLanguage;
  batch.targetLanguage = targetLanguage;
  batch.gameContext = includeGameContext ? gameContext : std::string();
  batch.glossary = includeGameContext ? translationGlossary : std::string();
  batch.polishSource = polishSourceBeforeTranslation;
  batch.preserveSourceLength = preserveSourceLength;
  // Entries carry the key, hash and source text; the setters and the slot number stay on this
  // side.
  for (const TranslationJob& job : jobs) batch.entries.push_back(job.request);

  OpenAIResponseRequest request;
  request.model = translationModel;
  // The field names in this shape are the ones read back in ApplyAnswer, so the two must change
  // together.
  request.instructions =
      "You are a game localization engine. Return only valid JSON with this shape: "
      "{\"translations\":[{\"key\":\"...\",\"sourceHash\":\"...\",\"polishedSourceText\":\"...\",\"translatedText\":"
      "\"...\"}]}. Return no markdown fences or extra text.";
  // The batch is turned into JSON and placed inside this string, which is then serialised again as
  // part of the request. The service sees the batch as text within the prompt.
  request.input = "Translate this batch from " + sourceLanguage + " to " + targetLanguage +
                  ". Preserve every key and sourceHash exactly. polishSource=" +
                  (polishSourceBeforeTranslation ? "True" : "False") +
                  "; if true, rewrite each source naturally in polishedSourceText before translating it, otherwise set "
                  "polishedSourceText to an empty string. Use the polished source as the translation basis.\n" +
                  platform::ToJsonText(batch);
  request.store = false;
  request.reasoning.effort = translationReasoningEffort;
  // Settings below 256 are raised to 256.
  request.max_output_tokens = std::max(256, translationMaxOutputTokens);
  return platform::ToJsonText(request);
}

// The parameters are taken by value because the routine is suspended while it waits; a reference
// could outlive what it refers to.
platform::Routine TranslateManager::SendOpenAITranslationBatch(std::string apiKey, std::string sourceLanguage,
                                                               std::string targetLanguage,
                                                               std::vector<TranslationJob> jobs) {
  if (EqualsIgnoreCase(targetLanguage, "vi")) co_return;
  // One job with a slot that may not be translated stops the whole batch before anything is sent.
  for (const TranslationJob& job : jobs)
    if (!CanTranslateSlot(job.languageIndex)) co_return;

  // Built once, so each retry sends the identical body.
  const std::string body = BuildRequestBody(sourceLanguage, targetLanguage, jobs);
  platform::Debug::Log(std::string(kLog) + "Sending ONE OpenAI batch: language=" + targetLanguage + ", entries=" +
                       std::to_string(jobs.size()) + ", payloadChars=" + std::to_string(Utf16Length(body)));

  std::string url = translationApiUrl;
  // A non-empty environment value wins over the field. Trailing slashes are then removed, since
  // the request path brings its own leading slash.
  if (auto setting = platform::Engine::Current().environment().GetVariable("TRANSLATION_API_URL");
      setting && !setting->empty())
    url = *setting;
  while (!url.empty() && url.back() == '/') url.pop_back();
  if (!IsAllowedServiceUrl(url)) {
    platform::Debug::LogError(std::string(kLog) + "Translation batch failed (" + targetLanguage +
                              "): the service address must be https (or a loopback address)");
    co_return;
  }

  std::optional<TranslationBatchResponse> answer;
  std::string error;
  // With 2 retries the loop makes at most three requests, attempts 0, 1 and 2. Zero or a negative
  // setting still makes one.
  const int retries = std::max(0, translationMaxRetries);
  for (int attempt = 0; attempt <= retries; ++attempt) {
    // Shared with the callback, which therefore has a valid place to write even if this routine is
    // already gone.
    auto done = std::make_shared<std::optional<platform::HttpResponse>>();
    {
      platform::HttpRequest request;
      request.method = platform::HttpMethod::Post;
      request.url = url + "/v1/responses";
      request.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + apiKey}};
      request.body = body;
      request.timeoutSeconds = std::max(10, translationTimeoutSeconds);
      // A redirect would carry the key elsewhere.
      request.followRedirects = false;
      platform::HttpRequestHandle handle = platform::HttpClient::Instance().Send(
          std::move(request), [done](const platform::HttpResponse& r) { *done = r; });
      // Dropped with the routine: the answer then goes nowhere.
      struct CancelOnExit {
        platform::HttpRequestHandle& h;
        ~CancelOnExit() {
          if (!h.IsDone()) h.Cancel();
        }
      } cancel{handle};
      // The guard above is still alive during this wait, so ending the routine here cancels the
      // request. After a normal answer the handle is done and nothing is cancelled.
      co_yield platform::WaitUntil{[&done] { return done->has_value(); }};
    }
    const platform::HttpResponse& response = **done;
    error.clear();
    // An HTTP error, a missing text and unreadable JSON all just set the error, and each leads to
    // a retry in the same way.
    if (!response.ok()) {
      error =
          "HTTP " + std::to_string(response.statusCode) + ": " + response.errorText + ". Response: " + response.body;
    } else {
      try {
        OpenAIResponse envelope;
        platform::JsonRead(platform::ParseJson(response.body), envelope);
        const std::string text = ExtractOpenAIOutputText(envelope);
        if (IsBlank(text)) {
          error = "OpenAI response has no output text.";
        } else {
          TranslationBatchResponse parsed;
          // JSON is parsed twice: first the service's envelope, then the text the model wrote
          // inside it, which may be wrapped in a code fence despite the instructions.
          platform::JsonRead(platform::ParseJson(RemoveMarkdownCodeFence(text)), parsed);
          if (parsed.translations.IsNull())
            error = "Response has no translations.";
          else
            answer = std::move(parsed);
        }
      } catch (const std::exception& e) {
        error = std::string("Invalid JSON response: ") + e.what();
      }
    }
    // Leaves before the pause, so no time is spent waiting after the last attempt.
    if (answer || attempt >= translationMaxRetries) break;
    co_yield platform::WaitForSecondsRealtime{RetryDelaySeconds(attempt)};
  }
  if (!answer) {
    platform::Debug::LogError(std::string(kLog) + "Translation batch failed (" + targetLanguage + "): " + error);
    co_return;
  }
  ApplyAnswer(targetLanguage, jobs, *answer);
}

void TranslateManager::ApplyAnswer(const std::string& targetLanguage, const std::vector<TranslationJob>& jobs,
                                   const TranslationBatchResponse& answer) {
  std::unordered_map<std::string, const TranslationResult*> byKey;
  // The map points into the answer, which must outlive it. If a key comes twice, emplace keeps the
  // first result.
  for (const TranslationResult& result : answer.translations)
    if (!result.key.empty()) byKey.emplace(result.key.str(), &result);
  for (const TranslationJob& job : jobs) {
    // Every rejection below skips one job and goes on, so one bad entry does not cost the rest of
    // the batch.
    if (!CanTranslateSlot(job.languageIndex)) continue;
    const std::string& key = job.request.key;
    const auto found = byKey.find(key);
    if (found == byKey.end()) {
      platform::Debug::LogError(std::string(kLog) + "Missing translation result: " + key);
      continue;
    }
    const TranslationResult& result = *found->second;
    // The key alone does not show which text the model worked on. A wrong hash means the result
    // may belong to another entry, so it is dropped.
    if (result.sourceHash.str() != job.request.sourceHash) {
      platform::Debug::LogError(std::string(kLog) + "Source hash mismatch: " + key);
      continue;
    }
    // Repair comes before the token check: for the source "<b>Hi</b>" the answer "<b>Salut"
    // becomes "<b>Salut</b>" and passes, where it would otherwise be rejected.
    const std::string translation = FixColorTag(result.translatedText.str());
    if (IsBlank(translation) || !HasSameProtectedTokens(job.sourceText, translation)) {
      platform::Debug::LogError(std::string(kLog) + "Invalid translated content: " + key);
      continue;
    }
    const bool polished = polishSourceBeforeTranslation && !IsBlank(result.polishedSourceText.str());
    // The source is overwritten only after its translation was accepted, and only if the polished
    // text keeps the same tokens. If it does not, the translation is still stored.
    if (applyPolishedSourceToOriginal && polished) {
      const std::string source = FixColorTag(result.polishedSourceText.str());
      if (HasSameProtectedTokens(job.sourceText, source) && job.setSourceText) job.setSourceText(source);
    }
    if (job.setTranslatedText) job.setTranslatedText(translation);
    ++appliedTranslationCount;
    if (logTranslationResults)
      platform::Debug::Log(std::string(kLog) + "Translation result\nLanguage: " + targetLanguage + "\nKey: " + key +
                           "\nField: " + job.request.field + "\nOld source: " + job.sourceText +
                           "\nPolished source: " + (polished ? result.polishedSourceText.str() : std::string("none")) +
                           "\nNew translation: " + translation);
  }
}

platform::Routine TranslateManager::TranslateWithOpenAI() {
  const std::string apiKey = LoadOpenAIKey();
  if (apiKey.empty()) {
    platform::Debug::LogError(std::string(kLog) + "OpenAI key not found. Expected file: " + GetOpenAIKeyAbsolutePath());
    co_return;
  }
  // Reset for each run, because the saving below compares against this counter.
  appliedTranslationCount = 0;
  std::vector<TranslationJob> jobs = BuildTranslationJobs();
  if (jobs.empty()) {
    platform::Debug::Log(std::string(kLog) + "No OpenAI translation jobs required.");
    co_return;
  }
  const std::string source = GetLanguageCode(0);
  // At least 1, or the loop below would not advance.
  const std::size_t batch = static_cast<std::size_t>(std::max(1, translationBatchSize));
  std::size_t completed = 0;
  // The tables are written only when a batch changed them: a run the service never answers writes
  // nothing.
  int32_t appliedWhenSaved = 0;
  for (std::size_t start = 0; start < jobs.size(); start += batch) {
    const std::size_t end = std::min(jobs.size(), start + batch);
    // Splits each window where the language changes. With a batch size of 24, 30 jobs for slot 1
    // and 10 for slot 2, the windows are 0 to 24 and 24 to 40, and the second is cut at 30. That
    // makes three requests of 24, 6 and 10 jobs.
    for (std::size_t runStart = start; runStart < end;) {
      std::size_t runEnd = runStart + 1;
      while (runEnd < end && jobs[runEnd].languageIndex == jobs[runStart].languageIndex) ++runEnd;
      std::vector<TranslationJob> run(jobs.begin() + static_cast<std::ptrdiff_t>(runStart),
                                      jobs.begin() + static_cast<std::ptrdiff_t>(runEnd));
      co_yield SendOpenAITranslationBatch(apiKey, source, GetLanguageCode(jobs[runStart].languageIndex),
                                          std::move(run));
      if (saveAfterEachBatch && appliedTranslationCount > appliedWhenSaved) {
        // Saved without a reload: the setters of the remaining jobs still hold the records that
        // were loaded when the list was built.
        SaveTranslationData(false);
        appliedWhenSaved = appliedTranslationCount;
      }
      // Counts jobs that were processed, including those that failed; the applied counter tells
      // how many were stored.
      completed += runEnd - runStart;
      platform::Debug::Log(std::string(kLog) + "OpenAI translation progress: " + std::to_string(completed) + "/" +
                           std::to_string(jobs.size()));
      runStart = runEnd;
    }
  }
  // The single reload of a run comes last, when no setter is left to call. It also saves what was
  // not written after each batch.
  if (appliedTranslationCount > 0) SaveTranslationData(true);
  platform::Debug::Log(std::string(kLog) + "OpenAI translation completed: " + std::to_string(jobs.size()) +
                       " jobs, applied: " + std::to_string(appliedTranslationCount) + ". Saved Dialog data to " +
                       GetDialogDataPath() + ".");
}
