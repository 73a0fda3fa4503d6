#pragma once
// Notices that keep their OK and Cancel actions, so a test can answer the last one shown.
#include <functional>
#include <string>
#include <vector>

#include "data/ports/INoticeManager.h"
#include "data/records/ErrorCode.h"
#include "data/testing/NullNoticeManager.h"

namespace hudtest {

class ActionNotices : public NullNoticeManager {
 public:
  struct Shown {
    std::string text;
    std::function<void()> ok, cancel;
  };
  std::vector<Shown> shown;

  void Notify(const std::string& message, std::function<void()> ok, std::function<void()> cancel) override {
    shown.push_back({message, std::move(ok), std::move(cancel)});
  }
  void NotifyErrorCode(KDR::DataModels::BaseModels::ErrorCode code, std::function<void()> ok) override {
    shown.push_back({"error " + std::to_string(static_cast<int>(code)), std::move(ok), nullptr});
  }
  void Toast(const std::string& message) override { shown.push_back({"toast " + message, nullptr, nullptr}); }
  void ShowMiddleNotice(const std::string& text) override { shown.push_back({"middle " + text, nullptr, nullptr}); }

  std::string Last() const { return shown.empty() ? std::string() : shown.back().text; }
  // Presses OK (or Cancel) on the last notice; false when it has no such action.
  bool Answer(bool ok) {
    if (shown.empty()) return false;
    std::function<void()> action = ok ? shown.back().ok : shown.back().cancel;
    if (!action) return false;
    action();
    return true;
  }
};

}  // namespace hudtest
