// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/keyboard_focus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/hit_test.h"
#include "engine/core/widgets.h"
#include "playing_card_sdk/card_builder.h"
#include "scenes/card_face_reading.h"
#include "scenes/service_layout.h"
#include "scenes/game_scene_paths.h"

using engine::Element;
using engine::Vec2;
namespace layout = services_layout;

namespace game_names = gamescene::names;

namespace {

// Turns keys into touches by working out what a touch could reach and dispatching one there.
// Targets() builds the list of reachable buttons afresh on each call, Move() steps the focus
// through it, and Press() touches the focused entry at the point TouchPoint found. Digits go round
// that list and pick a card by its place in the row. Update() reads the focus the key handlers
// left behind and places or hides the frame each frame.
constexpr engine::Color kMarkerColor{1, 0.84f, 0.1f, 1};
constexpr float kMarkerLine = 6;
constexpr float kMarkerMargin = 8;
// Rows of buttons closer than this in height read as one line.
constexpr float kLineHeight = 40;

}  // namespace

// Probes up to 25 points, going along the middle height first. A point counts only when the
// receiver of the touch is this very element, not a parent or a child. For a card 100 wide that is
// covered from x 20 on, the probe at 50 fails and the one at 15 succeeds. When it answers false,
// `out` is left untouched.
bool TouchPoint(Element& canvas, Element& e, Vec2& out) {
    const engine::Affine2& m = e.WorldMatrix();
    const Vec2 lo = e.RectMin(), size = e.Size();
    static constexpr float kFractions[] = {0.5f, 0.15f, 0.3f, 0.7f, 0.85f};
    for (float fy : kFractions)
        for (float fx : kFractions) {
            // The fractions are taken in the element's own space and then mapped to the world, so
            // a turned or scaled card is probed inside its real outline.
            const Vec2 p = m.Apply(lo + Vec2{size.x * fx, size.y * fy});
            if (engine::TouchReceiver(engine::HitTest(canvas, p)) == &e) {
                out = p;
                return true;
            }
        }
    return false;
}

namespace {

// An element counts as under itself, and a null ancestor gives false.
bool IsUnder(const Element& e, const Element* ancestor) {
    for (const Element* at = &e; at; at = at->Parent())
        if (at == ancestor) return true;
    return false;
}

void CollectButtons(Element& e, std::vector<Element*>& out) {
    // Ends the walk for the whole subtree. Testing only the element's own flag is enough, because
    // its parents below the starting point were tested on the way down.
    if (!e.ActiveSelf() || e.IsDestroyPendingInHierarchy()) return;
    if (e.GetComponent<engine::Button>()) out.push_back(&e);
    for (int i = 0; i < e.ChildCount(); ++i) CollectButtons(*e.GetChild(i), out);
}

}  // namespace

void KeyboardFocus::Awake() {
    WantUpdates();
    WantKeys();
}

std::vector<KeyboardFocus::Target> KeyboardFocus::Targets() const {
    Element& root = GetEngine().SceneRoot();
    Element& canvas = *root.Parent();
    // The canvas, not only the scene: what the persistent root shows over the scene (a
    // promotion after the game) is pressed from the keyboard too.
    std::vector<Element*> buttons;
    CollectButtons(canvas, buttons);
    const CardFaceReader reader(CardBuilder::instance.Get());
    std::vector<Target> cards, others;
    for (Element* e : buttons) {
        Vec2 point;
        // The point found here is kept with the target, so Press() touches exactly where reach was
        // proven.
        if (e->IsCollapsed() || !TouchPoint(canvas, *e, point)) continue;
        if (humanHand && IsUnder(*e, humanHand)) {
            // A darkened card is one the rules refuse now.
            if (!reader.IsDarkened(*e)) cards.push_back({e, point});
        } else {
            others.push_back({e, point});
        }
    }
    std::sort(cards.begin(), cards.end(), [](const Target& a, const Target& b) { return a.point.x < b.point.x; });
    std::sort(others.begin(), others.end(), [](const Target& a, const Target& b) {
        // Heights are sorted into steps of 40: centres at 405 and 390 both round to 10 and share a
        // line, which is then ordered by x. Comparing the distance of each pair instead would not
        // give std::sort a consistent order. The larger y comes first because y grows upwards.
        const float lineA = std::round(a.element->WorldCenter().y / kLineHeight);
        const float lineB = std::round(b.element->WorldCenter().y / kLineHeight);
        if (lineA != lineB) return lineA > lineB;
        return a.point.x < b.point.x;
    });
    cards.insert(cards.end(), others.begin(), others.end());
    return cards;
}

void KeyboardFocus::Move(int step) {
    const std::vector<Target> targets = Targets();
    shown_ = true;
    if (targets.empty()) {
        focused_.Reset();
        return;
    }
    const auto at = std::find_if(targets.begin(), targets.end(),
                                 [this](const Target& t) { return t.element == focused_.Get(); });
    const int n = static_cast<int>(targets.size());
    // A focus that is no longer a target starts again at the first entry going forward or the last
    // going back. Adding n before the remainder keeps it from going negative: with five targets,
    // -1 from index 0 gives 4, and +1 from index 4 gives 0. This holds for steps down to -n.
    int index = at == targets.end() ? (step > 0 ? 0 : n - 1) : (static_cast<int>(at - targets.begin()) + step + n) % n;
    focused_ = engine::Ref<Element>(targets[static_cast<size_t>(index)].element);
}

bool KeyboardFocus::Press() {
    // Computed again rather than remembered, so a button covered since the last move is not
    // touched and a moved card is touched where it lies now.
    const std::vector<Target> targets = Targets();
    const auto at = std::find_if(targets.begin(), targets.end(),
                                 [this](const Target& t) { return t.element == focused_.Get(); });
    if (at == targets.end()) {
        // Nothing (reachable) in focus: the first press shows where the focus is.
        Move(1);
        // Move() clears the focus when there is no target, so false here means that the key found
        // nothing to act on.
        return focused_.IsSet();
    }
    GetEngine().DispatchTouch(at->point);
    return true;
}

// Unlike Targets(), this keeps darkened and covered cards, so a digit matches the place a person
// counts in the row. The place comes from the x position, not from the order of the children.
std::vector<Element*> RowCards(Element& humanHand) {
    std::vector<Element*> row;
    for (int i = 0; i < humanHand.ChildCount(); ++i)
        if (Element* card = humanHand.GetChild(i); card->ActiveSelf() && card->GetComponent<engine::Button>())
            row.push_back(card);
    std::sort(row.begin(), row.end(), [](Element* a, Element* b) { return a->WorldCenter().x < b->WorldCenter().x; });
    return row;
}

bool KeyboardFocus::PressRowCard(int number) {
    if (!humanHand) return false;
    const std::vector<Element*> row = RowCards(*humanHand);
    if (number < 1 || number > static_cast<int>(row.size())) return false;
    Element& card = *row[static_cast<size_t>(number - 1)];
    // The focus follows the digit even if no touch gets through, but shown_ stays as it was:
    // digits alone do not bring up the frame.
    focused_ = engine::Ref<Element>(&card);
    Vec2 point;
    // A card the rules refuse is touched all the same: the table answers as it would a click.
    if (TouchPoint(*GetEngine().SceneRoot().Parent(), card, point)) GetEngine().DispatchTouch(point);
    return true;
}

bool KeyboardFocus::OnKey(const engine::KeyEvent& key) {
    using engine::Key;
    // Combinations with Ctrl are left to other listeners.
    if (key.ctrl) return false;
    switch (key.key) {
        case Key::Right: Move(1); return true;
        case Key::Left: Move(-1); return true;
        case Key::Tab: Move(key.shift ? -1 : 1); return true;
        case Key::Enter:
        case Key::Space: return Press();
        default: break;
    }
    // A result of zero means the key picks no card, so the 0 key has to arrive as 10 to reach the
    // tenth.
    if (const int number = engine::RowNumberOf(key.key)) return PressRowCard(number);
    return false;
}

void KeyboardFocus::Update() {
    if (!marker) return;
    Element* focused = focused_.Get();
    // A panel opened over the focused button hides the frame too (it would lie on the
    // panel); the next key starts again from what can be reached then.
    Vec2 reach;
    const bool show = shown_ && focused && focused->ActiveInHierarchy() && !focused->IsCollapsed() &&
                      TouchPoint(*GetEngine().SceneRoot().Parent(), *focused, reach);
    if (marker->ActiveSelf() != show) marker->SetActive(show);
    if (!show) return;
    const engine::Affine2& m = focused->WorldMatrix();
    const Vec2 lo = focused->RectMin(), hi = lo + focused->Size();
    Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    // All four corners are mapped, since a turned card's extremes may be any of them. A 100 by 50
    // target turned by 90 degrees gives a box of 50 by 100, and the margins make the frame 66 by
    // 116.
    for (Vec2 corner : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}}) {
        const Vec2 p = m.Apply(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    const Vec2 centre = (min + max) * 0.5f;
    const Vec2 size = max - min + Vec2{2 * kMarkerMargin, 2 * kMarkerMargin};
    // Only a move is a change: a still frame must not make the window draw again.
    const engine::Vec3 at = marker->WorldPosition();
    if (std::abs(at.x - centre.x) > 0.01f || std::abs(at.y - centre.y) > 0.01f) marker->SetWorldPosition({centre.x, centre.y, 0});
    if (std::abs(marker->Size().x - size.x) > 0.01f || std::abs(marker->Size().y - size.y) > 0.01f) marker->SetSize(size);
    // Elements added later would otherwise be drawn over the frame. It is tested first so that a
    // still frame changes nothing.
    if (marker->SiblingIndex() != marker->Parent()->ChildCount() - 1) marker->SetAsLastSibling();
}

KeyboardFocus& AddKeyboardFocus(Element& root, Element* humanHand) {
    auto& focus = root.CreateChild(game_names::kKeyFocus).AddComponent<KeyboardFocus>();
    focus.humanHand = humanHand;
    // A frame of four bars round the target, so what is in focus still shows.
    Element& marker = layout::Place(root, game_names::kKeyFocusMarker, {0, 0}, {10, 10});
    struct Bar {
        const char* name;
        Vec2 anchorMin, anchorMax, size;
    };
    const Bar bars[] = {{"Top", {0, 1}, {1, 1}, {0, kMarkerLine}},
                        {"Bottom", {0, 0}, {1, 0}, {0, kMarkerLine}},
                        {"Left", {0, 0}, {0, 1}, {kMarkerLine, 0}},
                        {"Right", {1, 0}, {1, 1}, {kMarkerLine, 0}}};
    // The anchors stretch each bar along its edge, where its size delta is 0, and give it a fixed
    // thickness across. Update() therefore only has to resize the marker.
    for (const Bar& bar : bars) {
        Element& e = marker.CreateChild(bar.name);
        e.SetAnchors(bar.anchorMin, bar.anchorMax);
        e.SetSizeDelta(bar.size);
        e.SetAnchoredPosition({0, 0});
        layout::AddImage(e, "", kMarkerColor, false);
    }
    marker.SetActive(false);
    focus.marker = &marker;
    return focus;
}
