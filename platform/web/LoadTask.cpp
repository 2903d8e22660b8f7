/*
 * Tracks one load's commit and end flags and forwards the first of each report to its web view
 * while that view still exists. Later or repeated reports return early.
 */
#include "web/LoadTask.h"

#include "web/WebView.h"

namespace web::inline quelvarin_platform {

void LoadTask::commit() {
    if (ended_ || committed_) {
        return;
    }
    committed_ = true;
    if (auto view = webView_.lock()) {
        view->taskCommitted(*this);
    }
}

void LoadTask::finish(std::string content) {
    commit();
    // Committing may have let the delegate start another load, which cancels this one.
    if (ended_) {
        return;
    }
    ended_ = true;
    if (auto view = webView_.lock()) {
        view->taskFinished(*this, std::move(content));
    }
}

void LoadTask::fail(Error error) {
    if (ended_) {
        return;
    }
    ended_ = true;
    if (auto view = webView_.lock()) {
        view->taskFailed(*this, error);
    }
}

void LoadTask::cancel() {
    if (ended_) {
        return;
    }
    ended_ = true;
    // Unlike fail, cancel tells no web view, because the web view calls it and reports the failure
    // itself.
    cancelled_ = true;
    // The callback is taken out before it runs, so it runs at most once.
    if (auto stop = std::move(onCancel)) {
        onCancel = nullptr;
        stop();
    }
}

} // namespace web::inline quelvarin_platform
