#pragma once
// The server's opening of a box for a player with what it gave (the data hub, server/, binds it);
// reached through platform::Service<IBoxOpening>, null where no hub opens boxes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

struct Box;
struct CurrencyData;
struct Equipment;
enum class BoxSourceType : int32_t;

class IBoxOpening {
 public:
  struct Given {
    platform::List<std::shared_ptr<Equipment>> equipments;
    platform::List<std::shared_ptr<CurrencyData>> currencies;
  };
  virtual ~IBoxOpening() = default;
  // Opens the box for that user's records (and tells the online player object); none when the user
  // has no record, the box holds itself, or it may not be paid from that source.
  virtual std::optional<Given> OpenBox(std::string_view userName, const Box& box, BoxSourceType boxSourceType,
                                       bool allStat) = 0;
};

}  // namespace KDR::DataModels::BaseModels
