#pragma once
// A provider of IMarkerCharacter that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IMarkerCharacter.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullMarkerCharacter : public IMarkerCharacter {
 public:
  std::string clanId() const override { return {}; }
  std::string GetTeamId() const override { return {}; }
  bool IsStandingOnFreeForAll() const override { return {}; }
  bool IsInUndeadLand() const override { return {}; }
};

#pragma GCC diagnostic pop
