// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/last_trick_view.h"

#include "common/closes_on_back.h"
#include "common/panel_animations.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/text_catalog.h"
#include "engine/core/hit_test.h"
#include "gameplay/hand_manager.h"
#include "gameplay/rules/round_state.h"
#include "scenes/mini_card.h"
#include "scenes/service_layout.h"
#include "scenes/game_scene_paths.h"

namespace game_paths = gamescene::paths;
namespace game_names = gamescene::names;

using game::HandManager;

using engine::Element;
using engine::Vec2;
namespace layout = services_layout;

namespace {

// Shows the last finished trick in a panel, either opened to stay or as a peek that lasts while a
// key, the button or the hovering pointer keeps it up. Update() first copies a newly finished
// trick out of the round's record, then looks for peeks that start or end. peek_ tells what holds
// the panel up; None with the panel open means that it stays until it is closed. Show() and Fill()
// draw from the copy, so the trick can still be shown after the record has moved on to a new
// round.
constexpr engine::Color kDarkText{0.12f, 0.12f, 0.16f, 1};

// The seven of hearts and of spades carry the deck's values 16 and 15.
int FaceValue(int value) { return value >= 15 ? 7 : value; }

// Counts the element itself, and answers false when either side is null.
bool IsSelfOrBelow(const Element* e, const Element* ancestor) {
    for (; e; e = e->Parent())
        if (e == ancestor) return true;
    return false;
}

}  // namespace

void LastTrickView::Awake() {
    WantUpdates();
    WantKeys();
}

void LastTrickView::Update() {
    ReadLastTrick();
    // OnKey only starts this peek, so the release of L is found by asking each frame.
    if (peek_ == Peek::Key && !GetEngine().KeyHeld(engine::Key::L)) EndPeek();
    FollowPointer();
}

// The round's record keeps the finished tricks of the round in play: the last one
// read there is the last trick, until the next round's first trick replaces it.
void LastTrickView::ReadLastTrick() {
    const rules::RoundState* round = hand ? hand->mRound : nullptr;
    // Round number and trick count together mark what was read: after round 2 with 3 tricks,
    // nothing is done until a fourth trick or another round appears.
    if (!round || (round->round == seenRound_ && round->tricks.size() == seenTricks_)) return;
    seenRound_ = round->round;
    seenTricks_ = round->tricks.size();
    // A new round begins without tricks; the copy from the round before is kept until then.
    if (round->tricks.empty()) return;
    const rules::TrickRecord& trick = round->tricks.back();
    // The trick is already marked as read, so an unexpected size is logged once and not every
    // frame, and the previous trick stays.
    if (trick.cards.size() != last_.size()) {
        engine::Log::Error("LastTrickView: a finished trick of ", trick.cards.size(), " cards");
        return;
    }
    for (size_t i = 0; i < last_.size(); ++i)
        last_[i] = {trick.cards[i].seat, trick.cards[i].card.suit, trick.cards[i].card.value};
    winner_ = trick.winner;
    hasTrick_ = true;
    // Keeps an open panel in step when a trick ends while it is up.
    if (IsOpen()) Fill();
}

void LastTrickView::FollowPointer() {
    const engine::PointerState& pointer = GetEngine().Pointer();
    // True only in the frame the pointer goes down, so the old state must be read before the next
    // line replaces it.
    const bool pressed = pointer.down && !pointerWasDown_;
    pointerWasDown_ = pointer.down;
    // A press on the button shows the trick at once; its release decides (OnButton,
    // or here when it ended off the button and so clicked nothing).
    if (pressed && button && !IsOpen() &&
        engine::TouchReceiver(GetEngine().UnderPointer()) == button)
        StartPeek(Peek::Button);
    // The click of the same release has to reach OnButton before this line. After it, OnButton
    // would find no peek and toggle the panel instead.
    if (peek_ == Peek::Button && !pointer.down) EndPeek();

    const bool onPile = PointerOnWinnersPile();
    if (onPile && peek_ == Peek::None && !IsOpen()) StartPeek(Peek::Hover);
    // Hover ends without the hold test of EndPeek: leaving the avatar hides the panel however
    // short the visit was.
    if (peek_ == Peek::Hover && !onPile) {
        peek_ = Peek::None;
        Hide();
    }
}

// On the avatar of the seat that took the last trick, with nothing drawn over it there
// that takes the pointer (a panel, the overlay; the table under it does not count).
bool LastTrickView::PointerOnWinnersPile() {
    const engine::PointerState& pointer = GetEngine().Pointer();
    // The winner indexes seatPiles below, so it is checked against both ends first.
    if (!hasTrick_ || winner_ < 0 || winner_ >= static_cast<int>(seatPiles.size()) || !pointer.onCanvas) return false;
    const Element* pile = seatPiles[static_cast<size_t>(winner_)];
    if (!pile || !pile->ActiveInHierarchy() || !pile->ContainsWorldPoint(pointer.point)) return false;
    const Element* over = GetEngine().UnderPointer();
    // What lies under the pointer does no harm if it is drawn before the avatar, belongs to the
    // same seat, or is part of this panel. Without the last case a panel opening over the avatar
    // would end its own hover, hide, and open again.
    return !over || !engine::DrawnAfter(*over, *pile) || IsSelfOrBelow(over, pile->Parent()) ||
           (panel && IsSelfOrBelow(over, &panel->GetElement()));
}

bool LastTrickView::OnKey(const engine::KeyEvent& key) {
    if (key.key != engine::Key::L || key.ctrl || key.repeat) return false;
    // L closes a panel that was opened to stay. If the pointer already holds it up, StartPeek only
    // hands the peek over to the key and restarts its clock, since Show() leaves an open panel
    // alone.
    if (IsOpen() && peek_ == Peek::None) {
        Hide();
    } else {
        StartPeek(Peek::Key);
    }
    return true;
}

void LastTrickView::OnButton() {
    // This click ends the press that opened the peek. With the panel already open no button peek
    // was started, so the click falls through to Toggle() and closes it.
    if (peek_ == Peek::Button) {
        EndPeek();
        return;
    }
    Toggle();
}

bool LastTrickView::IsOpen() const { return PanelAnimations::Shows(panel); }

void LastTrickView::Toggle() {
    // Cleared first, so that no later release or pointer move closes what was opened to stay.
    peek_ = Peek::None;
    if (IsOpen()) {
        Hide();
    } else {
        Show();
    }
}

void LastTrickView::StartPeek(Peek how) {
    peek_ = how;
    peekSince_ = GetEngine().GetTime().time;
    Show();
}

void LastTrickView::EndPeek() {
    // A hold of at least kHoldSeconds closes the panel on release. A shorter tap leaves it open
    // with no peek, which turns it into one that stays.
    const bool held = GetEngine().GetTime().time - peekSince_ >= kHoldSeconds;
    peek_ = Peek::None;
    if (held) Hide();
}

void LastTrickView::Show() {
    if (!panel || !panels || IsOpen()) return;
    // Filled before it appears, so the previous trick is never seen for a moment.
    Fill();
    panel->GetElement().SetAsLastSibling();
    panels->TogglePanel(*panel, true, false);
}

void LastTrickView::Hide() {
    if (panel && panels && IsOpen()) panels->TogglePanel(*panel, false, false);
}

// Relies on the panel being there: Show() tests for it, and ReadLastTrick() comes here only while
// the panel is open.
void LastTrickView::Fill() {
    Element& p = panel->GetElement();
    if (Element* empty = p.Find(game_names::kEmpty)) empty->SetActive(!hasTrick_);
    for (int i = 0; i < rules::kSeatCount; ++i) {
        Element* slot = p.Find(scenepaths::Numbered(game_names::kSlot, i));
        if (!slot) continue;
        slot->SetActive(hasTrick_);
        if (!hasTrick_) continue;
        // Slots follow the order of the trick's record, not the seats, so the name below is looked
        // up by play.seat.
        const Play& play = last_[static_cast<size_t>(i)];
        // Without this each refill would add one more card to the slot. Going backwards, a removal
        // cannot shift the children still to be visited.
        for (int c = slot->ChildCount() - 1; c >= 0; --c)
            if (slot->GetChild(c)->Name() == "Card") GetEngine().Destroy(*slot->GetChild(c));
        // A value of 16 or 15 is drawn as a 7 with the special mark; an ordinary 12 passes
        // unchanged.
        Element& card = AddMiniCard(*slot, "Card", {static_cast<int>(play.suit), FaceValue(play.value)}, {0, 20},
                                    play.value >= 15);
        card.SetLocalScale({1.4f, 1.4f, 1});
        const engine::TextLabel* name =
            play.seat >= 0 && play.seat < static_cast<int>(seatNames.size()) ? seatNames[static_cast<size_t>(play.seat)] : nullptr;
        Element* whoElement = engine::FindOrReport(*slot, game_names::kWho);
        if (auto* who = whoElement ? whoElement->GetComponent<engine::TextLabel>() : nullptr)
            who->SetText(name ? name->Text() : "?");
    }
}

LastTrickView& AddLastTrickView(Element& root, PanelAnimations& panels) {
    auto& view = root.CreateChild(game_names::kLastTrick).AddComponent<LastTrickView>();
    // Without managers `hand` stays null, and ReadLastTrick() then finds no round and the panel
    // shows its empty text.
    if (Element* managers = root.Find(game_paths::kManagers)) view.hand = managers->GetComponent<HandManager>();
    for (int i = 0; i < rules::kSeatCount; ++i) {
        Element* name = root.Find(game_paths::SeatNamePath(i));
        view.seatNames[static_cast<size_t>(i)] = name ? name->GetComponent<engine::TextLabel>() : nullptr;
        Element* pile = root.Find(game_paths::SeatAvatarPath(i));
        view.seatPiles[static_cast<size_t>(i)] = pile;
        // Taking the pointer, the avatar is a place the window wakes for when the
        // pointer comes onto it or leaves it (the cards of the seat still lie over it).
        if (auto* image = pile ? pile->GetComponent<engine::Image>() : nullptr) image->raycastTarget = true;
    }
    auto& fade = layout::AddPanel(root, game_names::kLastTrickPanel, {0, 60}, {760, 460}, engine::Tr("LAST TRICK"));
    Element& panel = fade.GetElement();
    for (int i = 0; i < rules::kSeatCount; ++i) {
        // Centres at -230, 0 and 230 leave 30 between slots 200 wide and keep them within the
        // panel's half width of 380.
        Element& slot = layout::Place(panel, scenepaths::Numbered(game_names::kSlot, i), {-230.0f + 230.0f * float(i), -20}, {200, 300});
        layout::AddLabel(slot, game_names::kWho, "", {0, -120}, {200, 44}, 30, kDarkText);
    }
    layout::AddLabel(panel, game_names::kEmpty, engine::Tr("No trick has been played yet."), {0, -20}, {640, 60}, 32, kDarkText);
    // The handlers hold `view` by reference, so the component has to outlive the buttons and the
    // panel. Closing goes through Toggle(), which also drops a running peek.
    layout::AddButton(panel, game_names::kCloseButton, "close_button", "", {330, 180}, {80, 80}, [&view] { view.Toggle(); });
    view.panel = &fade;
    view.panels = &panels;
    AddClosesOnBack(panel, [&view] { return view.IsOpen(); }, [&view] { view.Toggle(); });
    panels.RegisterPanel(panel);
    // Beside the score card's button.
    auto& button = layout::AddButton(root, game_names::kLastTrickButton, "button_blue", engine::Tr("Last trick"), {-480, 405}, {260, 70},
                                     [&view] { view.OnButton(); });
    if (engine::TextLabel* caption = layout::CaptionOf(button)) caption->fontSize = 30;
    // FollowPointer() compares the touched element with this one to start the peek on the press,
    // before any click arrives.
    view.button = &button.GetElement();
    return view;
}
