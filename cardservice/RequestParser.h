#pragma once

#include "cardservice/HttpExchange.h"

#include <boost/beast/http/basic_parser.hpp>

#include <cstddef>

namespace cardservice {

/// Reads one request into an `HttpRequest`. Beast's parser decides what a head, a framing and a
/// chunk are; this keeps what they carry, within limits, and refuses what that parser would let
/// through but no reader of ours should have to guess at: a second Content-Length or one written
/// as a list, a transfer coding other than chunked alone, an HTTP/1.1 head without exactly one
/// Host, a header line folded onto the next. The head's limit counts its every byte, the request
/// line and the blank line included. No body is read until `limitBody` has said how much of it
/// the request may have.
class RequestParser final : public boost::beast::http::basic_parser<true> {
public:
    /// `headBytes`: the request line and the header block together; `fields`: the header lines,
    /// each of which costs more than its bytes to keep.
    RequestParser(std::size_t headBytes, std::size_t fields);

    /// What was read so far: the head, and the body once it came.
    const HttpRequest& request() const { return request_; }
    /// 10 for HTTP/1.0, 11 for HTTP/1.1.
    unsigned version() const { return version_; }
    /// The body may hold at most `bytes`; false when its declared length is past that already.
    bool limitBody(std::size_t bytes);

private:
    using error_code = boost::beast::error_code;
    using string_view = boost::beast::string_view;

    void on_request_impl(boost::beast::http::verb method, string_view methodText, string_view target,
                         int version, error_code& error) override;
    void on_response_impl(int status, string_view reason, int version, error_code& error) override;
    void on_field_impl(boost::beast::http::field name, string_view nameText, string_view value,
                       error_code& error) override;
    void on_header_impl(error_code& error) override;
    void on_body_init_impl(const boost::optional<std::uint64_t>& length, error_code& error) override;
    std::size_t on_body_impl(string_view body, error_code& error) override;
    void on_chunk_header_impl(std::uint64_t size, string_view extensions, error_code& error) override;
    std::size_t on_chunk_body_impl(std::uint64_t remain, string_view body, error_code& error) override;
    void on_finish_impl(error_code& error) override;

    /// Counts `bytes` more of the head; false once it is past its limit.
    bool countHead(std::size_t bytes);

    const std::size_t headBytes_;
    const std::size_t fields_;
    std::size_t headRead_ = 0;
    HttpRequest request_;
    unsigned version_ = 11;
    int hosts_ = 0;
    bool hasLength_ = false;
};

} // namespace cardservice
