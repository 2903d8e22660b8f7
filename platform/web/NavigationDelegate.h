#pragma once

#include "web/Navigation.h"
#include "web/NavigationAction.h"
#include "web/WebError.h"

#include <functional>
#include <memory>

namespace web::inline quelvarin_platform {

class WebView;

/// Hears how the loads of a web view go, on the main thread. For one load the order is:
/// `decidePolicyFor`; then, when allowed, `didStartProvisionalNavigation`; then either
/// `didFailProvisionalNavigation` (nothing of the page arrived), or `didCommit` followed by
/// `didFinish` or `didFail`. Every event is optional.
class NavigationDelegate {
public:
    virtual ~NavigationDelegate() = default;

    /// Answers once through `decisionHandler`, now or later; allows by default.
    virtual void decidePolicyFor(WebView& webView, const NavigationAction& action,
                                 std::function<void(NavigationActionPolicy)> decisionHandler) {
        (void)webView;
        (void)action;
        decisionHandler(NavigationActionPolicy::allow);
    }
    virtual void didStartProvisionalNavigation(WebView& webView,
                                               const std::shared_ptr<Navigation>& navigation) {
        (void)webView;
        (void)navigation;
    }
    /// The load failed before any of the page arrived.
    virtual void didFailProvisionalNavigation(WebView& webView, const std::shared_ptr<Navigation>& navigation,
                                              const Error& error) {
        (void)webView;
        (void)navigation;
        (void)error;
    }
    /// The page started to arrive.
    virtual void didCommit(WebView& webView, const std::shared_ptr<Navigation>& navigation) {
        (void)webView;
        (void)navigation;
    }
    virtual void didFinish(WebView& webView, const std::shared_ptr<Navigation>& navigation) {
        (void)webView;
        (void)navigation;
    }
    /// The load failed after the page had started to arrive.
    virtual void didFail(WebView& webView, const std::shared_ptr<Navigation>& navigation,
                         const Error& error) {
        (void)webView;
        (void)navigation;
        (void)error;
    }
};

} // namespace web::inline quelvarin_platform
