/*
 * Builds page addresses from the configured site and checks both settings when the asset is
 * enabled.
 */
#include "game/interface/windows/DeveloperLinks.h"

#include "engine/core/Registry.h"
#include "engine/device/IDevice.h"

namespace game {

ENGINE_ASSET(DeveloperLinks);

bool DeveloperLinks::IsHttpsAddress(std::string_view address) {
    // The prefix test is case-sensitive, so a scheme in capitals is refused.
    return address.starts_with("https://") && engine::IsOpenableUrl(address);
}

std::string DeveloperLinks::Page(std::string_view page) const {
    if (!IsHttpsAddress(SiteAddress)) return {};
    // The view is trimmed, not the setting. A site ending in two slashes loses both, because the
    // page brings its own leading slash.
    std::string_view site = SiteAddress;
    while (site.ends_with('/')) site.remove_suffix(1);
    return std::string(site) + std::string(page);
}

void DeveloperLinks::OnEnable() {
    // An empty setting means not configured and passes; only a filled-in but malformed one is
    // rejected.
    if (!SiteAddress.empty() && !IsHttpsAddress(SiteAddress)) Reject("SiteAddress", "the site address must be an https address");
    if (!DefaultMail.empty() && DefaultMail.find('@') == std::string::npos)
        Reject("DefaultMail", "the receipt address is not an e-mail address");
}

}  // namespace game
