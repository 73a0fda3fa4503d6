#pragma once
// Dialog texts and toasts for the in-game windows, through the UI manager's and the notice
// manager's ports: empty texts and no toast while either is not running.
#include <cstdint>
#include <string>

namespace DialogText {

std::string Get(int32_t dialogId);
void Toast(int32_t dialogId);

}  // namespace DialogText
