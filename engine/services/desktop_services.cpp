// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/desktop_services.h"

#include <cctype>
#include <string_view>

namespace engine {

// Builds the clipboard text of a share and decides which links may be opened; the headless opener
// applies that decision and files each link as opened or refused.
std::string ShareClipboardText(const std::string& subject, const std::string& text) {
    return subject + "\n\n" + text;
}

bool IsAcceptableHttpsUrl(const std::string& url) {
    static constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size() || url.compare(0, kScheme.size(), kScheme) != 0) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    size_t hostEnd = url.find_first_of("/?#", kScheme.size());
    std::string_view host(url.data() + kScheme.size(),
                          (hostEnd == std::string::npos ? url.size() : hostEnd) - kScheme.size());
    if (host.empty()) return false;
    // Other characters refuse the link, so "user@host" fails on its "@".
    for (unsigned char c : host)
        if (!(std::isalnum(c) || c == '-' || c == '.' || c == ':' || c == '[' || c == ']')) return false;
    return host.front() != '.' && host.front() != ':';
}

bool HeadlessUrlOpener::Open(const std::string& url) {
    if (!IsAcceptableHttpsUrl(url)) {
        refused.push_back(url);
        return false;
    }
    opened.push_back(url);
    return true;
}

}  // namespace engine
