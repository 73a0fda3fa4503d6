/*
 * Keeps typed values as members of one JSON object in a file, plain or encrypted. Lookups go
 * through Read, which returns the cached document while the file's stat data and the settings
 * still match, and otherwise runs ReadBytes and Decode. A single-key change copies the document,
 * alters the copy and passes it to Write, which encodes it, drops the cache entry, replaces the
 * file and, with autoCache on, caches the new document. ToMember and FromMember translate between
 * a SaveValue and its member. cacheMutex guards the process-wide cache and is not held during file
 * I/O.
 */
#include "platform/savefile/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/engine/Engine.h"
#include "platform/records/Json.h"
#include "platform/savefile/AtomicFile.h"
#include "platform/savefile/SaveFileCrypto.h"

namespace platform {

namespace fs = std::filesystem;
namespace crypto = savefile_detail;

namespace {

// A settings file is small; anything past this is not ours and is not read into memory.
constexpr std::uintmax_t kMaxFileSize = 64u << 20;

// ---- values <-> file members ----

Json ToMember(const SaveValue& v) {
  Json m = Json::object();
  m["type"] = std::string(SaveValueKindName(v.kind));
  // Creates the member as null; nothing is added to m after this, so the reference stays good
  // through the switch.
  Json& value = m["value"];
  switch (v.kind) {
    case SaveValueKind::Bool: value = v.boolean; break;
    case SaveValueKind::Int: value = v.integer; break;
    case SaveValueKind::Float:
      // JSON has no NaN or infinities: those travel as their names.
      if (std::isnan(v.number))
        value = "NaN";
      else if (std::isinf(v.number))
        value = v.number > 0 ? "Infinity" : "-Infinity";
      else
        value = v.number;
      break;
    // A null text is stored as JSON null, which keeps it apart in the file from an empty text.
    case SaveValueKind::Text:
      if (v.text.IsNull())
        value = nullptr;
      else
        value = v.text.str();
      break;
    // The text is parsed and nested as real JSON, not stored as a quoted string.
    case SaveValueKind::Json: try { value = platform::ParseJson(v.text);
      } catch (const platform::JsonReadError& e) {
        throw SaveValueTypeError(std::string("a JSON value to store is not JSON: ") + e.what());
      }
      break;
  }
  return m;
}

SaveValue FromMember(const Json& m) {
  if (!m.is_object()) throw SaveValueTypeError("the stored entry is not an object");
  auto t = m.find("type");
  auto val = m.find("value");
  if (t == m.end() || !t->is_string() || val == m.end())
    throw SaveValueTypeError("the stored entry has no type or value");
  auto kind = SaveValueKindFromName(t->get_ref<const std::string&>());
  if (!kind) throw SaveValueTypeError("the stored entry has an unknown type '" + t->get<std::string>() + "'");
  const Json& v = *val;
  // A break means the JSON does not fit the stated type; all such cases end at the throw after the
  // switch.
  switch (*kind) {
    case SaveValueKind::Bool:
      if (!v.is_boolean()) break;
      return SaveValue::Bool(v.get<bool>());
    case SaveValueKind::Int:
      // is_number_integer is also true for unsigned numbers, so without this test
      // 9223372036854775808 would pass and wrap to a negative int64_t.
      if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) break;
      if (!v.is_number_integer()) break;
      return SaveValue::Int(v.get<int64_t>());
    case SaveValueKind::Float:
      // Whole numbers are accepted too: a float member holding 1 loads as 1.0.
      if (v.is_number()) return SaveValue::Float(v.get<double>());
      if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "NaN") return SaveValue::Float(std::nan(""));
        if (s == "Infinity") return SaveValue::Float(INFINITY);
        if (s == "-Infinity") return SaveValue::Float(-INFINITY);
      }
      break;
    case SaveValueKind::Text:
      if (v.is_null()) return SaveValue::Text(Str::Null());
      if (!v.is_string()) break;
      return SaveValue::Text(Str(v.get<std::string>()));
    case SaveValueKind::Json: return SaveValue::Json(v.dump(-1, ' ', false, Json::error_handler_t::replace));
  }
  throw SaveValueTypeError("the stored value does not match its type '" + t->get<std::string>() + "'");
}

// Why a file is not JSON, with where but never what: the parser quotes the text it stopped at, and a
// settings file holds secrets.
std::string JsonErrorWithoutText(const std::string& what) {
  if (what.rfind("nested deeper than ", 0) == 0) return what;
  std::string where;
  const std::size_t at = what.find(" at line ");
  if (at != std::string::npos) {
    const std::size_t from = at + 4;
    std::size_t end = from;
    while (end < what.size() && (std::isdigit(static_cast<unsigned char>(what[end])) || what[end] == ' ' ||
                                 what[end] == ',' || std::isalpha(static_cast<unsigned char>(what[end]))))
      ++end;
    where = what.substr(from, end - from);
  }
  return where.empty() ? "it is not valid JSON" : "it is not valid JSON (" + where + ")";
}

// ---- files ----

struct Stamp {
  // False when stat failed; the other fields then keep their zeros, so the stamps of two missing
  // files are equal.
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  int64_t mtimeNs = 0;
  // All fields count: a file renamed into place usually shows by its inode, an edit in place by
  // its size or time.
  bool operator==(const Stamp&) const = default;
};

Stamp StatFile(const std::string& path) {
  struct stat st {};
  Stamp s;
  if (::stat(path.c_str(), &st) != 0) return s;
  s.exists = true;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size = st.st_size;
  s.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  return s;
}

// The file's bytes; none when there is no file.
std::optional<std::string> ReadBytes(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Only these two mean "no file"; ENOTDIR says that a parent in the path is not a folder. Other
    // errors must throw, or StoreValue would take an unreadable file for an empty one and replace
    // it.
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw SaveFileUnreadableError("Save file '" + path + "' cannot be read: " + ErrnoText(errno), path);
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // Asks about the open descriptor, not the path, so the checks below concern the very file that
  // is read.
  if (::fstat(fd, &st) != 0)
    throw SaveFileUnreadableError("Save file '" + path + "' cannot be read: " + ErrnoText(errno), path);
  if (!S_ISREG(st.st_mode)) throw SaveFileUnreadableError("Save file '" + path + "' is not a regular file", path);
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileSize)
    throw SaveFileUnreadableError("Save file '" + path + "' is too large to be a save file", path);
  std::string out;
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      // A signal arrived before any byte was read; the same read is tried again.
      if (errno == EINTR) continue;
      throw SaveFileUnreadableError("Save file '" + path + "' cannot be read: " + ErrnoText(errno), path);
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    // The file may grow after fstat, so the limit is checked again on what was really read; out
    // passes it by at most one buffer.
    if (out.size() > kMaxFileSize)
      throw SaveFileUnreadableError("Save file '" + path + "' is too large to be a save file", path);
  }
  return out;
}

// ---- decoded files and their cache ----

using Doc = std::shared_ptr<const Json>;

// Plain settings all share one fingerprint, so a password left in them does not spoil a cache hit.
std::string Fingerprint(const SaveFileSettings& s) {
  return s.encryption == SaveEncryption::Aes ? crypto::PasswordFingerprint(s.password) : std::string();
}

// Read and Write call this first, so a missing password is reported before the file is touched.
void RequirePassword(const SaveFileSettings& s) {
  if (s.encryption == SaveEncryption::Aes && s.password.empty())
    throw SaveFileError("Save file '" + s.path + "' is encrypted but no password is configured");
}

Json Decode(const std::string& bytes, const SaveFileSettings& s, const std::string& path) {
  std::string plain;
  if (s.encryption == SaveEncryption::Aes) {
    plain = crypto::Decrypt(bytes, s.password, path);
  } else if (crypto::HasEncryptedMagic(bytes)) {
    // Without this test the encrypted bytes would reach the parser and be reported as bad JSON,
    // hiding the real cause.
    throw SaveFileUnreadableError("Save file '" + path + "' cannot be read: it is encrypted", path);
  }
  // Refers to one of the two strings without copying it.
  const std::string& text = s.encryption == SaveEncryption::Aes ? plain : bytes;
  Json doc;
  try {
    doc = platform::ParseJson(text);
  } catch (const platform::JsonReadError& e) {
    throw SaveFileUnreadableError("Save file '" + path + "' cannot be read: " + JsonErrorWithoutText(e.what()), path);
  }
  if (!doc.is_object()) throw SaveFileUnreadableError("Save file '" + path + "' cannot be read: not an object", path);
  return doc;
}

std::string Encode(const Json& doc, const SaveFileSettings& s) {
  // Text that is not valid UTF-8 gets replacement characters here; the default handler would throw
  // and block the whole write.
  std::string text = doc.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (s.encryption != SaveEncryption::Aes) return text;
  // Decrypt refuses round counts outside this range, so a count beyond it would produce files that
  // cannot be loaded again.
  static_assert(SaveFile::kPbkdf2Iterations >= crypto::kMinIterations &&
                SaveFile::kPbkdf2Iterations <= crypto::kMaxIterations);
  return crypto::Encrypt(text, s.password, SaveFile::kPbkdf2Iterations);
}

// A decoded file with all that must match before it is reused. Without the fingerprint, a wrong
// password would be served contents decrypted earlier with the right one.
struct CacheEntry {
  Stamp stamp;
  SaveEncryption encryption;
  std::string fingerprint;
  Doc doc;
};
std::mutex cacheMutex;
std::map<std::string, CacheEntry> cache;

void Forget(const std::string& path) {
  std::lock_guard lock(cacheMutex);
  cache.erase(path);
}

// The decoded file (an empty object when there is none).
Doc Read(const SaveFileSettings& s, const std::string& path) {
  RequirePassword(s);
  std::string fp = Fingerprint(s);
  // Taken before the bytes are read: if the file changes in between, the entry carries the old
  // stamp, and the next Read sees the mismatch and loads again.
  Stamp stamp = StatFile(path);
  if (s.autoCache) {
    std::lock_guard lock(cacheMutex);
    auto it = cache.find(path);
    if (it != cache.end() && it->second.stamp == stamp && it->second.encryption == s.encryption &&
        it->second.fingerprint == fp)
      return it->second.doc;
  }
  auto bytes = ReadBytes(path);
  Doc doc = std::make_shared<const Json>(bytes ? Decode(*bytes, s, path) : Json::object());
  // A missing file gives an empty object that is not cached, so the next call looks at the disk
  // again.
  if (s.autoCache && bytes) {
    std::lock_guard lock(cacheMutex);
    cache[path] = CacheEntry{stamp, s.encryption, std::move(fp), doc};
  }
  return doc;
}

void Write(const SaveFileSettings& s, const std::string& path, Json doc) {
  RequirePassword(s);
  // Encoding comes first, so a failure in it leaves both the file and the cache entry as they
  // were.
  std::string bytes = Encode(doc, s);
  // What is in memory may no longer be what is on disk once a write is attempted.
  Forget(path);
  WriteFileAtomic(path, bytes);
  if (s.autoCache) {
    // The write puts a new file in place, so a stamp taken before it would not match on the next
    // Read.
    Stamp stamp = StatFile(path);
    std::lock_guard lock(cacheMutex);
    cache[path] = CacheEntry{stamp, s.encryption, Fingerprint(s), std::make_shared<const Json>(std::move(doc))};
  }
}

const ContextLocal<SaveFileSettings>& DefaultSlot() {
  static const ContextLocal<SaveFileSettings> slot;
  return slot;
}

}  // namespace

// ---- SaveValue helpers ----

std::string_view SaveValueKindName(SaveValueKind kind) {
  // These names are stored in files; after renaming one, members already saved under it fail as an
  // unknown type.
  switch (kind) {
    case SaveValueKind::Bool: return "bool";
    case SaveValueKind::Int: return "int";
    case SaveValueKind::Float: return "float";
    case SaveValueKind::Text: return "text";
    case SaveValueKind::Json: return "json";
  }
  return "unknown";
}

std::optional<SaveValueKind> SaveValueKindFromName(std::string_view name) {
  // Searches through SaveValueKindName, so the two directions cannot disagree. A new kind must be
  // added to this list, or its stored members will not load.
  for (auto k :
       {SaveValueKind::Bool, SaveValueKind::Int, SaveValueKind::Float, SaveValueKind::Text, SaveValueKind::Json})
    if (SaveValueKindName(k) == name) return k;
  return std::nullopt;
}

bool operator==(const SaveValue& a, const SaveValue& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case SaveValueKind::Bool: return a.boolean == b.boolean;
    case SaveValueKind::Int: return a.integer == b.integer;
    // NaN counts as equal to NaN here, unlike in plain floating-point comparison, so a stored NaN
    // equals the one loaded back.
    case SaveValueKind::Float: return a.number == b.number || (std::isnan(a.number) && std::isnan(b.number));
    case SaveValueKind::Text: return a.text == b.text;
    case SaveValueKind::Json:
      try {
        // Compares parsed values, so {"a":1} equals { "a" : 1 }; if either side does not parse,
        // the raw texts decide.
        return Json::parse(a.text.begin(), a.text.end()) == Json::parse(b.text.begin(), b.text.end());
      } catch (const Json::exception&) {
        return a.text.str() == b.text.str();
      }
  }
  return false;
}

void ThrowSaveValueType(const SaveValue& stored, std::string_view wanted) {
  throw SaveValueTypeError("stored as " + std::string(SaveValueKindName(stored.kind)) + ", asked as " +
                           std::string(wanted));
}

double SaveFloatToDouble(float f) { return FloatForJson(f); }

std::string SaveValueToJsonText(const SaveValue& value) {
  // Already JSON text, returned as it is, without a parse or a check.
  if (value.kind == SaveValueKind::Json) return value.text.str();
  return ToMember(value)["value"].dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Builds a member and hands it to FromMember, so the rules are those of a loaded file: "1.5" gives
// a value as Float and none as Int. Bad JSON also gives none.
std::optional<SaveValue> SaveValueFromJsonText(std::string_view json, SaveValueKind kind) {
  try {
    Json member = Json::object();
    member["type"] = std::string(SaveValueKindName(kind));
    member["value"] = platform::ParseJson(json);
    return FromMember(member);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// ---- SaveFile ----

SaveFileSettings& SaveFile::DefaultSettings() { return DefaultSlot().Get(); }

std::string SaveFile::FullPath(const SaveFileSettings& settings) {
  if (settings.path.empty()) throw SaveFileError("Save file settings name no file");
  fs::path p(settings.path);
  // Normalizing is done on the text alone, so "a/../b" and "b" share one cache entry, while
  // symbolic links are not resolved.
  if (p.is_absolute()) return p.lexically_normal().string();
  return (fs::path(Application::persistentDataPath()) / p).lexically_normal().string();
}

bool SaveFile::FileExists(const SaveFileSettings& settings) { return StatFile(FullPath(settings)).exists; }

// Tests presence only: a member that LoadValue would reject still exists. The whole file is
// decoded, so an encrypted one needs its password.
bool SaveFile::KeyExists(std::string_view key, const SaveFileSettings& settings) {
  std::string path = FullPath(settings);
  Doc doc = Read(settings, path);
  return doc->contains(std::string(key));
}

SaveValue SaveFile::LoadValue(std::string_view key, const SaveFileSettings& settings) {
  std::string path = FullPath(settings);
  Doc doc = Read(settings, path);
  auto it = doc->find(std::string(key));
  // A missing file ends here as well, because Read gives an empty object for it.
  if (it == doc->end()) throw SaveKeyNotFoundError("Key '" + std::string(key) + "' is not in '" + path + "'");
  try {
    return FromMember(*it);
  } catch (const SaveValueTypeError& e) {
    throw SaveValueTypeError("value of '" + std::string(key) + "': " + e.what());
  }
}

void SaveFile::StoreValue(std::string_view key, const SaveValue& value, const SaveFileSettings& settings) {
  std::string path = FullPath(settings);
  // Converted before the file is read, so a value that cannot be stored fails without any file
  // access.
  Json member = ToMember(value);
  // A deep copy, because the cached document is const and may be in use by other callers; if Write
  // throws, they still hold the old contents.
  Json doc = *Read(settings, path);
  doc[std::string(key)] = std::move(member);
  Write(settings, path, std::move(doc));
}

void SaveFile::DeleteKey(std::string_view key, const SaveFileSettings& settings) {
  std::string path = FullPath(settings);
  Doc current = Read(settings, path);
  if (!current->contains(std::string(key))) return;
  Json doc = *current;
  doc.erase(std::string(key));
  Write(settings, path, std::move(doc));
}

std::vector<std::string> SaveFile::Keys(const SaveFileSettings& settings) {
  Doc doc = Read(settings, FullPath(settings));
  std::vector<std::string> keys;
  keys.reserve(doc->size());
  for (auto it = doc->begin(); it != doc->end(); ++it) keys.push_back(it.key());
  return keys;
}

// Unlike LoadValue, one member that does not read fails the whole call, and no partial list is
// returned.
SaveEntries SaveFile::LoadAll(const SaveFileSettings& settings) {
  Doc doc = Read(settings, FullPath(settings));
  SaveEntries out;
  out.reserve(doc->size());
  for (auto it = doc->begin(); it != doc->end(); ++it) {
    try {
      out.emplace_back(it.key(), FromMember(it.value()));
    } catch (const SaveValueTypeError& e) {
      throw SaveValueTypeError("value of '" + it.key() + "': " + e.what());
    }
  }
  return out;
}

// Never reads the old file, so it can replace one that is damaged or written with another
// password. An empty list writes an empty object and does not remove the file.
void SaveFile::StoreAll(const SaveEntries& entries, const SaveFileSettings& settings) {
  std::string path = FullPath(settings);
  Json doc = Json::object();
  for (const auto& [key, value] : entries) doc[key] = ToMember(value);
  Write(settings, path, std::move(doc));
}

void SaveFile::DeleteFile(const SaveFileSettings& settings) {
  std::string path = FullPath(settings);
  // Dropped before unlink; if the removal fails, the only cost is that the next Read loads the
  // file again.
  Forget(path);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR)
    throw SaveFileWriteError("Cannot delete '" + path + "': " + ErrnoText(errno));
}

// Nothing is decoded, so an encrypted file is copied without its password. The destination is not
// passed through FullPath.
void SaveFile::CopyFile(const SaveFileSettings& settings, const std::string& destination) {
  std::string path = FullPath(settings);
  auto bytes = ReadBytes(path);
  if (!bytes) throw SaveFileError("Cannot copy '" + path + "': there is no such file");
  WriteFileAtomic(destination, *bytes);
}

std::string SaveFile::BackupStamp() {
  // Read once, so all fields belong to the same moment; zero padding makes the names sort by time.
  DateTime now = DateTime::Now();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d_%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  return buf;
}

// Callers still holding a document keep it alive through their shared pointer.
void SaveFile::ClearCache() {
  std::lock_guard lock(cacheMutex);
  cache.clear();
}

}  // namespace platform
