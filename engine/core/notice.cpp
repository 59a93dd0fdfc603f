// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/notice.h"

#include "engine/core/engine.h"
#include "engine/core/widgets.h"

namespace engine {

Element& ShowNotice(Engine& engine, const std::string& text, float seconds) {
    Element& root = engine.PersistentRoot();
    if (Element* old = root.Find(kNoticeName)) {
        // Destroy frees the element only at the end of the frame, so the old notice can still be
        // found until then. The new name keeps a lookup of kNoticeName from returning it instead
        // of its replacement.
        old->SetName("NoticeGone");
        engine.Destroy(*old);
    }
    Element& notice = root.CreateChild(kNoticeName);
    notice.SetAnchors({0.5f, 0}, {0.5f, 0});
    notice.SetSize(kNoticeSize);
    notice.SetAnchoredPosition({0, kNoticeHeightAboveBottom});
    auto& group = notice.AddComponent<FadeGroup>();
    group.blocksTouches = false;  // a notice never stands in the way of a touch
    auto& back = notice.AddComponent<Image>(SpriteAsset{}, Color(0.05f, 0.05f, 0.08f, 0.82f));
    back.raycastTarget = false;
    Element& label = notice.CreateChild("Text");
    label.SetAnchors({0, 0}, {1, 1});
    // The anchors stretch the label over the strip, so the size delta is relative: 900 - 40 leaves
    // 860 units for the text.
    label.SetSizeDelta({-40, 0});
    label.AddComponent<TextLabel>(text, 40, Color::White());
    Ref<Element> ref(notice);
    // The wait is the tween's delay; with the default 2 seconds the notice is gone after about
    // 2.4. The callback holds a Ref, not the element, because the notice may have been freed by
    // then.
    engine.Tweens().Fade(group, 0, 0.4f).SetDelay(seconds).OnComplete([ref] {
        if (Element* e = ref.Get()) Engine::Current().Destroy(*e);
    });
    return notice;
}

}  // namespace engine
