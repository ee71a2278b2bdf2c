/*
 * Checks how a locale name becomes a language tag, which of several locale settings is used, and
 * that the settable test device reports what it was given.
 */
#include "engine/platform/DesktopDeviceInfo.h"

#include <gtest/gtest.h>

#include "engine/platform/TestDeviceInfo.h"

namespace engine {
namespace {

TEST(DesktopDeviceInfoTest, LanguageTagFromLocale) {
    // What follows a dot or @ is dropped, the language goes to lower case and a region to upper
    // case. Chinese regions become scripts, CN and SG giving Hans, TW and HK giving Hant, while zh
    // alone stays as it is. C, POSIX and an empty name fall back to en-US.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "en-US"},
        {"zh_CN.UTF-8", "zh-Hans"},
        {"zh_SG", "zh-Hans"},
        {"zh_TW.UTF-8", "zh-Hant"},
        {"zh_HK.Big5", "zh-Hant"},
        {"zh", "zh"},
        {"zh-Hant", "zh-Hant"},
        {"pt_BR.UTF-8", "pt-BR"},
        {"pt_PT@euro", "pt-PT"},
        {"ja_JP.eucJP", "ja-JP"},
        {"de", "de"},
        {"C", "en-US"},
        {"POSIX", "en-US"},
        {"C.UTF-8", "en-US"},
        {"", "en-US"},
        {"sr_RS@latin", "sr-RS"},
        {"uz_Latn", "uz-Latn"},
        {"EN_gb", "en-GB"},
    };
    for (const auto& [locale, tag] : cases)
        EXPECT_EQ(DesktopDeviceInfo::LanguageTagFromLocale(locale), tag) << locale;
}

TEST(DesktopDeviceInfoTest, LocaleVariablesInCLibraryOrder) {
    EXPECT_EQ(DesktopDeviceInfo::LanguageFromEnvironment("ja_JP", "pt_BR", "zh_CN"), "ja-JP");
    // An empty value counts as unset, like null, so the next argument is tried; en-US applies when
    // none is left.
    EXPECT_EQ(DesktopDeviceInfo::LanguageFromEnvironment("", "pt_BR", "zh_CN"), "pt-BR");
    EXPECT_EQ(DesktopDeviceInfo::LanguageFromEnvironment(nullptr, nullptr, "zh_TW.UTF-8"),
              "zh-Hant");
    EXPECT_EQ(DesktopDeviceInfo::LanguageFromEnvironment(nullptr, "", nullptr), "en-US");
}

TEST(DesktopDeviceInfoTest, DeviceModelIsNamed) {
    EXPECT_FALSE(DesktopDeviceInfo().DeviceModel().empty());
}

TEST(TestDeviceInfoTest, ReportsWhatWasSet) {
    TestDeviceInfo device;
    EXPECT_EQ(device.SystemLanguage(), "en-US");
    EXPECT_TRUE(device.IsNetworkReachable());
    device.SetSystemLanguage("zh-Hans");
    device.SetNetworkReachable(false);
    device.SetDeviceModel("Pixel");
    EXPECT_EQ(device.SystemLanguage(), "zh-Hans");
    EXPECT_FALSE(device.IsNetworkReachable());
    EXPECT_EQ(device.DeviceModel(), "Pixel");
}

}  // namespace
}  // namespace engine
