#pragma once
// The sound manager as the UI uses it.
#include <string>

class ISoundManager {
 public:
  virtual ~ISoundManager() = default;
  virtual void PlayUISound(const std::string& soundName, int variant) = 0;
};
