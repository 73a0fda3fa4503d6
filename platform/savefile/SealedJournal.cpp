/*
 * Keeps a list of entries in a file that grows at its end, each entry encrypted and authenticated
 * on its own. A usable key_ comes from one of two places: NewHeader draws a new salt, while
 * ReadAll takes salt and rounds from the file and proves the password against them. From then on
 * header_, key_, count_ and size_ describe the same file, and Append seals new entries from index
 * count_ on and writes them at offset size_. Forget drops all four together, and an empty header_
 * makes the next Append look at the disk first.
 */
#include "platform/savefile/SealedJournal.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/savefile/AtomicFile.h"
#include "platform/savefile/SaveFile.h"
#include "platform/savefile/SaveValue.h"

namespace platform {

namespace {

namespace sd = savefile_detail;

constexpr char kJournalMagic[4] = {'G', 'S', 'V', 'J'};
constexpr uint8_t kJournalVersion = 1;
constexpr uint8_t kJournalCipher = 1;
// Magic 4, version 1, cipher 1, two zero bytes and rounds 4 make 12 bytes; the salt brings it to
// 28, and the key check behind it to 56.
constexpr std::size_t kFixedHeader = 12 + sd::kSaltSize;
constexpr std::size_t kJournalHeader = kFixedHeader + sd::kSealOverhead;
// Far above any entry this game writes; a larger length is damage, not an entry.
constexpr uint32_t kMaxJournalEntry = 16u << 20;

void PutLe(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// The cast to unsigned char keeps a byte such as 0x80 from being sign-extended over the higher
// ones. The bytes 2C 01 00 00 read as 300.
uint64_t GetLe(const char* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  return v;
}

// The key check at the header's end is left out, so the data is 28 + 8 = 36 bytes long.
std::string EntryData(const std::string& header, uint64_t index) {
  std::string aad = header.substr(0, kFixedHeader);
  PutLe(aad, index, 8);
  return aad;
}

}  // namespace

SealedJournal::SealedJournal(std::string path, std::string password)
    : path_(std::move(path)), password_(std::move(password)) {}

SealedJournal::~SealedJournal() { OPENSSL_cleanse(key_.data(), key_.size()); }

void SealedJournal::Forget() {
  header_.clear();
  OPENSSL_cleanse(key_.data(), key_.size());
  count_ = 0;
  size_ = 0;
}

bool SealedJournal::Exists() const {
  std::error_code ec;
  return std::filesystem::is_regular_file(path_, ec);
}

std::string SealedJournal::NewHeader() {
  if (password_.empty()) throw SaveFileWriteError("Journal '" + path_ + "' has no password");
  std::string header(kJournalMagic, sizeof kJournalMagic);
  header.push_back(static_cast<char>(kJournalVersion));
  header.push_back(static_cast<char>(kJournalCipher));
  header.append(2, '\0');
  PutLe(header, SaveFile::kPbkdf2Iterations, 4);
  unsigned char salt[sd::kSaltSize];
  sd::RandomBytes(salt, sizeof salt);
  header.append(reinterpret_cast<const char*>(salt), sizeof salt);
  if (!sd::DeriveSealKey(password_, salt, SaveFile::kPbkdf2Iterations, key_))
    throw SaveFileWriteError("Journal '" + path_ + "': key derivation failed");
  // Sealing an empty text yields only nonce and tag, 28 bytes. ReadAll unseals them first, which
  // reveals a wrong password even in a journal without entries.
  header += sd::Seal(key_, header, {});
  return header;
}

std::string SealedJournal::SealedEntries(const std::vector<std::string>& entries, uint64_t firstIndex) const {
  std::string out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The same limit as in ReadAll: an entry above 16777216 - 28 = 16777188 bytes would be taken
    // for damage when read back.
    if (entries[i].size() + sd::kSealOverhead > kMaxJournalEntry)
      throw SaveFileWriteError("Journal '" + path_ + "': an entry is too large");
    std::string sealed = sd::Seal(key_, EntryData(header_, firstIndex + i), entries[i]);
    PutLe(out, sealed.size(), 4);
    out += sealed;
  }
  return out;
}

std::vector<std::string> SealedJournal::ReadAll() {
  Forget();
  std::vector<std::string> entries;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return entries;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto unreadable = [&](const std::string& why) {
    return SaveFileUnreadableError("Journal '" + path_ + "' cannot be read: " + why, path_);
  };
  if (bytes.size() < kJournalHeader || std::memcmp(bytes.data(), kJournalMagic, sizeof kJournalMagic) != 0)
    throw unreadable("it is not a journal");
  if (static_cast<uint8_t>(bytes[4]) != kJournalVersion || static_cast<uint8_t>(bytes[5]) != kJournalCipher)
    throw unreadable("unknown format");
  const auto rounds = static_cast<uint32_t>(GetLe(bytes.data() + 8, 4));
  // Checked before the key is derived, so a damaged count cannot demand billions of rounds.
  if (rounds < sd::kMinIterations || rounds > sd::kMaxIterations) throw unreadable("damaged header");
  if (password_.empty()) throw unreadable("no password");
  const std::string fixed = bytes.substr(0, kFixedHeader);
  if (!sd::DeriveSealKey(password_, reinterpret_cast<const unsigned char*>(bytes.data() + 12), rounds, key_) ||
      !sd::Unseal(key_, fixed, std::string_view(bytes).substr(kFixedHeader, sd::kSealOverhead))) {
    OPENSSL_cleanse(key_.data(), key_.size());
    throw unreadable("wrong password or damaged header");
  }
  header_ = bytes.substr(0, kJournalHeader);

  std::size_t at = kJournalHeader;
  while (bytes.size() - at >= 4) {
    const auto length = static_cast<uint32_t>(GetLe(bytes.data() + at, 4));
    // The loop condition leaves at least 4 bytes, so the subtraction cannot wrap.
    if (length < sd::kSealOverhead || length > kMaxJournalEntry || bytes.size() - at - 4 < length) break;
    // The number of entries read so far is the index this one must have been sealed with; any
    // other index fails just like a damaged byte.
    auto plain = sd::Unseal(key_, EntryData(header_, entries.size()), std::string_view(bytes).substr(at + 4, length));
    if (!plain) break;
    entries.push_back(std::move(*plain));
    at += 4 + length;
  }
  count_ = entries.size();
  size_ = at;
  if (at < bytes.size()) {
    // A torn or damaged tail: the next append must follow the last whole entry.
    std::error_code ec;
    std::filesystem::resize_file(path_, at, ec);
    if (ec) Forget();
  }
  return entries;
}

void SealedJournal::Append(const std::vector<std::string>& entries) {
  if (entries.empty()) return;
  if (header_.empty() && Exists()) {
    try {
      ReadAll();
    } catch (const SaveFileUnreadableError& e) {
      // Callers of Append are promised write errors, so the refusal to read is passed on as one.
      throw SaveFileWriteError(e.what());
    }
  }
  if (header_.empty()) {
    Rewrite(entries);
    return;
  }
  const std::string bytes = SealedEntries(entries, count_);
  // Without O_CREAT, a file that vanished after it was read does not come back as entries without
  // a header.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    Forget();
    throw SaveFileWriteError("Journal '" + path_ + "' cannot be opened: " + ErrnoText(e));
  }
  std::size_t written = 0;
  int error = 0;
  if (::lseek(fd, static_cast<off_t>(size_), SEEK_SET) < 0) error = errno;
  while (!error && written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes is treated as a full disk; otherwise the loop could spin forever.
    if (n <= 0)
      error = n < 0 ? errno : ENOSPC;
    else
      written += static_cast<std::size_t>(n);
  }
  // A failed append takes back what part of it reached the file.
  if (error && ::ftruncate(fd, static_cast<off_t>(size_)) != 0) Forget();
  ::close(fd);
  if (error) throw SaveFileWriteError("Journal '" + path_ + "' cannot be written: " + ErrnoText(error));
  count_ += entries.size();
  size_ += bytes.size();
}

void SealedJournal::Rewrite(const std::vector<std::string>& entries) {
  std::string bytes;
  try {
    header_ = NewHeader();
    bytes = header_ + SealedEntries(entries, 0);
    WriteFileAtomic(path_, bytes);
  } catch (...) {
    // NewHeader may already have replaced key_, which then no longer fits the file still on disk.
    Forget();
    throw;
  }
  count_ = entries.size();
  size_ = bytes.size();
}

void SealedJournal::Remove() {
  Forget();
  std::error_code ec;
  std::filesystem::remove(path_, ec);
}

}  // namespace platform
