/*
 * Tells whether DWM keeps a window off the screen, and whether the privilege of a window's program
 * puts it out of this program's reach. For the second, the window leads to its process, the
 * process to its token, and the token to elevation and integrity level. That result is then
 * compared with this process's own privilege, which comes from the same token reader.
 */
#include "engine/window_access.h"

#include "base/unique_resource.h"

#include <dwmapi.h>

#include <vector>

namespace tovalin {
namespace {

std::optional<ProcessPrivilege> readTokenPrivilege(HANDLE token) {
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenElevation, &elevation, sizeof(elevation), &size)) {
        return std::nullopt;
    }
    ProcessPrivilege privilege;
    privilege.elevated = elevation.TokenIsElevated != 0;
    size = 0;
    // Called without a buffer, this fails on purpose and only reports the size needed, as the
    // label ends in a SID of variable length. If no size comes back, the elevation already read is
    // returned with the default medium integrity.
    GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
    if (size == 0) {
        return privilege;
    }
    std::vector<BYTE> buffer(size);
    if (GetTokenInformation(token, TokenIntegrityLevel, buffer.data(), size, &size)) {
        const PSID sid = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer.data())->Label.Sid;
        if (sid && IsValidSid(sid) && *GetSidSubAuthorityCount(sid) > 0) {
            // The integrity level is the SID's last sub-authority. The check for a count above 0
            // keeps count - 1 from wrapping round to a huge index.
            privilege.integrity = *GetSidSubAuthority(sid, *GetSidSubAuthorityCount(sid) - 1u);
        }
    }
    return privilege;
}

} // namespace

bool cloakedFromAttribute(HRESULT result, DWORD value) {
    return SUCCEEDED(result) && value != 0;
}

bool isCloakedWindow(HWND window) {
    DWORD cloaked = 0;
    const HRESULT result = DwmGetWindowAttribute(window, DWMWA_CLOAKED, &cloaked, sizeof(cloaked));
    return cloakedFromAttribute(result, cloaked);
}

bool isShieldedFrom(const ProcessPrivilege& own, const WindowOwnerAccess& owner) {
    if (owner.accessDenied) {
        return true;
    }
    if (!owner.privilege) {
        return false; // gone, or unknown: the window calls will tell
    }
    // Either reason is enough. Equal integrity does not shield: a medium owner (0x2000) is within
    // reach of a medium program, a high one (0x3000) is not.
    return owner.privilege->integrity > own.integrity ||
           (owner.privilege->elevated && !own.elevated);
}

const ProcessPrivilege& ownPrivilege() {
    static const ProcessPrivilege own = [] {
        unique_handle token;
        std::optional<ProcessPrivilege> read;
        if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.put())) {
            read = readTokenPrivilege(token.get());
        }
        // Without a readable token this process counts as not elevated and of medium integrity.
        return read.value_or(ProcessPrivilege{});
    }();
    return own;
}

WindowOwnerAccess readWindowOwnerAccess(HWND window) {
    DWORD processId = 0;
    if (!GetWindowThreadProcessId(window, &processId) || processId == 0) {
        return {};
    }
    if (processId == GetCurrentProcessId()) {
        return {ownPrivilege(), false};
    }
    const unique_handle process{OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId)};
    if (!process) {
        // Only a refusal counts as denied. Another failure, such as a process that has ended
        // since, leaves no privilege and no denial, which isShieldedFrom takes as not shielded.
        return {std::nullopt, GetLastError() == ERROR_ACCESS_DENIED};
    }
    WindowOwnerAccess access;
    unique_handle token;
    if (OpenProcessToken(process.get(), TOKEN_QUERY, token.put())) {
        access.privilege = readTokenPrivilege(token.get());
    } else {
        // An elevated program's token refuses a program that is not.
        access.accessDenied = GetLastError() == ERROR_ACCESS_DENIED;
    }
    return access;
}

bool isShieldedWindow(HWND window) {
    return isShieldedFrom(ownPrivilege(), readWindowOwnerAccess(window));
}

} // namespace tovalin
