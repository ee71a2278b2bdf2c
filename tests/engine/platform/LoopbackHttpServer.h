/*
 * Answers HTTP requests on the loopback interface with replies a test has set beforehand. The
 * constructor binds a socket and starts a worker that accepts a client, reads its request headers,
 * looks the path up, waits out the route's delay, replies and closes. The test's thread and the
 * worker share the routes and the stop flag under one mutex, and the request count as an atomic.
 * Destruction raises the flag, wakes a delayed reply and joins the worker before closing the
 * listener.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace engine::testing {

// A minimal HTTP/1.1 server on 127.0.0.1 with a free port, serving fixed routes from its own
// thread, one connection at a time; each route may wait before answering.
class LoopbackHttpServer {
  public:
    // The worker copies the route for each request, so a later Set affects only requests not yet
    // looked up.
    struct Route {
        int status = 200;
        std::string body;
        int delayMs = 0;
        std::string location;   // sent as a Location header when set
        bool sayLength = true;  // false: no Content-Length, the body ends with the connection
    };

    LoopbackHttpServer() {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The port in the address is still 0, which makes the kernel choose one; getsockname then
        // reads the choice back. If a step fails, port stays 0.
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            ::listen(listener, 8) == 0 &&
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            port = ntohs(address.sin_port);
        // Started in the body because worker is declared before the mutex, flag and routes, which
        // must exist before Serve touches them.
        worker = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        {
            // The lock keeps the flag from changing between the worker's check and its sleep,
            // which would lose the wake-up. It is released before join, as Serve needs it to see
            // the flag.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        worker.join();
        ::close(listener);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void Set(const std::string& path, Route route) {
        std::lock_guard lock(mutex);
        routes[path] = std::move(route);
    }
    int Port() const { return port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // Counts requests whose headers arrived whole, including those answered with 404 or dropped at
    // shutdown.
    int RequestCount() const { return requests; }

  private:
    void Serve() {
        for (;;) {
            {
                std::lock_guard lock(mutex);
                if (stopping) return;
            }
            pollfd p{listener, POLLIN, 0};
            // The 20 ms limit lets the loop look at the stop flag again when no client comes.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            Answer(client);
            ::close(client);
        }
    }

    void Answer(int client) {
        std::string request;
        char buffer[4096];
        // Headers may arrive in pieces, so the blank line is sought in all the text gathered so
        // far. A request body is not waited for.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{client, POLLIN, 0};
            // A client silent for two seconds is dropped, so it cannot hold the only worker for
            // good.
            if (::poll(&p, 1, 2000) <= 0) return;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        ++requests;
        // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, giving "/a". A query string
        // stays part of the path and of the lookup.
        const auto start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        Route route{404, "no route", 0};
        {
            std::unique_lock lock(mutex);
            if (auto it = routes.find(path); it != routes.end()) route = it->second;
            // Waiting releases the mutex, so Set still works during a delay. A true result means
            // shutdown, and the client gets no reply.
            if (wake.wait_for(lock, std::chrono::milliseconds(route.delayMs),
                              [this] { return stopping; }))
                return;
        }
        const std::string reply =
            "HTTP/1.1 " + std::to_string(route.status) +
            " Whatever\r\nContent-Type: text/plain\r\n" +
            (route.location.empty() ? "" : "Location: " + route.location + "\r\n") +
            (route.sayLength ? "Content-Length: " + std::to_string(route.body.size()) + "\r\n"
                             : "") +
            "Connection: close\r\n\r\n" + route.body;
        std::size_t sent = 0;
        while (sent < reply.size()) {
            // send may take only part of the reply, hence the loop. MSG_NOSIGNAL turns a closed
            // peer into an error return instead of a SIGPIPE that would end the test program.
            const ssize_t n =
                ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    int listener = -1;
    int port = 0;
    std::thread worker;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::map<std::string, Route> routes;
    std::atomic<int> requests{0};
};

}  // namespace engine::testing
