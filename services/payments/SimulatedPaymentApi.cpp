/*
 * Answers the HTTP requests of a small payment service from a list of payments held in memory.
 * Answer sorts out which requests belong to it, checks the authorization and hands over to Create
 * or Status, which add their own fields to the one log line it writes at the end. Payments are
 * kept in creation order and not removed. OpenedInBrowser is the only step that lets a payment
 * leave "pending"; status requests then count it towards its outcome.
 */
#include "services/payments/SimulatedPaymentApi.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/net/Base64.h"
#include "services/SettingsBlock.h"

namespace services {
namespace {

constexpr std::string_view Sdk = "payment_api";

// Cuts at the first '?' or '#'. With neither, find_first_of gives npos and substr keeps the whole
// address.
std::string_view WithoutQuery(std::string_view url) { return url.substr(0, url.find_first_of("?#")); }

engine::HttpResponse Json(int status, const nlohmann::ordered_json& body) {
    engine::HttpResponse r;
    r.status = status;
    r.body = body.dump();
    r.headers.emplace_back("Content-Type", "application/json");
    return r;
}

// The API's error form: no "confirmation", no "status".
engine::HttpResponse Error(int status, std::string_view code, std::string_view description) {
    return Json(status, {{"type", "error"}, {"id", "simulated-error"}, {"code", code}, {"description", description}});
}

std::string_view OutcomeText(SimulatedPaymentApiConfig::Outcome outcome) {
    return outcome == SimulatedPaymentApiConfig::Outcome::Canceled ? "canceled" : "succeeded";
}

}  // namespace

// A block that is not an object gives the defaults, whose shop id and key are empty, so requests
// are then answered with 401.
SimulatedPaymentApiConfig SimulatedPaymentApiConfig::FromJson(const nlohmann::ordered_json& b, std::vector<std::string>& problems) {
    SimulatedPaymentApiConfig c;
    SettingsBlock block(b, "paymentApi", problems);
    if (!block.IsObject()) return c;
    block.KnownKeys({"url", "shopId", "secretKey", "pendingAnswers", "outcome", "confirmationUrl"});
    block.Text("url", c.url);
    block.Text("shopId", c.shopId);
    block.Text("secretKey", c.secretKey);
    block.Whole("pendingAnswers", c.pendingAnswers, 0, 1000000);
    block.Enum("outcome", c.outcome);
    block.Text("confirmationUrl", c.confirmationUrl);
    return c;
}

SimulatedPaymentApi::SimulatedPaymentApi(SimulatedPaymentApiConfig config, std::shared_ptr<EventsLog> events)
    : _config(std::move(config)), _events(std::move(events)) {}

void SimulatedPaymentApi::Record(const EventsLog::Line& line) {
    if (_events) _events->Write(line);
}

bool SimulatedPaymentApi::Authorized(const engine::HttpRequest& request) const {
    // Without this test, empty settings would match a request that carries the encoding of a bare
    // ":".
    if (_config.shopId.empty() || _config.secretKey.empty()) return false;
    const std::string expected = "Basic " + engine::Base64::Encode(_config.shopId + ":" + _config.secretKey);
    // Name and value are compared exactly, case included: a header named "authorization" does not
    // count.
    return std::any_of(request.headers.begin(), request.headers.end(), [&](const auto& h) {
        return h.first == "Authorization" && h.second == expected;
    });
}

std::optional<engine::HttpResponse> SimulatedPaymentApi::Answer(const engine::HttpRequest& request) {
    const std::string_view url = WithoutQuery(request.url);
    const bool create = url == _config.url && request.method == engine::HttpMethod::Post;
    const std::string prefix = _config.url + "/";
    // Something must follow the slash: GET <url>/abc?x=1 asks for payment "abc", while GET <url>
    // and GET <url>/ are not taken.
    const bool status = url.starts_with(prefix) && url.size() > prefix.size() && request.method == engine::HttpMethod::Get;
    // No value means the request is not for this server, and it is not logged here.
    if (!create && !status) return std::nullopt;
    EventsLog::Line line = EventsLog::Begin(Sdk);
    line["request"] = create ? "create" : "status";
    const bool authorized = Authorized(request);
    line["authorized"] = authorized;
    // The authorization comes first, so a refused request neither creates a payment nor reveals
    // whether an id exists.
    engine::HttpResponse response = !authorized ? Error(401, "invalid_credentials", "Authentication failed")
                                    : create    ? Create(request, line)
                                                : Status(std::string(url.substr(prefix.size())), line);
    // This is the HTTP code; the payment's own state goes under "answer", so the two do not
    // collide.
    line["status"] = response.status;
    Record(line);
    return response;
}

nlohmann::ordered_json SimulatedPaymentApi::Describe(const Payment& p, std::string_view status) const {
    nlohmann::ordered_json body = {{"id", p.id},
                                   {"status", status},
                                   {"paid", status == "succeeded"},
                                   {"amount", {{"value", p.amount}, {"currency", p.currency}}}};
    // Only a pending payment still has a page to visit; an answer with the final outcome leaves
    // the address out.
    if (status == "pending") body["confirmation"] = {{"type", "redirect"}, {"confirmation_url", p.confirmationUrl}};
    body["test"] = false;
    return body;
}

engine::HttpResponse SimulatedPaymentApi::Create(const engine::HttpRequest& request, EventsLog::Line& line) {
    std::string key;
    // If the header is repeated, the last one counts. The name has to match exactly.
    for (const auto& [name, value] : request.headers)
        if (name == "Idempotence-Key") key = value;
    EventsLog::Secret(line, "idempotence_key", key);
    if (key.empty() || key.size() > 64) return Error(400, "invalid_request", "Idempotence-Key is missing or too long");
    // The same key asks for the same payment again.
    for (const Payment& p : _payments) {
        // Looked up before the body is parsed, so a repeat gets the stored amount and currency
        // whatever its own body says, and no second payment is added.
        if (p.idempotenceKey != key) continue;
        line["payment"] = p.id;
        line["repeated"] = true;
        return Json(200, Describe(p, "pending"));
    }
    const auto body = nlohmann::ordered_json::parse(request.body, nullptr, false);
    const auto* amount = body.is_object() && body.contains("amount") ? &body["amount"] : nullptr;
    const bool redirect = body.is_object() && body.contains("confirmation") && body["confirmation"].is_object() &&
                          body["confirmation"].value("type", std::string()) == "redirect";
    // Each test guards the next: on a const JSON value, operator[] needs the key to exist. The
    // amount must be text, so "100.00" passes and the number 100 is refused. A body that does not
    // parse is not an object and ends here too.
    if (!amount || !amount->is_object() || !amount->contains("value") || !(*amount)["value"].is_string() ||
        !amount->contains("currency") || !(*amount)["currency"].is_string() || !redirect)
        return Error(400, "invalid_request", "amount and a redirect confirmation are required");
    Payment p;
    // Numbered from the list's size before the payment is added, in hexadecimal: the first is
    // 2f5a0001-000f-5000-9000-1e5f00000001, the tenth has 000a. As payments are not removed,
    // numbers do not repeat.
    p.id = fmt::format("2f5a{:04x}-000f-5000-9000-1e5f{:08x}", _payments.size() + 1, _payments.size() + 1);
    p.idempotenceKey = key;
    p.amount = (*amount)["value"].get<std::string>();
    p.currency = (*amount)["currency"].get<std::string>();
    // The id makes the address differ for each payment, which is how OpenedInBrowser finds the
    // right one.
    p.confirmationUrl = _config.confirmationUrl + "?orderId=" + p.id;
    line["payment"] = p.id;
    line["amount"] = p.amount;
    line["currency"] = p.currency;
    _payments.push_back(p);
    return Json(200, Describe(p, "pending"));
}

engine::HttpResponse SimulatedPaymentApi::Status(const std::string& id, EventsLog::Line& line) {
    line["payment"] = id;
    const auto it = std::find_if(_payments.begin(), _payments.end(), [&](const Payment& p) { return p.id == id; });
    if (it == _payments.end()) return Error(404, "not_found", "Payment not found");
    std::string_view status = "pending";
    // Checks made before the page is opened are not counted. With pendingAnswers at 2, the first
    // two checks after opening raise the counter to 1 and 2 and answer "pending", and the third
    // gives the outcome. With 0, the first check gives it.
    if (it->opened) {
        if (it->checksAfterOpening >= _config.pendingAnswers) status = OutcomeText(_config.outcome);
        else ++it->checksAfterOpening;
    }
    line["answer"] = status;
    return Json(200, Describe(*it, status));
}

void SimulatedPaymentApi::OpenedInBrowser(const std::string& url) {
    for (Payment& p : _payments) {
        // The whole address must match, order id included. Opening the page again changes nothing
        // and leaves no second line.
        if (url != p.confirmationUrl || p.opened) continue;
        p.opened = true;
        EventsLog::Line line = EventsLog::Begin(Sdk);
        line["page_opened"] = p.id;
        Record(line);
    }
}

}  // namespace services
