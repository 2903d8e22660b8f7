#pragma once

#include "foundation/Url.h"
#include "foundation/UrlRequest.h"
#include "ui/view/View.h"
#include "web/Loader.h"
#include "web/Navigation.h"
#include "web/NavigationDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace web::inline quelvarin_platform {

class LoadTask;

/// Shows a web page, or rather loads it: nothing renders pages here, so what is kept is the state
/// a screen reads (the address, whether it is loading, the content that arrived) and the events
/// its navigation delegate hears. Loads go through a pluggable loader (see `defaultLoader`).
/// `load` returns at once; the delegate hears of the load from the next turn of the main queue on.
class WebView : public ui::View {
    FOUNDATION_OBJECT(WebView)
public:
    /// The loader web views take when created: a `FileLoader` unless replaced (reset per test).
    static std::shared_ptr<Loader>& defaultLoader();

    const std::shared_ptr<Loader>& loader() const { return loader_; }
    /// Replaces this view's loader (null takes the default loader again).
    void setLoader(std::shared_ptr<Loader> loader);
    std::shared_ptr<NavigationDelegate> navigationDelegate() const { return delegate_.lock(); }
    void setNavigationDelegate(const std::shared_ptr<NavigationDelegate>& delegate) { delegate_ = delegate; }

    /// Loads `request` once the delegate allows it; a load in flight is cancelled first (its
    /// delegate hears a cancelled failure when it had started).
    std::shared_ptr<Navigation> load(const foundation::UrlRequest& request);
    /// Cancels the load in flight, if any.
    void stopLoading();
    bool isLoading() const { return static_cast<bool>(navigation_); }
    /// The address being loaded, else the last one that started to arrive.
    const std::optional<foundation::Url>& url() const { return url_; }
    /// What the last finished load delivered.
    const std::optional<std::string>& content() const { return content_; }

    ~WebView() override;

protected:
    WebView();
    explicit WebView(const ui::Rect& frame);

private:
    friend class LoadTask;
    void decide(const std::shared_ptr<Navigation>& navigation);
    void begin(const std::shared_ptr<Navigation>& navigation, NavigationActionPolicy policy);
    void taskCommitted(const LoadTask& task);
    void taskFinished(const LoadTask& task, std::string content);
    void taskFailed(const LoadTask& task, const Error& error);
    /// Ends the load in flight: clears it and returns its navigation (null when none).
    std::shared_ptr<Navigation> endNavigation();
    /// Tells the delegate, keeping this view alive while it listens.
    void notify(const std::function<void(NavigationDelegate&)>& event);
    /// The failure event that fits how far the navigation got.
    void notifyFailure(const std::shared_ptr<Navigation>& navigation, bool committed, const Error& error);

    std::shared_ptr<Loader> loader_;
    std::weak_ptr<NavigationDelegate> delegate_;
    std::shared_ptr<Navigation> navigation_;
    std::shared_ptr<LoadTask> task_;
    std::optional<foundation::Url> url_;
    std::optional<foundation::Url> committedUrl_;
    std::optional<std::string> content_;
};

} // namespace web::inline quelvarin_platform
