#pragma once

#include "foundation/Object.h"

#include <memory>

namespace web::inline quelvarin_platform {

class LoadTask;

/// Fetches what a web view loads. Web views hand each allowed load to their loader as a task; the
/// loader reports on it (commit, finish or fail) on the main thread, never before `start` returns.
class Loader : public foundation::Object {
public:
    virtual void start(const std::shared_ptr<LoadTask>& task) = 0;
};

} // namespace web::inline quelvarin_platform
