/*
 * Stands in for an ad network so that the policy above it can be tested alone: a request adds a
 * line to the call list and parks its callback, and the test decides when and how to answer.
 * Readiness is reported but not enforced, so a show is recorded even for a type that was not
 * marked ready. MemorySave gives the same tests preferences that vanish with the object.
 */
#pragma once
// An ad provider for the policy's tests: readiness by type, every request recorded, and the
// callbacks of the last shows kept for the test to answer (an interstitial answered at once when
// told).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kit/IAdsProvider.h"
#include "kit/ISave.h"

namespace heli::test {

class FakeAdsProvider final : public quorvel::IAdsProvider {
public:
    std::map<quorvel::AdType, bool> ready;
    std::vector<std::string> calls;
    // A new request overwrites the callback of the one before it, so a test must answer or copy
    // the first before making the second. They are empty until requested, and calling an empty
    // std::function throws.
    std::function<void(bool)> interstitial, rewarded;
    std::function<void()> appOpen;
    std::function<void(bool)> localAd;
    // Unlike the shows, loads are kept in order, so a test can complete several in whatever
    // sequence it needs.
    std::vector<std::pair<quorvel::AdType, std::function<void()>>> loads;
    bool ageRestricted = false;
    // When set, an interstitial answers with this inside the request (the callback is still kept).
    std::optional<bool> interstitialAtOnce;

    bool IsInitialized() const override { return true; }
    void Initialize(const quorvel::AdsSettings&) override { calls.push_back("Initialize"); }
    void LoadAd(quorvel::AdType type, std::function<void()> onComplete) override {
        calls.push_back("Load " + std::string(engine::EnumName(type)));
        loads.emplace_back(type, std::move(onComplete));
    }
    bool IsAdReady(quorvel::AdType type) const override {
        // Uses find because operator[] would insert an entry and can't be called in a const
        // method. A type that was never set counts as not ready.
        auto it = ready.find(type);
        return it != ready.end() && it->second;
    }
    engine::Rect GetBannerRect(float, float, float, float) override { return {}; }
    void ShowBanner(const std::string& placement) override { calls.push_back("ShowBanner " + placement); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void ShowAppOpen(std::function<void()> cb, const std::string& placement) override {
        calls.push_back("ShowAppOpen " + placement);
        appOpen = std::move(cb);
    }
    void ShowInterstitial(std::function<void(bool)> cb, const std::string& placement) override {
        calls.push_back("ShowInterstitial " + placement);
        interstitial = std::move(cb);
        // Runs the stored callback because cb has already been moved from; an empty one is
        // skipped.
        if (interstitialAtOnce && interstitial) interstitial(*interstitialAtOnce);
    }
    void ShowRewarded(std::function<void(bool)> cb, const std::string& placement) override {
        calls.push_back("ShowRewarded " + placement);
        rewarded = std::move(cb);
    }
    void ShowLocalAd(std::function<void(bool)> cb, const std::string& placement) override {
        calls.push_back("ShowLocalAd " + placement);
        localAd = std::move(cb);
    }
    void SetAgeRestriction(bool on) override { ageRestricted = on; }
    void Update() override {}
};

// Preferences in memory.
class MemorySave final : public quorvel::ISave {
public:
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;

    void SetInt(const std::string& k, int v) override { ints[k] = v; }
    void SetFloat(const std::string& k, float v) override { floats[k] = v; }
    void SetString(const std::string& k, const std::string& v) override { strings[k] = v; }
    // Looks before reading, since operator[] on a missing key would insert 0 and make HasKey
    // report a key that was never saved.
    int GetInt(const std::string& k, int d) override { return ints.contains(k) ? ints[k] : d; }
    float GetFloat(const std::string& k, float d) override { return floats.contains(k) ? floats[k] : d; }
    std::string GetString(const std::string& k, const std::string& d) override {
        return strings.contains(k) ? strings[k] : d;
    }
    // The three maps are independent: one key can hold an int and a string at once, and it exists
    // if one of them has it.
    bool HasKey(const std::string& k) override { return ints.contains(k) || floats.contains(k) || strings.contains(k); }
};

}  // namespace heli::test
