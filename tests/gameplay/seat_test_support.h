// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bare table for seat tests: an engine on the virtual clock, card views that are
// plain elements named by their card, and helpers to read a hand back as codes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "gameplay/ai.h"
#include "gameplay/game_manager.h"
#include "gameplay/hand_manager.h"
#include "playing_card_sdk/card_entry.h"
#include "tests/support/card_notation.h"

namespace seattest {

struct BareTable {
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    engine::Element& root = engine.SceneRoot();

    // One view per card, under `parent` (the scene root when none).
    std::vector<CardEntry> Entries(std::string_view codes, engine::Element* parent = nullptr) {
        std::vector<CardEntry> out;
        for (const CardRef& card : testcards::Cards(codes)) {
            engine::Element& view = (parent ? *parent : root).CreateChild(card->ToString());
            out.push_back(CardEntry{&view, card});
        }
        return out;
    }
};

// Three computer seats under `root` ("Seat0".."Seat2", each with its "Hand"), known to
// the game and trick managers in seat order.
inline std::vector<game::AI*> AddComputerSeats(engine::Element& root, game::GameManager& game, game::HandManager& hand) {
    std::vector<game::AI*> seats;
    for (int i = 0; i < 3; ++i) {
        engine::Element& seatElement = root.CreateChild(engine::Log::Join("Seat", i));
        game::AI& ai = seatElement.AddComponent<game::AI>();
        ai.mPlayerIndex = i;
        ai.mGameManager = &game;
        ai.mCenterTrans = &seatElement.CreateChild("Hand");
        seats.push_back(&ai);
        game.mPlayerAndAis.push_back(&ai);
        hand.mPlayerAndAis.push_back(&ai);
    }
    return seats;
}

inline std::string Codes(const std::vector<CardEntry>& hand) {
    std::string out;
    for (const CardEntry& entry : hand) {
        if (!out.empty()) out.push_back(' ');
        out += testcards::Code(*entry.card);
    }
    return out;
}

// Log lines with the virtual time at which they were written.
class TimedLogSink : public engine::LogSink {
  public:
    explicit TimedLogSink(engine::Engine& engine) : engine_(engine) {}
    struct Entry {
        double time;
        std::string text;
    };
    void Write(engine::LogLevel, std::string_view text) override {
        entries.push_back({engine_.GetTime().time, std::string(text)});
    }
    // Times of the lines that start with `prefix`, in order.
    std::vector<double> TimesOf(std::string_view prefix) const {
        std::vector<double> out;
        for (const Entry& e : entries)
            if (e.text.starts_with(prefix)) out.push_back(e.time);
        return out;
    }
    std::vector<Entry> entries;

  private:
    engine::Engine& engine_;
};

}  // namespace seattest
