#pragma once
// A view decoration (seasonal art and the like) that the view drives.
class IViewRender {
 public:
  virtual ~IViewRender() = default;
  virtual void StartRender() = 0;
  virtual void OnUpdateRender() = 0;
  virtual void EndRender() = 0;
};
