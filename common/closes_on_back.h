// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lets the back key (Escape) close the topmost open panel before it asks to leave.
//
// Each closable panel carries one: `isOpen` says whether it shows, `close` shuts it.
// The back panel calls CloseTopmost() first and opens its question only when that
// found nothing to close.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/element.h"
#include "engine/core/object.h"

class ClosesOnBack : public engine::Component {
  public:
    std::function<bool()> isOpen;
    std::function<void()> close;

    void Awake() override;
    void OnDestroy() override;
    // Closes the open panel drawn over the others; false when none is open.
    static bool CloseTopmost();

    const char* TypeName() const override { return "ClosesOnBack"; }

  private:
    static inline std::vector<engine::Ref<ClosesOnBack>> all_;
};

// Attaches one to `panel`.
ClosesOnBack& AddClosesOnBack(engine::Element& panel, std::function<bool()> isOpen, std::function<void()> close);
