// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The share sheet (share a subject and a text) and the link opener.
#include <string>

namespace engine {

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const std::string& subject, const std::string& text) = 0;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Returns false when the link was refused or could not be handed on.
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace engine
