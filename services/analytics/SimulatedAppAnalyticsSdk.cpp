/*
 * Stands in for the analytics service by turning each request into one log line; nothing is
 * buffered or sent. The methods share the optional log and the activation flag, which Activate
 * sets and the reporting methods do not check, so reports made before activation are logged too.
 * Sensitive values go through EventsLog::Secret instead of being assigned to the line.
 */
#include "services/analytics/SimulatedAppAnalyticsSdk.h"

namespace services {
namespace {
constexpr std::string_view Sdk = "app_analytics";

EventsLog::Line Call(std::string_view name) { return EventsLog::Call(Sdk, name); }
}  // namespace

// With a null log the line is dropped.
void SimulatedAppAnalyticsSdk::Record(const EventsLog::Line& line) {
    if (_events) _events->Write(line);
}

void SimulatedAppAnalyticsSdk::Activate(const AppAnalyticsConfig& c) {
    EventsLog::Line line = Call("activate");
    EventsLog::Secret(line, "api_key", c.ApiKey);
    line["crash_reporting"] = c.CrashReporting;
    line["session_timeout"] = c.SessionTimeout;
    line["location_tracking"] = c.LocationTracking;
    line["logs"] = c.Logs;
    line["first_activation_as_update"] = c.FirstActivationAsUpdate;
    line["data_sending"] = c.DataSendingEnabled;
    line["revenue_auto_tracking"] = c.RevenueAutoTrackingEnabled;
    Record(line);
    // Set on any call, whatever the configuration holds; a repeated call just logs again.
    _activated = true;
}

void SimulatedAppAnalyticsSdk::ReportEvent(const std::string& name) {
    EventsLog::Line line = Call("report_event");
    line["name"] = name;
    Record(line);
}

void SimulatedAppAnalyticsSdk::ReportEvent(const std::string& name, const std::string& jsonParameters) {
    EventsLog::Line line = Call("report_event");
    line["name"] = name;
    // The last argument turns exceptions off, so bad text gives a discarded value instead of a
    // throw. {"Level":1} is logged as a nested object, while a cut-off {"Level": or an empty text
    // goes to parameters_text.
    auto parameters = nlohmann::ordered_json::parse(jsonParameters, nullptr, false);
    // What the SDK would refuse is still shown, as the text it was given.
    if (parameters.is_discarded()) line["parameters_text"] = jsonParameters;
    else line["parameters"] = std::move(parameters);
    Record(line);
}

void SimulatedAppAnalyticsSdk::ReportAdRevenue(const AnalyticsAdRevenue& r) {
    EventsLog::Line line = Call("report_ad_revenue");
    // Written as decimal text, so the amount does not pass through a binary floating-point number.
    line["revenue"] = r.Revenue.ToString();
    line["currency"] = r.Currency;
    line["ad_type"] = std::string(engine::EnumName(r.AdType));
    line["ad_network"] = r.AdNetwork;
    EventsLog::Secret(line, "ad_unit_id", r.AdUnitId);
    line["placement"] = r.AdPlacementName;
    line["precision"] = r.Precision;
    Record(line);
}

void SimulatedAppAnalyticsSdk::ReportRevenue(const AnalyticsRevenue& r) {
    EventsLog::Line line = Call("report_revenue");
    // Millionths of the currency unit, kept as an integer: 4990000 is a price of 4.99.
    line["price_micros"] = r.PriceMicros;
    line["currency"] = r.Currency;
    line["product_id"] = r.ProductId;
    line["quantity"] = r.Quantity;
    EventsLog::Secret(line, "payload", r.Payload);
    line["receipt"] = r.HasReceipt;
    // Without a receipt these three fields are left out, so "receipt": false tells a reader why
    // they are absent.
    if (r.HasReceipt) {
        EventsLog::Secret(line, "receipt_data", r.ReceiptData);
        EventsLog::Secret(line, "signature", r.Signature);
        EventsLog::Secret(line, "transaction_id", r.TransactionId);
    }
    Record(line);
}

void SimulatedAppAnalyticsSdk::SendEventsBuffer() { Record(Call("send_events_buffer")); }

void SimulatedAppAnalyticsSdk::ReportExternalAttribution(const std::string& source,
                                                         const std::map<std::string, std::string>& info) {
    EventsLog::Line line = Call("report_external_attribution");
    line["source"] = source;
    // The map becomes a JSON object with its keys in sorted order, not in the order they were
    // added.
    line["info"] = info;
    Record(line);
}

}  // namespace services
