// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seam through which every text a person sees is put into the reader's language.
// The engine holds no catalogue and knows no language: the app plugs one in at start
// (gettext, app/translations.h). Without one, every text stays as written: English.
//
// The written English text is the catalogue's key. Write it in place, where the label
// is set, so that the extraction (xgettext) finds it:
//     label.SetText(Tr("Choose Trump"));
//     label.SetText(TrCount("Trade %d Card", "Trade %d Cards", n));
// and mark with TrKey a text that is stored before it is shown (a table of captions),
// then show it with Tr.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct TextCatalog {
    // Both return their own argument (or the form for n) when they hold no translation.
    const char* (*translate)(const char* text) = nullptr;
    const char* (*translateCount)(const char* singular, const char* plural, unsigned long n) = nullptr;
};

// Replaces the catalogue (an empty one turns translation off); call before any text is made.
void SetTextCatalog(TextCatalog catalog);

// The text in the reader's language.
const char* Tr(const char* text);
std::string Tr(const std::string& text);
// The singular or plural form for n in the reader's language, each "%d" in it replaced by n.
std::string TrCount(const char* singular, const char* plural, long n);
// A text with each "%d" replaced by n, translated first: TrNumber("ROUND - %d", 3).
std::string TrNumber(const char* text, long n);
// A whole sentence with its parts in place, translated first: each "{1}".."{9}" in it is
// replaced by that part, wherever the translation puts it:
//     TrFormat("{1} wins: {2}", {name, reason}).
std::string TrFormat(const char* text, std::initializer_list<std::string_view> parts);
// Both at once: the form for n with each "%d" replaced by n, then its "{1}".."{9}" parts:
//     TrCountFormat("{1} takes %d card from {2}", "{1} takes %d cards from {2}", 2, {taker, giver}).
std::string TrCountFormat(const char* singular, const char* plural, long n,
                          std::initializer_list<std::string_view> parts);
// Marks a text for extraction without translating it yet.
constexpr const char* TrKey(const char* text) { return text; }

}  // namespace engine
