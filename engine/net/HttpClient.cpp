#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/net/HttpTransport.h"

namespace engine {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts are needed since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Returns a view into s, so the caller must copy it if the buffer will not last. CR and LF are cut
// at the back because curl passes header lines with their line ending.
std::string_view TrimSpace(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

bool loopbackOnly = false;  // HttpClient::SetLoopbackOnly

void InitCurlOnce() {
    // curl's global setup is shared by the whole process, so one flag covers all clients.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsLoopbackHost(const std::string& host) {
    if (EqualsIgnoreCase(host, "localhost") || host == "[::1]") return true;
    in_addr v4{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

// The host a web address names, parsed as curl parses it; nullopt when the address stays on
// this machine: a loopback host, or no http(s) address at all (curl refuses those itself).
std::optional<std::string> OutsideHost(const std::string& url) {
    const std::string unparsed = "an address that cannot be parsed";
    CURLU* parsed = curl_url();
    if (!parsed) return unparsed;
    std::optional<std::string> outside = unparsed;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(parsed, CURLUPART_HOST, &host, 0);
        const bool web = scheme && (EqualsIgnoreCase(scheme, "http") || EqualsIgnoreCase(scheme, "https"));
        const std::string name = host ? host : "";
        outside = web && !IsLoopbackHost(name) ? std::optional<std::string>(name) : std::nullopt;
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return outside;
}

// One request as the worker runs it. Lives at a fixed address: curl holds pointers into it.
struct Transfer {
    std::uint64_t id = 0;
    HttpRequest request;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
    bool direct = false;  // never through a proxy

    ~Transfer() {
        // The handle goes before the header list, because curl does not copy the list and the
        // handle still refers to it.
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }
};

// Collects the body piece by piece on the worker thread. The limit applies to the total: with a
// limit of 10, a body of exactly 10 bytes is kept and an eleventh stops the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->response.body.size() + n > t->request.maxResponseBytes) {
        // curl will report this abort as a plain write error; the flag lets Finish tell it apart.
        t->tooLarge = true;
        return 0;  // makes curl abort the transfer
    }
    t->response.body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    const std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        t->response.headers.clear();  // a new response begins (after 100 Continue or a redirect)
        return n;
    }
    const size_t colon = line.find(':');
    // Splits at the first colon only, so values such as URLs stay whole. The blank line that ends
    // the headers has no colon and is skipped, but n is still returned because any other count
    // would abort the transfer.
    if (colon != std::string_view::npos) {
        t->response.headers.emplace_back(std::string(TrimSpace(line.substr(0, colon))),
                                         std::string(TrimSpace(line.substr(colon + 1))));
    }
    return n;
}

double EffectiveTimeout(double seconds) {
    // Infinity, NaN, zero and negative values fall back to 30 seconds. The one-day cap gives at
    // most 86,400,000 milliseconds, which fits a 32-bit long.
    return (std::isfinite(seconds) && seconds > 0.0) ? std::min(seconds, 86400.0) : 30.0;
}

bool Configure(Transfer& t) {
    CURL* e = t.easy;
    const HttpRequest& r = t.request;
    bool ok = true;
    auto set = [&](CURLcode code) { ok = ok && code == CURLE_OK; };
    set(curl_easy_setopt(e, CURLOPT_URL, r.url.c_str()));
    set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
    // Dropping a transfer mid-lookup must not wait for DNS (client shutdown stays prompt).
    set(curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L));
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
    set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L));
    set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L));
    set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(EffectiveTimeout(r.timeoutSeconds) * 1000.0)));
    set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxResponseBytes)));
    set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer));
    set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody));
    set(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t));
    set(curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader));
    set(curl_easy_setopt(e, CURLOPT_HEADERDATA, &t));
    set(curl_easy_setopt(e, CURLOPT_PRIVATE, &t));
    if (t.direct) set(curl_easy_setopt(e, CURLOPT_NOPROXY, "*"));

    switch (r.method) {
        case HttpMethod::Get: set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L)); break;
        case HttpMethod::Head: set(curl_easy_setopt(e, CURLOPT_NOBODY, 1L)); break;
        case HttpMethod::Post:
            set(curl_easy_setopt(e, CURLOPT_POST, 1L));
            set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size())));
            set(curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str()));
            break;
    }

    bool hasExpect = false;
    for (const auto& [name, value] : r.headers) {
        hasExpect = hasExpect || EqualsIgnoreCase(name, "Expect");
        // "Name;" is curl's way to send a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* next = curl_slist_append(t.headerList, line.c_str());
        if (!next) return false;
        t.headerList = next;
    }
    // No "Expect: 100-continue" round trip before larger bodies.
    if (!hasExpect) {
        curl_slist* next = curl_slist_append(t.headerList, "Expect:");
        if (!next) return false;
        t.headerList = next;
    }
    set(curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList));
    return ok;
}

// Turns curl's result code into the response fields. An HTTP status such as 404 still counts as a
// completed transfer, with its body kept; only a failed transfer loses its body and gets status 0.
void Finish(Transfer& t, CURLcode code) {
    HttpResponse& res = t.response;
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        res.status = static_cast<int>(status);
        return;
    }
    res.body.clear();
    res.status = 0;
    // Covers both ways of hitting the limit: OnBody stopping the download, and curl refusing a
    // size announced in advance.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        res.error = HttpError::TooLarge;
        res.errorMessage = "response too large";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        res.error = HttpError::Timeout;
        res.errorMessage = "timed out";
    } else {
        res.error = HttpError::Transport;
        res.errorMessage = curl_easy_strerror(code);
        // The buffer often holds more detail than the generic text for the code, and stays empty
        // when curl has nothing to add.
        if (t.errorBuffer[0] != '\0') res.errorMessage += std::string(": ") + t.errorBuffer;
    }
}

}  // namespace

// State shared between the client and its thread. The mutex guards incoming, finished and stop.
// The multi handle belongs to the thread while it runs; from outside only curl_multi_wakeup may be
// called on it, which curl allows from any thread.
struct HttpClient::Worker {
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> incoming;
    std::vector<std::pair<std::uint64_t, HttpResponse>> finished;
    bool stop = false;
    CURLM* multi = nullptr;

    void Run() {
        // Owns the active transfers, keyed by handle. Moving the unique_ptr leaves the Transfer
        // where it is, so curl's pointers stay valid.
        std::map<CURL*, std::unique_ptr<Transfer>> running;
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex);
                if (stop) break;
                // Takes the whole queue at once, so the lock is not held while requests are set
                // up.
                fresh.swap(incoming);
            }
            for (auto& t : fresh) Start(std::move(t), running);

            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = running.find(msg->easy_handle);
                if (it == running.end()) continue;
                // The result must be read before the handle is removed, since removal invalidates
                // msg. Erasing comes last because it destroys the Transfer and its handle.
                Finish(*it->second, msg->data.result);
                curl_multi_remove_handle(multi, msg->easy_handle);
                Complete(*it->second);
                running.erase(it);
            }
            // Sleeps until there is socket activity, a wakeup or one second passes. curl remembers
            // a wakeup sent before the poll begins, so a request queued just before this line is
            // not left waiting.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Shutting down: drop what is still running without waiting for servers.
        for (auto& [easy, t] : running) curl_multi_remove_handle(multi, easy);
    }

    void Start(std::unique_ptr<Transfer> t, std::map<CURL*, std::unique_ptr<Transfer>>& running) {
        t->easy = curl_easy_init();
        if (!t->easy || !Configure(*t) || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
            // A request that cannot start still produces a result, otherwise its operation would
            // stay in flight. The Transfer is freed on return.
            t->response.error = HttpError::Transport;
            t->response.errorMessage = "could not set up the request";
            Complete(*t);
            return;
        }
        CURL* easy = t->easy;
        running.emplace(easy, std::move(t));
    }

    // Takes the mutex itself, so it must not be called with the mutex held. The response is moved
    // out, leaving the Transfer fit only for destruction.
    void Complete(Transfer& t) {
        std::lock_guard lock(mutex);
        finished.emplace_back(t.id, std::move(t.response));
    }
};

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::Head(std::string url) {
    HttpRequest r;
    r.method = HttpMethod::Head;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string_view contentType) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.body = std::move(body);
    // An empty contentType adds no header, and curl then sends its own default type for a POST.
    if (!contentType.empty()) r.headers.emplace_back("Content-Type", std::string(contentType));
    return r;
}

// Appends without replacing, so giving the same name twice sends both. Returning the request
// allows calls to be chained.
HttpRequest& HttpRequest::Header(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    // Returns the first match only; for repeated headers such as Set-Cookie, go through headers
    // directly.
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoreCase(key, name)) return value;
    }
    return std::nullopt;
}

// Starts nothing: the thread and the curl handle are created by the first Send that needs the
// network.
HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    if (_thread.joinable()) {
        {
            std::lock_guard lock(_worker->mutex);
            _worker->stop = true;
        }
        // Cuts the poll short, so the join does not have to wait out its one-second timeout.
        curl_multi_wakeup(_worker->multi);
        _thread.join();
        Pump();  // whatever finished before the stop still counts
        // Only after the join, when the thread can no longer be using the handle.
        curl_multi_cleanup(_worker->multi);
    }
    // Whatever is still registered is marked done with an error, so code holding the operation
    // does not wait for a result that cannot come.
    for (auto& [id, op] : _inFlight) {
        op->_response = HttpResponse{};
        op->_response.error = HttpError::Cancelled;
        op->_response.errorMessage = "cancelled";
        op->_done = true;
    }
}

bool IsHttpsOrLoopback(std::string_view url) {
    CURLU* parsed = curl_url();
    if (!parsed) return false;
    bool ok = false;
    // Only a full address: no guessed scheme, no spaces.
    if (curl_url_set(parsed, CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(parsed, CURLUPART_HOST, &host, 0);
        const std::string name = host ? host : "";
        if (scheme && !name.empty()) {
            ok = EqualsIgnoreCase(scheme, "https") || (EqualsIgnoreCase(scheme, "http") && IsLoopbackHost(name));
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return ok;
}

void HttpClient::SetLoopbackOnly(bool on) { loopbackOnly = on; }
bool HttpClient::LoopbackOnly() { return loopbackOnly; }

void HttpClient::PublishLater(const std::shared_ptr<HttpOperation>& op, HttpResponse response) {
    _inFlight.emplace_back(_nextId, op);
    _localResults.emplace_back(_nextId++, std::move(response));
    ++_pending;
}

std::shared_ptr<HttpOperation> HttpClient::Send(HttpRequest request) {
    auto op = std::make_shared<HttpOperation>();
    if (_transport) {
        PublishLater(op, _transport->Exchange(request));
        return op;
    }
    if (loopbackOnly) {
        if (const auto host = OutsideHost(request.url)) {
            HttpResponse refused;
            refused.error = HttpError::Transport;
            refused.errorMessage = "refused: " + (host->empty() ? std::string("no host") : *host) +
                                   " is not this machine (loopback only)";
            PublishLater(op, std::move(refused));
            return op;
        }
    }
    if (!_thread.joinable()) {
        InitCurlOnce();
        auto worker = std::make_shared<Worker>();
        worker->multi = curl_multi_init();
        if (!worker->multi) {
            Log::Error("HTTP client: curl could not start");
            HttpResponse failed;
            failed.error = HttpError::Transport;
            failed.errorMessage = "HTTP client unavailable";
            PublishLater(op, std::move(failed));
            return op;
        }
        _worker = std::move(worker);
        _thread = std::thread([worker = _worker] { worker->Run(); });
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = _nextId++;
    transfer->request = std::move(request);
    transfer->direct = loopbackOnly;
    _inFlight.emplace_back(transfer->id, op);
    ++_pending;
    {
        std::lock_guard lock(_worker->mutex);
        _worker->incoming.push_back(std::move(transfer));
    }
    curl_multi_wakeup(_worker->multi);
    return op;
}

// Publishes finished results to their operations on the calling thread; an operation changes to
// done only here or in the destructor. Results are moved out under the lock and matched after it
// is released, so the worker is held up only briefly.
void HttpClient::Pump() {
    std::vector<std::pair<std::uint64_t, HttpResponse>> finished;
    finished.swap(_localResults);
    if (_worker) {
        std::lock_guard lock(_worker->mutex);
        for (auto& result : _worker->finished) finished.push_back(std::move(result));
        _worker->finished.clear();
    }
    for (auto& [id, response] : finished) {
        auto it = std::find_if(_inFlight.begin(), _inFlight.end(), [id = id](const auto& e) { return e.first == id; });
        if (it == _inFlight.end()) continue;
        it->second->_response = std::move(response);
        // Set after the response is in place. Erasing the entry then drops only the client's
        // reference, and the caller's pointer keeps the operation alive.
        it->second->_done = true;
        _inFlight.erase(it);
        --_pending;
    }
}

}  // namespace engine
