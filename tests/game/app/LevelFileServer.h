/*
 * Serves canned replies over loopback and records each path asked for, so a test can drive a real
 * HTTP client. The test thread fills routes through Set while server threads run Answer; the mutex
 * guards the routes and the request list they share. Answer copies the route, waits out its stall,
 * then sends the body chunked, whole, or cut short of its declared length.
 */
#pragma once

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tw::testing {

// A level file server on 127.0.0.1 (cpp-httplib, own threads) with routes that can lie:
// a declared length longer than the bytes sent, or a stall before the answer.
class LevelFileServer {
  public:
    struct Route {
        int status = 200;
        std::string body;
        std::size_t declaredLength = 0;  // > body size: the connection drops after the body
        int stallMs = 0;
        bool chunked = false;  // no declared length: the size is known only as bytes arrive
    };

    LevelFileServer() {
        server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Answer(req, res);
        });
        // Binding comes before the thread starts, so port is known and BaseUrl works as soon as
        // the constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        worker = std::thread([this] { server.listen_after_bind(); });
    }
    ~LevelFileServer() {
        // Set first so that a stalled Answer leaves its wait early; otherwise the join could last
        // the full stallMs.
        stopping = true;
        server.stop();
        worker.join();
    }
    LevelFileServer(const LevelFileServer&) = delete;
    LevelFileServer& operator=(const LevelFileServer&) = delete;

    // The base ends in a slash, so callers append a bare file name, while the keys given to Set
    // begin with the slash.
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    void Set(const std::string& path, Route route) {
        std::lock_guard lock(mutex);
        routes[path] = std::move(route);
    }
    // The paths asked for, in order.
    std::vector<std::string> Requests() const {
        std::lock_guard lock(mutex);
        return requests;
    }

  private:
    void Answer(const httplib::Request& req, httplib::Response& res) {
        // A copy lets the lock go before the stall, so other requests and Set are not held up
        // meanwhile.
        Route route;
        {
            std::lock_guard lock(mutex);
            requests.push_back(req.path);
            auto it = routes.find(req.path);
            if (it == routes.end()) {
                res.status = 404;
                return;
            }
            route = it->second;
        }
        // The wait goes in steps of 10 ms, so a stallMs of 25 sleeps three times.
        for (int waited = 0; waited < route.stallMs && !stopping; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.status = route.status;
        if (route.chunked) {
            res.set_chunked_content_provider(
                "application/octet-stream",
                [body = route.body](std::size_t offset, httplib::DataSink& sink) {
                    if (offset >= body.size()) {
                        sink.done();
                        return true;
                    }
                    sink.write(body.data() + offset,
                               std::min<std::size_t>(64 << 10, body.size() - offset));
                    return true;
                });
            return;
        }
        // The default length of 0 also lands here and gives an honest reply.
        if (route.declaredLength <= route.body.size()) {
            res.set_content(route.body, "application/octet-stream");
            return;
        }
        res.set_content_provider(
            route.declaredLength, "application/octet-stream",
            [body = route.body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset >= body.size()) return false;  // drops the connection
                sink.write(body.data() + offset, body.size() - offset);
                return true;
            });
    }

    httplib::Server server;
    std::thread worker;
    int port = 0;
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    std::map<std::string, Route> routes;
    std::vector<std::string> requests;
};

}  // namespace tw::testing
