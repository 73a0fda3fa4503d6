#pragma once
// A provider of IChatSpeaker that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "events/ports/ISession.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullChatSpeaker : public IChatSpeaker {
 public:
  bool HasBody() const override { return {}; }
  platform::Vector3 worldPosition() const override { return {}; }
  platform::Vector3 chatAnchorOffset() const override { return {}; }
  std::optional<int32_t> SortingOrder() const override { return std::nullopt; }
};

#pragma GCC diagnostic pop
