/*
 * Sets the country flags from the device's region at Start, then runs one delayed web request
 * whose answer can only clear them. Start picks the delay, CheckCountry sends the request and
 * waits for it, and ApplyLocation judges the answer. A failed, oversized or unusable answer leaves
 * the flags as the region set them.
 */
#include "game/foundation/InternetConnectionSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/net/HttpClient.h"
#include "engine/store/PreferenceStore.h"
#include "game/foundation/GlobalGamePrefs.h"
#include "game/foundation/Initializer.h"
#include "game/foundation/LocationData.h"

namespace game {

ENGINE_COMPONENT(InternetConnectionSystem);

std::string InternetConnectionSystem::LocationUrl() const {
    std::string_view host = _locationHost;
    while (host.ends_with('/')) host.remove_suffix(1);
    std::string url = std::string(host) + std::string(LocationPath);
    return engine::IsHttpsOrLoopback(url) ? url : std::string();
}

void InternetConnectionSystem::Start() {
    const std::string region = engine::Device::Region();
    _isRussia = region == "RU";
    _isBrasil = region == "BR";
    _isChina = region == "CN";

    // Tested before the key is written, or no launch would count as the first. The key is stored
    // before the request is sent, so a first launch whose check fails is still followed by the
    // short delay.
    const bool firstLaunch = !engine::PlayerPrefs::HasKey(GlobalGamePrefs::FirstLaunchCountry);
    if (firstLaunch) engine::PlayerPrefs::SetInt(GlobalGamePrefs::FirstLaunchCountry, 1);
    // Checked before the routine starts, so a bad setting is logged once and no request is sent.
    if (LocationUrl().empty()) {
        engine::Log::Errorf("InternetConnectionSystem: _locationHost '{}' is not an https address; no country check",
                            engine::UrlForLog(_locationHost));
        return;
    }
    StartRoutine(CheckCountry(firstLaunch ? Initializer::CountryFirstInitializeTime : Initializer::CountryBaseInitializeTime));
}

engine::Routine InternetConnectionSystem::CheckCountry(float delay) {
    co_await engine::WaitForSeconds(delay);
    engine::HttpRequest request = engine::HttpRequest::Get(LocationUrl());
    request.timeoutSeconds = LocationTimeoutSeconds;
    request.maxResponseBytes = MaxLocationAnswerBytes;
    const auto operation = engine::Runtime::Current().System<engine::HttpClient>().Send(std::move(request));
    while (!operation->IsDone()) co_await engine::WaitForSecondsRealtime(PollSeconds);
    ApplyLocation(operation->Result());
}

void InternetConnectionSystem::ApplyLocation(const engine::HttpResponse& response) {
    // Comes before the general failure test, which returns without a log line and would hide the
    // oversized answer.
    if (response.error == engine::HttpError::TooLarge) {
        engine::Log::Warningf("country check: the answer is over {} bytes; the country flags stay", MaxLocationAnswerBytes);
        return;
    }
    // No answer (offline, timeout, a server error): the region's flags stand.
    if (!response.Succeeded()) return;
    std::string problem;
    const std::optional<LocationData> location = LocationData::FromJson(response.body, problem);
    if (!location) {
        engine::Log::Warningf("country check: {}; the country flags stay", problem);
        return;
    }
    // With region "RU", an answer of "DE" clears _isRussia, while "RU" keeps it. An empty code
    // differs from all three and clears whichever flag is set.
    if (location->country_code != "RU") _isRussia = false;
    if (location->country_code != "BR") _isBrasil = false;
    if (location->country_code != "CN") _isChina = false;
    _isOnline = true;
}

}  // namespace game
