// The executable's own resources: icon, version and manifest, read back from
// the built tovalin.exe.
#include "tests/support/harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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

// Both icons, on and off, hold an image for every size the shell asks for
// from 100 to 400 percent: the tray's small icon and the balloon's large one.
TEST_F(Resources, BothIconGroupsHoldSixPngImages) {
    for (int group : {101, 102}) {
        SCOPED_TRACE(group);
        const std::string bytes = resourceBytes(RT_GROUP_ICON, MAKEINTRESOURCEW(group));
        ASSERT_GE(bytes.size(), sizeof(GroupIconHeader));
        const auto* header = reinterpret_cast<const GroupIconHeader*>(bytes.data());
        ASSERT_EQ(header->count, 6);
        ASSERT_GE(bytes.size(), sizeof(GroupIconHeader) + 6 * sizeof(GroupIconEntry));
        std::vector<int> sizes;
        for (int i = 0; i < header->count; ++i) {
            const auto* entry = reinterpret_cast<const GroupIconEntry*>(
                bytes.data() + sizeof(*header) + i * sizeof(GroupIconEntry));
            EXPECT_EQ(entry->width, entry->height);
            EXPECT_EQ(entry->bitCount, 32);
            sizes.push_back(entry->width);
            const std::string image = resourceBytes(RT_ICON, MAKEINTRESOURCEW(entry->id));
            EXPECT_EQ(image.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8))
                << "not PNG-compressed: " << entry->width;
        }
        EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 48, 64}));
    }
}

// 32-bit pixels (0xAARRGGBB) of a 16 x 16 icon of the executable.
std::vector<uint32_t> iconPixels(HMODULE module, int id) {
    std::vector<uint32_t> pixels;
    HICON icon = static_cast<HICON>(
        LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    if (!icon) {
        return pixels;
    }
    ICONINFO info{};
    if (GetIconInfo(icon, &info)) {
        BITMAPINFO bits{};
        bits.bmiHeader.biSize = sizeof(bits.bmiHeader);
        bits.bmiHeader.biWidth = 16;
        bits.bmiHeader.biHeight = -16;
        bits.bmiHeader.biPlanes = 1;
        bits.bmiHeader.biBitCount = 32;
        pixels.resize(256);
        HDC screen = GetDC(nullptr);
        if (!GetDIBits(screen, info.hbmColor, 0, 16, pixels.data(), &bits, DIB_RGB_COLORS)) {
            pixels.clear();
        }
        ReleaseDC(nullptr, screen);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    DestroyIcon(icon);
    return pixels;
}

TEST_F(Resources, OffIconIsTheIconInFadedGrey) {
    const std::vector<uint32_t> on = iconPixels(module_, 101);
    const std::vector<uint32_t> off = iconPixels(module_, 102);
    ASSERT_EQ(on.size(), 256u);
    ASSERT_EQ(off.size(), 256u);
    int drawn = 0;
    for (size_t i = 0; i < on.size(); ++i) {
        const uint32_t a = on[i] >> 24, b = off[i] >> 24;
        EXPECT_EQ(a == 0, b == 0) << "the same drawing, pixel " << i;
        if (a == 0) {
            continue;
        }
        ++drawn;
        EXPECT_LT(b, a) << "fainter, pixel " << i;
        const uint32_t r = (off[i] >> 16) & 0xFF, g = (off[i] >> 8) & 0xFF, bl = off[i] & 0xFF;
        EXPECT_TRUE(r == g && g == bl) << "grey, pixel " << i;
    }
    EXPECT_GT(drawn, 100);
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
