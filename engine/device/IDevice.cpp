/*
 * Decides which addresses may be opened and shortens them for logs, working on the text alone
 * without decoding or resolving anything.
 */
#include "engine/device/IDevice.h"

#include <cctype>

namespace engine {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return false;
    const std::string scheme = Lower(url.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https") return false;
    for (char c : url) {
        // Without the cast, bytes from 0x80 up could be negative where char is signed, and would
        // be refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    const std::string_view rest = url.substr(schemeEnd + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // The host starts after the last '@': "user@host:80" leaves "host:80". A bare ":80" has a port
    // but no host and is refused below.
    const std::string_view host = authority.substr(authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
    return !host.empty() && host.front() != ':';
}

std::string UrlForLog(std::string_view url) {
    const std::size_t cut = url.find_first_of("?#");
    std::string out(url.substr(0, cut));
    // user:password@ goes too.
    if (const std::size_t schemeEnd = out.find("://"); schemeEnd != std::string::npos) {
        const std::size_t authorityEnd = out.find('/', schemeEnd + 3);
        // The search runs backwards from the first slash of the path, so "u:p@host/a@b" becomes
        // "host/a@b" and the '@' in the path stays.
        const std::size_t at = out.rfind('@', authorityEnd == std::string::npos ? std::string::npos : authorityEnd);
        if (at != std::string::npos && at > schemeEnd) out.erase(schemeEnd + 3, at + 1 - (schemeEnd + 3));
    }
    if (cut != std::string_view::npos) out += " (query hidden)";
    return out;
}

}  // namespace engine
