#pragma once
// The assassin NPC window (`AssasinView`). The UI manager finds and opens it by this interface.
class IAssasinWindow {
 public:
  virtual ~IAssasinWindow() = default;
};
