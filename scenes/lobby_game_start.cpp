// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/lobby_game_start.h"

#include <charconv>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/text_catalog.h"
#include "engine/core/widgets.h"
#include "gameplay/rules/deal_random.h"
#include "gameplay/game_start_request.h"
#include "gameplay/saved_game.h"
#include "lobby/lobby_manager.h"
#include "scenes/service_layout.h"
#include "scenes/lobby_scene_paths.h"

using game::GameStartRequest;
using game::RequestGameStart;
using game::DiscardSavedGame;
using game::HasSavedGame;

using engine::Element;
using engine::Vec2;
namespace layout = services_layout;

namespace lobby_names = lobbyscene::names;

namespace lobby_game_start {

namespace {

const engine::Color kDarkText{0.1f, 0.1f, 0.12f, 1};
// Used twice: as the field's character limit and as the length limit in ParseDealNumber, so the
// parser holds to it whatever text it is given.
constexpr int kDealDigits = 6;

// Moved to the end of its siblings at each opening, because lobby buttons and panels built after
// it would otherwise lie above it.
void Open(engine::FadeGroup& panel) {
    // Over everything else the lobby shows.
    panel.GetElement().SetAsLastSibling();
    panel.SetAlpha(1);
    panel.GetElement().SetActive(true);
}

// Each way of starting a game ends here. The order matters: a saved game is dropped first unless
// it is the one to continue, then the request is recorded, and the lobby manager is told last,
// when the choice is already in place.
void Start(LobbyManager& manager, GameStartRequest request) {
    if (request.kind != GameStartRequest::Kind::Continue)
        DiscardSavedGame(engine::Engine::Current().Prefs());
    RequestGameStart(request);
    manager.OnGameButtonClick();
}

void BuildDealByNumber(Element& lobby, LobbyManager& manager, Vec2 playButton, bool hasSaved) {
    engine::FadeGroup& panel =
        layout::AddPanel(lobby, lobby_names::kDealPanel, {0, 0}, {900, 520}, engine::Tr("Play a deal by number"));
    Element& e = panel.GetElement();
    Element& input = layout::Place(e, lobby_names::kNumberInput, {0, 90}, {360, 80});
    layout::AddImage(input, "panel_dark", engine::Color::White(), true);
    auto& field = input.AddComponent<engine::InputField>();
    field.characterLimit = kDealDigits;
    field.textColor = engine::Color::White();
    // Chosen once, while the lobby is built. The warning about the saved game stands here because
    // PLAY DEAL starts at once, with no second question.
    const char* hint = hasSaved ? engine::Tr("The saved game will be discarded.")
                                : engine::Tr("The same number deals the same cards.");
    engine::TextLabel& message = layout::AddLabel(e, lobby_names::kMessage, hint, {0, -10}, {800, 50}, 30, kDarkText);
    // The click handlers run after this function has returned, so they copy pointers. The manager,
    // the field and the label must live as long as the buttons do.
    LobbyManager* lobbyManager = &manager;
    engine::InputField* number = &field;
    engine::TextLabel* line = &message;
    layout::AddButton(e, lobby_names::kPlayDealButton, "button_green", engine::Tr("PLAY DEAL"), {-180, -150}, {300, 110},
                      [lobbyManager, number, line] {
                          // Checked on the click, not while typing. A refused text changes only
                          // the message: the panel stays open and the saved game is kept.
                          const std::optional<std::uint64_t> deal = ParseDealNumber(number->Text());
                          if (!deal) {
                              line->SetText(engine::Tr("A deal number is a whole number from 1 to 999999."));
                              return;
                          }
                          Start(*lobbyManager, {GameStartRequest::Kind::Deal, *deal});
                      });
    Element* panelElement = &e;
    layout::AddButton(e, lobby_names::kCancelButton, "button_red", engine::Tr("CANCEL"), {180, -150}, {300, 110},
                      [panelElement] { panelElement->SetActive(false); });
    engine::FadeGroup* deal = &panel;
    // With PLAY 460 wide at x = 0, this button spans -730 to -270 and leaves a gap of 40.
    layout::AddButton(lobby, lobby_names::kDealButton, "button_blue", engine::Tr("Play a deal by number"),
                      playButton + Vec2{-500, 0}, {460, 150}, [deal, number] {
                          Open(*deal);
                          // Focus comes after Open, since the field sits in a panel that may be
                          // inactive until then.
                          number->Focus();
                      });
}

}  // namespace

std::optional<std::uint64_t> ParseDealNumber(std::string_view text) {
    std::uint64_t value = 0;
    // Tested before parsing: six digits cannot overflow the 64-bit value. Leading zeros count, so
    // "000042" gives 42 while "0000042" is refused.
    if (text.empty() || text.size() > static_cast<std::size_t>(kDealDigits)) return std::nullopt;
    // from_chars skips no blanks and takes no plus sign, nor a minus for an unsigned value. "12a"
    // does parse as 12, but stops before the end of the text and is refused by the next check.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < 1 || value > rules::kMaxDealNumber) return std::nullopt;
    return value;
}

// The saved game is looked for once, here. Without one, PLAY gets the direct start and neither the
// Continue button nor the question is built; with one, PLAY only opens the question, whose red
// button holds the direct start.
std::function<void()> BuildGameStarts(Element& lobby, LobbyManager& manager, Vec2 playButton) {
    LobbyManager* lobbyManager = &manager;
    const bool hasSaved = HasSavedGame(engine::Engine::Current().Prefs());
    BuildDealByNumber(lobby, manager, playButton, hasSaved);
    auto startNew = [lobbyManager] { Start(*lobbyManager, {GameStartRequest::Kind::NewGame, 0}); };
    if (!hasSaved) return startNew;

    layout::AddButton(lobby, lobby_names::kContinueButton, "button_blue", engine::Tr("Continue game"),
                      playButton + Vec2{480, 0}, {420, 150}, [lobbyManager] {
                          Start(*lobbyManager, {GameStartRequest::Kind::Continue, 0});
                      });
    engine::FadeGroup& ask =
        layout::AddPanel(lobby, lobby_names::kNewGamePanel, {0, 0}, {900, 420}, engine::Tr("Start a new game?"));
    Element* panel = &ask.GetElement();
    layout::AddLabel(*panel, lobby_names::kMessage, engine::Tr("The saved game will be discarded."), {0, 30}, {800, 60},
                     34, kDarkText);
    layout::AddButton(*panel, lobby_names::kNewGameButton, "button_red", engine::Tr("NEW GAME"), {-180, -120}, {300, 110},
                      startNew);
    layout::AddButton(*panel, lobby_names::kCancelButton, "button_green", engine::Tr("CANCEL"), {180, -120}, {300, 110},
                      [panel] { panel->SetActive(false); });
    engine::FadeGroup* askPanel = &ask;
    return [askPanel] { Open(*askPanel); };
}

}  // namespace lobby_game_start
