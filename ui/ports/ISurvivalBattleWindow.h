#pragma once
// The survival battle window (`SurvivalBattleView`). The UI manager finds and opens it by this interface.
class ISurvivalBattleWindow {
 public:
  virtual ~ISurvivalBattleWindow() = default;
};
