/*
 * Puts one full-screen house ad on screen at a time and rotates through the entries its template
 * lists. Show creates the single overlay on first use, then hands over to ShowNext, which picks
 * the entry, starts the countdown and activates the overlay. Update counts down and swaps the
 * timer text for the close button, and Hide takes the overlay down and raises OnHide. The shared
 * state is the static instance and its index, which outlives each showing so that the rotation
 * carries on.
 */
#include "kit/LocalAd.h"

#include <cctype>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/device/Device.h"
#include "kit/Ads.h"

namespace quorvel {

ENGINE_COMPONENT(LocalAd);
ENGINE_METHOD(LocalAd, Hide);
ENGINE_METHOD(LocalAd, GoToUrl);

namespace {

// Everything but unreserved characters as %XX, so an identifier cannot change the address.
std::string PercentEncode(const std::string& text) {
    std::string out;
    // The unsigned type matters: std::isalnum is undefined for negative values, which bytes above
    // 127 may be as plain char. For example, "a&b" becomes "a%26b".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out.push_back(static_cast<char>(c));
        else out += fmt::format("%{:02X}", c);
    }
    return out;
}

// An entry may leave either layout unset; a null reference is skipped.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void LocalAd::Ads::ActivateAd(bool vertical) { SetActive(vertical ? verticalObj : horizontalObj, true); }

void LocalAd::Ads::Deactivate() {
    SetActive(horizontalObj, false);
    SetActive(verticalObj, false);
}

bool LocalAd::Ads::CompareID(const std::string& id) const {
    return applicationIdentifier == id || marketGameName == id || marketGameId == id;
}

std::string LocalAd::Ads::GetGameURL() const {
    if (applicationIdentifier.empty()) return {};
    // Qualified because plain Ads here names the nested struct. Trailing slashes are dropped since
    // StorePagePath begins with one.
    std::string host = quorvel::Ads::Settings.StoreSiteUrl;
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + StorePagePath + PercentEncode(applicationIdentifier);
}

bool LocalAd::IsShown() { return instance && instance->gameObject()->activeSelf(); }

bool LocalAd::NothingToShow(const char* why) {
    engine::Log::Warningf("Quorvel house ad: {}; nothing is shown", why);
    return false;
}

bool LocalAd::Show() {
    if (IsShown()) {
        // The overlay on screen answers when it closes; a second one would save a silenced state.
        engine::Log::Warning("Quorvel house ad: already on screen; the second show is refused");
        return true;
    }
    if (!instance) {
        const engine::Prefab prefab = engine::Resources::Exists(TemplateName) ? engine::Resources::Load<engine::Prefab>(TemplateName)
                                                                             : engine::Prefab();
        engine::GameObject* root = prefab ? engine::Instantiate(prefab) : nullptr;
        LocalAd* ad = root ? root->GetComponent<LocalAd>() : nullptr;
        if (!ad) {
            // instance is still unset on this path, so the next Show tries the template again.
            if (root) engine::Object::Destroy(root);
            return NothingToShow("the template \"LocalAd\" is missing or has no LocalAd");
        }
        engine::Object::DontDestroyOnLoad(root);
        instance = ad;
        // Kept inactive until ShowNext has set it up, so an empty entry list leaves nothing on
        // screen.
        root->SetActive(false);
    }
    if (instance->ads.empty()) return NothingToShow("the template lists no games");
    instance->ShowNext();
    return true;
}

void LocalAd::ShowNext() {
    const int count = static_cast<int>(ads.size());
    // Needs a non-empty list, which Show checks, or the modulo divides by zero. With three
    // entries, index 2 wraps to 0; if entry 0 is the running game, entry 1 is shown.
    index = (index + 1) % count;
    if (ads[static_cast<size_t>(index)].CompareID(engine::Device::AppIdentifier())) index = (index + 1) % count;
    ads[static_cast<size_t>(index)].ActivateAd(verticalOrientation);
    blockCloseWindowTimer = blockAdTimeMax;
    if (timerText) timerText->gameObject()->SetActive(true);
    if (closeAdButton) closeAdButton->gameObject()->SetActive(false);
    gameObject()->SetActive(true);
}

void LocalAd::Start() {
    const engine::ScreenInfo screen = engine::Device::Screen();
    // The casts matter: 1920 by 1080 gives 1.78, but integer division would give 1 and pass as
    // vertical. A square screen counts as vertical.
    verticalOrientation = screen.height > 0 && static_cast<float>(screen.width) / static_cast<float>(screen.height) <= 1.0f;
}

void LocalAd::Update() {
    if (blockCloseWindowTimer <= 0.0f) return;
    blockCloseWindowTimer -= engine::Time::unscaledDeltaTime();
    if (blockCloseWindowTimer <= 0.0f) {
        if (timerText) timerText->gameObject()->SetActive(false);
        if (closeAdButton) closeAdButton->gameObject()->SetActive(true);
    } else if (timerText) {
        // The cast truncates, so 5.9 seconds left reads "5" and the last second reads "0".
        timerText->SetText(std::to_string(static_cast<int>(blockCloseWindowTimer)));
    }
}

void LocalAd::Hide() {
    // Deactivated before the event, so listeners that call IsShown get false.
    gameObject()->SetActive(false);
    OnHide.Invoke();
    for (Ads& entry : ads) entry.Deactivate();
}

void LocalAd::GoToUrl() {
    // The index is -1 until the first ShowNext.
    if (index < 0 || index >= static_cast<int>(ads.size())) return;
    const std::string url = ads[static_cast<size_t>(index)].GetGameURL();
    if (url.empty()) return;
    engine::Device::OpenURL(url);
}

}  // namespace quorvel
