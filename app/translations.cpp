// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/translations.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/text_catalog.h"

// glibc's count of catalogue changes: raised, gettext forgets the translations it
// looked up under the LANGUAGE that was set before.
extern "C" int _nl_msg_cat_cntr;

namespace app {

namespace {

constexpr const char* kDomain = "quorvel";

const char* Translate(const char* text) { return dgettext(kDomain, text); }

const char* TranslateCount(const char* singular, const char* plural, unsigned long n) {
    return dngettext(kDomain, singular, plural, n);
}

const char* NonEmptyEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

bool IsPlainC(const char* locale) {
    return !locale || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0;
}

// The locale the environment names, without its character set ("de_DE.UTF-8" is
// "de_DE"), as gettext's LANGUAGE list takes it; empty when it names none.
std::string LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = NonEmptyEnvironment(name);
        if (!value) continue;
        std::string locale = value;
        if (IsPlainC(locale.c_str()) || locale.starts_with("C.")) return {};
        const std::size_t dot = locale.find('.');
        if (dot != std::string::npos) {
            const std::size_t at = locale.find('@', dot);
            locale.erase(dot, at == std::string::npos ? std::string::npos : at - dot);
        }
        return locale;
    }
    return {};
}

}  // namespace

std::string FindLocaleDirectory() {
    if (const char* dir = NonEmptyEnvironment("QUORVEL_LOCALE_DIR")) return dir;
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return (program.parent_path() / ".." / "share" / "locale").lexically_normal().string();
}

std::string StartTranslations(const std::string& languageSetting) {
    // Only the messages follow the locale: numbers, as the store and the log write
    // them, stay the same in every language.
    const char* messages = std::setlocale(LC_MESSAGES, "");
    if (IsPlainC(messages)) {
        // The environment's locale is not installed (or is C), and gettext ignores
        // LANGUAGE under plain C; C.UTF-8 always exists, and the language the
        // environment asked for goes through LANGUAGE.
        std::setlocale(LC_MESSAGES, "C.UTF-8");
        if (!NonEmptyEnvironment("LANGUAGE")) {
            const std::string asked = LocaleFromEnvironment();
            if (!asked.empty()) setenv("LANGUAGE", asked.c_str(), 1);
        }
    }
    if (!languageSetting.empty()) setenv("LANGUAGE", languageSetting.c_str(), 1);

    const std::string dir = FindLocaleDirectory();
    if (!dir.empty()) bindtextdomain(kDomain, dir.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
    ++_nl_msg_cat_cntr;
    engine::SetTextCatalog({Translate, TranslateCount});

    // The language gettext settled on: the first catalogue that answers.
    const char* header = dgettext(kDomain, "");
    const char* language = header ? std::strstr(header, "Language: ") : nullptr;
    if (!language) return {};
    language += std::strlen("Language: ");
    return std::string(language, std::strcspn(language, "\n"));
}

}  // namespace app
