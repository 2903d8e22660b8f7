#include "cardservice/RequestParser.h"

#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/field.hpp>

#include <algorithm>
#include <limits>

namespace cardservice {

namespace http = boost::beast::http;

namespace {

/// " HTTP/1.1\r\n" after the target, and the blank between method and target.
constexpr std::size_t kRequestLineFraming = 12;

/// One header line as it arrived.
struct RawFieldLine {
    /// Its bytes, CRLF included.
    std::size_t size = 0;
    /// The next line starts with a blank: it continues this one (obs-fold).
    bool folded = false;
};

/// The line that starts with `name`. Beast hands a field's name as a view into the head it reads,
/// and parses a field only once its line ends (CRLF, the only CR a line may hold) and the next
/// byte arrived, to see whether that one folds it: every byte read here is in that head.
RawFieldLine rawFieldLine(boost::beast::string_view name) {
    const char* end = name.data() + name.size();
    while (*end != '\r') {
        ++end;
    }
    return {static_cast<std::size_t>(end + 2 - name.data()), end[2] == ' ' || end[2] == '\t'};
}

} // namespace

RequestParser::RequestParser(std::size_t headBytes, std::size_t fields)
    : headBytes_(headBytes)
    , fields_(fields) {
    // Beast counts the request line and the header block each against its limit, or the whole
    // head when it came in pieces: at twice ours it never decides before `countHead`, whatever
    // the pieces. (The connection's buffer bounds what a head may hold meanwhile.)
    header_limit(static_cast<std::uint32_t>(2 * headBytes));
    // A declared length is judged with the head, once the service said what the request may carry.
    // (No limit at all would not do: Beast 1.74 compares a length with an empty limit as greater.)
    body_limit(std::numeric_limits<std::uint64_t>::max());
}

bool RequestParser::limitBody(std::size_t bytes) {
    body_limit(bytes);
    return content_length().value_or(0) <= bytes;
}

bool RequestParser::countHead(std::size_t bytes) {
    headRead_ += bytes;
    return headRead_ <= headBytes_;
}

void RequestParser::on_request_impl(http::verb, string_view methodText, string_view target, int version,
                                    error_code& error) {
    if (!countHead(methodText.size() + target.size() + kRequestLineFraming)) {
        error = http::error::header_limit; // the request line alone: nothing of it is kept
        return;
    }
    request_.method = std::string(methodText);
    request_.target = std::string(target);
    version_ = static_cast<unsigned>(version);
}

void RequestParser::on_response_impl(int, string_view, int, error_code& error) {
    error = http::error::bad_version; // a request parser never reads a status line
}

void RequestParser::on_field_impl(http::field name, string_view nameText, string_view value,
                                  error_code& error) {
    const RawFieldLine line = rawFieldLine(nameText);
    if (line.folded) {
        // Folding was never more than a way to write long values, and a reader that does not
        // unfold takes the value, or the line after it, for something else.
        error = http::error::bad_value;
        return;
    }
    if (request_.headers.size() >= fields_ || !countHead(line.size)) {
        error = http::error::header_limit;
        return;
    }
    if (name == http::field::content_length) {
        // Beast takes a repeated length, or a list of them, when they agree; a reader in front
        // of us may not.
        if (hasLength_ ||
            !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            error = http::error::bad_content_length;
            return;
        }
        hasLength_ = true;
    } else if (name == http::field::transfer_encoding && !boost::beast::iequals(value, "chunked")) {
        // No other coding is undone here: "gzip, chunked" read as chunked would hand on gzip.
        error = http::error::bad_transfer_encoding;
        return;
    } else if (name == http::field::host) {
        ++hosts_;
    }
    request_.headers.emplace_back(std::string(nameText), std::string(value));
}

void RequestParser::on_header_impl(error_code& error) {
    if (!countHead(2)) { // the blank line
        error = http::error::header_limit;
    } else if (hosts_ > 1 || (version_ >= 11 && hosts_ == 0)) {
        error = http::error::bad_field;
    }
}

void RequestParser::on_body_init_impl(const boost::optional<std::uint64_t>& length, error_code&) {
    if (length) {
        request_.body.reserve(static_cast<std::size_t>(*length));
    }
}

std::size_t RequestParser::on_body_impl(string_view body, error_code&) {
    request_.body.append(body.data(), body.size());
    return body.size();
}

void RequestParser::on_chunk_header_impl(std::uint64_t, string_view, error_code&) {}

std::size_t RequestParser::on_chunk_body_impl(std::uint64_t, string_view body, error_code& error) {
    return on_body_impl(body, error);
}

void RequestParser::on_finish_impl(error_code&) {}

} // namespace cardservice
