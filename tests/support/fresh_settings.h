#pragma once

#include "l10n/language.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tovalin::test {

// A test that starts with no tovalin.exe running and an empty settings
// folder, and leaves neither the program nor its settings behind.
class FreshSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        killProcessesNamed(L"tovalin.exe");
        removeSettings();
        std::filesystem::create_directories(std::filesystem::path(settingsFolderPath()));
    }
    void TearDown() override {
        tovalin.stop();
        removeSettings();
    }
    Tovalin tovalin;
};

// The same with the texts in English, in this process and in the programs it starts.
class EnglishSettingsTest : public FreshSettingsTest {
protected:
    void SetUp() override {
        FreshSettingsTest::SetUp();
        SetEnvironmentVariableW(L"TOVALIN_LANG", L"en");
        chooseLanguage();
    }
    void TearDown() override {
        FreshSettingsTest::TearDown();
        SetEnvironmentVariableW(L"TOVALIN_LANG", nullptr);
        chooseLanguage();
    }
};

} // namespace tovalin::test
