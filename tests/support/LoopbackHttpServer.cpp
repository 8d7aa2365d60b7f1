/*
 * Runs an httplib server on a loopback port and answers from a table of scripts keyed by method
 * and path. Start binds the port, then a thread runs the accept loop; each request reaches
 * Recorder::Handle, which stores it, wakes waiting tests and sends the scripted answer. The plain
 * server reads through a stream that also keeps the raw bytes, so headers can be listed in arrival
 * order; the TLS server uses httplib's own header map. One mutex guards scripts, requests and the
 * stop flag, and the destructor must raise that flag before it joins the thread.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace heli::test {
namespace {

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts matter because tolower is undefined for negative char values.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Returns a view into the input, so the text behind it must outlive the result.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The header lines of the first request in `raw`, in order (the request line skipped).
HeaderList ParseRawHeaders(std::string_view raw) {
    HeaderList headers;
    const std::size_t end = raw.find("\r\n\r\n");
    // Without the blank line the head is incomplete, and no headers are reported.
    if (end == std::string_view::npos) return headers;
    // The cut also removes the last header's own line end, so the loop below has to accept a final
    // line without one.
    raw = raw.substr(0, end);
    std::size_t lineEnd = raw.find("\r\n");
    // A request line with no headers after it.
    if (lineEnd == std::string_view::npos) return headers;
    raw.remove_prefix(lineEnd + 2);
    while (!raw.empty()) {
        lineEnd = raw.find("\r\n");
        const std::string_view line = raw.substr(0, lineEnd);
        // On the last line no line end is found and the whole rest is consumed, which ends the
        // loop.
        raw.remove_prefix(lineEnd == std::string_view::npos ? raw.size() : lineEnd + 2);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        // Splits at the first colon only, so "X-Time: 10:30" gives "X-Time" and "10:30". The views
        // are copied into strings because the raw buffer goes away with its stream.
        headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
    }
    return headers;
}

// A plain socket stream that keeps the bytes of the request head as they arrive, so the
// header order (which httplib's sorted header map loses) can be recorded.
class TappedStream final : public httplib::Stream {
public:
    // Borrows the socket; process_and_close_socket closes it after the stream is gone.
    TappedStream(int sock, int timeoutMs) : _sock(sock), _timeoutMs(timeoutMs) {}

    bool is_readable() const override { return Wait(POLLIN); }
    bool is_writable() const override { return Wait(POLLOUT); }

    ssize_t read(char* ptr, size_t size) override {
        // Waiting first gives the read a time limit, and running out of time counts as an error.
        if (!is_readable()) return -1;
        const ssize_t n = ::recv(_sock, ptr, size, 0);
        // The limit is checked before appending, so the last piece may carry the buffer past 64
        // KiB. Body bytes may land here too, but the parser stops at the first blank line.
        if (n > 0 && _raw.size() < 64 * 1024) _raw.append(ptr, static_cast<std::size_t>(n));
        return n;
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        // MSG_NOSIGNAL turns a write to a closed connection into an error result; otherwise
        // SIGPIPE could end the test process.
        return ::send(_sock, ptr, size, MSG_NOSIGNAL);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
    socket_t socket() const override { return _sock; }

    const std::string& Raw() const { return _raw; }

private:
    bool Wait(short events) const {
        pollfd p{_sock, events, 0};
        int r = 0;
        // A signal can interrupt poll, which is no timeout, so the wait starts again with the full
        // time.
        do {
            r = ::poll(&p, 1, _timeoutMs);
        } while (r < 0 && errno == EINTR);
        return r > 0;
    }
    void Address(bool local, std::string& ip, int& port) const {
        sockaddr_in addr{};
        socklen_t len = sizeof addr;
        const int r = local ? ::getsockname(_sock, reinterpret_cast<sockaddr*>(&addr), &len)
                            : ::getpeername(_sock, reinterpret_cast<sockaddr*>(&addr), &len);
        // On failure ip and port keep the values the caller passed in.
        if (r != 0) return;
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text);
        ip = text;
        port = ntohs(addr.sin_port);
    }

    int _sock;
    int _timeoutMs;
    std::string _raw;
};

// Links the handler to the stream it is served from. httplib calls the handler on the thread that
// runs process_request, so parallel connections each see their own stream. It stays null for the
// TLS server.
thread_local const TappedStream* currentStream = nullptr;

// Replaces httplib's handling of an accepted socket so that requests are read through
// TappedStream.
class TappedServer final : public httplib::Server {
private:
    bool process_and_close_socket(socket_t sock) override {
        bool ok = false;
        {
            // Waits up to 2000 ms, the same two seconds that Start gives the server.
            TappedStream stream(sock, 2000);
            currentStream = &stream;
            bool closed = false;
            // One request per connection keeps the tap simple.
            ok = process_request(stream, true, closed, nullptr);
            // The thread can serve another connection later, so the pointer must not outlive the
            // stream.
            currentStream = nullptr;
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }
};

void WriteFile(const std::string& path, const std::string& text) {
    // Binary mode writes the PEM text unchanged, and an older file of the same name is emptied.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

// Shared by the server object and the route handlers, so it lives as long as either needs it.
struct LoopbackHttpServer::Recorder {
    mutable std::mutex mutex;
    // Serves two kinds of waiters, tests waiting for requests and handlers waiting for the stop,
    // so notify_all is needed and each waiter checks its own condition.
    mutable std::condition_variable changed;
    std::map<std::pair<std::string, std::string>, ScriptedResponse> scripts;
    std::vector<ReceivedRequest> requests;
    bool stopping = false;

    void Handle(const httplib::Request& req, httplib::Response& res) {
        ReceivedRequest received;
        received.method = req.method;
        received.path = req.path;
        received.body = req.body;
        // Taken from the raw target, so it stays undecoded: "/rates?a=1" gives "a=1".
        if (const std::size_t q = req.target.find('?'); q != std::string::npos) received.query = req.target.substr(q + 1);
        if (currentStream) {
            received.headers = ParseRawHeaders(currentStream->Raw());
        } else {
            for (const auto& [name, value] : req.headers) {
                // httplib adds these four entries itself; the client did not send them.
                if (name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT") {
                    received.headers.emplace_back(name, value);
                }
            }
        }

        std::unique_lock lock(mutex);
        // Stored before a script is looked up, so unscripted, delayed and hanging requests count
        // at once.
        requests.push_back(std::move(received));
        changed.notify_all();

        auto it = scripts.find({req.method, req.path});
        // A script made for HEAD itself wins over the GET one.
        if (it == scripts.end() && req.method == "HEAD") it = scripts.find({"GET", req.path});
        if (it == scripts.end()) {
            res.status = 404;
            res.set_content("no script for " + req.method + " " + req.path, "text/plain");
            return;
        }
        // A copy, because the waits below release the mutex and On may replace the entry
        // meanwhile.
        const ScriptedResponse script = it->second;
        if (script.hang) {
            // Waiting gives up the mutex, so other requests and the test's own calls go on during
            // a hang.
            changed.wait(lock, [&] { return stopping; });
            res.status = 503;
            return;
        }
        if (script.delay.count() > 0) {
            // A new request also wakes this wait, but the condition sends it back to sleep for the
            // remaining time. A stop ends the delay early, and the scripted answer is still given.
            changed.wait_for(lock, script.delay, [&] { return stopping; });
        }
        // From here on only the local copy is used.
        lock.unlock();
        res.status = script.status;
        for (const auto& [name, value] : script.headers) res.set_header(name, value);
        res.set_content(script.body, script.contentType);
    }
};

std::optional<std::string> ReceivedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        // With repeated headers the first one to arrive is returned.
        if (EqualsIgnoreCase(key, name)) return value;
    }
    return std::nullopt;
}

LoopbackHttpServer::LoopbackHttpServer() : _recorder(std::make_shared<Recorder>()) {
    _server = std::make_unique<TappedServer>();
    Start();
}

LoopbackHttpServer::LoopbackHttpServer(const TlsIdentity& tls) : _recorder(std::make_shared<Recorder>()), _tls(true) {
    // Together with the process id this keeps file names apart between servers and between test
    // processes; the first server gets a name ending in "-1".
    static std::atomic<int> counter{0};
    const std::string stem = (std::filesystem::temp_directory_path() /
                              ("heli-loopback-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)))
                                 .string();
    _certPath = stem + ".crt";
    _keyPath = stem + ".key";
    // Written to disk because this SSLServer constructor takes file paths.
    WriteFile(_certPath, tls.certificatePem);
    WriteFile(_keyPath, tls.privateKeyPem);
    auto server = std::make_unique<httplib::SSLServer>(_certPath.c_str(), _keyPath.c_str());
    if (!server->is_valid()) throw std::runtime_error("loopback TLS server: bad certificate or key");
    _server = std::move(server);
    Start();
}

void LoopbackHttpServer::Start() {
    _server->set_read_timeout(2, 0);
    _server->set_write_timeout(2, 0);
    // One request per connection, as the plain server's own socket handling does.
    _server->set_keep_alive_max_count(1);
    // Catch-all routes (not the pre-routing hook, which runs before the body is read).
    const auto handler = [recorder = _recorder](const httplib::Request& req, httplib::Response& res) {
        recorder->Handle(req, res);
    };
    const std::string any = ".*";
    _server->Get(any, handler).Post(any, handler).Put(any, handler).Patch(any, handler);
    _server->Delete(any, handler).Options(any, handler);
    // Binding happens before the thread starts, so the port is known when the constructor returns.
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("loopback server: cannot bind 127.0.0.1");
    // Holds a plain pointer to the server, which is why the destructor joins the thread before the
    // members go.
    _thread = std::thread([server = _server.get()] { server->listen_after_bind(); });
    // stop() only works once the accept loop runs.
    while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard lock(_recorder->mutex);
        // Set under the mutex so that a handler about to wait cannot miss it. Stopping first would
        // leave the join waiting for a hanging handler.
        _recorder->stopping = true;
    }
    _recorder->changed.notify_all();
    _server->stop();
    if (_thread.joinable()) _thread.join();
    std::error_code ec;
    // The error_code form does not throw, so a file that cannot be removed does no harm in a
    // destructor. For plain HTTP both paths are empty.
    if (!_certPath.empty()) std::filesystem::remove(_certPath, ec);
    if (!_keyPath.empty()) std::filesystem::remove(_keyPath, ec);
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
    // The path is appended as it is, so it has to start with a slash.
    return std::string(_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

void LoopbackHttpServer::On(std::string method, std::string path, ScriptedResponse response) {
    std::lock_guard lock(_recorder->mutex);
    // A second call for the same method and path replaces the first script; a request already
    // being answered keeps its copy.
    _recorder->scripts.insert_or_assign({std::move(method), std::move(path)}, std::move(response));
}

std::vector<ReceivedRequest> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(_recorder->mutex);
    // Returns a snapshot that later requests do not change.
    return _recorder->requests;
}

std::size_t LoopbackHttpServer::RequestCount() const {
    std::lock_guard lock(_recorder->mutex);
    return _recorder->requests.size();
}

bool LoopbackHttpServer::WaitForRequests(std::size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(_recorder->mutex);
    // Counts all requests since the server started, not just new ones, and returns at once if n
    // have already arrived.
    return _recorder->changed.wait_for(lock, timeout, [&] { return _recorder->requests.size() >= n; });
}

int LoopbackHttpServer::ClosedPort() {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0) return 1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname then reads back.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 1;
    if (::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        port = ntohs(addr.sin_port);
    }
    ::close(sock);  // bound but never listening: connections are refused
    // Stays 1 if binding or reading the port failed.
    return port;
}

}  // namespace heli::test
