#pragma once
// The work of the server's store on its files, off the main thread: the commits appended to the
// journal and synced (the commits waiting when the writer comes round go in one write and one
// sync), the records read back as they are stored after a failed write, and the compaction that
// folds the journal into the families' files.
//
// Two threads: the writer (commits, read-backs, and the journal's hand-over to a compaction) and
// the compactor (the fold itself), so saves keep being journalled while a fold runs. The journal
// being folded is renamed aside ("store.journal.folding") and a new one begins; the fold reads only
// files nobody writes any more (the families' files and the journals aside), writes each new file
// beside its old one, syncs it, renames it into place and syncs the folder, and only then removes
// the journals it folded, oldest first, so that a crash at any step leaves files that load to the
// state of the last confirmed commit. Without `background` every job runs on the caller's thread
// before its call returns.
//
// What each job ended with is collected for the main thread (TakeDone), in the order the jobs
// were handed over.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "data/persistence/StoreFiles.h"
#include "data/persistence/StoreJournal.h"

namespace KDR::Persistence {

class StoreWriter {
 public:
  struct Family {
    std::string name;           // "characters", ...
    std::string path;           // its file
    std::string legacyJournal;  // the older journal beside it
  };
  // A family as one fold is to write it.
  struct FoldFamily {
    std::string name;
    bool startEmpty = false;         // its file did not read (a copy was kept aside): ignore it
    std::set<std::string> dropKeys;  // records of its file that did not read
  };
  struct Key {
    std::string family, key;
    bool operator<(const Key& o) const { return family != o.family ? family < o.family : key < o.key; }
  };
  // One record of a commit: its JSON text, or the work that makes the text on the writer's thread
  // (from a copy of the record that nothing else holds), so the caller does not pay for it.
  struct Entry {
    std::string family, key;
    std::string text;
    std::function<std::string()> makeText;  // when set, takes the place of `text`
  };

  struct CommitDone {
    uint64_t id = 0;
    bool stored = false;
    std::string error;
    uint64_t journalBytes = 0;  // the journal's whole commits after this one
  };
  struct RestoreDone {
    uint64_t id = 0;
    bool read = false;
    std::string error;
    // For each key asked: its stored JSON text, none when nothing is stored under it.
    std::vector<std::pair<Key, std::optional<std::string>>> texts;
  };
  struct FoldDone {
    bool folded = false;
    std::string error;
    std::vector<std::pair<std::string, uint64_t>> fileBytes;  // the files written
    uint64_t journalBytes = 0;                                // the journal left, after its hand-over
  };
  using Done = std::variant<CommitDone, RestoreDone, FoldDone>;

  static constexpr std::string_view kJournalName = "store.journal";
  static constexpr std::string_view kFoldingName = "store.journal.folding";
  // Beside a family's file while a fold writes it.
  static constexpr std::string_view kFoldSuffix = ".tmp-fold";

  StoreWriter(std::shared_ptr<StoreFiles> files, std::string folder, std::vector<Family> families, bool background);
  ~StoreWriter();  // ends the work handed over, then its threads
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  std::string JournalPath() const;
  std::string FoldingPath() const;

  // Appends the commit's records, then their count, and syncs them. A record whose text cannot be
  // made fails its commit as a failed write does. Every commit after a failed one fails unwritten
  // until a read-back has run.
  void Commit(uint64_t id, std::vector<Entry> entries);
  // Reads what is stored under the keys, newest first: the journal, the journal aside, each
  // family's older journal, its file. The commits after a failed one may be written again after it.
  void Restore(uint64_t id, std::vector<Key> keys);
  // Hands the journal over (unless one is aside already, which is folded first) and folds it.
  void Fold(std::vector<FoldFamily> families);

  std::vector<Done> TakeDone();
  // Blocks until every job handed over has ended.
  void Wait();
  // A job is under way, or one has ended whose answer is not taken yet: a job can end between a
  // caller's TakeDone and its look at this, and its answer must not be left behind.
  bool Busy();

 private:
  struct CommitJob {
    uint64_t id;
    std::vector<Entry> entries;
  };
  struct RestoreJob {
    uint64_t id;
    std::vector<Key> keys;
  };
  struct FoldJob {
    std::vector<FoldFamily> families;
  };
  using Job = std::variant<CommitJob, RestoreJob, FoldJob>;

  void Hand(Job job);
  void WriterLoop();
  void CompactorLoop();
  void RunWriterJobs(std::deque<Job>& jobs);
  void WriteCommits(std::vector<CommitJob>& commits);
  void RunRestore(RestoreJob& job);
  // The journal's hand-over; false (with the reason) when there is nothing whole to hand over.
  bool HandOver(std::string& error);
  void RunFold(FoldJob& job);
  // Writes the family's new file beside its old one and syncs it; answers its bytes.
  uint64_t WriteFoldedFile(const Family& family, const FoldFamily& how,
                           const std::vector<const StoreJournal::Entry*>& entries);
  void Post(Done done);

  std::shared_ptr<StoreFiles> files_;
  std::string folder_;
  std::vector<Family> families_;
  bool background_;

  // The writer's: the journal open for appending and the bytes of its whole commits.
  std::unique_ptr<StoreFiles::File> journal_;
  uint64_t journalSize_ = 0;
  bool journalNamed_ = false;  // the folder was synced since the journal was opened
  bool broken_ = false;        // a write failed: commits fail until a read-back has run
  bool needsCutBack_ = false;  // the journal may end in bytes of a failed write

  // Renames and removals of a fold against the reads of a read-back.
  std::mutex publish_;

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> writerJobs_;
  std::deque<FoldJob> foldJobs_;
  int outstanding_ = 0;
  bool stopping_ = false;
  std::vector<Done> done_;
  std::thread writer_, compactor_;
};

}  // namespace KDR::Persistence
