/*
 * Runs each load as a chain of main-queue steps. load posts decide, decide asks the delegate,
 * begin makes a LoadTask and hands it to the loader, and the task reports back through
 * taskCommitted, taskFinished and taskFailed. navigation_ and task_ mark the load in flight, and
 * each step compares them with its own navigation or task and ignores a stale one. So a newer load
 * or stopLoading retires older callbacks, and endNavigation is the only place that clears both
 * fields.
 */
#include "web/WebView.h"

#include "dispatch/RunLoop.h"
#include "foundation/Shared.h"
#include "web/FileLoader.h"
#include "web/LoadTask.h"

#include <utility>

namespace web::inline quelvarin_platform {

std::shared_ptr<Loader>& WebView::defaultLoader() {
    static foundation::SharedSlot<Loader> slot([] { return foundation::make<FileLoader>(); });
    // Views copy this reference when they are built, so replacing the default affects only views
    // created afterwards.
    return slot.get();
}

WebView::WebView()
    : loader_(defaultLoader()) {}

WebView::WebView(const ui::Rect& frame)
    : View(frame)
    , loader_(defaultLoader()) {}

WebView::~WebView() {
    // The delegate is not told: the view it would be told about is going away.
    if (task_) {
        task_->cancel();
    }
}

void WebView::setLoader(std::shared_ptr<Loader> loader) {
    loader_ = loader ? std::move(loader) : defaultLoader();
}

std::shared_ptr<Navigation> WebView::load(const foundation::UrlRequest& request) {
    // url_ shows the new address at once, before the delegate has decided on it.
    stopLoading();
    url_ = request.url;
    auto navigation = foundation::make<Navigation>(request);
    navigation_ = navigation;
    // The captured navigation lets decide detect that a newer load replaced this one before the
    // turn ran.
    dispatch::main().async([weak = weakAs<WebView>(), navigation] {
        if (auto self = weak.lock()) {
            self->decide(navigation);
        }
    });
    return navigation;
}

void WebView::stopLoading() {
    auto task = task_;
    // This is read before endNavigation clears task_, because the failure event depends on whether
    // the page had started.
    const bool committed = task && task->isCommitted();
    auto navigation = endNavigation();
    if (!task) {
        // Still waiting for the delegate's decision: nothing has started to report on.
        return;
    }
    task->cancel();
    notifyFailure(navigation, committed, {Error::cancelled, Error::urlDomain, "cancelled"});
}

void WebView::decide(const std::shared_ptr<Navigation>& navigation) {
    if (navigation_ != navigation) {
        return;
    }
    auto delegate = navigationDelegate();
    if (!delegate) {
        begin(navigation, NavigationActionPolicy::allow);
        return;
    }
    // Keeps the view alive while the delegate runs, in case the delegate drops the last owner.
    const auto keep = sharedAs<WebView>();
    // Shared by every copy of the handler, so a second call to any copy is ignored.
    auto answered = std::make_shared<bool>(false);
    delegate->decidePolicyFor(
        *this, {navigation->request(), NavigationAction::Type::other},
        [weak = weakAs<WebView>(), navigation, answered](NavigationActionPolicy policy) {
            // Only the first answer counts.
            if (*answered) {
                return;
            }
            *answered = true;
            if (auto self = weak.lock()) {
                self->begin(navigation, policy);
            }
        });
}

void WebView::begin(const std::shared_ptr<Navigation>& navigation, NavigationActionPolicy policy) {
    // An answer that arrives after stopLoading or a newer load is dropped here.
    if (navigation_ != navigation) {
        return;
    }
    if (policy == NavigationActionPolicy::cancel) {
        // A refusal ends quietly: no delegate event, and url_ falls back to the committed address.
        endNavigation();
        return;
    }
    auto task = foundation::make<LoadTask>(navigation->request(), weakAs<WebView>());
    // task_ is set before notifying, so a load started from the delegate finds this task and
    // cancels it.
    task_ = task;
    notify([&](NavigationDelegate& d) { d.didStartProvisionalNavigation(*this, navigation); });
    // The delegate may have started another load meanwhile, which cancelled this task.
    if (!task->isEnded()) {
        loader_->start(task);
    }
}

void WebView::taskCommitted(const LoadTask& task) {
    if (task_.get() != &task) {
        return;
    }
    // Only a commit moves committedUrl_, so endNavigation can restore it after a later failure or
    // cancel.
    committedUrl_ = url_;
    auto navigation = navigation_;
    notify([&](NavigationDelegate& d) { d.didCommit(*this, navigation); });
}

void WebView::taskFinished(const LoadTask& task, std::string content) {
    if (task_.get() != &task) {
        return;
    }
    // Stored before notifying, so didFinish already sees the content and isLoading as false.
    content_ = std::move(content);
    auto navigation = endNavigation();
    notify([&](NavigationDelegate& d) { d.didFinish(*this, navigation); });
}

void WebView::taskFailed(const LoadTask& task, const Error& error) {
    if (task_.get() != &task) {
        return;
    }
    // Decides between didFail and didFailProvisionalNavigation.
    const bool committed = task.isCommitted();
    notifyFailure(endNavigation(), committed, error);
}

std::shared_ptr<Navigation> WebView::endNavigation() {
    task_.reset();
    // A load that never arrived leaves the address of the last page that did.
    url_ = committedUrl_;
    // Leaves null behind, which makes isLoading false.
    return std::exchange(navigation_, nullptr);
}

void WebView::notifyFailure(const std::shared_ptr<Navigation>& navigation, bool committed,
                            const Error& error) {
    if (committed) {
        notify([&](NavigationDelegate& d) { d.didFail(*this, navigation, error); });
    } else {
        notify([&](NavigationDelegate& d) { d.didFailProvisionalNavigation(*this, navigation, error); });
    }
}

void WebView::notify(const std::function<void(NavigationDelegate&)>& event) {
    if (auto delegate = navigationDelegate()) {
        const auto keep = sharedAs<WebView>();
        event(*delegate);
    }
}

} // namespace web::inline quelvarin_platform
