#pragma once
// Build settings of the developer's outside addresses: the site that carries the privacy and
// terms pages (https only) and the receipt address sent with web payments.
#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class DeveloperLinks : public engine::DataAsset {
public:
    std::string SiteAddress;  // "https://host", no trailing slash needed
    std::string DefaultMail;

    // The page under the site, or "" when the site is not a usable https address.
    std::string Page(std::string_view page) const;
    std::string PrivacyUrl() const { return Page("/privacy.html"); }
    std::string TermsUrl() const { return Page("/terms.html"); }

    static bool IsHttpsAddress(std::string_view address);

    void Fields(engine::FieldVisitor& v) override {
        v("SiteAddress", SiteAddress);
        v("DefaultMail", DefaultMail);
    }

protected:
    void OnEnable() override;
};

}  // namespace game
