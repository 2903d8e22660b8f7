#pragma once

#include "Quelvarin/card/CardFlowFixture.h"
#include "net/Reachability.h"
#include "testing/Presentation.h"
#include "ui/controllers/AlertController.h"

#include <ostream>
#include <string>

// The ways the card screen's "fetchPreferences" fails when the cardholder comes back to it from a
// card-control screen, and how the cardholder gets past each.

namespace cardtest {

enum class RefetchFailure { serverErrorCancelled, offline, dropped, wrongKey, notBase64, refused, noResult };

inline const char* refetchFailureName(RefetchFailure kind) {
    switch (kind) {
    case RefetchFailure::serverErrorCancelled:
        return "ServerErrorCancelled";
    case RefetchFailure::offline:
        return "Offline";
    case RefetchFailure::dropped:
        return "Dropped";
    case RefetchFailure::wrongKey:
        return "WrongKey";
    case RefetchFailure::notBase64:
        return "NotBase64";
    case RefetchFailure::refused:
        return "Refused";
    case RefetchFailure::noResult:
        return "NoResult";
    }
    return "";
}

inline void PrintTo(RefetchFailure kind, std::ostream* out) {
    *out << refetchFailureName(kind);
}

inline const auto everyRefetchFailure = ::testing::Values(
    RefetchFailure::serverErrorCancelled, RefetchFailure::offline, RefetchFailure::dropped,
    RefetchFailure::wrongKey, RefetchFailure::notBase64, RefetchFailure::refused, RefetchFailure::noResult);

inline std::string refetchFailureTestName(const ::testing::TestParamInfo<RefetchFailure>& info) {
    return refetchFailureName(info.param);
}

/// A card-flow fixture (`Flow`, a `CardFlowTest`) whose card screen is shown again, from a pushed
/// screen, while its preferences cannot be fetched.
template <class Flow>
class WithRefetchFailure : public Flow, public ::testing::WithParamInterface<RefetchFailure> {
protected:
    using Flow::app;
    using Flow::events;
    using Flow::service;
    using Flow::settle;

    /// Taps `back` on the pushed screen with the next "fetchPreferences" failing as the parameter
    /// says, answers the alert a failure shows with "Cancel", and brings the service back; true when
    /// the card screen is on top again and no "fetchPreferences" reply was read.
    bool returnWhileRefetchFails(const std::shared_ptr<ui::View>& back) {
        switch (this->GetParam()) {
        case RefetchFailure::serverErrorCancelled:
            service->setFault("fetchPreferences", cardservice::Fault::error(500, "QD9999", "Busy"));
            break;
        case RefetchFailure::offline:
            net::Reachability::shared().force(false);
            break;
        case RefetchFailure::dropped:
            service->setFault("fetchPreferences", cardservice::Fault::unauthenticated());
            break;
        case RefetchFailure::wrongKey:
            service->setFault("fetchPreferences", cardservice::Fault::wrongKey());
            break;
        case RefetchFailure::notBase64:
            service->setFault("fetchPreferences", cardservice::Fault::notBase64());
            break;
        case RefetchFailure::refused:
            service->setFault("fetchPreferences", cardservice::Fault::refused());
            break;
        case RefetchFailure::noResult:
            service->setFault("fetchPreferences", cardservice::Fault::noResult());
            break;
        }
        if (!events.tap(back)) {
            return false;
        }
        settle();
        const auto kind = this->GetParam();
        if (kind != RefetchFailure::offline && kind != RefetchFailure::dropped &&
            !ui::testing::tapAlertAction("Cancel")) {
            return false;
        }
        settle();
        net::Reachability::shared().force(true);
        service->clearFaults();
        return app.template presentedScreen<quelvarin::NuvCDViewController>() != nullptr;
    }
};

} // namespace cardtest
