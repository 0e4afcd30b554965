// The executable's own resources: icon, version and manifest, read back from
// the built tovalin.exe.
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <string>

namespace tovalin::test {
namespace {

#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE width, height, colorCount, reserved;
    WORD planes, bitCount;
    DWORD bytesInRes;
    WORD id;
};
struct GroupIconHeader {
    WORD reserved, type, count;
};
#pragma pack(pop)

class Resources : public ::testing::Test {
protected:
    void SetUp() override {
        exePath_ = binaryDirectory() + L"\\tovalin.exe";
        module_ = LoadLibraryExW(exePath_.c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_TRUE(module_) << "cannot load tovalin.exe as data";
    }
    void TearDown() override {
        if (module_) {
            FreeLibrary(module_);
        }
    }
    std::string resourceBytes(LPCWSTR type, LPCWSTR name) {
        HRSRC info = FindResourceW(module_, name, type);
        if (!info) {
            return {};
        }
        HGLOBAL data = LoadResource(module_, info);
        return std::string(static_cast<const char*>(LockResource(data)),
                           SizeofResource(module_, info));
    }
    std::wstring exePath_;
    HMODULE module_ = nullptr;
};

TEST_F(Resources, IconGroup101HoldsOne16By16PngImage) {
    const std::string group = resourceBytes(RT_GROUP_ICON, MAKEINTRESOURCEW(101));
    ASSERT_GE(group.size(), sizeof(GroupIconHeader) + sizeof(GroupIconEntry));
    const auto* header = reinterpret_cast<const GroupIconHeader*>(group.data());
    const auto* entry = reinterpret_cast<const GroupIconEntry*>(group.data() + sizeof(*header));
    ASSERT_EQ(header->count, 1);
    EXPECT_EQ(entry->width, 16);
    EXPECT_EQ(entry->height, 16);
    EXPECT_EQ(entry->bitCount, 32);
    const std::string image = resourceBytes(RT_ICON, MAKEINTRESOURCEW(entry->id));
    EXPECT_EQ(image.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << "not PNG-compressed";
}

TEST_F(Resources, ProductVersionComesFromTheBuild) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(exePath_.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::string buffer(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoW(exePath_.c_str(), 0, size, buffer.data()));
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(buffer.data(), L"\\StringFileInfo\\040904b0\\ProductVersion", &value,
                               &length));
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(value)), TOVALIN_EXPECTED_VERSION);
}

TEST_F(Resources, ManifestAsksForCommonControls6AndPerMonitorDpi) {
    const std::string manifest = resourceBytes(RT_MANIFEST, MAKEINTRESOURCEW(1));
    ASSERT_FALSE(manifest.empty());
    for (const char* needle :
         {"Microsoft.Windows.Common-Controls", "version=\"6.0.0.0\"", "PerMonitorV2", "true/pm",
          "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", "asInvoker"}) {
        EXPECT_NE(manifest.find(needle), std::string::npos) << needle;
    }
}

} // namespace
} // namespace tovalin::test
