#pragma once
// A provider of IArtifactWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IArtifactWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullArtifactWindow : public IArtifactWindow {
 public:
  void Reload() override {}
};

#pragma GCC diagnostic pop
