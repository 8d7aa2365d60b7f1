#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/net/Json.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

using engine::HttpClient;
using engine::HttpError;
using engine::HttpOperation;
using engine::HttpRequest;
using heli::test::LoopbackHttpServer;
using heli::test::ScriptedResponse;

// Pumps like a frame loop until the operation is done. The cap only keeps a broken client
// from hanging the test run; nothing is asserted about how long it took.
bool PumpUntilDone(HttpClient& client, const HttpOperation& op) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!op.IsDone() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        client.Pump();
    }
    return op.IsDone();
}

class HttpClientTest : public ::testing::Test {
protected:
    const engine::HttpResponse& Run(HttpRequest request) {
        auto op = client.Send(std::move(request));
        ops.push_back(op);
        EXPECT_TRUE(PumpUntilDone(client, *op));
        return op->Result();
    }

    LoopbackHttpServer server;
    HttpClient client;
    std::vector<std::shared_ptr<HttpOperation>> ops;
};

TEST_F(HttpClientTest, StatusBodyAndHeadersComeBack) {
    server.On("GET", "/ok", ScriptedResponse(200, "hello").Header("X-Trace", "abc"));
    server.On("GET", "/missing", {404, "nope"});
    server.On("GET", "/broken", {500, "oops"});
    server.On("GET", "/moved", ScriptedResponse(302).Header("Location", "/ok"));

    struct Row {
        const char* path;
        bool follow;
        int status;
        bool succeeded;
        const char* body;
    };
    const Row rows[] = {
        {"/ok", false, 200, true, "hello"},
        {"/missing", false, 404, false, "nope"},
        {"/broken", false, 500, false, "oops"},
        {"/moved", false, 302, true, ""},  // redirects are not followed unless asked
        {"/moved", true, 200, true, "hello"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        HttpRequest request = HttpRequest::Get(server.Url(row.path));
        request.followRedirects = row.follow;
        const auto& res = Run(request);
        EXPECT_EQ(res.error, HttpError::None) << res.errorMessage;
        EXPECT_EQ(res.status, row.status);
        EXPECT_EQ(res.Succeeded(), row.succeeded);
        EXPECT_EQ(res.body, row.body);
    }
    EXPECT_EQ(ops[0]->Result().Header("x-trace"), "abc");
    EXPECT_EQ(ops[0]->Result().Header("Content-Type"), "text/plain");
}

TEST_F(HttpClientTest, RequestHeadersAndBodiesArriveAsSent) {
    server.On("POST", "/pay", {201, R"({"id":"p1"})", "application/json"});
    server.On("GET", "/probe", {204});

    const std::string body = engine::JsonObjectBuilder().Set("amount", 199).Set("note", "\"quoted\" \xE2\x82\xAC").ToString();
    HttpRequest post = HttpRequest::Post(server.Url("/pay?x=1"), body);
    post.Header("Zeta", "1").Header("Alpha", "2").Header("Idempotence-Key", "k-42").Header("Beta", "3");
    const auto& res = Run(post);
    EXPECT_EQ(res.status, 201);
    EXPECT_EQ(res.body, R"({"id":"p1"})");

    HttpRequest large = HttpRequest::Post(server.Url("/pay"), std::string(200'000, 'z'), "text/plain");
    EXPECT_EQ(Run(large).status, 201);
    EXPECT_EQ(Run(HttpRequest::Head(server.Url("/probe"))).status, 204);
    HttpRequest emptyPost = HttpRequest::Post(server.Url("/pay"), "", "");
    EXPECT_EQ(Run(emptyPost).status, 201);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/pay");
    EXPECT_EQ(requests[0].query, "x=1");
    EXPECT_EQ(requests[0].body, body);
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    std::vector<std::string> ours;
    for (const auto& [name, value] : requests[0].headers) {
        if (name == "Content-Type" || name == "Zeta" || name == "Alpha" || name == "Idempotence-Key" || name == "Beta") {
            ours.push_back(name + "=" + value);
        }
    }
    EXPECT_EQ(ours, (std::vector<std::string>{"Content-Type=application/json", "Zeta=1", "Alpha=2",
                                               "Idempotence-Key=k-42", "Beta=3"}));
    EXPECT_FALSE(requests[0].Header("Expect").has_value());
    EXPECT_EQ(requests[1].body.size(), 200'000u);
    EXPECT_EQ(requests[2].method, "HEAD");
    EXPECT_EQ(requests[3].body, "");
}

TEST_F(HttpClientTest, ResultAppearsOnlyAfterAPump) {
    server.On("GET", "/ok", {200, "x"});
    auto op = client.Send(HttpRequest::Get(server.Url("/ok")));
    ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(10)));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let the worker finish
    EXPECT_FALSE(op->IsDone());  // finished off-thread, but not yet published
    EXPECT_EQ(client.Pending(), 1u);
    ASSERT_TRUE(PumpUntilDone(client, *op));
    EXPECT_TRUE(op->Succeeded());
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpClientTest, TransportFailuresAreNotStatuses) {
    server.On("GET", "/hang", ScriptedResponse::Hang());
    server.On("GET", "/big", {200, std::string(1024 * 1024 + 1, 'b')});
    server.On("GET", "/fits", {200, std::string(1024 * 1024, 'b')});

    HttpRequest hang = HttpRequest::Get(server.Url("/hang"));
    hang.timeoutSeconds = 1;
    HttpRequest small = HttpRequest::Get(server.Url("/fits"));
    small.maxResponseBytes = 10;

    struct Row {
        const char* name;
        HttpRequest request;
        HttpError error;
        const char* message;  // part of the message, "" for any
    };
    const Row rows[] = {
        {"timeout", hang, HttpError::Timeout, "timed out"},
        {"refused", HttpRequest::Get("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/"),
         HttpError::Transport, ""},
        {"over the default limit", HttpRequest::Get(server.Url("/big")), HttpError::TooLarge, "response too large"},
        {"over a request's limit", small, HttpError::TooLarge, "response too large"},
        {"scheme other than http(s)", HttpRequest::Get("file:///etc/hostname"), HttpError::Transport, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto& res = Run(row.request);
        EXPECT_EQ(res.error, row.error) << res.errorMessage;
        EXPECT_TRUE(res.IsTransportError());
        EXPECT_FALSE(res.Succeeded());
        EXPECT_EQ(res.status, 0);
        EXPECT_FALSE(res.errorMessage.empty());
        EXPECT_NE(res.errorMessage.find(row.message), std::string::npos) << res.errorMessage;
    }
    // Exactly at the limit is fine.
    EXPECT_TRUE(Run(HttpRequest::Get(server.Url("/fits"))).Succeeded());
}

TEST_F(HttpClientTest, TestProgramsReachOnlyThisMachine) {
    ASSERT_TRUE(HttpClient::LoopbackOnly());  // switched on for every test program
    server.On("GET", "/ok", {200, "here"});
    const std::string port = std::to_string(server.Port());
    // A proxy from the environment is bypassed: loopback stays loopback.
    ::setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort())).c_str(), 1);
    struct Row {
        const char* name;
        std::string url;
        bool reaches;
    };
    const Row rows[] = {
        {"loopback address", server.Url("/ok"), true},
        {"localhost", "http://localhost:" + port + "/ok", true},
        {"outside name", "https://example.com/", false},
        {"outside address", "http://192.0.2.1/", false},
        {"outside name that starts like loopback", "http://127.0.0.1.example.com:" + port + "/ok", false},
        {"outside name without a scheme", "example.com/", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.reaches) {
            const auto& res = Run(HttpRequest::Get(row.url));
            EXPECT_TRUE(res.Succeeded()) << res.errorMessage;
            EXPECT_EQ(res.body, "here");
            continue;
        }
        // Refused before any lookup: the answer is there at the next pump.
        auto op = client.Send(HttpRequest::Get(row.url));
        client.Pump();
        ASSERT_TRUE(op->IsDone());
        EXPECT_EQ(op->Result().error, HttpError::Transport);
        EXPECT_NE(op->Result().errorMessage.find("loopback only"), std::string::npos) << op->Result().errorMessage;
    }
    ::unsetenv("http_proxy");
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(HttpClientTest, NonJsonBodyIsHandledByTheReader) {
    server.On("GET", "/html", {502, "<html>Bad gateway</html>", "text/html"});
    const auto& res = Run(HttpRequest::Get(server.Url("/html")));
    EXPECT_FALSE(res.Succeeded());
    EXPECT_FALSE(engine::JsonReader::Parse(res.body).has_value());
}

TEST(HttpClientLifetime, DestroyingTheClientCancelsHungRequests) {
    LoopbackHttpServer server;
    server.On("GET", "/hang", ScriptedResponse::Hang());
    std::shared_ptr<HttpOperation> op;
    {
        HttpClient client;
        op = client.Send(HttpRequest::Get(server.Url("/hang")));  // default 30 s timeout
        ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(10)));
        client.Pump();
        EXPECT_FALSE(op->IsDone());
    }
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Result().error, HttpError::Cancelled);
    EXPECT_FALSE(op->Succeeded());
}

// Throwaway self-signed identity for 127.0.0.1. It is meant to be untrusted: the client
// must refuse it.
const heli::test::TlsIdentity UntrustedIdentity{
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBkDCCATagAwIBAgIUGEZoglDOlc/Rj7O3L8/tECUHf+UwCgYIKoZIzj0EAwIw\n"
    "FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIyNzE1MjYxOFoYDzIxMjYxMjAz\n"
    "MTUyNjE4WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO\n"
    "PQMBBwNCAAQZUwJs7EsA7TnihETmA5gbczie8cnGnDaSR4+XEGl0KKn17gCylJRh\n"
    "544/W/cYv/94qBdQsET4vvpVXEeLR7kvo2QwYjAdBgNVHQ4EFgQUg3aqoZXHqkF6\n"
    "HFShqmiDcYui0aEwHwYDVR0jBBgwFoAUg3aqoZXHqkF6HFShqmiDcYui0aEwDwYD\n"
    "VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0gAMEUC\n"
    "IBaoLpK0l0ZP5EzBWUuek4BofZNz8GmIeLHz4k4aJz93AiEAyE0e03tbSXDbNG5T\n"
    "nYzmisGNFw3rxzpSdfbGdnmfhOs=\n"
    "-----END CERTIFICATE-----\n",
    "-----BEGIN PRIVATE KEY-----\n"
    "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg0uVfj3XaeSNi3zv2\n"
    "nb5/6dNcMhNpHk2nJ1dvDB48tgmhRANCAAQZUwJs7EsA7TnihETmA5gbczie8cnG\n"
    "nDaSR4+XEGl0KKn17gCylJRh544/W/cYv/94qBdQsET4vvpVXEeLR7kv\n"
    "-----END PRIVATE KEY-----\n",
};

TEST(HttpClientTls, VerificationIsAlwaysOn) {
    LoopbackHttpServer tls(UntrustedIdentity);
    tls.On("GET", "/secret", {200, "should never be read"});
    LoopbackHttpServer plain;
    plain.On("GET", "/", {200, "plain"});
    HttpClient client;

    // A server whose certificate nobody vouches for is refused.
    auto untrusted = client.Send(HttpRequest::Get(tls.Url("/secret")));
    // TLS spoken to a plain HTTP server fails as a transport error too.
    std::string plainAsTls = plain.Url("/");
    plainAsTls.replace(0, 4, "https");
    auto mismatch = client.Send(HttpRequest::Get(plainAsTls));

    ASSERT_TRUE(PumpUntilDone(client, *untrusted));
    ASSERT_TRUE(PumpUntilDone(client, *mismatch));
    EXPECT_EQ(untrusted->Result().error, HttpError::Transport);
    EXPECT_NE(untrusted->Result().errorMessage.find("certificate"), std::string::npos)
        << untrusted->Result().errorMessage;
    EXPECT_TRUE(untrusted->Result().body.empty());
    EXPECT_EQ(mismatch->Result().error, HttpError::Transport);
    EXPECT_EQ(tls.RequestCount(), 0u);
}

}  // namespace

TEST(HttpsOrLoopback, OnlyHttpsOrThisMachineInClearText) {
    struct Row {
        const char* url;
        bool allowed;
    };
    const Row rows[] = {
        {"https://ipapi.co/json/", true},
        {"HTTPS://api.example.com", true},
        {"http://127.0.0.1:8080/json/", true},
        {"http://localhost:9/x", true},
        {"http://[::1]:9/x", true},
        {"http://ipapi.co/json/", false},
        {"http://127.0.0.1.example.com/", false},
        {"ftp://127.0.0.1/", false},
        {"ipapi.co/json/", false},
        {"https://", false},
        {"https://exa mple.com/", false},
        {"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(engine::IsHttpsOrLoopback(row.url), row.allowed);
    }
}
