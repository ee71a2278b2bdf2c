#pragma once

#include <cstddef>
#include <string>

namespace engine {

// One GET transfer of HttpClient; its fields change only inside HttpClient::Poll.
class HttpRequest {
  public:
    explicit HttpRequest(std::string url) : url(std::move(url)) {}

    const std::string& Url() const { return url; }
    bool IsDone() const { return done; }
    // Done and failed: no connection, a time-out, an unreadable file or a status outside 2xx.
    bool HasError() const { return done && !error.empty(); }
    const std::string& Error() const { return error; }
    // The HTTP status code; 0 for file addresses and when no response arrived.
    int Status() const { return status; }
    // The received bytes (for a failed request, whatever the server sent with its status).
    const std::string& Body() const { return body; }

  private:
    friend class HttpClient;
    std::string url;
    std::string error;
    std::string body;
    int status = 0;
    std::size_t maxBytes = 0;
    bool done = false;
};

}  // namespace engine
