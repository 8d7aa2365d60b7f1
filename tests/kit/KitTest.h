#pragma once
// A runtime with the kit's surroundings: a scratch data folder, a fake phone (online), the
// fake mediation, app-analytics and attribution SDKs bound, an internet of the test's own
// (empty: every outside address fails at once; a test adds the answers it needs), and the
// kit's static state reset before and after.
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/FakeDevice.h"
#include "engine/net/HttpClient.h"
#include "kit/Ads.h"
#include "kit/AdsSettings.h"
#include "kit/Analytics.h"
#include "kit/LocalAd.h"
#include "kit/Network.h"
#include "kit/Save.h"
#include "services/SimulatedInternet.h"
#include "services/ads/FakeAdMediationSdk.h"
#include "services/analytics/FakeAppAnalyticsSdk.h"
#include "services/attribution/FakeAttributionSdk.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDataFolder.h"

namespace heli::test {

class KitTest : public EngineTest {
protected:
    KitTest() : data("kit") {
        engine::Device::Use(&device);
        services::AdMediationSdk::Use(sdk);
        services::AppAnalyticsSdk::Use(appMetrica);
        services::AttributionSdk::Use(tenjin);
        rt().System<engine::HttpClient>().SetTransport(internet);
        quorvel::Save::SetImplementation(nullptr);
        quorvel::Analytics::Reset();
        quorvel::Ads::Reset();
        quorvel::LocalAd::instance = {};
        quorvel::Network::hasConnection = true;
        quorvel::LocalAd::OnHide.Clear();
        engine::Time::SetTimeScale(1.0f);
    }
    ~KitTest() override {
        quorvel::Analytics::Reset();
        quorvel::Ads::Reset();
        quorvel::LocalAd::instance = {};
        services::AppAnalyticsSdk::Use(nullptr);
        services::AttributionSdk::Use(nullptr);
        quorvel::Network::hasConnection = true;
        quorvel::LocalAd::OnHide.Clear();
        services::AdMediationSdk::Use(nullptr);
        quorvel::Save::SetImplementation(nullptr);
        engine::Device::Use(nullptr);
        engine::Time::SetTimeScale(1.0f);
    }

    // Ids on every format; no cooldown unless a test sets one.
    static quorvel::AdsSettings Settings() {
        quorvel::AdsSettings s;
        s.Log = true;
        s.FirstInterFirstSessionCooldown = 0;
        s.InterCooldown = 0;
        s.InterCooldownAfterReward = 0;
        auto ids = [](const std::string& name) {
            quorvel::AdsSettings::AppLovinSettings::UnitId id;
            id.Android = name + "-id";
            id.AndroidAgeRestricted = name + "-kids";
            return id;
        };
        s.AppLovin.InterstitialId = ids("inter");
        s.AppLovin.RewardedId = ids("reward");
        s.AppLovin.AppOpenId = ids("appopen");
        s.AppLovin.BannerId = ids("banner");
        s.AppLovin.SdkKey = "secret-sdk-key";
        return s;
    }

    // Ads with the fake SDK reported ready.
    void StartAds(const quorvel::AdsSettings& s = Settings()) {
        quorvel::Ads::Initialize(s);
        sdk->FireInitialized();
    }

    // libcurl instead of the test's internet, for tests that speak to loopback servers.
    void UseLoopbackServers() { rt().System<engine::HttpClient>().SetTransport(nullptr); }

    // Frames until `seconds` of (simulated) real time have passed.
    void StepSeconds(double seconds) { rt().StepSeconds(seconds); }

    TempDataFolder data;
    engine::FakeDevice device;
    std::shared_ptr<services::FakeAdMediationSdk> sdk = std::make_shared<services::FakeAdMediationSdk>();
    std::shared_ptr<services::FakeAppAnalyticsSdk> appMetrica = std::make_shared<services::FakeAppAnalyticsSdk>();
    std::shared_ptr<services::FakeAttributionSdk> tenjin = std::make_shared<services::FakeAttributionSdk>();
    std::shared_ptr<services::SimulatedInternet> internet = std::make_shared<services::SimulatedInternet>();
};

}  // namespace heli::test
