#include "tools/e2e/TestBaseView.h"

namespace Corvane::Testing {

void TestBaseView::Start() {
  if (baseView) StartCoroutine(Init());
}

platform::Routine TestBaseView::Init() {
  BaseView* view = baseView.get();
  if (!view) co_return;
  // The window's routine, so it stops with the window.
  platform::RoutineHandle handle = view->StartCoroutine(view->InitializeInternal(nullptr));
  platform::WaitUntil finished{[handle] { return !handle.IsRunning(); }};
  co_yield std::move(finished);
}

}  // namespace Corvane::Testing
