#pragma once
// The running context's screen as a person would see it now, drawn once off screen at the
// screen's size (Screen::width x Screen::height) and written as a PNG: for batch clients and
// tests that leave a picture of their last screen behind.
#include <string>

#include "platform/engine/EngineForward.h"

namespace platform {

struct ScreenCapture {
  // Makes the folders above `path` when they are missing (owner-only, as the data folders are).
  // Answers an empty string, or why no picture was written.
  static std::string WritePng(Engine& engine, const std::string& path);
};

}  // namespace platform
