#pragma once
// The store's journal: the saves since the families' files were last written, one commit after
// another. A commit is its records, one line each (`["characters","u1",{...}]`, a removal with
// null), then a line with their number (`[2]`): a commit whose last line is missing was cut short
// by a crash, never confirmed, and is dropped whole, so the records of one frame are stored
// together or not at all.
//
// The older form, one journal per family beside its file ("characters.json.journal", lines of
// `[key, record]`, each line standing alone), is still read, and folded away at the next compaction.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace KDR::Persistence {

class StoreJournal {
 public:
  // The value of a removal.
  static constexpr std::string_view kRemoved = "null";

  // One saved record; `value` its JSON text (kRemoved for a removal).
  struct Entry {
    std::string family;
    std::string key;
    std::string value;
  };
  struct Read {
    std::vector<Entry> entries;  // of the whole commits, in order
    std::size_t commits = 0;
    std::size_t wholeBytes = 0;  // up to the end of the last whole commit
    bool torn = false;           // bytes after it: a commit cut short
    // Lines that did not read (their commit keeps its other records), with their line numbers.
    std::vector<std::size_t> damagedLines;
  };

  static void AppendEntry(std::string& block, std::string_view family, std::string_view key, std::string_view value);
  // Ends a commit of `entries` records.
  static void AppendEnd(std::string& block, std::size_t entries);

  static Read ReadText(std::string_view text);
  // The older form; every entry gets the family given.
  static Read ReadFamilyText(std::string_view text, std::string_view family);
};

}  // namespace KDR::Persistence
