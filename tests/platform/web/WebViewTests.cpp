#include "testing/TestEnvironment.h"
#include "web/ScriptedLoader.h"
#include "web/WebView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using web::NavigationActionPolicy;

/// Writes down every event as "name" or "name code", and checks that each names the navigation
/// under way.
class Recorder : public web::NavigationDelegate {
public:
    void decidePolicyFor(web::WebView&, const web::NavigationAction& action,
                         std::function<void(NavigationActionPolicy)> decisionHandler) override {
        events.push_back("decide " + action.request.url.absoluteString());
        if (holdDecisions) {
            pendingDecision = std::move(decisionHandler);
        } else {
            decisionHandler(policy);
        }
    }
    void didStartProvisionalNavigation(web::WebView&, const std::shared_ptr<web::Navigation>& n) override {
        record("start", n);
    }
    void didCommit(web::WebView&, const std::shared_ptr<web::Navigation>& n) override { record("commit", n); }
    void didFinish(web::WebView&, const std::shared_ptr<web::Navigation>& n) override { record("finish", n); }
    void didFail(web::WebView&, const std::shared_ptr<web::Navigation>& n, const web::Error& error) override {
        record("fail " + std::to_string(error.code), n);
        lastError = error;
    }
    void didFailProvisionalNavigation(web::WebView&, const std::shared_ptr<web::Navigation>& n,
                                      const web::Error& error) override {
        record("failProvisional " + std::to_string(error.code), n);
        lastError = error;
    }

    std::vector<std::string> events;
    std::vector<std::shared_ptr<web::Navigation>> navigations;
    std::optional<web::Error> lastError;
    NavigationActionPolicy policy = NavigationActionPolicy::allow;
    bool holdDecisions = false;
    std::function<void(NavigationActionPolicy)> pendingDecision;

private:
    void record(std::string event, const std::shared_ptr<web::Navigation>& navigation) {
        events.push_back(std::move(event));
        navigations.push_back(navigation);
    }
};

class WebViewTest : public ::testing::Test {
protected:
    WebViewTest() {
        web::WebView::defaultLoader() = loader;
        webView = ui::make<web::WebView>(ui::Rect{0, 0, 375, 600});
        webView->setNavigationDelegate(delegate);
    }

    static foundation::UrlRequest request(const std::string& address) {
        return {*foundation::Url::make(address), foundation::UrlRequest::CachePolicy::useProtocolCachePolicy,
                60};
    }
    using Events = std::vector<std::string>;

    ui::testing::TestEnvironment env;
    std::shared_ptr<web::ScriptedLoader> loader = foundation::make<web::ScriptedLoader>();
    std::shared_ptr<web::WebView> webView;
    std::shared_ptr<Recorder> delegate = std::make_shared<Recorder>();
};

TEST_F(WebViewTest, SuccessfulLoadReportsInOrder) {
    auto navigation = webView->load(request("https://example.com/terms"));

    EXPECT_TRUE(webView->isLoading());
    EXPECT_EQ(webView->url()->absoluteString(), "https://example.com/terms");
    EXPECT_TRUE(delegate->events.empty());

    env.runUntilIdle();
    ASSERT_EQ(loader->tasks().size(), 1u);
    auto task = loader->lastTask();
    EXPECT_EQ(task->request().url.absoluteString(), "https://example.com/terms");
    EXPECT_EQ(task->request().timeoutInterval, 60);
    task->commit();
    task->finish("<p>Terms</p>");

    EXPECT_EQ(delegate->events, (Events{"decide https://example.com/terms", "start", "commit", "finish"}));
    for (const auto& reported : delegate->navigations) {
        EXPECT_EQ(reported, navigation);
    }
    EXPECT_FALSE(webView->isLoading());
    EXPECT_EQ(webView->content(), "<p>Terms</p>");
    EXPECT_EQ(webView->url()->absoluteString(), "https://example.com/terms");
}

TEST_F(WebViewTest, FailureIsProvisionalUntilThePageStartsToArrive) {
    struct Case {
        bool committed;
        Events events;
        bool keepsAddress;
    };
    const Case cases[] = {
        {false, {"decide https://example.com/b", "start", "failProvisional -1001"}, false},
        {true, {"decide https://example.com/b", "start", "commit", "fail -1001"}, true},
    };
    for (const auto& c : cases) {
        webView->load(request("https://example.com/a"));
        env.runUntilIdle();
        loader->lastTask()->finish("a");
        delegate->events.clear();

        webView->load(request("https://example.com/b"));
        env.runUntilIdle();
        if (c.committed) {
            loader->lastTask()->commit();
        }
        loader->lastTask()->fail({-1001, web::Error::urlDomain, "The request timed out."});
        loader->lastTask()->finish("too late");

        EXPECT_EQ(delegate->events, c.events);
        EXPECT_EQ(delegate->lastError->localizedDescription, "The request timed out.");
        EXPECT_FALSE(webView->isLoading());
        EXPECT_EQ(webView->url()->absoluteString(),
                  c.keepsAddress ? "https://example.com/b" : "https://example.com/a");
        EXPECT_EQ(webView->content(), "a");
    }
}

TEST_F(WebViewTest, RefusedNavigationNeverStarts) {
    delegate->policy = NavigationActionPolicy::cancel;

    webView->load(request("https://example.com/"));
    env.runUntilIdle();

    EXPECT_EQ(delegate->events, (Events{"decide https://example.com/"}));
    EXPECT_TRUE(loader->tasks().empty());
    EXPECT_FALSE(webView->isLoading());
    EXPECT_FALSE(webView->url());
}

TEST_F(WebViewTest, LaterDecisionStartsTheLoadOnce) {
    delegate->holdDecisions = true;
    webView->load(request("https://example.com/"));
    env.runUntilIdle();
    EXPECT_TRUE(loader->tasks().empty());
    EXPECT_TRUE(webView->isLoading());

    delegate->pendingDecision(NavigationActionPolicy::allow);
    delegate->pendingDecision(NavigationActionPolicy::allow);

    EXPECT_EQ(loader->tasks().size(), 1u);
    EXPECT_EQ(delegate->events, (Events{"decide https://example.com/", "start"}));
}

TEST_F(WebViewTest, NewLoadCancelsTheOneInFlight) {
    webView->load(request("https://example.com/first"));
    env.runUntilIdle();
    auto first = loader->lastTask();
    bool stopped = false;
    first->onCancel = [&] { stopped = true; };

    webView->load(request("https://example.com/second"));
    first->finish("first");
    env.runUntilIdle();
    loader->lastTask()->finish("second");

    EXPECT_TRUE(first->isCancelled());
    EXPECT_TRUE(stopped);
    EXPECT_EQ(delegate->events, (Events{"decide https://example.com/first", "start", "failProvisional -999",
                                        "decide https://example.com/second", "start", "commit", "finish"}));
    EXPECT_EQ(webView->content(), "second");
}

// A page that loads again and again (a screen reopened, a link followed) costs the same each time.
template <class View>
concept KeepsEveryRequest = requires(const View& view) {
    view.requests();
};

TEST_F(WebViewTest, ItKeepsNoRecordOfThePagesItLoaded) {
    EXPECT_FALSE(KeepsEveryRequest<web::WebView>);
    for (const auto* address : {"https://example.com/a", "https://example.com/b", "https://example.com/c"}) {
        webView->load(request(address));
        env.runUntilIdle();
        loader->lastTask()->finish(address);
    }
    EXPECT_EQ(webView->url()->absoluteString(), "https://example.com/c");
    EXPECT_EQ(webView->content(), "https://example.com/c");
}

TEST_F(WebViewTest, LoadsWithoutADelegate) {
    webView->setNavigationDelegate(nullptr);
    webView->load(request("https://example.com/"));
    env.runUntilIdle();
    loader->lastTask()->finish("page");

    EXPECT_EQ(webView->content(), "page");
    EXPECT_TRUE(delegate->events.empty());
}

TEST_F(WebViewTest, ViewGoingAwayCancelsItsLoadSilently) {
    webView->load(request("https://example.com/"));
    env.runUntilIdle();
    auto task = loader->lastTask();

    webView.reset();
    task->finish("page");

    EXPECT_TRUE(task->isCancelled());
    EXPECT_EQ(delegate->events, (Events{"decide https://example.com/", "start"}));
}

TEST_F(WebViewTest, DefaultLoaderReadsFilesAndRefusesEverythingElse) {
    const auto folder = env.dataFolder() / "pages";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "terms and conditions.html") << "<h1>Terms</h1>";
    struct Case {
        std::string address;
        std::optional<std::string> content;
        int errorCode;
    };
    const Case cases[] = {
        {foundation::Url::fileUrl(folder / "terms and conditions.html").absoluteString(), "<h1>Terms</h1>",
         0},
        {foundation::Url::fileUrl(folder / "missing.html").absoluteString(), std::nullopt,
         web::Error::fileDoesNotExist},
        {foundation::Url::fileUrl(folder).absoluteString(), std::nullopt, web::Error::fileDoesNotExist},
        {"file:///etc/hosts%00.html", std::nullopt, web::Error::fileDoesNotExist},
        {"https://example.com/terms", std::nullopt, web::Error::unsupportedUrl},
        {"file://example.com/etc/hosts", std::nullopt, web::Error::unsupportedUrl},
    };
    web::WebView::defaultLoader() = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        auto view = ui::make<web::WebView>();
        auto recorder = std::make_shared<Recorder>();
        view->setNavigationDelegate(recorder);

        view->load(request(c.address));
        env.runUntilIdle();

        EXPECT_FALSE(view->isLoading());
        EXPECT_EQ(view->content(), c.content);
        if (c.content) {
            EXPECT_EQ(recorder->events, (Events{"decide " + c.address, "start", "commit", "finish"}));
        } else {
            EXPECT_EQ(recorder->events, (Events{"decide " + c.address, "start",
                                                "failProvisional " + std::to_string(c.errorCode)}));
            EXPECT_FALSE(recorder->lastError->localizedDescription.empty());
        }
    }
}

} // namespace
