#include "net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace net::inline quelvarin_platform {

namespace {

constexpr int pollMilliseconds = 1000;

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

const char* describe(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_CONNECT:
        return errorText::cannotConnect;
    case CURLE_OPERATION_TIMEDOUT:
        return errorText::timedOut;
    case CURLE_COULDNT_RESOLVE_HOST:
        return errorText::cannotFindHost;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return errorText::secureConnectionFailed;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return errorText::unsupportedURL;
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
        return errorText::connectionLost;
    case CURLE_FILESIZE_EXCEEDED: // an announced length over the limit
    case CURLE_WRITE_ERROR:       // the body passed the limit while it arrived
        return errorText::tooLarge;
    default:
        return errorText::unknown;
    }
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == text.npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

long milliseconds(double seconds) {
    return static_cast<long>(std::max(seconds, 0.001) * 1000);
}

/// Methods whose request may run twice with the effect of once (RFC 9110, 9.2.2).
bool isIdempotent(const std::string& method) {
    static constexpr std::array<std::string_view, 6> idempotent = {"GET",   "HEAD", "OPTIONS",
                                                                   "TRACE", "PUT",  "DELETE"};
    return std::find(idempotent.begin(), idempotent.end(), method) != idempotent.end();
}

/// One request on its way: owns what libcurl reads from (body, header list) until it is done.
struct Transfer {
    WireRequest request;
    std::function<void(RawResponse)> done;
    RawResponse response;
    std::size_t maximumBody = 0;
    curl_slist* headerList = nullptr;
    bool sent = false;          // the request has gone on the wire once
    bool resendRefused = false; // libcurl wanted to send it again

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { curl_slist_free_all(headerList); }

    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        std::string& body = static_cast<Transfer*>(self)->response.body;
        if (size * count > static_cast<Transfer*>(self)->maximumBody - body.size()) {
            return 0; // libcurl ends the transfer with CURLE_WRITE_ERROR
        }
        body.append(data, size * count);
        return size * count;
    }

    /// Runs before each time libcurl sends the request. A kept-alive connection that closes before
    /// any reply makes libcurl send the request again on a new connection, taking the connection
    /// for one that died while idle; but the server may have read the request and acted on it.
    /// A request that must not run twice is sent once, and such a close is a lost connection.
    static int onceOnly(void* self, char*, char*, int, int) {
        auto& transfer = *static_cast<Transfer*>(self);
        if (transfer.sent) {
            transfer.resendRefused = true;
            return CURL_PREREQFUNC_ABORT;
        }
        transfer.sent = true;
        return CURL_PREREQFUNC_OK;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto& headers = static_cast<Transfer*>(self)->response.headers;
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            headers.clear(); // a new response (after an interim 1xx): only the final one counts
        } else if (const auto colon = line.find(':'); colon != line.npos) {
            headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
        }
        return size * count;
    }
};

} // namespace

/// Owns the multi handle and the thread that drives it. Only `enqueue` is called from other
/// threads; everything else runs on the worker (or in the destructor, after it has stopped).
/// Each transfer has an easy handle of its own: one reused after `curl_easy_reset` keeps state of
/// its last reply, and libcurl would add a folded header line at the start of the next reply to
/// that reply's last header, memory it has already freed. Connections and DNS answers stay with
/// the multi handle; TLS sessions are shared through a share handle.
class CurlTransport::Worker {
public:
    explicit Worker(Settings settings)
        : settings_(std::move(settings))
        , multi_(curl_multi_init())
        , share_(curl_share_init()) {
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        thread_ = std::thread([this] { run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        for (auto& [easy, transfer] : active_) {
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
        }
        curl_multi_cleanup(multi_);
        curl_share_cleanup(share_);
    }

    void enqueue(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi_);
    }

private:
    void run() {
        while (true) {
            std::vector<std::unique_ptr<Transfer>> arrived;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) {
                    return;
                }
                arrived.swap(incoming_);
            }
            for (auto& transfer : arrived) {
                start(std::move(transfer));
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    finish(message->easy_handle, message->data.result);
                }
            }
            curl_multi_poll(multi_, nullptr, 0, pollMilliseconds, nullptr);
        }
    }

    void start(std::unique_ptr<Transfer> transfer) {
        CURL* easy = curl_easy_init();
        if (easy == nullptr) {
            RawResponse failure;
            failure.error = errorText::unknown;
            transfer->done(std::move(failure));
            return;
        }
        configure(easy, *transfer);
        active_.emplace(easy, std::move(transfer));
        curl_multi_add_handle(multi_, easy);
    }

    void configure(CURL* easy, Transfer& transfer) {
        const WireRequest& request = transfer.request;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_SHARE, share_); // only this worker uses it: no locks
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(request.timeout));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(settings_.connectTimeout));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (settings_.trustAnchorFile) {
            curl_easy_setopt(easy, CURLOPT_CAINFO, settings_.trustAnchorFile->c_str());
        } else if (settings_.trustAnchorPem) {
            curl_blob blob{settings_.trustAnchorPem->data(), settings_.trustAnchorPem->size(),
                           CURL_BLOB_COPY};
            curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
        }
        transfer.maximumBody = settings_.maximumReplyBody;
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maximumBody));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
        configureMethod(easy, transfer);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
        if (!isIdempotent(request.method)) {
            curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Transfer::onceOnly);
            curl_easy_setopt(easy, CURLOPT_PREREQDATA, &transfer);
        }
    }

    static void configureMethod(CURL* easy, Transfer& transfer) {
        const WireRequest& request = transfer.request;
        for (const auto& [name, value] : request.headers) {
            // "Name;" is libcurl's way to send a header with an empty value.
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
        }
        // No "Expect: 100-continue" round trip, and no form content type the caller did not ask for.
        transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
        if (request.body || request.method == "POST") {
            // A POST without a body still says so (Content-Length: 0).
            const auto size = static_cast<curl_off_t>(request.body ? request.body->size() : 0);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, size);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body ? request.body->c_str() : "");
            if (!headerValue(request.headers, "Content-Type")) {
                transfer.headerList = curl_slist_append(transfer.headerList, "Content-Type:");
            }
            if (request.method != "POST") {
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
            }
        } else if (request.method == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (request.method != "GET") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
    }

    void finish(CURL* easy, CURLcode result) {
        curl_multi_remove_handle(multi_, easy);
        auto node = active_.extract(easy);
        Transfer& transfer = *node.mapped();
        RawResponse response;
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            response = std::move(transfer.response);
            response.status = static_cast<int>(status);
        } else {
            response.error = transfer.resendRefused ? errorText::connectionLost : describe(result);
        }
        curl_easy_cleanup(easy);
        auto done = std::move(transfer.done);
        node.mapped().reset();
        done(std::move(response));
    }

    Settings settings_;
    CURLM* multi_ = nullptr;
    CURLSH* share_ = nullptr;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_; // guarded by mutex_
    bool stopping_ = false;                           // guarded by mutex_
    std::map<CURL*, std::unique_ptr<Transfer>> active_;
    std::thread thread_; // started last, once everything it uses exists
};

CurlTransport::CurlTransport()
    : CurlTransport(Settings{}) {}

CurlTransport::CurlTransport(Settings settings) {
    initialiseCurlOnce();
    worker_ = std::make_unique<Worker>(std::move(settings));
}

CurlTransport::~CurlTransport() = default;

void CurlTransport::send(const WireRequest& request, std::function<void(RawResponse)> done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->done = std::move(done);
    worker_->enqueue(std::move(transfer));
}

} // namespace net::inline quelvarin_platform
