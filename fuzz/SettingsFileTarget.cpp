// The settings file and the deployment settings file. Byte 0 picks what the rest is:
//   0  a plain settings file
//   1  the plaintext of an encrypted one (encrypted here with the right password, so the fuzzer
//      reaches what lies behind the decryption)
//   2  an encrypted file as it lies on disk (its key derivation rounds set to the least the reader
//      takes unless byte 1 is odd, so a tampered count does not slow every run)
//   3  a deployment settings file
// A settings file that reads must store and read back to the same entries.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz/FuzzTargets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/savefile/DeploymentSettings.h"
#include "platform/savefile/SaveFile.h"
#include "platform/savefile/SaveFileCrypto.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;
using namespace platform;
namespace crypto = platform::savefile_detail;

constexpr const char* kPassword = "fuzz-password";

struct Files {
  Engine engine{EngineOptions{"fuzz-settings", true, -1}};
  fs::path folder;
  Files() {
    Debug::SetConsoleOutput(false);
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    folder = base / ("game-fuzz-settings-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  std::string Write(const std::string& name, std::span<const uint8_t> bytes) const {
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
};

// Removes the scratch folder when the process ends; the rest lives as long as the process does.
struct FolderRemover {
  fs::path path;
  ~FolderRemover() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

Files& TheFiles() {
  static Files* files = new Files;
  static FolderRemover remover{files->folder};
  return *files;
}

void ReadSettings(const SaveFileSettings& settings, const std::string& copyPath) {
  SaveEntries entries;
  try {
    entries = SaveFile::LoadAll(settings);
  } catch (const SaveFileUnreadableError&) {
    return;
  } catch (const SaveValueTypeError&) {
    return;
  }
  for (const auto& [key, value] : entries) Require(SaveFile::KeyExists(key, settings), "a key read is there");
  SaveFileSettings copy = settings;
  copy.path = copyPath;
  SaveFile::StoreAll(entries, copy);
  const SaveEntries again = SaveFile::LoadAll(copy);
  // A later duplicate key wins when stored: compare by key.
  for (const auto& [key, value] : entries) Require(SaveFile::LoadValue(key, copy) == value, "an entry reads back");
  Require(again.size() <= entries.size(), "no entry appears from nowhere");
}

}  // namespace

int SettingsFile(const uint8_t* data, std::size_t size) {
  Files& files = TheFiles();
  EngineScope scope(files.engine);
  Input in(data, size);
  const uint8_t mode = in.Byte() % 4;
  const bool keepRounds = in.Byte() & 1;
  const auto rest = in.Rest();
  const std::string copy = (files.folder / "copy.es3").string();
  switch (mode) {
    case 0: {
      SaveFileSettings plain(files.Write("plain.es3", rest));
      plain.autoCache = false;
      ReadSettings(plain, copy);
      break;
    }
    case 1:
    case 2: {
      std::string bytes;
      if (mode == 1) {
        bytes = crypto::Encrypt(std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()), kPassword,
                                crypto::kMinIterations);
      } else {
        bytes.assign(reinterpret_cast<const char*>(rest.data()), rest.size());
        if (!keepRounds && bytes.size() >= 12)
          for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<char>(crypto::kMinIterations >> (8 * i));
      }
      SaveFileSettings encrypted(
          files.Write("secret.es3", std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())),
          SaveEncryption::Aes, kPassword);
      encrypted.autoCache = false;
      ReadSettings(encrypted, copy);
      break;
    }
    default: {
      const std::string path = files.Write("deployment.cfg", rest);
      for (const char* name : {"ENCRYPTION_PASSWORD", "GAME_TLS_CERT", "", "A"}) {
        if (auto value = ReadSettingsFile(path, name))
          Require(value->find('\n') == std::string::npos, "a setting's value is one line");
      }
    }
  }
  return 0;
}

}  // namespace fuzz
