#pragma once
// A scripted HTTP server on 127.0.0.1 for tests (payment API, geo-IP, probes...). It runs in
// its own threads on a free port, answers each method + path with a scripted response, and
// records every request it receives, headers in the order they arrived.
//
//   heli::test::LoopbackHttpServer server;
//   server.On("GET", "/rates", {200, R"({"USD": 1})", "application/json"});
//   client.Send(engine::HttpRequest::Get(server.Url("/rates")));
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace heli::test {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct ScriptedResponse {
    int status = 200;
    HeaderList headers;
    std::string body;
    std::string contentType = "text/plain";
    std::chrono::milliseconds delay{0};  // before answering
    bool hang = false;                   // never answer; released when the server stops

    ScriptedResponse() = default;
    ScriptedResponse(int status_, std::string body_ = {}, std::string contentType_ = "text/plain")
        : status(status_), body(std::move(body_)), contentType(std::move(contentType_)) {}

    ScriptedResponse& Header(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    ScriptedResponse& After(std::chrono::milliseconds wait) {
        delay = wait;
        return *this;
    }
    static ScriptedResponse Hang() {
        ScriptedResponse r;
        r.hang = true;
        return r;
    }
};

struct ReceivedRequest {
    std::string method;
    std::string path;   // without the query
    std::string query;  // after '?', as sent
    HeaderList headers;  // in arrival order
    std::string body;

    std::optional<std::string> Header(std::string_view name) const;  // case-insensitive
};

// A certificate and key (PEM text) for a TLS server.
struct TlsIdentity {
    std::string certificatePem;
    std::string privateKeyPem;
};

class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    // HTTPS with the given identity. Header order is not recorded on this kind.
    explicit LoopbackHttpServer(const TlsIdentity& tls);
    ~LoopbackHttpServer();  // releases hanging requests and stops
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return _port; }
    // "http://127.0.0.1:<port><path>" (https for a TLS server).
    std::string Url(std::string_view path = "/") const;

    // Answers METHOD path; a HEAD without its own script uses the GET one. Unscripted: 404.
    void On(std::string method, std::string path, ScriptedResponse response);

    std::vector<ReceivedRequest> Requests() const;
    std::size_t RequestCount() const;
    // Blocks until at least n requests arrived or the timeout passed; true when they did.
    bool WaitForRequests(std::size_t n, std::chrono::milliseconds timeout) const;

    // A loopback port nothing listens on (for connection-refused cases).
    static int ClosedPort();

    struct Recorder;

private:
    void Start();

    std::shared_ptr<Recorder> _recorder;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    bool _tls = false;
    std::string _certPath;
    std::string _keyPath;
};

}  // namespace heli::test
