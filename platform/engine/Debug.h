#pragma once
// The engine's console. Every line goes to standard error and to the listeners (tests capture with
// LogCapture). Thread-safe.
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error, Exception };

class Debug {
 public:
  using Listener = std::function<void(LogLevel, std::string_view)>;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogException(std::exception_ptr e);
  static void Write(LogLevel level, std::string_view message);

  static int AddListener(Listener listener);
  static void RemoveListener(int id);
  // Standard-error output; on by default, off for quiet tests.
  static void SetConsoleOutput(bool on);
};

// Captures the console lines written while it lives.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Line> Lines() const;
  std::vector<std::string> Texts() const;
  bool Contains(std::string_view fragment) const;
  std::size_t Count(std::string_view fragment) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  int id_;
};

}  // namespace platform
