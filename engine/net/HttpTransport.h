#pragma once
// Answers requests in place of the network. The headless runner gives its HTTP client one so
// that no run sends traffic off the machine; without one the client speaks libcurl.
#include "engine/net/HttpClient.h"

namespace engine {

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Called on the main thread inside HttpClient::Send; the answer is published by the next Pump.
    virtual HttpResponse Exchange(const HttpRequest& request) = 0;
};

}  // namespace engine
