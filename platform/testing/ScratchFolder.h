#pragma once
// A fresh folder of its own under the build's test scratch folder ("GAME_TEST_TMP", else the
// system's), removed with the object. Cases of one executable run as parallel processes, so every
// file a test writes belongs in one of these, never in a shared path.
#include <filesystem>
#include <string>

namespace platform::testing {

class ScratchFolder {
 public:
  // `label` only helps a reader find the folder of a failed case.
  explicit ScratchFolder(const std::string& label = "scratch");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// A whole file's bytes ("" when there is none), and writing one with its folders.
std::string ReadFileBytes(const std::filesystem::path& p);
void WriteFileBytes(const std::filesystem::path& p, const std::string& bytes);

}  // namespace platform::testing
