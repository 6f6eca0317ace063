/*
 * Checks the mapping from locale names to languages, the names of platforms and languages, and the
 * filter in front of opening a web address. The mapping and names are compared with plain tables
 * of expected values. The address test swaps in a fake opener that records what reaches it, so
 * refused addresses can be told from those the opener declines.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/store/application.h"
#include "platform/store/url_opener.h"

namespace engine {
namespace {

TEST(Application, LanguageFromLocaleNames) {
    // Covers separators of both kinds, letter case, and suffixes for encoding or variant. A bare
    // zh stays plain Chinese, the empty name, C and POSIX fall back to English, and an unmatched
    // language gives Unknown.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh-Hans-HK", SystemLanguage::ChineseSimplified},  // the script outranks the region
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"ZH_cn", SystemLanguage::ChineseSimplified},
        {"en_US.UTF-8", SystemLanguage::English},
        {"pt-BR", SystemLanguage::Portuguese},
        {"nb_NO", SystemLanguage::Norwegian},
        {"de_DE@euro", SystemLanguage::German},
        {"", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"tlh", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(LanguageFromLocale(locale), language) << locale;
    }
    EXPECT_TRUE(IsChinese(SystemLanguage::ChineseTraditional));
    EXPECT_TRUE(IsChinese(SystemLanguage::Chinese));
    EXPECT_FALSE(IsChinese(SystemLanguage::Japanese));
}

TEST(Application, PlatformAndLanguageNames) {
    EXPECT_EQ(ToString(RuntimePlatform::Android), "Android");
    EXPECT_EQ(ToString(RuntimePlatform::IPhonePlayer), "IPhonePlayer");
    EXPECT_EQ(ToString(RuntimePlatform::WindowsEditor), "WindowsEditor");
    EXPECT_EQ(ToString(RuntimePlatform::LinuxPlayer), "LinuxPlayer");
    EXPECT_EQ(ToString(RuntimePlatform::WebGLPlayer), "WebGLPlayer");
    EXPECT_EQ(ToString(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(ToString(SystemLanguage::Unknown), "Unknown");
}

TEST(Application, OpenURLHandsOnlyCleanAddressesToTheOpener) {
    Application app;
    auto opener = std::make_unique<FakeUrlOpener>();
    // Taken before the move, because the pointer is empty afterwards; the object itself lives on
    // in the application.
    FakeUrlOpener& fake = *opener;
    app.urlOpener = std::move(opener);
    LogCapture log;

    EXPECT_TRUE(
        app.OpenURL("https://play.google.com/store/apps/details?id=com.tidewell.lumenroad"));
    EXPECT_TRUE(app.OpenURL("itms-apps://itunes.apple.com/app/id1234567890?action=write-review"));
    // In order: no scheme, an empty scheme, one starting with a digit, a space, a line break, a
    // control character, nothing at all, and text before the scheme.
    const char* refused[] = {"play.google.com",   "://x",          "1http://x", "https://a b",
                             "https://x\n--flag", "https://x\x7f", "",          "-e https://x"};
    for (const char* url : refused) EXPECT_FALSE(app.OpenURL(url)) << url;
    EXPECT_EQ(fake.opened.size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(std::size(refused)));

    fake.accept = false;  // the system said no
    EXPECT_FALSE(app.OpenURL("https://tidewell.example.com"));
    // The declined address did reach the opener, so it is recorded even though the call returns
    // false.
    EXPECT_EQ(fake.opened.size(), 3u);

    // With no opener set the call returns false instead of using the empty pointer.
    app.urlOpener.reset();
    EXPECT_FALSE(app.OpenURL("https://tidewell.example.com"));
}

}  // namespace
}  // namespace engine
