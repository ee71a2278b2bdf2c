/*
 * Runs the HTTP client against a small server on this machine, and against file addresses. Get
 * hands back a shared request at once, and Poll moves it along until IsDone, after which its
 * status, body and error can be read. Tests that use the server therefore poll in a loop, while
 * file addresses are finished by a single Poll. Failures are reported through the request itself,
 * whether they come from the server, the connection, a limit or the client's end.
 */
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/platform/Files.h"
#include "engine/platform/LoopbackHttpServer.h"
#include "engine/platform/TempDir.h"

namespace engine {
namespace {

using testing::LoopbackHttpServer;
using testing::TempDir;

// Polls until every request is done; gives up after about five seconds.
bool PollUntilDone(HttpClient& client, std::initializer_list<HttpRequest*> requests) {
    for (int i = 0; i < 1000; ++i) {
        // Poll comes before the check, so requests that this round completes are seen without
        // another wait.
        client.Poll();
        bool all = true;
        for (auto* r : requests) all = all && r->IsDone();
        if (all) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(HttpClientTest, FetchesBodyFromServer) {
    LoopbackHttpServer server;
    // The length, 5 + 1 + 4 + 1 = 11, keeps the zero byte in the body. With the x's added, it is
    // more than one IP packet can carry, so it has to be put together from pieces.
    std::string binary("level\0data\xff", 11);
    binary.append(std::string(100000, 'x'));
    server.Set("/android/levels/1.json", {200, binary, 0});
    HttpClient client;
    auto request = client.Get(server.Url("/android/levels/1.json"), 5);
    EXPECT_FALSE(request->IsDone());
    ASSERT_TRUE(PollUntilDone(client, {request.get()}));
    EXPECT_FALSE(request->HasError()) << request->Error();
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Body(), binary);
    EXPECT_EQ(client.PendingCount(), 0);
}

TEST(HttpClientTest, RepliesLargerThanTheCapFail) {
    LoopbackHttpServer server;
    const std::string big(300000, 'b');
    server.Set("/said", {200, big, 0});
    LoopbackHttpServer::Route unsaid{200, big, 0};
    // Without a stated length the client cannot refuse the reply from its headers; it has to count
    // the bytes as they arrive.
    unsaid.sayLength = false;
    server.Set("/unsaid", unsaid);
    server.Set("/fits", {200, big, 0});
    HttpClient client;
    auto said = client.Get(server.Url("/said"), 5, 100000);
    auto unsaidReply = client.Get(server.Url("/unsaid"), 5, 100000);
    // The limit is inclusive: 300000 bytes pass a limit of 300000.
    auto fits = client.Get(server.Url("/fits"), 5, big.size());
    ASSERT_TRUE(PollUntilDone(client, {said.get(), unsaidReply.get(), fits.get()}));
    for (auto* r : {said.get(), unsaidReply.get()}) {
        EXPECT_TRUE(r->HasError()) << r->Url();
        EXPECT_NE(r->Error().find("larger than the 100000 bytes"), std::string::npos) << r->Error();
        // What arrived before the limit was reached is not handed out as a body.
        EXPECT_TRUE(r->Body().empty());
    }
    EXPECT_FALSE(fits->HasError()) << fits->Error();
    EXPECT_EQ(fits->Body(), big);

    TempDir dir;
    ASSERT_TRUE(Files::WriteAtomic(dir.File("big"), big));
    auto file = client.Get(HttpClient::FileUrl(dir.File("big")), 5, 1000);
    client.Poll();
    EXPECT_TRUE(file->HasError());
    EXPECT_NE(file->Error().find("larger"), std::string::npos);
    EXPECT_GT(HttpClient::kDefaultMaxBytes, 1000000u);
}

TEST(HttpClientTest, StatusOutside2xxIsAnError) {
    LoopbackHttpServer server;
    server.Set("/gone", {404, "not here", 0});
    server.Set("/broken", {500, "oops", 0});
    // 204 carries no body but lies within 2xx, so an empty reply is not an error by itself.
    server.Set("/empty", {204, "", 0});
    HttpClient client;
    auto missing = client.Get(server.Url("/gone"), 5);
    auto broken = client.Get(server.Url("/broken"), 5);
    auto empty = client.Get(server.Url("/empty"), 5);
    ASSERT_TRUE(PollUntilDone(client, {missing.get(), broken.get(), empty.get()}));
    EXPECT_TRUE(missing->HasError());
    // A reply outside 2xx keeps its status next to the error, so callers can tell 404 from 500.
    EXPECT_EQ(missing->Status(), 404);
    EXPECT_NE(missing->Error().find("404"), std::string::npos);
    EXPECT_TRUE(broken->HasError());
    EXPECT_EQ(broken->Status(), 500);
    EXPECT_FALSE(empty->HasError());
    EXPECT_EQ(empty->Status(), 204);
}

TEST(HttpClientTest, FollowsRedirectsOnlyToWebAddresses) {
    TempDir dir;
    ASSERT_TRUE(Files::WriteAtomic(dir.File("secret"), "local"));
    LoopbackHttpServer server;
    server.Set("/moved", {302, "", 0, "/here"});
    server.Set("/here", {200, "arrived", 0});
    // A reply from the web must not make the client read a local file, although the same address
    // is allowed when passed to Get directly.
    server.Set("/to-file", {302, "", 0, HttpClient::FileUrl(dir.File("secret"))});
    HttpClient client;
    auto moved = client.Get(server.Url("/moved"), 5);
    auto toFile = client.Get(server.Url("/to-file"), 5);
    ASSERT_TRUE(PollUntilDone(client, {moved.get(), toFile.get()}));
    EXPECT_FALSE(moved->HasError()) << moved->Error();
    EXPECT_EQ(moved->Body(), "arrived");
    EXPECT_TRUE(toFile->HasError());
    EXPECT_EQ(toFile->Body().find("local"), std::string::npos);
}

TEST(HttpClientTest, SlowServerTimesOut) {
    LoopbackHttpServer server;
    server.Set("/slow", {200, "late", 2000});
    HttpClient client;
    auto request = client.Get(server.Url("/slow"), 0.3);
    ASSERT_TRUE(PollUntilDone(client, {request.get()}));
    EXPECT_TRUE(request->HasError());
    // The time ran out before any reply came, so there is no status to report and it stays 0.
    EXPECT_EQ(request->Status(), 0);
    EXPECT_EQ(request->Body(), "");
}

TEST(HttpClientTest, RefusedConnectionIsAnError) {
    // A bound socket that never listens refuses connections and keeps the port taken.
    const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), size), 0);
    // The address was bound with port 0, which lets the system pick a free one; getsockname tells
    // which. The port is in network byte order, hence ntohs below.
    ASSERT_EQ(::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &size), 0);
    HttpClient client;
    auto request =
        client.Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/", 2);
    // The result is kept so that the socket is closed before ASSERT_TRUE, which leaves the test at
    // once on failure.
    const bool done = PollUntilDone(client, {request.get()});
    ::close(holder);
    ASSERT_TRUE(done);
    EXPECT_TRUE(request->HasError());
    EXPECT_FALSE(request->Error().empty());
}

TEST(HttpClientTest, ReadsFileAddresses) {
    TempDir dir;
    ASSERT_TRUE(Files::WriteAtomic(dir.File("android version.txt"), "{\"version\":3}"));
    HttpClient client;
    const std::string url = HttpClient::FileUrl(dir.File("android version.txt"));
    // The space must be encoded in the address and decoded again on reading, or the file would not
    // be found.
    EXPECT_EQ(url.find(' '), std::string::npos);
    auto found = client.Get(url);
    auto missing = client.Get(HttpClient::FileUrl(dir.File("absent.txt")));
    auto relative = client.Get("file://relative/path");
    auto other = client.Get("ftp://example.invalid/file");
    EXPECT_FALSE(found->IsDone());
    client.Poll();
    for (auto* r : {found.get(), missing.get(), relative.get(), other.get()})
        EXPECT_TRUE(r->IsDone()) << r->Url();
    EXPECT_FALSE(found->HasError()) << found->Error();
    EXPECT_EQ(found->Body(), "{\"version\":3}");
    EXPECT_TRUE(missing->HasError());
    EXPECT_TRUE(relative->HasError());
    EXPECT_TRUE(other->HasError());
}

TEST(HttpClientTest, DestroyingClientCancelsTransfers) {
    LoopbackHttpServer server;
    server.Set("/slow", {200, "late", 2000});
    // Declared outside the block so that the request outlives its client.
    std::shared_ptr<HttpRequest> request;
    {
        HttpClient client;
        request = client.Get(server.Url("/slow"), 5);
        client.Poll();
    }
    // The client's destructor has to finish what is pending, with an error; otherwise whoever
    // holds the request would wait for an end that no Poll can bring.
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->HasError());
}

TEST(HttpClientTest, PollWithNothingPendingIsHarmless) {
    HttpClient client;
    client.Poll();
    EXPECT_EQ(client.PendingCount(), 0);
}

}  // namespace
}  // namespace engine
