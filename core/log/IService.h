#pragma once
// A scene service the log hub starts, ticks and shuts down.
namespace KDR {

class IService {
 public:
  virtual ~IService() = default;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  virtual void Tick() = 0;
};

}  // namespace KDR
