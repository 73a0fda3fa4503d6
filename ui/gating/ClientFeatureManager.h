#pragma once
// Gates the client's features behind the player's progress score: sets each feature locked or
// unlocked, hides the elements of locked ones and guards their buttons. The client's courtesy only:
// the server checks every gated request on its own.
//
// One per engine context (Instance()); a second one destroys its own scene object.
#include <vector>

#include "platform/engine/Component.h"
#include "ui/gating/FeatureRegister.h"

class ClientFeatureManager : public platform::Component {
 public:
  static ClientFeatureManager* Instance();

  std::vector<FeatureConfigRef> featureConfigs;  // scene data
  bool enableDebugLogs = false;

  FeatureRegister* Register() { return register_.get(); }
  void Init();
  void LoadFeatureConfigs();
  bool CanAccess(FeatureId id);
  void LoadFeatureRoutes(const std::vector<FeatureRoute>& featureRoutes);
  void OnAccessDeniedFeature(FeatureId id);
  void OnLoadFeatureDataRuntime(int32_t score);
  void EvaluateFeature(Feature& feature, int32_t score);
  void OnLoadDataUI();
  static void ActiveFeatureRoutes(const RouteElementList& routes, bool isActive);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<FeatureRegister> register_;
};
