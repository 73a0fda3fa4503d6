#pragma once
// What a player finds wrong with an open window, read from its widgets as the screen shows them:
// parts off the screen or out of the window's panel, texts that do not fit or are too small to read,
// controls over each other, a list with data that shows no cell, texts that show an object's name,
// and buttons that no tap reaches or that run nothing. Each fault is a line naming the part.
#include <functional>
#include <string>
#include <vector>

class BaseView;
namespace platform {
class GameObject;
}  // namespace platform

namespace window_checks {

// The geometry of `view` on the screen as it is now (the layouts done first, as a frame does).
std::vector<std::string> GeometryFaults(BaseView& view);

// What the screen shows of `view` that a player cannot read or takes for a fault: a text too close
// in brightness to the plain plate under it (light on white), a blank white square where a picture
// is missing, a picture stretched far out of its proportions (an icon spread over a button).
std::vector<std::string> LookFaults(BaseView& view);

// The texts of `view` the screen shows (shown, seen through their groups, not cut away), in
// drawing order.
std::vector<std::string> ShownTexts(BaseView& view);

// Every button and switch of `view` is bound to something, and the ones that show are reached by
// a tap at their middle through the hit test, which runs what they are bound to. `reopen` brings
// the window back to its first state after a tap closed it or covered the rest (it answers the
// window, or null when it cannot). `settle` lets frames pass after a tap whose handler runs at the
// next check (a hold button's).
struct TapReport {
  std::vector<std::string> faults;
  int tapped = 0;  // controls a tap reached and that ran their handlers
  int hidden = 0;  // bound controls that do not show in the window's first state
  // Controls left untried because the window would not open again after a tap that ran.
  std::vector<std::string> untried;
};
TapReport TapEveryControl(BaseView& view, const std::function<BaseView*()>& reopen,
                          const std::function<void()>& settle = {});

// The path of `go` from its window's object down, "Window/Part/Child".
std::string PathOf(const platform::GameObject& go);

}  // namespace window_checks
