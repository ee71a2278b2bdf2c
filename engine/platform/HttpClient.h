#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/platform/HttpRequest.h"

namespace engine {

// GET requests over libcurl's multi interface that never block the caller: Get starts a
// transfer, Poll (once a frame) moves every transfer on and completes the finished ones.
// "http://" and "https://" go to the network; "file://" reads a local file (completed at the
// next Poll), so a read-only folder and a server are fetched the same way.
class HttpClient {
  public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Larger than any level file or time reply; a bigger reply fails rather than fill memory.
    static constexpr std::size_t kDefaultMaxBytes = 8 << 20;

    // timeoutSeconds bounds the whole transfer, connection included; a reply of more than
    // maxBytes (after decompression) fails with an error saying so and no body.
    std::shared_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds = 10,
                                     std::size_t maxBytes = kDefaultMaxBytes);
    // Cheap when nothing is in flight.
    void Poll();
    // Transfers started and not yet completed.
    int PendingCount() const;

    // "file:///a%20b" for "/a b".
    static std::string FileUrl(const std::string& absolutePath);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
