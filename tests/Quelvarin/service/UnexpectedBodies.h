#pragma once

#include "cardservice/Fault.h"

#include <ostream>
#include <string>
#include <vector>

// Bodies of replies with an unexpected status, and the title each gives the failure alert.

namespace servicetest {

struct UnexpectedBody {
    const char* name;
    std::string body;
    std::string title;
};

inline void PrintTo(const UnexpectedBody& body, std::ostream* out) {
    *out << body.name;
}

inline const std::vector<UnexpectedBody> unexpectedBodies{
    {"ErrorObject", R"({"errorCode":"QD4404","detailMessage":"No such record"})", "No such record"},
    {"PlainText", "Gateway is down", "Gateway is down"},
    {"OtherJson", R"({"message":"Gateway is down"})", R"({"message":"Gateway is down"})"},
    {"ErrorObjectWithoutMessage", R"({"errorCode":"QD4404","detailMessage":""})",
     R"({"errorCode":"QD4404","detailMessage":""})"},
};

/// A reply of status 404 with `body` as it stands.
inline cardservice::Fault unexpectedStatus(const std::string& body) {
    cardservice::Fault fault;
    fault.status = 404;
    fault.body = body;
    return fault;
}

} // namespace servicetest
