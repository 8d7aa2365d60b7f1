#pragma once
// The web payment API as `heli` simulates it on its internet: POST <url> creates a payment and
// answers its page address ("confirmation"), GET <url>/<id> answers its status. Both check the
// Basic authorization against the shop id and secret key of the "paymentApi" block of
// services.json; a wrong one gets the API's error form, without "confirmation". A create
// request needs an idempotence key, and a key seen before gets the same payment back. A
// payment stays "pending" until its page is opened in the phone's browser, then answers
// "pending" a configured number of times more and then the configured outcome. Every request
// is a line of events.jsonl (credentials never: only whether they were right).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Enum.h"
#include "services/EventsLog.h"
#include "services/SimulatedInternet.h"

namespace services {

struct SimulatedPaymentApiConfig {
    ENGINE_NESTED_ENUM(Outcome, int, Succeeded, Canceled);

    std::string url = "https://api.yookassa.ru/v3/payments";
    std::string shopId;     // what the authorization must carry; none: every request is refused
    std::string secretKey;
    int pendingAnswers = 2;  // status answers still "pending" once the page was opened
    Outcome outcome = Outcome::Succeeded;
    std::string confirmationUrl = "https://yoomoney.ru/checkout/payments/v2/contract";

    static SimulatedPaymentApiConfig FromJson(const nlohmann::ordered_json& block, std::vector<std::string>& problems);
};

class SimulatedPaymentApi final : public SimulatedInternet::Server {
public:
    SimulatedPaymentApi(SimulatedPaymentApiConfig config, std::shared_ptr<EventsLog> events);

    SimulatedPaymentApiConfig& Config() { return _config; }
    std::optional<engine::HttpResponse> Answer(const engine::HttpRequest& request) override;
    // The phone's browser opened `url`: a payment page of this API lets its payment go on.
    void OpenedInBrowser(const std::string& url);

    struct Payment {
        std::string id;
        std::string idempotenceKey;
        std::string amount;
        std::string currency;
        std::string confirmationUrl;
        bool opened = false;
        int checksAfterOpening = 0;
    };
    const std::vector<Payment>& Payments() const { return _payments; }

private:
    engine::HttpResponse Create(const engine::HttpRequest& request, EventsLog::Line& line);
    engine::HttpResponse Status(const std::string& id, EventsLog::Line& line);
    bool Authorized(const engine::HttpRequest& request) const;
    nlohmann::ordered_json Describe(const Payment& payment, std::string_view status) const;
    void Record(const EventsLog::Line& line);

    SimulatedPaymentApiConfig _config;
    std::shared_ptr<EventsLog> _events;
    std::vector<Payment> _payments;
};

}  // namespace services
