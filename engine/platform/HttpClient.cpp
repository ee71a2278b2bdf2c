/*
 * Fetches addresses without blocking: network ones as libcurl multi transfers, the rest from a
 * local queue. Get sorts a request by scheme and hands back a shared HttpRequest; Poll later fills
 * in that same object and marks it done. When a transfer cannot even start, Get returns a request
 * already done with its error. Curl and the multi handle are set up on first network use and then
 * shared. No lock is taken, so calls to Get and Poll must not overlap.
 */
#include "engine/platform/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/platform/AppIdentity.h"
#include "engine/platform/CurlLibrary.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

// Lowers only text, so prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The local path of a file address: "file:///p" or "file://localhost/p", percent-decoded.
std::string PathOfFileUrl(const std::string& url) {
    std::string rest = url.substr(7);
    if (StartsWithNoCase(rest, "localhost/")) rest = rest.substr(9);
    if (rest.empty() || rest[0] != '/') return {};
    // Cut before decoding, so an escaped "%3F" stays in the path as "?".
    const auto cut = rest.find_first_of("?#");
    if (cut != std::string::npos) rest.resize(cut);
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // "%20" gives 2 * 16 + 0 = 32, a space; a "%" without two hex digits after it is copied as
        // it is.
        if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 &&
            HexValue(rest[i + 2]) >= 0) {
            const char decoded =
                static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
            if (decoded == '\0') return {};
            path += decoded;
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

std::string TooLarge(std::size_t maxBytes) {
    return "the reply is larger than the " + std::to_string(maxBytes) + " bytes allowed";
}

}  // namespace

struct HttpClient::Impl {
    // Curl keeps raw pointers to this object and its errorText, so it must stay at one address
    // until easy_cleanup. Held by unique_ptr, it does not move when the vector grows.
    struct Transfer {
        std::shared_ptr<HttpRequest> request;
        CURL* easy = nullptr;
        std::string body;
        std::size_t maxBytes = 0;
        bool tooLarge = false;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    // Counts the bytes after decompression, so a small compressed bomb is refused too.
    static std::size_t Append(char* data, std::size_t size, std::size_t count, void* target) {
        auto& t = *static_cast<Transfer*>(target);
        const std::size_t n = size * count;
        // body never exceeds maxBytes, so the subtraction cannot wrap. With 100 allowed and 90
        // held, a chunk of 16 is refused, since only 10 are left.
        if (n > t.maxBytes - t.body.size()) {
            t.tooLarge = true;
            return 0;  // curl ends the transfer with a write error
        }
        t.body.append(data, n);
        return n;
    }

    const CurlLibrary* api = nullptr;  // loaded at the first network request
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
    // Requests answered without the network (file addresses, bad addresses), completed at Poll.
    std::vector<std::shared_ptr<HttpRequest>> local;

    // Callers may still hold these requests, so each is marked done with an error rather than left
    // waiting for a Poll that will not come. Easy handles leave the multi handle before it is
    // cleaned up. api is set whenever transfers has an entry.
    ~Impl() {
        for (auto& t : transfers) {
            api->multi_remove_handle(multi, t->easy);
            api->easy_cleanup(t->easy);
            t->request->error = "cancelled";
            t->request->done = true;
        }
        for (auto& r : local) {
            r->error = "cancelled";
            r->done = true;
        }
        if (multi) api->multi_cleanup(multi);
    }

    void Finish(Transfer& t, CURLcode result) {
        HttpRequest& r = *t.request;
        long status = 0;
        api->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        r.body = std::move(t.body);
        // Tested first, because stopping in Append shows up only as a general write error. The
        // other size failure is curl's own, from the announced length.
        if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            r.body.clear();
            r.error = TooLarge(t.maxBytes);
        } else if (result != CURLE_OK)
            r.error = t.errorText[0] ? t.errorText : api->easy_strerror(result);
        else if (status < 200 || status > 299)
            r.error = "HTTP status " + std::to_string(status);
        r.done = true;
    }
};

HttpClient::HttpClient() : impl(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() = default;

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, double timeoutSeconds,
                                             std::size_t maxBytes) {
    auto request = std::make_shared<HttpRequest>(url);
    request->maxBytes = maxBytes;
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
        impl->local.push_back(request);
        return request;
    }
    if (!impl->api) {
        std::string why;
        impl->api = CurlLibrary::Get(&why);
        if (!impl->api) {
            request->error = why;
            request->done = true;
            return request;
        }
    }
    if (!impl->multi) impl->multi = impl->api->multi_init();
    auto transfer = std::make_unique<Impl::Transfer>();
    transfer->request = request;
    transfer->maxBytes = maxBytes;
    CURL* easy = impl->api->easy_init();
    if (!impl->multi || !easy) {
        if (easy) impl->api->easy_cleanup(easy);
        request->error = "cannot start a transfer";
        request->done = true;
        return request;
    }
    transfer->easy = easy;
    // At least 1 ms, because curl reads a total time-out of 0 as no limit: 0.0004 s is 0.4 ms, cut
    // to 0, raised to 1.
    const long timeoutMs = std::max(1L, static_cast<long>(timeoutSeconds * 1000));
    impl->api->easy_setopt(easy, CURLOPT_URL, url.c_str());
    impl->api->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed, so the schemes are limited for them as well; a reply cannot lead to
    // a local file.
    impl->api->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    impl->api->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    impl->api->easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    impl->api->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    impl->api->easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    impl->api->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    impl->api->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    impl->api->easy_setopt(easy, CURLOPT_USERAGENT, AppIdentity::Get().userAgent.c_str());
    // Refused before the body when the server says its size.
    impl->api->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    impl->api->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::Append);
    impl->api->easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    impl->api->easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    impl->api->easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (impl->api->multi_add_handle(impl->multi, easy) != CURLM_OK) {
        impl->api->easy_cleanup(easy);
        request->error = "cannot start a transfer";
        request->done = true;
        return request;
    }
    // From here Poll or ~Impl cleans up the easy handle; the failure paths above do it themselves.
    impl->transfers.push_back(std::move(transfer));
    return request;
}

void HttpClient::Poll() {
    if (!impl->local.empty()) {
        auto ready = std::move(impl->local);
        impl->local.clear();
        for (auto& r : ready) {
            if (StartsWithNoCase(r->url, "file://")) {
                const std::string path = PathOfFileUrl(r->url);
                auto bytes = path.empty() ? std::nullopt : Files::ReadBytes(path);
                if (bytes && bytes->size() > r->maxBytes)
                    r->error = TooLarge(r->maxBytes);
                else if (bytes)
                    r->body = std::move(*bytes);
                else
                    r->error = path.empty() ? "bad file address" : "cannot read " + path;
            } else {
                r->error = "unsupported address";
            }
            r->done = true;
        }
    }
    // Past this point api and multi are set, since transfers gets an entry only after both.
    if (impl->transfers.empty()) return;

    int running = 0;
    impl->api->multi_perform(impl->multi, &running);
    int left = 0;
    while (CURLMsg* msg = impl->api->multi_info_read(impl->multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Copied out now, as msg is no longer valid once the handle is removed.
        CURL* easy = msg->easy_handle;
        const CURLcode result = msg->data.result;
        char* owner = nullptr;
        impl->api->easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
        const auto* transfer = reinterpret_cast<Impl::Transfer*>(owner);
        auto it = std::find_if(impl->transfers.begin(), impl->transfers.end(),
                               [&](const auto& t) { return t.get() == transfer; });
        if (it == impl->transfers.end()) continue;
        // The order matters: Finish reads from the handle, the handle must leave multi before its
        // cleanup, and erase frees the buffers curl pointed to, so it comes last.
        impl->Finish(**it, result);
        impl->api->multi_remove_handle(impl->multi, easy);
        impl->api->easy_cleanup(easy);
        impl->transfers.erase(it);
    }
}

int HttpClient::PendingCount() const {
    return static_cast<int>(impl->transfers.size() + impl->local.size());
}

// Escapes byte by byte what is not a letter, digit or one of /-_.~, so PathOfFileUrl gets the same
// path back: "%" is byte 0x25 and becomes "%25". The path must start with "/", or its first part
// would be read as a host.
std::string HttpClient::FileUrl(const std::string& absolutePath) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : absolutePath) {
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += c;
        } else {
            url += '%';
            url += kDigits[b >> 4];
            url += kDigits[b & 0x0F];
        }
    }
    return url;
}

}  // namespace engine
