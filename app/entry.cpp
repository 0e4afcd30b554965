#include "app/entry.h"

#include "app/command_client.h"
#include "app/command_line.h"
#include "app/command_message.h"
#include "app/main_window.h"
#include "app/maintenance.h"
#include "base/failure_log.h"
#include "base/unique_resource.h"
#include "l10n/catalog.h"
#include "ruleswin/rules_window.h"
#include "base/names.h"

#include <string>
#include <vector>

namespace tovalin {
int runProgram(HINSTANCE instance, const wchar_t* commandLine) {
    chooseLanguage();
    const std::wstring arguments = commandLine ? commandLine : L"";

    const unique_couninitialize_call com = coInitializeEx(COINIT_APARTMENTTHREADED);
    if (!com) {
        return kExitComFailed;
    }

    const std::vector<std::wstring> words = splitArguments(arguments);
    const Invocation invocation = parseInvocation(words);
    switch (invocation.kind) {
    case InvocationKind::Maintenance:
        return runMaintenanceSwitch(invocation.maintenance);
    case InvocationKind::Help:
        return printMessage(msg::HelpText, kExitOk);
    case InvocationKind::BadArguments:
        return printMessage(msg::CommandBadArguments, kCommandBadArguments);
    case InvocationKind::Command:
        return sendScriptCommand(instance, words);
    case InvocationKind::NormalRun:
        break;
    }

    const unique_handle mutex{CreateMutexW(nullptr, TRUE, names::kSingleInstanceMutex)};
    if (!mutex) {
        return kExitOk;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        announceSecondStart();
        return kExitOk;
    }

    if (!registerMainWindowClass(instance)) {
        return kExitClassFailed;
    }

    // Beside config.txt, wherever that is.
    setFailureLogFolder(settingsFolder);
    const scope_exit flushLog{[] { flushFailureLog(); }};

    MainWindowState state;
    state.instance = instance;
    const scope_exit detachMenu{[] { attachMenuState(nullptr); }};
    if (!createMainWindow(state)) {
        return kExitWindowFailed;
    }

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (rulesWindowMessage(message)) {
            continue; // the keys of an ordinary window with controls
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return kExitOk;
}

} // namespace tovalin
