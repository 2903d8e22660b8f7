#pragma once

#include "web/LoadTask.h"
#include "web/Loader.h"

#include <memory>
#include <vector>

namespace web::inline quelvarin_platform {

/// A loader that only keeps the tasks it is given: a test reports on each of them (commit,
/// finish, fail) when and how it wants.
class ScriptedLoader : public Loader {
    FOUNDATION_OBJECT(ScriptedLoader)
public:
    void start(const std::shared_ptr<LoadTask>& task) override { tasks_.push_back(task); }

    /// Every task started, in order.
    const std::vector<std::shared_ptr<LoadTask>>& tasks() const { return tasks_; }
    /// The latest task, or null.
    std::shared_ptr<LoadTask> lastTask() const { return tasks_.empty() ? nullptr : tasks_.back(); }

protected:
    ScriptedLoader() = default;

private:
    std::vector<std::shared_ptr<LoadTask>> tasks_;
};

} // namespace web::inline quelvarin_platform
