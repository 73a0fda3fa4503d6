#pragma once
// The summary after a season reset: a title chosen by the fang flag, the items taken, and the
// diamond and shard totals they became. Its Completed button asks the server, once, to forget the
// summary and closes the window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/model/CurrencyData.h"
#include "data/records/Equipment.h"
#include "platform/records/Nullable.h"
#include "ui/BaseView.h"
#include "ui/ports/IEndSeasonWindow.h"

class EndSeasonView : public BaseView, public IEndSeasonWindow {
 public:
  using EquipmentList = platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>;
  using CurrencyList = platform::List<std::shared_ptr<KDR::DataModels::BaseModels::CurrencyData>>;
  static constexpr int kFangTitle = 1361, kPlainTitle = 759;

  bool haveFang = false;
  EquipmentList equipments{};
  CurrencyList currencyDatas{};
  // The item cells in row order (IItemUI components); `makeItemCell` adds one when the items
  // outnumber them (null: the scene's cells are all there is).
  std::vector<platform::Ref<platform::Component>> itemUIs;
  std::function<platform::Component*()> makeItemCell;
  platform::Ref<platform::Text> diamondUi, shardUi, titleReset;
  platform::Ref<platform::GameObject> diamondParent, shardParent, tipEquipment, tipCurrency, currencyParent;
  platform::Ref<platform::Button> completedButton;

  // What the window shows for its three fields: only diamonds (2) and shards (3) count.
  struct Layout {
    int titleDialog = kPlainTitle;
    bool tipEquipment = false, currencyRow = false, diamond = false, shard = false;
    int64_t diamondTotal = 0, shardTotal = 0;
  };
  static Layout LayoutOf(bool haveFang, std::size_t itemCount, const CurrencyList& currencies);

  void ShowSeasonReset(bool fang, EquipmentList items, CurrencyList currencies) override;
  void OnClickCompleted();

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  bool sent_ = false;  // the Completed request of this showing went out
};
