#pragma once
// Turns an asynchronous task into success and error callbacks on a chosen scheduler.
#include <exception>
#include <functional>
#include <stdexcept>

#include "platform/engine/Task.h"

namespace KDR::Scene::TaskCallbackExtensions {

// The callbacks run on `scheduler` once the task has ended; a null scheduler means the running
// engine context's main thread (inline outside any context). A failed task reports through onError
// only; a canceled one with a TaskCanceledError. A null task is an argument error.
template <class T>
void ToCallback(const platform::Task<T>& task, std::function<void(const typename platform::Task<T>::Value&)> onSuccess,
                std::function<void(std::exception_ptr)> onError, platform::TaskScheduler* scheduler = nullptr) {
  if (!task) throw std::invalid_argument("task");
  if (!scheduler) scheduler = platform::TaskScheduler::FromCurrentContext();
  task.ContinueWith(
      [onSuccess, onError](const platform::Task<T>& t) {
        switch (t.status()) {
          case platform::TaskStatus::Faulted:
            if (onError) onError(t.Exception());
            break;
          case platform::TaskStatus::Canceled:
            if (onError) onError(std::make_exception_ptr(platform::TaskCanceledError(t.id())));
            break;
          default:
            if (onSuccess) onSuccess(t.Result());
        }
      },
      scheduler);
}

inline void ToCallback(const platform::Task<void>& task, std::function<void()> onSuccess,
                       std::function<void(std::exception_ptr)> onError, platform::TaskScheduler* scheduler = nullptr) {
  ToCallback<void>(
      task,
      [onSuccess](const std::monostate&) {
        if (onSuccess) onSuccess();
      },
      std::move(onError), scheduler);
}

}  // namespace KDR::Scene::TaskCallbackExtensions
