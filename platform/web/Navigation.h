#pragma once

#include "foundation/Object.h"
#include "foundation/UrlRequest.h"

namespace web::inline quelvarin_platform {

/// One load of a web view, from its provisional start to its finish or failure: the delegate's
/// events of the same load carry the same object.
class Navigation : public foundation::Object {
    FOUNDATION_OBJECT(Navigation)
public:
    const foundation::UrlRequest& request() const { return request_; }

protected:
    explicit Navigation(foundation::UrlRequest request)
        : request_(std::move(request)) {}

private:
    foundation::UrlRequest request_;
};

} // namespace web::inline quelvarin_platform
