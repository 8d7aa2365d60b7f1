/*
 * The fixture's constructor puts fakes behind the static entry points the purchase code reads
 * (store SDK, remote config, asset root), and the destructor takes them away again. A test then
 * calls Boot or BootWithStore, which cuts four objects out of the start-up scene, registers them
 * as a small scene of their own and loads it. Buy sends a purchase in; outcomes come back through
 * two IAP events into `finished` and `restored`, and paid grants into `grants`. Traffic to the
 * payment API passes through a recorder, so requests can be counted. Restart ends a run but starts
 * no new one: a boot call has to follow it.
 */
#pragma once
// Fixture of the purchase tests: the boot objects of the shipped start-up scene that buy and
// grant (the country check, the purchase service, the grant by name, the save system) over the
// kit's fakes, a fake store the test answers by hand, the simulated payment API on the test's
// internet (or a loopback server through libcurl), and a restart that keeps the data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneLoader.h"
#include "engine/net/HttpClient.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SaveStore.h"
#include "game/foundation/GlobalGamePrefs.h"
#include "game/foundation/InternetConnectionSystem.h"
#include "game/foundation/payments/IRemoteConfigSeam.h"
#include "game/foundation/save/SaveSystem.h"
#include "game/monetization/IAP.h"
#include "game/monetization/RestorePurchaseService.h"
#include "services/payments/SimulatedPaymentApi.h"
#include "services/store/FakeStoreSdk.h"
#include "tests/kit/AnalyticsTest.h"
#include "tests/support/TempDir.h"

namespace heli::test {

// A key that is not in `values` gives the caller's default, so a test sets just the keys it is
// about.
class RemoteValues final : public game::IRemoteConfigSeam {
public:
    bool IsRemoteConfigReady() override {
        // Counted before the answer and also while `ready` is false, so a test can tell "asked and
        // told no" from "not asked".
        ++asked;
        return ready;
    }
    std::string GetRemoteConfigValue(std::string_view key, std::string_view defaultValue) override {
        // The map compares std::string keys, so the view has to be copied into a string for the
        // lookup.
        const auto it = values.find(std::string(key));
        return it == values.end() ? std::string(defaultValue) : it->second;
    }
    bool ready = true;
    int asked = 0;
    std::map<std::string, std::string> values;
};

// A payment API that knows one payment and answers its status.
class ScriptedPaymentStatus final : public services::SimulatedInternet::Server {
public:
    ScriptedPaymentStatus(std::string url, std::string status) : _url(std::move(url)), _status(std::move(status)) {}
    std::optional<engine::HttpResponse> Answer(const engine::HttpRequest& request) override {
        // The address must match exactly and the method must be GET. Any other request gets no
        // answer here and does not count in `asked`.
        if (request.method != engine::HttpMethod::Get || request.url != _url) return std::nullopt;
        ++asked;
        engine::HttpResponse r;
        r.status = 200;
        // The id is fixed, whatever the address. With the status "canceled" the body is
        // {"id":"scripted","status":"canceled"}.
        r.body = nlohmann::json{{"id", "scripted"}, {"status", _status}}.dump();
        return r;
    }
    int asked = 0;

private:
    std::string _url;
    std::string _status;
};

// Records the requests to the payment API's addresses and passes them on to it.
class RecordingPaymentApi final : public services::SimulatedInternet::Server {
public:
    explicit RecordingPaymentApi(std::shared_ptr<services::SimulatedPaymentApi> api) : _api(std::move(api)) {}
    std::optional<engine::HttpResponse> Answer(const engine::HttpRequest& request) override {
        // The API is asked first, because its answer tells whether the request was meant for it.
        // Requests it leaves unanswered are passed back as they are and do not enter the record.
        auto answer = _api->Answer(request);
        if (answer) requests.push_back(request);
        return answer;
    }
    // Copies in order of arrival, so the first entry is the first payment created.
    std::vector<engine::HttpRequest> Posts() const {
        std::vector<engine::HttpRequest> out;
        for (const auto& r : requests)
            if (r.method == engine::HttpMethod::Post) out.push_back(r);
        return out;
    }
    int Count(engine::HttpMethod method) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& r : requests) n += r.method == method;
        return n;
    }
    std::vector<engine::HttpRequest> requests;

private:
    std::shared_ptr<services::SimulatedPaymentApi> _api;
};

class PurchaseTest : public AnalyticsTest {
protected:
    using Names = game::ShopProductNames;
    using Prefs = game::GlobalGamePrefs;
    static constexpr const char* Api = "https://pay.test/v3/payments";

    PurchaseTest() {
        const char* src = std::getenv("HELI_SOURCE_DIR");
        // An ASSERT cannot be used in a constructor, as it returns from the function. The check
        // therefore records a failure and goes on, and the next line falls back to "." so that a
        // null is not made into a path.
        EXPECT_TRUE(src && *src) << "HELI_SOURCE_DIR names the source tree";
        engine::AssetDatabase::SetRoot(std::filesystem::path(src ? src : ".") / "assets");
        ClearSingletons();
        services::StoreSdk::Use(store);
        // The seam keeps a pointer to a member of this fixture, so the destructor sets it back to
        // null before `remote` dies.
        game::IRemoteConfigSeam::SetCurrent(&remote);
        StartAnalytics();
        device.region = "US";
        services::SimulatedPaymentApiConfig c;
        c.url = Api;
        c.shopId = "placeholder-shop-id";
        c.secretKey = "placeholder-secret-key";
        c.pendingAnswers = 0;
        paymentApi = std::make_shared<services::SimulatedPaymentApi>(c, nullptr);
        // Only the recorder is put on the internet, with the API behind it. Adding the API as a
        // server too would open a way past the record.
        recorded = std::make_shared<RecordingPaymentApi>(paymentApi);
        internet->AddServer(recorded);
        // The events are static and outlive the test. Passing `this` as the target is what lets
        // the destructor find and remove these handlers. An entry reads product, route and outcome
        // by enum name, with a space between them.
        game::IAP::OnPurchaseFinished.Add(
            engine::Delegate<Names, game::PurchaseRoute, game::PurchaseOutcome>::Closure(
                this, [this](Names p, game::PurchaseRoute r, game::PurchaseOutcome o) {
                    finished.push_back(std::string(engine::EnumName(p)) + " " + std::string(engine::EnumName(r)) + " " +
                                       std::string(engine::EnumName(o)));
                }));
        game::IAP::OnProductRestored.Add(engine::Delegate<Names>::Closure(
            this, [this](Names p) { restored.push_back(std::string(engine::EnumName(p))); }));
    }
    ~PurchaseTest() override {
        // The handlers write into members of this object, so they have to go before the members
        // do.
        game::IAP::OnPurchaseFinished.RemoveTarget(this);
        game::IAP::OnProductRestored.RemoveTarget(this);
        engine::SceneManager::Unregister("PurchaseTest");
        ClearSingletons();
        game::IRemoteConfigSeam::SetCurrent(nullptr);
        services::StoreSdk::Use(nullptr);
        engine::AssetDatabase::SetRoot(engine::AssetDatabase::DefaultRoot());
    }

    // Used at both ends of a test and between two runs, so that a new boot does not meet the
    // instances of the last one.
    static void ClearSingletons() {
        game::IAP::ClearInstance();
        game::RestorePurchaseService::ClearInstance();
        game::InternetConnectionSystem::ClearInstance();
        game::SaveSystem::ClearInstance();
    }

    // The shipped boot objects that buy and grant, the payment API at `api` (its status
    // address below it), in their file order.
    void Boot(const std::string& api = Api) {
        // The path goes through the current asset root, so UseAssetCopy has an effect on the scene
        // only when called before this.
        std::ifstream in(engine::AssetDatabase::FullPath("scenes/Startup.json"));
        const nlohmann::json startup = nlohmann::json::parse(in);
        nlohmann::json objects = nlohmann::json::array();
        for (const auto& o : startup["objects"]) {
            const std::string name = o.value("name", "");
            if (name != "InternetConnectionSystem" && name != "IAP" && name != "RestorePurchaseService" && name != "SaveSystem")
                continue;
            // A copy, because the IAP object is changed below while the parsed scene stays const.
            nlohmann::json object = o;
            if (name == "IAP") {
                // Relies on the IAP component being the first one of its object.
                auto& fields = object["components"][0]["fields"];
                fields["paymentURL"] = api;
                fields["waitForPaymentResultURL"] = api + "/";
            }
            objects.push_back(object);
        }
        // Boot picks objects by name, so one renamed or doubled in the scene shows here and not as
        // a puzzling failure later.
        EXPECT_EQ(objects.size(), 4u) << "the start-up scene holds the purchase side";
        const nlohmann::json doc = {{"objects", objects}};
        // A second Boot in the same test, as after Restart, has to replace the scene of the first.
        engine::SceneManager::Unregister("PurchaseTest");
        // The document is captured by value because the registered builder outlives this
        // function's locals.
        engine::SceneManager::Register("PurchaseTest", [doc] {
            const engine::SceneLoader::Result r = engine::SceneLoader::BuildScene(doc, "PurchaseTest.json");
            for (const engine::AssetError& p : r.problems) ADD_FAILURE() << p.ToString();
        });
        // A failed ASSERT leaves Boot alone; its caller goes on running.
        ASSERT_TRUE(engine::SceneManager::LoadScene("PurchaseTest"));
        Step();
    }

    // Boot, then the store answers its initialisation with these products (name, owned).
    void BootWithStore(std::vector<std::pair<std::string, bool>> owned = {}, const std::string& api = Api) {
        Boot(api);
        StepSeconds(0.25);
        // The store must have been asked for its initialisation and nothing else by now. This
        // holds after a Restart too, since the store is then new.
        ASSERT_EQ(store->calls, std::vector<std::string>{"Initialize"});
        std::vector<services::StoreProduct> products;
        // The whole catalogue is offered, and `owned` merely sets who is active. With products A
        // and B and owned {{"B", true}}, A comes back inactive and B active. A name outside the
        // catalogue has no effect.
        for (const auto& d : store->catalogue) {
            bool active = false;
            for (const auto& [name, own] : owned) active = active || (name == d.Name && own);
            products.push_back(store->Product(d.Name, active));
        }
        store->CompleteInitialize(services::StoreStatus::Success, products);
        Step();
    }

    // The run ends (its objects go, the data folder stays) and a new one boots on a fresh store.
    void Restart() {
        // ObjectOf turns an absent instance into null, which is skipped, so a run that lacks one
        // of the four can still be ended.
        for (engine::GameObject* g : {ObjectOf(game::IAP::Instance()), ObjectOf(game::RestorePurchaseService::Instance()),
                                      ObjectOf(game::InternetConnectionSystem::Instance()), ObjectOf(game::SaveSystem::Instance())})
            if (g) engine::Object::Destroy(g);
        // The frame lets the objects go while their store is still in place; the singletons and
        // the store change after it.
        Step();
        ClearSingletons();
        // The new store has an empty call list, and changes a test made to the old one do not
        // carry over. The payment API, the recorded requests and the counters do stay.
        store = std::make_shared<services::FakeStoreSdk>();
        services::StoreSdk::Use(store);
    }
    template <class T>
    static engine::GameObject* ObjectOf(T* component) {
        return component ? component->gameObject() : nullptr;
    }

    // Dereferences the instance, so a boot must have come first.
    game::IAP& Iap() { return *game::IAP::Instance(); }
    game::SaveData& Record() { return game::SaveSystem::Instance()->Data(); }
    // The record as stored on disk now.
    game::SaveData Stored() {
        // Opens a store of its own on the data folder, so it sees the file and not the record in
        // memory. A failed load fails the test and yields a default record, so the caller can go
        // on.
        auto loaded = engine::SaveStore(data.path()).Load<game::SaveData>(game::SaveSystem::FileName);
        EXPECT_TRUE(loaded.Loaded());
        return loaded.Loaded() ? *loaded.value : game::SaveData{};
    }
    int Soft() { return Record().Resources.Get(game::CurrencyType::Soft); }

    // A purchase whose grant counts into `grants[product]`.
    void Buy(Names product) {
        Iap().MakePurchase(product, 0.99f, engine::Action([this, product] { ++grants[product]; }));
    }
    // Frames, with a moment of real time between them for loopback servers, until `done` or
    // `realSeconds` have passed; true when done.
    bool StepUntilReal(const std::function<bool()>& done, double realSeconds = 10.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        // `done` is checked before the clock: a condition already true costs no frame, and one met
        // in the last frame still counts.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // A copy of the shipped assets as the asset root, for a test that changes one of them.
    const std::filesystem::path& UseAssetCopy() {
        // Copied before the root is switched, so the source is the root in use until now.
        assetCopy.emplace("purchase-assets");
        std::filesystem::copy(engine::AssetDatabase::Root(), assetCopy->path(), std::filesystem::copy_options::recursive);
        engine::AssetDatabase::SetRoot(assetCopy->path());
        return assetCopy->path();
    }
    void StepUntil(const std::function<bool()>& done, double gameSeconds) {
        // The limit is in game time and there is no real wait, unlike StepUntilReal. Nothing is
        // returned, so the test has to check its condition afterwards.
        const double until = engine::Time::timeAsDouble() + gameSeconds;
        while (!done() && engine::Time::timeAsDouble() < until) Step();
    }
    int Logged(std::string_view fragment) {
        int n = 0;
        // Counts entries, not occurrences: a line holding the fragment twice adds 1.
        for (const engine::LogEntry& e : log().Entries()) n += e.text.find(fragment) != std::string::npos;
        return n;
    }
    static std::string Pref(std::string_view key) {
        // The marker tells a key that was not written from one stored as empty text.
        return engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetString(key) : std::string("<none>");
    }

    std::shared_ptr<services::FakeStoreSdk> store = std::make_shared<services::FakeStoreSdk>();
    std::shared_ptr<services::SimulatedPaymentApi> paymentApi;
    std::shared_ptr<RecordingPaymentApi> recorded;
    RemoteValues remote;
    // Empty until UseAssetCopy is called; it then holds the folder the asset root points to.
    std::optional<TempDir> assetCopy;
    std::map<Names, int> grants;
    std::vector<std::string> finished;
    std::vector<std::string> restored;
};

}  // namespace heli::test
