/*
 * Checks how QuerySystem turns the locale in LC_ALL into a language tag, one test per locale. The
 * environment belongs to the whole process, so the fixture saves the variable before each case and
 * puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "engine/gfx/DeviceInfo.h"

namespace {

struct LocaleCase {
    const char* locale;
    const char* language;
};

class SystemLanguage : public ::testing::TestWithParam<LocaleCase> {
protected:
    SystemLanguage() {
        if (const char* kept = ::getenv("LC_ALL")) saved = kept;
    }
    ~SystemLanguage() override {
        // An empty string stands for "was not set", so a variable that was set but empty ends up
        // unset.
        if (saved.empty())
            ::unsetenv("LC_ALL");
        else
            ::setenv("LC_ALL", saved.c_str(), 1);
    }
    std::string saved;
};

TEST_P(SystemLanguage, ComesFromTheLocaleWithTheChineseScriptByRegion) {
    ::setenv("LC_ALL", GetParam().locale, 1);
    lumo::gfx::DeviceInfo info;
    lumo::gfx::detail::QuerySystem(info);
    EXPECT_EQ(info.systemLanguage, GetParam().language);
}

// Codeset and modifier are ignored: zh_HK.Big5@stroke counts as zh_HK and gives zh-Hant. Chinese
// with no region or an unknown one stays zh.
INSTANTIATE_TEST_SUITE_P(Locales, SystemLanguage,
                         ::testing::Values(LocaleCase{"zh_CN.UTF-8", "zh-Hans"},
                                           LocaleCase{"zh_SG", "zh-Hans"},
                                           LocaleCase{"zh_TW.UTF-8", "zh-Hant"},
                                           LocaleCase{"zh_HK.Big5@stroke", "zh-Hant"},
                                           LocaleCase{"zh", "zh"}, LocaleCase{"zh_XX", "zh"},
                                           LocaleCase{"fr_FR.UTF-8", "fr"},
                                           LocaleCase{"de_DE@euro", "de"}, LocaleCase{"C", "en"},
                                           LocaleCase{"POSIX", "en"}));

}  // namespace
