// Any address given to a web view with its default loader, which reads "file://" pages and
// refuses everything else: the address is parsed, allowed, then its path decoded and the file
// read on a later turn of the main queue. The load finishes with the file's bytes or fails with
// a reason; never a crash, and never a file outside what the address names.
// Input: the address on the first line ("$D" stands for a folder holding "page.html"), then the
// page's bytes.
#include "ScratchFolder.h"
#include "dispatch/Clock.h"
#include "dispatch/RunLoop.h"
#include "foundation/UrlRequest.h"
#include "web/WebView.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool clockSet = [] {
        dispatch::main().reset(std::make_shared<dispatch::VirtualClock>());
        return true;
    }();
    (void)clockSet;
    const fuzzing::ForgetSharedAfterInput forget;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto newline = input.find('\n');
    std::string address(input.substr(0, newline));
    const auto page =
        fuzzing::writeScratchFile("pages/page.html", newline == input.npos ? "" : input.substr(newline + 1));
    const std::string folder = page.parent_path().string();
    for (auto at = address.find("$D"); at != address.npos; at = address.find("$D", at + folder.size())) {
        address.replace(at, 2, folder);
    }
    const auto url = foundation::Url::make(address);
    if (!url) {
        return 0;
    }
    auto view = foundation::make<web::WebView>();
    view->load(foundation::UrlRequest{*url});
    dispatch::main().runUntilIdle();
    (void)view->content();
    return 0;
}
