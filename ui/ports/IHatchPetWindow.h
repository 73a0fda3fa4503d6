#pragma once
// The pet hatching view (`HatchPetView`): it shows a hatch reply after its animation, failures
// included. Found by the UI manager through this interface.
namespace KDR::DataModels::BaseModels {
struct ClanPetStableResponse;
}  // namespace KDR::DataModels::BaseModels

class IHatchPetWindow {
 public:
  virtual ~IHatchPetWindow() = default;
  virtual void HandleHatchPetResponse(const KDR::DataModels::BaseModels::ClanPetStableResponse& response) = 0;
};
