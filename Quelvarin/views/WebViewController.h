#pragma once

#include "Quelvarin/models/HyperTextModel.h"
#include "ui/controllers/ViewController.h"
#include "ui/controls/Button.h"
#include "ui/view/ActivityIndicatorView.h"
#include "ui/view/Label.h"
#include "ui/view/ScrollView.h"
#include "web/NavigationDelegate.h"
#include "web/WebView.h"

#include <memory>
#include <optional>
#include <string>

namespace quelvarin {

/// Shows one linked phrase of a terms text: its address in a web view when the address can be
/// opened, else its HTML content as styled text ("No data found" when there is none). Pushed onto
/// a navigation stack; its own back image hides the bar again and pops it.
class WebViewController : public ui::ViewController, public web::NavigationDelegate {
    FOUNDATION_OBJECT(WebViewController)
public:
    static constexpr const char* nibName = "WebViewController";
    /// Registers the nib's builder in the framework bundle; the framework's start-up calls it.
    static void registerNib();

    /// `init(nibName:bundle:)`; a null bundle is the main bundle.
    static std::shared_ptr<WebViewController> create(std::optional<std::string> nibName,
                                                     std::shared_ptr<foundation::Bundle> bundle);
    /// The screen from its nib in the framework bundle.
    static std::shared_ptr<WebViewController> create();

    // Outlets.
    std::weak_ptr<web::WebView> wkWebView;
    /// "No data found" or the HTML content.
    std::weak_ptr<ui::Label> contentLabel;
    /// Holds the label; shown when no page is loaded.
    std::weak_ptr<ui::ScrollView> scrollView;
    /// Spins while a page loads.
    std::weak_ptr<ui::ActivityIndicatorView> activityIndicator;

    /// The phrase to show: `text` titles the screen, `url` is loaded, `content` is the fallback.
    /// Read once, when the view loads.
    std::optional<HyperTextModel> model;

    /// Chooses between the page and the content, from `viewDidLoad`.
    void setUpContent();
    /// Shows the bar with the back image in place of the standard back button.
    void setUpNavigationBar();
    /// Loads a valid address with a 60-second time-out; an invalid one loads nothing.
    void loadPage(const std::optional<std::string>& urlString);
    /// Hides the navigation bar and pops the screen.
    void backTapped(ui::Button& sender);

    // Navigation events: the indicator spins from the start until the load ends either way.
    void didStartProvisionalNavigation(web::WebView& webView,
                                       const std::shared_ptr<web::Navigation>& navigation) override;
    void didFailProvisionalNavigation(web::WebView& webView,
                                      const std::shared_ptr<web::Navigation>& navigation,
                                      const web::Error& error) override;
    void didFinish(web::WebView& webView, const std::shared_ptr<web::Navigation>& navigation) override;
    void didFail(web::WebView& webView, const std::shared_ptr<web::Navigation>& navigation,
                 const web::Error& error) override;

protected:
    WebViewController(std::optional<std::string> nibName, std::shared_ptr<foundation::Bundle> bundle);
    void viewDidLoad() override;

private:
    void stopIndicator();
    /// The styled content, or false when there is none to show.
    bool showContent(const std::string& html);
};

} // namespace quelvarin
