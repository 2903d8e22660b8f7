#pragma once

#include "foundation/Object.h"
#include "foundation/UrlRequest.h"
#include "web/WebError.h"

#include <functional>
#include <memory>
#include <string>

namespace web::inline quelvarin_platform {

class WebView;

/// One load handed to a loader, and the loader's way to report on it (main thread only). The
/// first of finish, fail and cancel ends the task; reports after the end are ignored.
class LoadTask : public foundation::Object {
    FOUNDATION_OBJECT(LoadTask)
public:
    const foundation::UrlRequest& request() const { return request_; }

    /// The page started to arrive (once).
    void commit();
    /// The whole page arrived; commits first when that was not reported.
    void finish(std::string content);
    void fail(Error error);

    bool isCommitted() const { return committed_; }
    /// Finished, failed or cancelled.
    bool isEnded() const { return ended_; }
    /// The web view gave the task up (another load, `stopLoading`, or the view went away).
    bool isCancelled() const { return cancelled_; }
    /// Runs once when the task is cancelled, so a loader can stop its work.
    std::function<void()> onCancel;

protected:
    LoadTask(foundation::UrlRequest request, std::weak_ptr<WebView> webView)
        : request_(std::move(request))
        , webView_(std::move(webView)) {}

private:
    friend class WebView;
    void cancel();

    foundation::UrlRequest request_;
    std::weak_ptr<WebView> webView_;
    bool committed_ = false;
    bool ended_ = false;
    bool cancelled_ = false;
};

} // namespace web::inline quelvarin_platform
