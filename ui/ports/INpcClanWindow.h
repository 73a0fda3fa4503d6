#pragma once
// The clan NPC window (`NpcClanView`). The UI manager finds and opens it by this interface.
class INpcClanWindow {
 public:
  virtual ~INpcClanWindow() = default;
};
