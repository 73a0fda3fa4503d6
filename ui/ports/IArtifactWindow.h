#pragma once
// The artifact NPC window (`ArtifactView`). The UI manager finds and opens it by this interface.
class IArtifactWindow {
 public:
  virtual ~IArtifactWindow() = default;
  // The local player's bag changed: the sell button follows whether the shown item is still held.
  virtual void Reload() = 0;
};
