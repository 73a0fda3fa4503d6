#include "data/persistence/StoreWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "platform/records/FastJsonValue.h"
#include "platform/records/Json.h"

namespace KDR::Persistence {

namespace {

constexpr std::size_t kWriteChunk = 1u << 20;

// The whole file; none when there is none.
std::optional<std::string> ReadWhole(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    if (ec && ec != std::errc::no_such_file_or_directory)
      throw StoreFileError("Cannot read '" + path + "': " + ec.message());
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw StoreFileError("Cannot read '" + path + "': " + std::strerror(errno));
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) throw StoreFileError("Cannot read '" + path + "': " + ec.message());
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.gcount() != static_cast<std::streamsize>(text.size()))
    throw StoreFileError("Cannot read '" + path + "': it changed while it was read");
  return text;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  const bool there = std::filesystem::exists(path, ec);
  if (ec && ec != std::errc::no_such_file_or_directory)
    throw StoreFileError("Cannot look for '" + path + "': " + ec.message());
  return there;
}

// The store's folder, made owner-only when missing; its own name is synced into its parent.
void MakeStoreFolder(StoreFiles& files, const std::string& folder) {
  if (folder.empty() || Exists(folder)) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw StoreFileError("Cannot make the folder '" + folder + "': " + ec.message());
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
  const std::filesystem::path parent = std::filesystem::path(folder).parent_path();
  files.SyncFolder(parent.empty() ? std::string(".") : parent.string());
}

void AppendKey(std::string& out, std::string_view key) {
  out += platform::Json(std::string(key)).dump(-1, ' ', false, platform::Json::error_handler_t::replace);
}

}  // namespace

StoreWriter::StoreWriter(std::shared_ptr<StoreFiles> files, std::string folder, std::vector<Family> families,
                         bool background)
    : files_(std::move(files)), folder_(std::move(folder)), families_(std::move(families)), background_(background) {
  if (!background_) return;
  writer_ = std::thread([this] { WriterLoop(); });
  compactor_ = std::thread([this] { CompactorLoop(); });
}

StoreWriter::~StoreWriter() {
  if (!background_) return;
  Wait();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  writer_.join();
  compactor_.join();
}

std::string StoreWriter::JournalPath() const {
  return (std::filesystem::path(folder_) / std::string(kJournalName)).string();
}
std::string StoreWriter::FoldingPath() const {
  return (std::filesystem::path(folder_) / std::string(kFoldingName)).string();
}

// ---- handing work over

void StoreWriter::Commit(uint64_t id, std::vector<Entry> entries) { Hand(CommitJob{id, std::move(entries)}); }
void StoreWriter::Restore(uint64_t id, std::vector<Key> keys) { Hand(RestoreJob{id, std::move(keys)}); }
void StoreWriter::Fold(std::vector<FoldFamily> families) { Hand(FoldJob{std::move(families)}); }

void StoreWriter::Hand(Job job) {
  {
    std::lock_guard lock(mutex_);
    ++outstanding_;
    if (background_) writerJobs_.push_back(std::move(job));
  }
  if (background_) {
    wake_.notify_all();
    return;
  }
  std::deque<Job> jobs;
  jobs.push_back(std::move(job));
  RunWriterJobs(jobs);
}

void StoreWriter::Post(Done done) {
  {
    std::lock_guard lock(mutex_);
    done_.push_back(std::move(done));
    --outstanding_;
  }
  idle_.notify_all();
}

std::vector<StoreWriter::Done> StoreWriter::TakeDone() {
  std::lock_guard lock(mutex_);
  return std::exchange(done_, {});
}

void StoreWriter::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return outstanding_ == 0; });
}

bool StoreWriter::Busy() {
  std::lock_guard lock(mutex_);
  return outstanding_ != 0 || !done_.empty();
}

void StoreWriter::WriterLoop() {
  for (;;) {
    std::deque<Job> jobs;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !writerJobs_.empty(); });
      if (writerJobs_.empty()) return;
      jobs.swap(writerJobs_);
    }
    RunWriterJobs(jobs);
  }
}

void StoreWriter::CompactorLoop() {
  for (;;) {
    FoldJob job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !foldJobs_.empty(); });
      if (foldJobs_.empty()) return;
      job = std::move(foldJobs_.front());
      foldJobs_.pop_front();
    }
    RunFold(job);
  }
}

void StoreWriter::RunWriterJobs(std::deque<Job>& jobs) {
  while (!jobs.empty()) {
    // The commits waiting side by side go out in one write and one sync.
    std::vector<CommitJob> commits;
    while (!jobs.empty() && std::holds_alternative<CommitJob>(jobs.front())) {
      commits.push_back(std::move(std::get<CommitJob>(jobs.front())));
      jobs.pop_front();
    }
    if (!commits.empty()) {
      WriteCommits(commits);
      continue;
    }
    Job job = std::move(jobs.front());
    jobs.pop_front();
    if (auto* restore = std::get_if<RestoreJob>(&job)) {
      RunRestore(*restore);
    } else if (auto* fold = std::get_if<FoldJob>(&job)) {
      std::string error;
      if (!HandOver(error)) {
        Post(FoldDone{false, error, {}, journalSize_});
      } else if (background_) {
        {
          std::lock_guard lock(mutex_);
          foldJobs_.push_back(std::move(*fold));
        }
        wake_.notify_all();
      } else {
        RunFold(*fold);
      }
    }
  }
}

// ---- commits

void StoreWriter::WriteCommits(std::vector<CommitJob>& commits) {
  std::string error;
  bool stored = false;
  if (broken_) {
    error = "an earlier write failed";
  } else {
    try {
      if (!journal_) {
        MakeStoreFolder(*files_, folder_);
        journal_ = files_->OpenForAppend(JournalPath());
        journalSize_ = journal_->Size();
        journalNamed_ = false;
      }
      // The journal's own name must outlive a crash too.
      if (!journalNamed_) {
        files_->SyncFolder(folder_);
        journalNamed_ = true;
      }
      if (needsCutBack_) {
        journal_->Truncate(journalSize_);
        journal_->Sync();
        needsCutBack_ = false;
      }
      // The commits' lines are made here, not on the frame that saved them, and all of them before
      // the first is written: a record whose text cannot be made leaves the journal as it was.
      std::vector<std::string> blocks(commits.size());
      for (std::size_t i = 0; i < commits.size(); ++i) {
        for (const auto& entry : commits[i].entries)
          StoreJournal::AppendEntry(blocks[i], entry.family, entry.key, entry.makeText ? entry.makeText() : entry.text);
        StoreJournal::AppendEnd(blocks[i], commits[i].entries.size());
        // The records' copies go once their text is made.
        commits[i].entries.clear();
      }
      uint64_t bytes = 0;
      for (const auto& block : blocks) {
        journal_->Append(block);
        bytes += block.size();
      }
      journal_->Sync();
      journalSize_ += bytes;
      stored = true;
    } catch (const std::exception& e) {
      error = e.what();
      broken_ = true;
      // What may have reached the journal is cut off, so the next commit starts on a line of its
      // own; until that has been done the journal takes nothing.
      needsCutBack_ = true;
      try {
        if (journal_) {
          journal_->Truncate(journalSize_);
          journal_->Sync();
          needsCutBack_ = false;
        }
      } catch (const std::exception&) {}
    }
  }
  for (const auto& commit : commits) Post(CommitDone{commit.id, stored, error, journalSize_});
}

// ---- read-backs

void StoreWriter::RunRestore(RestoreJob& job) {
  RestoreDone done;
  done.id = job.id;
  try {
    std::lock_guard lock(publish_);
    std::map<Key, std::optional<std::string>> found;
    std::set<Key> wanted(job.keys.begin(), job.keys.end());
    // The newest source that holds a key has its stored form; within one, its last entry.
    auto takeFrom = [&](const StoreJournal::Read& read) {
      std::map<Key, const std::string*> latest;
      for (const auto& entry : read.entries) {
        Key key{entry.family, entry.key};
        if (wanted.count(key)) latest[key] = &entry.value;
      }
      for (const auto& [key, value] : latest) {
        if (*value == StoreJournal::kRemoved)
          found[key] = std::nullopt;
        else
          found[key] = *value;
        wanted.erase(key);
      }
    };
    if (std::optional<std::string> text = ReadWhole(JournalPath())) {
      // Only the commits this writer knows whole; a failed write may have left bytes after them.
      if (journal_ && text->size() > journalSize_) text->resize(journalSize_);
      takeFrom(StoreJournal::ReadText(*text));
    }
    if (std::optional<std::string> text = ReadWhole(FoldingPath())) takeFrom(StoreJournal::ReadText(*text));
    for (const Family& family : families_) {
      const bool asked =
          std::any_of(wanted.begin(), wanted.end(), [&](const Key& k) { return k.family == family.name; });
      if (!asked) continue;
      if (std::optional<std::string> text = ReadWhole(family.legacyJournal))
        takeFrom(StoreJournal::ReadFamilyText(*text, family.name));
      if (!Exists(family.path)) continue;
      platform::FastJsonDocument document;
      try {
        document.ReadFile(family.path, [&](platform::FastJsonValue& root) {
          if (root.GetKind() != platform::FastJsonValue::Kind::Object) throw platform::JsonTextError("not an object");
          root.ForEachMember([&](std::string_view name, platform::FastJsonValue& value) {
            Key key{family.name, std::string(name)};
            if (!wanted.count(key)) return value.Skip();
            found[key] = std::string(value.RawJson());
          });
        });
      } catch (const platform::JsonTextError&) {
        // A file that does not read was kept aside at its load and its family began empty.
      } catch (const platform::JsonReadError& e) {
        throw StoreFileError(e.what());
      }
      for (auto it = wanted.begin(); it != wanted.end();) it = found.count(*it) ? wanted.erase(it) : std::next(it);
    }
    for (const Key& key : job.keys) {
      auto it = found.find(key);
      done.texts.emplace_back(key, it == found.end() ? std::nullopt : it->second);
    }
    done.read = true;
    broken_ = false;
  } catch (const std::exception& e) {
    done.error = e.what();
  }
  Post(std::move(done));
}

// ---- compaction

bool StoreWriter::HandOver(std::string& error) {
  if (broken_ || needsCutBack_) {
    error = "the journal is not whole after a failed write";
    return false;
  }
  try {
    // A journal aside from before (a fold that did not end) is folded first; this one waits.
    if (Exists(FoldingPath()) || !Exists(JournalPath())) return true;
    journal_.reset();
    journalNamed_ = false;
    files_->Rename(JournalPath(), FoldingPath());
    journalSize_ = 0;
    files_->SyncFolder(folder_);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

void StoreWriter::RunFold(FoldJob& job) {
  FoldDone done;
  try {
    const std::optional<std::string> foldingText = ReadWhole(FoldingPath());
    const StoreJournal::Read folding = foldingText ? StoreJournal::ReadText(*foldingText) : StoreJournal::Read{};
    struct Pending {
      const Family* family;
      bool hasLegacy;
      uint64_t bytes;
    };
    std::vector<Pending> written;
    std::vector<StoreJournal::Read> legacy(families_.size());
    for (std::size_t i = 0; i < families_.size(); ++i) {
      const Family& family = families_[i];
      const std::optional<std::string> legacyText = ReadWhole(family.legacyJournal);
      if (legacyText) legacy[i] = StoreJournal::ReadFamilyText(*legacyText, family.name);
      std::vector<const StoreJournal::Entry*> entries;
      for (const auto& e : legacy[i].entries) entries.push_back(&e);
      for (const auto& e : folding.entries)
        if (e.family == family.name) entries.push_back(&e);
      FoldFamily how;
      how.name = family.name;
      for (const auto& f : job.families)
        if (f.name == family.name) how = f;
      if (entries.empty() && !legacyText && !how.startEmpty && how.dropKeys.empty()) continue;
      written.push_back({&family, legacyText.has_value(), WriteFoldedFile(family, how, entries)});
    }
    std::lock_guard lock(publish_);
    for (const Pending& p : written) {
      files_->Rename(p.family->path + std::string(kFoldSuffix), p.family->path);
      files_->SyncFolder(folder_);
      done.fileBytes.emplace_back(p.family->name, p.bytes);
    }
    // Oldest first: a family's older journal, then the journal aside.
    bool removed = false;
    for (const Pending& p : written)
      if (p.hasLegacy) files_->Remove(p.family->legacyJournal), removed = true;
    if (removed) files_->SyncFolder(folder_);
    if (foldingText) {
      files_->Remove(FoldingPath());
      files_->SyncFolder(folder_);
    }
    done.folded = true;
  } catch (const std::exception& e) {
    done.error = e.what();
  }
  Post(std::move(done));
}

uint64_t StoreWriter::WriteFoldedFile(const Family& family, const FoldFamily& how,
                                      const std::vector<const StoreJournal::Entry*>& entries) {
  std::map<std::string_view, std::string_view> newer;
  for (const auto* e : entries) newer[e->key] = e->value;
  const std::string temporary = family.path + std::string(kFoldSuffix);
  std::unique_ptr<StoreFiles::File> out = files_->Create(temporary);
  std::string buffer;
  buffer.reserve(kWriteChunk + 4096);
  uint64_t bytes = 0;
  bool first = true;
  auto flush = [&] {
    out->Append(buffer);
    bytes += buffer.size();
    buffer.clear();
  };
  auto put = [&](std::string_view key, std::string_view value) {
    if (value == StoreJournal::kRemoved) return;
    buffer += first ? '{' : ',';
    first = false;
    AppendKey(buffer, key);
    buffer += ':';
    buffer += value;
    if (buffer.size() >= kWriteChunk) flush();
  };
  // The file's records and the journal's, in key order; the journal's are newer.
  auto merge = [&](std::vector<std::pair<std::string_view, std::string_view>>& members) {
    std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto next = newer.begin();
    for (std::size_t i = 0; i < members.size(); ++i) {
      // Of one key given twice, the later is the one a load keeps.
      if (i + 1 < members.size() && members[i + 1].first == members[i].first) continue;
      const std::string_view key = members[i].first;
      for (; next != newer.end() && next->first < key; ++next) put(next->first, next->second);
      if (next != newer.end() && next->first == key) {
        put(next->first, next->second);
        ++next;
      } else {
        put(key, members[i].second);
      }
    }
    for (; next != newer.end(); ++next) put(next->first, next->second);
  };
  std::vector<std::pair<std::string_view, std::string_view>> members;
  if (!how.startEmpty && Exists(family.path)) {
    platform::FastJsonDocument document;
    try {
      document.ReadFile(family.path, [&](platform::FastJsonValue& root) {
        if (root.GetKind() != platform::FastJsonValue::Kind::Object) throw platform::JsonTextError("not an object");
        root.ForEachMember([&](std::string_view key, platform::FastJsonValue& value) {
          if (how.dropKeys.count(std::string(key))) return value.Skip();
          members.emplace_back(key, value.RawJson());
        });
        // The texts stay valid while the document is read.
        merge(members);
      });
    } catch (const platform::JsonReadError& e) {
      throw StoreFileError("Cannot fold into '" + family.path + "': " + e.what());
    }
  } else {
    merge(members);
  }
  if (first) buffer += '{';
  buffer += '}';
  flush();
  out->Sync();
  return bytes;
}

}  // namespace KDR::Persistence
