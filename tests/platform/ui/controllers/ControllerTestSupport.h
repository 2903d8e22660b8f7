#pragma once

#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/controllers/ViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform::test {

/// The callbacks controllers received, in order, as "name.callback" ("a.willAppear").
using CallbackLog = std::vector<std::string>;

/// A screen that writes its life-cycle callbacks into a shared log.
class RecordingController : public ViewController {
    FOUNDATION_OBJECT(RecordingController)
public:
    static std::shared_ptr<RecordingController> create(std::string name, std::shared_ptr<CallbackLog> log) {
        return make<RecordingController>(std::move(name), std::move(log));
    }
    int loadCount = 0;
    int layoutCount = 0;
    std::vector<bool> animatedFlags;

protected:
    RecordingController(std::string name, std::shared_ptr<CallbackLog> log)
        : name_(std::move(name))
        , log_(std::move(log)) {}
    void viewDidLoad() override { ++loadCount; }
    void viewWillAppear(bool animated) override { record("willAppear", animated); }
    void viewDidAppear(bool animated) override { record("didAppear", animated); }
    void viewWillDisappear(bool animated) override { record("willDisappear", animated); }
    void viewDidDisappear(bool animated) override { record("didDisappear", animated); }
    void viewDidLayoutSubviews() override { ++layoutCount; }

private:
    void record(const char* what, bool animated) {
        log_->push_back(name_ + "." + what);
        animatedFlags.push_back(animated);
    }
    std::string name_;
    std::shared_ptr<CallbackLog> log_;
};

/// A test environment with a shown window whose root is the recording screen "root".
class ControllerTest : public ::testing::Test {
protected:
    ControllerTest() {
        window = make<Window>();
        window->makeKeyAndVisible();
        root = RecordingController::create("root", log);
        window->setRootViewController(root);
        log->clear();
    }
    std::shared_ptr<RecordingController> screen(const std::string& name) {
        return RecordingController::create(name, log);
    }

    ui::testing::TestEnvironment env;
    std::shared_ptr<CallbackLog> log = std::make_shared<CallbackLog>();
    std::shared_ptr<Window> window;
    std::shared_ptr<RecordingController> root;
};

} // namespace ui::inline quelvarin_platform::test
