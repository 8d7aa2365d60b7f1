#pragma once
// HTTP(S) requests on libcurl, run on one worker thread owned by the client. Results land on
// the main thread: an operation reports IsDone() only after a later HttpClient::Pump(), which
// the runtime calls at the start of each frame.
//
//   auto op = client.Send(HttpRequest::Get(url));
//   ... frames later ...
//   if (op->IsDone() && op->Result().Succeeded()) Use(op->Result().body);
//
// TLS peer and host verification are always on; only http and https are spoken; redirects
// are followed only when the request asks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class HttpTransport;

enum class HttpMethod { Get, Post, Head };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;  // sent in this order
    std::string body;     // POST only
    double timeoutSeconds = 30.0;
    std::size_t maxResponseBytes = 1024 * 1024;
    bool followRedirects = false;

    static HttpRequest Get(std::string url);
    static HttpRequest Head(std::string url);
    static HttpRequest Post(std::string url, std::string body, std::string_view contentType = "application/json");
    HttpRequest& Header(std::string name, std::string value);
};

enum class HttpError {
    None,
    Transport,  // could not connect, TLS failure, connection reset, ...
    Timeout,
    TooLarge,   // the response body passed the request's limit
    Cancelled,  // the client went away first
};

struct HttpResponse {
    HttpError error = HttpError::None;
    std::string errorMessage;  // set with error; never an HTTP status text
    int status = 0;            // 0 when no response came
    std::string body;
    HttpHeaders headers;       // as received, in order

    bool Succeeded() const { return error == HttpError::None && status > 0 && status < 400; }
    bool IsTransportError() const { return error != HttpError::None; }
    bool TimedOut() const { return error == HttpError::Timeout; }
    // First header with this name, compared case-insensitively.
    std::optional<std::string> Header(std::string_view name) const;
};

class HttpOperation {
public:
    bool IsDone() const { return _done; }
    // Valid once IsDone(); before that, an empty response.
    const HttpResponse& Result() const { return _response; }
    bool Succeeded() const { return _done && _response.Succeeded(); }

private:
    friend class HttpClient;
    bool _done = false;
    HttpResponse _response;
};

// True for an https address, or an http one to this machine (the tests' loopback servers):
// where an address taken from settings may be sent, so nothing leaves the phone in clear text.
bool IsHttpsOrLoopback(std::string_view url);

class HttpClient final : public EngineSystem {
public:
    HttpClient();
    ~HttpClient() override;  // cancels what is still running and joins the worker promptly
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpOperation> Send(HttpRequest request);
    // Publishes finished results to their operations. Main thread only.
    void Pump();
    // Requests sent and not yet published.
    std::size_t Pending() const { return _pending; }

    void OnFrameStart() override { Pump(); }

    // Requests sent from now on go to `transport` instead of libcurl; null returns to libcurl.
    void SetTransport(std::shared_ptr<HttpTransport> transport) { _transport = std::move(transport); }
    bool HasTransport() const { return _transport != nullptr; }

    // For test programs: libcurl requests to any host but this machine fail at once, before a
    // name is looked up, and proxies are bypassed. Process-wide; transports are not affected.
    static void SetLoopbackOnly(bool on);
    static bool LoopbackOnly();

    struct Worker;  // the curl side, shared with the worker thread

private:
    // Answers `op` without the worker; published by the next Pump like a network result.
    void PublishLater(const std::shared_ptr<HttpOperation>& op, HttpResponse response);

    std::shared_ptr<Worker> _worker;
    std::shared_ptr<HttpTransport> _transport;
    std::thread _thread;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<HttpOperation>>> _inFlight;
    std::vector<std::pair<std::uint64_t, HttpResponse>> _localResults;  // failed before reaching the worker
    std::uint64_t _nextId = 1;
    std::size_t _pending = 0;
};

}  // namespace engine
