// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures about to be shown, named ahead to the front end that draws them: it makes
// them ready off the frame loop (the SDL window rasterises them, or reads them from its
// picture cache, on a thread of its own), so that the frame that first shows a large
// one does not wait for it. Without a front end (tests, --headless) there is none.
#include <string>
#include <vector>

namespace engine {

class PictureSupply {
public:
    virtual ~PictureSupply() = default;
    // Sprite names; unknown ones and those ready already are let be. Returns at once.
    virtual void Expect(const std::vector<std::string>& sprites) = 0;
};

}  // namespace engine
