#pragma once
// The craft window of the batch client: it keeps the server's last craft verdict for the session to
// read, where a player's craft window would show it. It sends nothing; the session sends the
// craft through the item command, as the craft window's confirm does.
#include <string>
#include <vector>

#include "ui/BaseView.h"
#include "ui/ports/ICraftWindow.h"

namespace Corvane::Testing {

class BatchCraftProbe : public BaseView, public ICraftWindow {
 public:
  enum class Verdict { None, Success, Fail };
  Verdict verdict = Verdict::None;
  // The crafted item's id, and the ingredients the server names as spent for it.
  std::string craftedId;
  std::vector<std::string> spent;

  void Forget() {
    verdict = Verdict::None;
    craftedId.clear();
    spent.clear();
  }
  void OnRemoveEquipment(const EquipmentPtr&) override {}
  void CraftSuccess(const std::string& equipmentId, const std::vector<std::string>& success,
                    const std::vector<std::string>& fail) override {
    verdict = Verdict::Success;
    craftedId = equipmentId;
    spent = success;
    spent.insert(spent.end(), fail.begin(), fail.end());
  }
  void CraftFail() override {
    verdict = Verdict::Fail;
    craftedId.clear();
    spent.clear();
  }
  // The session picks the craft's items from the bag itself: no slot here shows or reloads one.
  void TryReload(const EquipmentPtr&) override {}
  void UpdateItem(const EquipmentPtr&) override {}
  void OnSetEquipment(const EquipmentPtr&) override {}
  void OnSetIngredient(const EquipmentPtr&) override {}
};

}  // namespace Corvane::Testing
