#include "ConsoleFilter.h"

#include "foundation/Console.h"
#include "foundation/PrintableText.h"

namespace demo {

namespace {

/// Where the UTF-8 character that `text` ends inside starts, or its size when it ends whole.
std::size_t completeLength(const std::string& text) {
    // A lead byte in the last three bytes whose character needs more bytes than follow it.
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xc0) == 0x80) {
            continue;
        }
        const std::size_t needed = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
        return needed > back ? text.size() - back : text.size();
    }
    return text.size();
}

} // namespace

ConsoleFilter::ConsoleFilter(std::FILE* target)
    : target_(target)
    , stream_(fopencookie(this, "w", {nullptr, &ConsoleFilter::write, nullptr, nullptr})) {
    if (stream_ != nullptr) {
        foundation::Console::shared().setOutput(stream_);
    }
}

ConsoleFilter::~ConsoleFilter() {
    foundation::Console::shared().setOutput(nullptr);
    if (stream_ != nullptr) {
        std::fclose(stream_);
    }
    // A character cut short for good is shown by its bytes.
    std::fputs(foundation::printableLines(pending_).c_str(), target_);
    std::fflush(target_);
}

ssize_t ConsoleFilter::write(void* cookie, const char* data, std::size_t size) {
    auto& self = *static_cast<ConsoleFilter*>(cookie);
    self.pending_.append(data, size);
    const auto complete = completeLength(self.pending_);
    const auto shown = foundation::printableLines(std::string_view(self.pending_).substr(0, complete));
    self.pending_.erase(0, complete);
    std::fwrite(shown.data(), 1, shown.size(), self.target_);
    std::fflush(self.target_);
    return static_cast<ssize_t>(size);
}

} // namespace demo
