#pragma once
// The register and cancel buttons of a scheduled arena's window, with the entry cost and the number
// of registered players. Both buttons stay disabled and greyed until the first registration list.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/widgets/Text.h"
#include "ui/TabButtonUI.h"

class RegisterPanel : public platform::Component {
 public:
  static constexpr int kRegisteredDialog = 379;

  platform::Ref<TabButtonUI> buttonRegister, buttonCancel;
  platform::Ref<platform::Text> cost, numberOfRegister;

  // Register runs `registerAction`, Cancel `unregisterAction` (each only when given).
  void Init(std::function<void()> registerAction, std::function<void()> unregisterAction);
  // "??" for -1, else the number.
  void OnLoad(int32_t arenaCost);
  // Null: nobody is known to be registered.
  void UpdateRegister(const std::vector<std::string>* players, const std::string& myId);
  // Whether that button can be pressed now.
  bool CanRegister() const { return Usable(buttonRegister.get()); }
  bool CanCancel() const { return Usable(buttonCancel.get()); }

 private:
  static bool Usable(const TabButtonUI* button);
  static void Enable(TabButtonUI* button, bool on);
};
