#pragma once
// The phone's internet as `heli` simulates it: outside addresses are answered by the simulated
// servers added to it (the payment API), else from a table (assets/settings/services.json,
// "internet"); anything else, or everything while offline, fails as a transport error. No
// request leaves the machine. The geo-IP service ("geoIp") answers a GET with
// {"country_code": ...}: the configured code, else the phone's region.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/HttpTransport.h"

namespace services {

class SimulatedInternet final : public engine::HttpTransport {
public:
    // A server behind some addresses; nullopt for a request it does not serve.
    class Server {
    public:
        virtual ~Server() = default;
        virtual std::optional<engine::HttpResponse> Answer(const engine::HttpRequest& request) = 0;
    };

    struct Answer {
        std::string method;  // "GET", "HEAD", "POST"; empty: any
        std::string url;     // compared without the query
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
    };

    struct GeoIp {
        std::string url;          // compared without the query; empty: no geo-IP service
        std::string countryCode;  // two letters; empty: the device's region at the time of asking
    };

    // Problems in the block are added to `problems` and leave that entry out.
    static SimulatedInternet FromJson(const nlohmann::ordered_json& block, std::vector<std::string>& problems);

    void SetOnline(bool online) { _online = online; }
    bool Online() const { return _online; }
    void Add(Answer answer) { _answers.push_back(std::move(answer)); }
    // Asked before the table, in the order added.
    void AddServer(std::shared_ptr<Server> server) { _servers.push_back(std::move(server)); }
    const std::vector<Answer>& Answers() const { return _answers; }
    void SetGeoIp(GeoIp geoIp) { _geoIp = std::move(geoIp); }
    const GeoIp& GeoIpService() const { return _geoIp; }

    engine::HttpResponse Exchange(const engine::HttpRequest& request) override;

private:
    bool _online = true;
    std::vector<Answer> _answers;
    std::vector<std::shared_ptr<Server>> _servers;
    GeoIp _geoIp;
};

}  // namespace services
