#pragma once
// The device facts the web API clients keep in the local settings.
namespace KDR::Mmo {

// Stores the device's operating-system family and identifier in the local settings.
class MmoApiUtils {
 public:
  static MmoApiUtils& Instance();
  void Initialize();
};

}  // namespace KDR::Mmo
