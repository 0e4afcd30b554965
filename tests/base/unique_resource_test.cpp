#include "base/unique_resource.h"

#include <gtest/gtest.h>

#include <vector>

namespace tovalin {
namespace {

// Every release, in order, and what the watched holder held while it ran.
std::vector<int> gReleased;
int gSeenInside = -1;

void releaseFake(int value);
using unique_fake = unique_any<int, releaseFake>;
unique_fake* gWatchedHolder = nullptr;

void releaseFake(int value) {
    gReleased.push_back(value);
    if (gWatchedHolder) {
        gSeenInside = gWatchedHolder->get();
    }
}

class UniqueAny : public ::testing::Test {
protected:
    void SetUp() override {
        gReleased.clear();
        gWatchedHolder = nullptr;
        gSeenInside = -1;
    }
};

TEST_F(UniqueAny, ReleasesEachValueExactlyOnce) {
    {
        unique_fake a{1};
        unique_fake b{std::move(a)};
        EXPECT_FALSE(a);
        unique_fake c{3};
        c = std::move(b); // 3 goes now, 1 moves on
        EXPECT_EQ(gReleased, std::vector<int>{3});
        unique_fake empty;
        c.reset(4);
        EXPECT_EQ(gReleased, (std::vector<int>{3, 1}));
        EXPECT_EQ(unique_fake{5}.release(), 5);
    }
    EXPECT_EQ(gReleased, (std::vector<int>{3, 1, 4})) << "the released 5 stays with its taker";
}

TEST_F(UniqueAny, IsEmptyWhileTheReleaseRuns) {
    unique_fake held{7};
    gWatchedHolder = &held;
    held.reset();
    EXPECT_EQ(gSeenInside, 0) << "code reached from the release must not see the old value";
    EXPECT_EQ(gReleased, std::vector<int>{7});
}

TEST_F(UniqueAny, PutReleasesWhatItHeldFirst) {
    unique_fake held{8};
    *held.put() = 9;
    EXPECT_EQ(gReleased, std::vector<int>{8});
    EXPECT_EQ(held.get(), 9);
}

// The file holders' validity test decides what is closed: INVALID_HANDLE_VALUE
// and null never reach CloseHandle or FindClose, a real handle does, once.
std::vector<HANDLE> gClosedHandles;
void closeFake(HANDLE handle) {
    gClosedHandles.push_back(handle);
}
using fake_hfile = unique_any<HANDLE, closeFake, detail::isValidFileHandle>;
using fake_handle = unique_any<HANDLE, closeFake>;

TEST(UniqueHandles, InvalidValuesAreNeverClosed) {
    gClosedHandles.clear();
    const HANDLE real = reinterpret_cast<HANDLE>(0x40);
    {
        fake_hfile invalid{INVALID_HANDLE_VALUE};
        fake_hfile none{nullptr};
        fake_hfile file{real};
        invalid.reset(nullptr);
        fake_handle empty;
    }
    EXPECT_EQ(gClosedHandles, std::vector<HANDLE>{real});
    // A plain handle holder takes INVALID_HANDLE_VALUE (the current process) as a value.
    gClosedHandles.clear();
    { fake_handle process{INVALID_HANDLE_VALUE}; }
    EXPECT_EQ(gClosedHandles, std::vector<HANDLE>{INVALID_HANDLE_VALUE});
    unique_hfile file{CreateFileW(L"C:\\windows\\win.ini", GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr)};
    ASSERT_TRUE(file);
    EXPECT_NE(GetFileType(file.get()), static_cast<DWORD>(FILE_TYPE_UNKNOWN));
}

TEST(SelectObjectScope, RestoresThePreviousObject) {
    unique_hdc dc{CreateCompatibleDC(nullptr)};
    ASSERT_TRUE(dc);
    unique_hpen pen{CreatePen(PS_SOLID, 1, RGB(1, 2, 3))};
    const HGDIOBJ before = GetCurrentObject(dc.get(), OBJ_PEN);
    {
        const unique_select_object selected = selectObject(dc.get(), pen.get());
        EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PEN), pen.get());
    }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PEN), before);
}

} // namespace
} // namespace tovalin
