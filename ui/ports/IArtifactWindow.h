#pragma once
// The artifact NPC window (`ArtifactView`). The UI manager finds and opens it by this interface.
class IArtifactWindow {
 public:
  virtual ~IArtifactWindow() = default;
};
