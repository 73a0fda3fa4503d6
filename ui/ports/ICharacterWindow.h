#pragma once
// The character window (`CharacterView`). The UI manager finds and opens it by this interface.
class ICharacterWindow {
 public:
  virtual ~ICharacterWindow() = default;
};
