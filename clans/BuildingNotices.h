#pragma once
// The notices of the building window and replies: through the client's notice manager, else the
// notice port (a client without the manager, the tests' fakes); nothing without either.
#include <functional>
#include <string>

#include "data/records/ErrorCode.h"

namespace BuildingNotices {

void Toast(const std::string& text);
void Notice(const std::string& text);
// A confirmation: `onOk` runs only when the player confirms; cancelling does nothing.
void Confirm(const std::string& text, std::function<void()> onOk);
void NoticeError(KDR::DataModels::BaseModels::ErrorCode code);
// Dialog `id` in the current language; empty without a UI manager.
std::string Dialog(int32_t id);

}  // namespace BuildingNotices
