/*
 * Gives each engine object its life token and an atomically drawn number, counting from 1.
 */
#include "platform/engine/Object.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object() : life_(std::make_shared<const int>(0)), instanceId_(nextInstanceId.fetch_add(1)) {}
Object::~Object() = default;

}  // namespace platform
