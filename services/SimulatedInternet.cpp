/*
 * Answers HTTP requests from memory, using tables that FromJson fills from a settings block.
 * Exchange tries its sources in a fixed order: the offline switch, the added servers, the answer
 * table, then the geo-IP service. The first source that matches decides the response, and a
 * request nothing matches ends as a transport error.
 */
#include "services/SimulatedInternet.h"

#include "engine/device/Device.h"
#include "engine/device/DeviceSettings.h"

namespace services {
namespace {

std::string_view MethodName(engine::HttpMethod m) {
    switch (m) {
        case engine::HttpMethod::Get: return "GET";
        case engine::HttpMethod::Post: return "POST";
        case engine::HttpMethod::Head: return "HEAD";
    }
    return "GET";
}

// Cuts at the first '?' or '#', so "host/a?x=1#top" becomes "host/a". The result points into the
// argument's characters, which must stay alive while it is used.
std::string_view WithoutQuery(std::string_view url) {
    const size_t cut = url.find_first_of("?#");
    return cut == std::string_view::npos ? url : url.substr(0, cut);
}

void ReadGeoIp(const nlohmann::ordered_json& block, SimulatedInternet& net, std::vector<std::string>& problems) {
    if (!block.is_object() || !block.contains("url") || !block["url"].is_string() || block["url"].get<std::string>().empty()) {
        problems.push_back("internet.geoIp: needs a \"url\" text");
        return;
    }
    SimulatedInternet::GeoIp geoIp{block["url"].get<std::string>(), {}};
    for (const auto& [key, value] : block.items()) {
        // An unknown key is only reported; the service is still set up.
        if (key != "url" && key != "countryCode") problems.push_back("internet.geoIp." + key + ": unknown setting");
    }
    if (auto it = block.find("countryCode"); it != block.end()) {
        const auto code = it->is_string() ? engine::DeviceSettings::RegionFromCode(it->get<std::string>()) : std::nullopt;
        if (!code) {
            problems.push_back("internet.geoIp.countryCode: not a two-letter country code");
            // Returning before SetGeoIp leaves the whole geo-IP service off, since its stored
            // address stays empty.
            return;
        }
        geoIp.countryCode = *code;
    }
    net.SetGeoIp(std::move(geoIp));
}

}  // namespace

SimulatedInternet SimulatedInternet::FromJson(const nlohmann::ordered_json& block, std::vector<std::string>& problems) {
    SimulatedInternet net;
    if (!block.is_object()) {
        if (!block.is_null()) problems.push_back("internet: not an object");
        return net;
    }
    if (auto it = block.find("online"); it != block.end()) {
        if (it->is_boolean()) net._online = it->get<bool>();
        else problems.push_back("internet.online: not a boolean");
    }
    if (auto it = block.find("geoIp"); it != block.end()) ReadGeoIp(*it, net, problems);
    if (auto it = block.find("answers"); it != block.end()) {
        if (!it->is_array()) {
            problems.push_back("internet.answers: not a list");
            // The online flag and the geo-IP service read above are kept; only the table stays
            // empty.
            return net;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& a = (*it)[i];
            const std::string where = "internet.answers[" + std::to_string(i) + "]";
            if (!a.is_object() || !a.contains("url") || !a["url"].is_string()) {
                problems.push_back(where + ": needs a \"url\" text");
                continue;
            }
            Answer answer;
            answer.url = a["url"].get<std::string>();
            if (a.contains("method") && a["method"].is_string()) answer.method = a["method"].get<std::string>();
            if (a.contains("status")) {
                // An entry without a status keeps the default 200. One with, say, 99 or "200" as
                // text is reported and dropped, and the loop goes on to the next.
                if (a["status"].is_number_integer() && a["status"] >= 100 && a["status"] <= 599) {
                    answer.status = a["status"].get<int>();
                } else {
                    problems.push_back(where + ".status: not an HTTP status");
                    continue;
                }
            }
            if (a.contains("body") && a["body"].is_string()) answer.body = a["body"].get<std::string>();
            if (a.contains("contentType") && a["contentType"].is_string()) answer.contentType = a["contentType"].get<std::string>();
            net._answers.push_back(std::move(answer));
        }
    }
    return net;
}

engine::HttpResponse SimulatedInternet::Exchange(const engine::HttpRequest& request) {
    engine::HttpResponse r;
    if (!_online) {
        r.error = engine::HttpError::Transport;
        r.errorMessage = "no network (simulated)";
        return r;
    }
    for (const auto& server : _servers) {
        // An empty optional passes the request on to the next server, and after the last one to
        // the table.
        if (auto answer = server->Answer(request)) return std::move(*answer);
    }
    const std::string_view method = MethodName(request.method);
    const std::string_view url = WithoutQuery(request.url);
    for (const Answer& a : _answers) {
        // A HEAD is answered by a GET entry too, as servers do.
        const bool methodMatches = a.method.empty() || a.method == method || (method == "HEAD" && a.method == "GET");
        // Both sides lose their query, so an entry for "host/a" answers "host/a?x=1". The first
        // match in list order wins, which makes a later entry for the same method and address
        // unreachable.
        if (!methodMatches || WithoutQuery(a.url) != url) continue;
        r.status = a.status;
        // A HEAD response carries the status and content type of the entry but no body.
        if (request.method != engine::HttpMethod::Head) r.body = a.body;
        if (!a.contentType.empty()) r.headers.emplace_back("Content-Type", a.contentType);
        return r;
    }
    // Reached only when no table entry matched, so a table answer for the same address takes
    // precedence. Unlike the table, this service does not answer HEAD.
    if (!_geoIp.url.empty() && request.method == engine::HttpMethod::Get && WithoutQuery(_geoIp.url) == url) {
        const std::string code = _geoIp.countryCode.empty() ? engine::Device::Region() : _geoIp.countryCode;
        r.status = 200;
        r.body = nlohmann::ordered_json{{"country_code", code}}.dump();
        r.headers.emplace_back("Content-Type", "application/json");
        return r;
    }
    // No status is set here: the caller sees a failed connection, not a server's refusal such as
    // 404.
    r.error = engine::HttpError::Transport;
    r.errorMessage = "could not resolve host (simulated)";
    return r;
}

}  // namespace services
