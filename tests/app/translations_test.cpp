// SPDX-License-Identifier: GPL-3.0-or-later
// The texts in the reader's language: gettext chosen by the environment or by the
// stored setting, plural forms, and whole headless games that play the same in
// every language. Reads the build tree's catalogues (QUORVEL_LOCALE_DIR).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_games.h"
#include "app/translations.h"
#include "common/settings_keys.h"
#include "engine/core/text_catalog.h"
#include "engine/store/prefs_store.h"
#include "gameplay/rules/trick_rules.h"
#include "scenes/trick_marks.h"
#include "tests/support/card_notation.h"

namespace {

constexpr const char* kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Sets the locale variables for one test and puts back what was there, and the
// catalogue off, so that the other tests read English.
class TranslationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kLocaleVariables)
            if (const char* value = std::getenv(name)) saved_[name] = value;
        Environment({});
    }
    void TearDown() override {
        Environment(saved_);
        engine::SetTextCatalog({});
    }
    static void Environment(const std::map<std::string, std::string>& values) {
        for (const char* name : kLocaleVariables) {
            auto it = values.find(name);
            if (it == values.end()) unsetenv(name);
            else setenv(name, it->second.c_str(), 1);
        }
    }

private:
    std::map<std::string, std::string> saved_;
};

struct LanguageCase {
    const char* what;
    std::map<std::string, std::string> environment;
    const char* setting;
    const char* language;   // what StartTranslations reports
    const char* trumpTitle;
};

class LanguageChoice : public TranslationsTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageChoice, PicksTheCatalogueAsGettextWould) {
    const LanguageCase& c = GetParam();
    Environment(c.environment);
    EXPECT_EQ(app::StartTranslations(c.setting), c.language);
    EXPECT_STREQ(engine::Tr("Choose Trump"), c.trumpTitle);
}

INSTANTIATE_TEST_SUITE_P(
    Translations, LanguageChoice,
    ::testing::Values(
        LanguageCase{"nothing set is English", {}, "", "", "Choose Trump"},
        LanguageCase{"plain C is English", {{"LANG", "C"}}, "", "", "Choose Trump"},
        LanguageCase{"LANGUAGE", {{"LANGUAGE", "de"}}, "", "de", "Trumpf wählen"},
        LanguageCase{"LANGUAGE's first catalogue that exists", {{"LANGUAGE", "pt:fr:de"}}, "", "fr",
                     "Choisissez l'atout"},
        // The machine need not have the locale installed for its language to be shown.
        LanguageCase{"LANG with a region and a character set", {{"LANG", "fr_CA.UTF-8"}}, "", "fr",
                     "Choisissez l'atout"},
        LanguageCase{"LC_ALL before LANG", {{"LC_ALL", "de_AT.UTF-8"}, {"LANG", "fr_FR.UTF-8"}}, "", "de",
                     "Trumpf wählen"},
        LanguageCase{"a language without a catalogue", {{"LANGUAGE", "ja"}}, "", "", "Choose Trump"},
        LanguageCase{"the setting before LANGUAGE", {{"LANGUAGE", "de"}}, "fr", "fr", "Choisissez l'atout"},
        LanguageCase{"the setting 'en' is English", {{"LANG", "de_DE.UTF-8"}}, "en", "", "Choose Trump"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

struct CountCase {
    const char* language;
    long n;
    const char* text;
};

class TradeCount : public TranslationsTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(TradeCount, ReadsRightForEveryCount) {
    const CountCase& c = GetParam();
    if (*c.language) Environment({{"LANGUAGE", c.language}});
    app::StartTranslations("");
    EXPECT_EQ(engine::TrCount("Trade %d Card", "Trade %d Cards", c.n), c.text);
}

INSTANTIATE_TEST_SUITE_P(Translations, TradeCount,
                         ::testing::Values(CountCase{"", 0, "Trade 0 Cards"}, CountCase{"", 1, "Trade 1 Card"},
                                           CountCase{"", 2, "Trade 2 Cards"},
                                           CountCase{"de", 1, "Tausche 1 Karte"},
                                           CountCase{"de", 0, "Tausche 0 Karten"},
                                           // French takes the singular for 0 and 1.
                                           CountCase{"fr", 0, "Échangez 0 carte"},
                                           CountCase{"fr", 1, "Échangez 1 carte"},
                                           CountCase{"fr", 2, "Échangez 2 cartes"}));

TEST_F(TranslationsTest, WithoutACatalogueTextsStayAsWritten) {
    engine::SetTextCatalog({});
    EXPECT_STREQ(engine::Tr("You Win"), "You Win");
    EXPECT_EQ(engine::TrNumber("ROUND - %d", 6), "ROUND - 6");
    EXPECT_EQ(engine::TrCount("Trade %d Card", "Trade %d Cards", 1), "Trade 1 Card");
    // An empty text is not a key: gettext would answer with its catalogue's header.
    Environment({{"LANGUAGE", "de"}});
    app::StartTranslations("");
    EXPECT_STREQ(engine::Tr(""), "");
    EXPECT_EQ(engine::TrNumber("ROUND - %d", 6), "RUNDE - 6");
}

TEST_F(TranslationsTest, PartsTakeTheirPlacesWhereverTheTextPutsThem) {
    EXPECT_EQ(engine::TrFormat("{2}, then {1}", {"first", "second"}), "second, then first");
    EXPECT_EQ(engine::TrFormat("{1} and {1}", {"again"}), "again and again");
    // A placeholder without its part stays in sight rather than vanishing.
    EXPECT_EQ(engine::TrFormat("{1} wins: {2}", {"Victor"}), "Victor wins: {2}");
    EXPECT_EQ(engine::TrFormat("{0} {x} {", {"a"}), "{0} {x} {");
}

// A count and names in one sentence: the language's form for the count, then the names
// where that form puts them; a name that looks like a placeholder stays a name.
struct CaptionCase {
    const char* language;
    int n;
    const char* taker;
    const char* giver;
    const char* text;
};
class TradeCaption : public TranslationsTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(TradeCaption, TakesTheFormForTheCountAndTheNamesInTheirPlaces) {
    const CaptionCase& c = GetParam();
    if (*c.language) Environment({{"LANGUAGE", c.language}});
    app::StartTranslations("");
    EXPECT_EQ(engine::TrCountFormat("{1} takes %d card from {2}", "{1} takes %d cards from {2}", c.n,
                                    {c.taker, c.giver}),
              c.text);
}

INSTANTIATE_TEST_SUITE_P(Translations, TradeCaption,
                         ::testing::Values(CaptionCase{"", 1, "Victor", "Nate", "Victor takes 1 card from Nate"},
                                           CaptionCase{"", 3, "Victor", "Nate", "Victor takes 3 cards from Nate"},
                                           CaptionCase{"", 2, "{2}", "%d", "{2} takes 2 cards from %d"},
                                           CaptionCase{"de", 1, "Rosa", "Nate", "Rosa nimmt 1 Karte von Nate"},
                                           CaptionCase{"de", 2, "Rosa", "Nate", "Rosa nimmt 2 Karten von Nate"},
                                           CaptionCase{"fr", 1, "Rosa", "Nate", "Rosa prend 1 carte à Nate"},
                                           CaptionCase{"fr", 3, "Rosa", "Nate", "Rosa prend 3 cartes à Nate"}));

struct VerdictCase {
    const char* language;
    std::vector<const char*> trick;  // in the order played
    char trump;
    bool humanWon;
    const char* name;
    const char* sentence;
};

class TrickVerdictIn : public TranslationsTest, public ::testing::WithParamInterface<VerdictCase> {};

// The sentence under the trick reads whole in each language: the card's name with its
// article, the reason, and the winner where the language puts them.
TEST_P(TrickVerdictIn, ReadsAsOneSentence) {
    const VerdictCase& c = GetParam();
    if (*c.language) Environment({{"LANGUAGE", c.language}});
    app::StartTranslations("");
    std::vector<CardRef> trick;
    for (const char* code : c.trick) trick.push_back(testcards::C(code));
    const CardType trump = testcards::SuitOf(c.trump);
    const int winner = rules::GetWinnerIndex(trick, trump);
    EXPECT_EQ(TrickVerdict(c.humanWon, engine::Tr(c.name), WhyItWins(trick, winner, trump)), c.sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Translations, TrickVerdictIn,
    ::testing::Values(
        VerdictCase{"", {"C14", "H16", "S15"}, 'C', false, "Victor", "Victor wins: the 7 of hearts is the highest card"},
        VerdictCase{"", {"H14", "C8", "H9"}, 'C', true, "You", "You win: the 8 of clubs is a trump"},
        VerdictCase{"de", {"C14", "H16", "S15"}, 'C', false, "Victor", "Victor gewinnt, denn die Herz-7 ist die höchste Karte"},
        VerdictCase{"de", {"H9", "H13", "S14"}, 'C', true, "You", "Du gewinnst, denn der Herz-König ist das höchste Herz"},
        VerdictCase{"de", {"H14", "C11", "H9"}, 'C', false, "Mara", "Mara gewinnt, denn der Kreuz-Bube ist Trumpf"},
        VerdictCase{"fr", {"C14", "S15", "C8"}, 'C', false, "Victor",
                    "Victor gagne : le 7 de pique bat toutes les cartes sauf le 7 de cœur"},
        VerdictCase{"fr", {"H14", "C14", "H9"}, 'C', true, "You", "Vous gagnez : l'as de trèfle est un atout"},
        VerdictCase{"fr", {"D10", "D12", "S8"}, 'C', false, "Mara", "Mara gagne : la dame de carreau est le plus haut carreau"}),
    [](const auto& info) { return std::string(*info.param.language ? info.param.language : "en") + std::to_string(info.index); });

std::string PlayGames(int games, uint64_t seed, const std::string& dataDir = {}) {
    std::ostringstream out;
    EXPECT_EQ(app::RunHeadlessGames(games, seed, out, dataDir), 0);
    return out.str();
}

// The tally reads the game's result, not the title, so a German or French table plays
// and counts the same games.
TEST_F(TranslationsTest, HeadlessGamesAreTheSameInEveryLanguage) {
    const std::string english = PlayGames(4, 21);
    ASSERT_NE(english.find("Total over 4 games"), std::string::npos) << english;
    for (const char* language : {"de", "fr"}) {
        Environment({{"LANGUAGE", language}});
        EXPECT_EQ(PlayGames(4, 21), english) << language;
        EXPECT_STRNE(engine::Tr("You Win"), "You Win") << language << ": the tables were not translated";
    }
}

// The stored language comes before the environment when the game starts.
TEST_F(TranslationsTest, TheStoredSettingChoosesTheLanguageAtStart) {
    const std::string dir = ::testing::TempDir() + "quorvel_language_setting";
    std::filesystem::remove_all(dir);
    {
        auto store = engine::OpenPrefsStore(dir);
        store->SetString(kLanguageSettingKey, "fr");
        ASSERT_TRUE(store->Commit());
    }
    Environment({{"LANGUAGE", "de"}});
    PlayGames(1, 5, dir);
    EXPECT_STREQ(engine::Tr("Choose Trump"), "Choisissez l'atout");
    std::filesystem::remove_all(dir);
}

}  // namespace
