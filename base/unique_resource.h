#pragma once

#include <windows.h>
#include <objbase.h>
#include <uxtheme.h>

#include <type_traits>
#include <utility>

namespace tovalin {

template <typename T> constexpr bool isNotNull(T value) {
    return value != T{};
}

// Owns one resource and releases it with Close when it goes out of scope or is
// reset. Never copied; moving hands the resource on. The names of the aliases
// below are those of the Windows Implementation Libraries.
template <typename T, auto Close, auto IsValid = isNotNull<T>> class unique_any {
public:
    unique_any() = default;
    explicit unique_any(T value) noexcept : value_(value) {}
    unique_any(const unique_any&) = delete;
    unique_any& operator=(const unique_any&) = delete;
    unique_any(unique_any&& other) noexcept : value_(other.release()) {}
    unique_any& operator=(unique_any&& other) noexcept {
        if (this != &other) {
            reset(other.release());
        }
        return *this;
    }
    ~unique_any() { reset(); }

    [[nodiscard]] T get() const noexcept { return value_; }
    [[nodiscard]] explicit operator bool() const noexcept { return IsValid(value_); }
    T operator->() const noexcept requires std::is_pointer_v<T> { return value_; }

    // Gives up ownership without releasing.
    [[nodiscard]] T release() noexcept { return std::exchange(value_, T{}); }

    // The holder is empty before Close runs, so code reached from Close (a
    // window's WM_DESTROY) already sees it empty.
    void reset(T value = T{}) noexcept {
        const T old = std::exchange(value_, value);
        if (IsValid(old)) {
            Close(old);
        }
    }

    // For functions that return the resource through an out-parameter.
    [[nodiscard]] T* put() noexcept {
        reset();
        return &value_;
    }

private:
    T value_{};
};

namespace detail {

inline bool isValidFileHandle(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

template <typename Interface> void releaseInterface(Interface* object) {
    object->Release();
}

struct WindowDc {
    HWND window = nullptr;
    HDC dc = nullptr;
    operator HDC() const noexcept { return dc; }
};
inline void releaseWindowDc(WindowDc held) {
    ReleaseDC(held.window, held.dc);
}
inline bool hasDc(WindowDc held) {
    return held.dc != nullptr;
}

struct Selection {
    HDC dc = nullptr;
    HGDIOBJ previous = nullptr;
};
inline void restoreSelection(Selection selection) {
    SelectObject(selection.dc, selection.previous);
}
inline bool hasPrevious(Selection selection) {
    return selection.dc != nullptr && selection.previous != nullptr &&
           selection.previous != HGDI_ERROR;
}

inline void deleteTimerQueueTimer(HANDLE timer) {
    // Waits for a callback that is running, so none runs once this returns.
    DeleteTimerQueueTimer(nullptr, timer, INVALID_HANDLE_VALUE);
}

inline void freeArgv(LPWSTR* words) {
    LocalFree(words);
}

inline void coUninitialize(bool) {
    CoUninitialize();
}
inline bool isTrue(bool value) {
    return value;
}

} // namespace detail

using unique_handle = unique_any<HANDLE, CloseHandle>;
using unique_hfile = unique_any<HANDLE, CloseHandle, detail::isValidFileHandle>;
using unique_hfind = unique_any<HANDLE, FindClose, detail::isValidFileHandle>;
using unique_hmodule = unique_any<HMODULE, FreeLibrary>;
using unique_hwnd = unique_any<HWND, DestroyWindow>;
using unique_hmenu = unique_any<HMENU, DestroyMenu>;
using unique_hhook = unique_any<HHOOK, UnhookWindowsHookEx>;
using unique_hwineventhook = unique_any<HWINEVENTHOOK, UnhookWinEvent>;
using unique_hdc = unique_any<HDC, DeleteDC>;
using unique_hdc_window = unique_any<detail::WindowDc, detail::releaseWindowDc, detail::hasDc>;
using unique_hgdiobj = unique_any<HGDIOBJ, DeleteObject>;
using unique_hfont = unique_any<HFONT, DeleteObject>;
using unique_hbitmap = unique_any<HBITMAP, DeleteObject>;
using unique_hpen = unique_any<HPEN, DeleteObject>;
using unique_hbrush = unique_any<HBRUSH, DeleteObject>;
using unique_htheme = unique_any<HTHEME, CloseThemeData>;
using unique_hicon = unique_any<HICON, DestroyIcon>;
using unique_hrgn = unique_any<HRGN, DeleteObject>;
using unique_cotaskmem_string = unique_any<PWSTR, CoTaskMemFree>;
using unique_argv = unique_any<LPWSTR*, detail::freeArgv>; // from CommandLineToArgvW
using unique_timer_queue_timer = unique_any<HANDLE, detail::deleteTimerQueueTimer>;
using unique_couninitialize_call = unique_any<bool, detail::coUninitialize, detail::isTrue>;
using unique_select_object =
    unique_any<detail::Selection, detail::restoreSelection, detail::hasPrevious>;
template <typename Interface>
using com_ptr = unique_any<Interface*, detail::releaseInterface<Interface>>;

// GetDC paired with its ReleaseDC; null window for the screen.
[[nodiscard]] inline unique_hdc_window getDc(HWND window) {
    return unique_hdc_window{detail::WindowDc{window, GetDC(window)}};
}

// Selects object into dc until the result goes out of scope.
[[nodiscard]] inline unique_select_object selectObject(HDC dc, HGDIOBJ object) {
    return unique_select_object{detail::Selection{dc, SelectObject(dc, object)}};
}

// CoInitializeEx paired with its CoUninitialize; empty when it failed.
[[nodiscard]] inline unique_couninitialize_call coInitializeEx(DWORD flags) {
    return unique_couninitialize_call{SUCCEEDED(CoInitializeEx(nullptr, flags))};
}

// Runs a function when it goes out of scope.
template <typename Function> class scope_exit {
public:
    explicit scope_exit(Function function) : function_(std::move(function)) {}
    scope_exit(const scope_exit&) = delete;
    scope_exit& operator=(const scope_exit&) = delete;
    ~scope_exit() { function_(); }

private:
    Function function_;
};

} // namespace tovalin
