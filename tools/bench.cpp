// Benchmarks: medians of repeated runs, printed as a table. Run with
// tools/bench.sh (inside the Wine session) or directly on Windows.
#include "app/command_line.h"
#include "app/command_message.h"
#include "base/unique_resource.h"
#include "base/virtual_screen.h"
#include "engine/enforcement.h"
#include "engine/opacity.h"
#include "engine/topmost_release.h"
#include "engine/window_places.h"
#include "menu/candidates.h"
#include "menu/menu_state.h"
#include "menu/tray_menu.h"
#include "pickers/overlay.h"
#include "pickers/size_picker.h"
#include "rules/feature_rules.h"
#include "rules/pattern.h"
#include "rules/settings_format.h"
#include "rules/settings_store.h"
#include "ruleswin/feature_editors.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace tovalin;

double nowMicroseconds() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1e6 / frequency;
}

size_t gSink = 0; // printed at the end, so the work is not optimised away

// Median time of one call, over `samples` samples of `iterations` calls each.
double medianMicroseconds(const std::function<void()>& work, int iterations, int samples = 21) {
    std::vector<double> times;
    work(); // warm up
    for (int s = 0; s < samples; ++s) {
        const double start = nowMicroseconds();
        for (int i = 0; i < iterations; ++i) {
            work();
        }
        times.push_back((nowMicroseconds() - start) / iterations);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void row(const char* what, double microseconds, const char* target = "") {
    std::printf("| %-58s | %12.3f | %-18s |\n", what, microseconds, target);
}

std::string hundredRuleFile() {
    RuleSet ruleSet;
    for (int i = 0; i < 100; ++i) {
        Rule rule;
        rule.pattern = L"Window title number " + std::to_wstring(i) + L" - Some Application";
        switch (i % 5) {
        case 0:
            rule.minWidth = 800 + i;
            rule.minHeight = 600;
            break;
        case 1:
            rule.topmost = false;
            rule.maxWidth = 1200;
            rule.maxHeight = 900;
            break;
        case 2:
            rule.moveRegion = RECT{-1280, 0, 1280, 720 + i};
            break;
        case 3:
            rule.initialPosition = POINT{i, -i};
            rule.hasInitialPosition = true;
            break;
        default:
            rule.minWidth = 300;
            rule.minHeight = 200;
            rule.maxWidth = 900;
            rule.maxHeight = 700;
            rule.moveRegion = RECT{0, 0, 1280, 720};
            rule.initialPosition = POINT{10, 10};
            rule.hasInitialPosition = true;
            break;
        }
        ruleSet.rules.push_back(rule);
    }
    return formatRuleSet(ruleSet);
}

std::wstring titleOf(size_t length, int seed) {
    std::wstring title;
    const wchar_t* words[] = {L"Document ", L"- Editor ", L"Report ", L"2026 ", L"notes.txt "};
    while (title.size() < length) {
        title += words[(seed++) % 5];
    }
    title.resize(length);
    return title;
}

// 200 windows of another process (testwin); the rules match every second one.
struct BenchWindows {
    unique_handle process;
    unique_handle thread;
    ~BenchWindows() {
        if (process) {
            TerminateProcess(process.get(), 0);
            WaitForSingleObject(process.get(), 5000);
        }
    }
};

std::wstring exeFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L"\\/"));
}

// Shown ones only: testwin creates all its windows first, then shows them.
int countWindowsTitled(const wchar_t* prefix) {
    struct Count {
        const wchar_t* prefix;
        int n;
    } count{prefix, 0};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto* c = reinterpret_cast<Count*>(context);
            wchar_t title[512];
            GetWindowTextW(window, title, 512);
            c->n += IsWindowVisible(window) && std::wstring(title).rfind(c->prefix, 0) == 0;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.n;
}

bool startBenchWindows(BenchWindows& windows, int count) {
    std::wstring commandLine = L"\"" + exeFolder() + L"\\testwin.exe\"";
    for (int i = 0; i < count; ++i) {
        commandLine += L" --window \"Bench window " + std::to_wstring(i) + L" end\" " +
                       std::to_wstring(20 + (i % 20) * 40) + L" " +
                       std::to_wstring(20 + (i / 20) * 40) + L" 300 200";
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        return false;
    }
    windows.process.reset(started.hProcess);
    windows.thread.reset(started.hThread);
    for (int waited = 0; waited < 30000; waited += 50) {
        if (countWindowsTitled(L"Bench window ") >= count) {
            return true;
        }
        Sleep(50);
    }
    return false;
}

// With programs, every second rule also names the windows' program, so the
// pass reads that process's name and ranks the rules by it. With opacity, the
// first `opaque` rules also give their windows 60 percent.
std::string benchRules(bool withPrograms = false, int opaque = 0) {
    std::string file;
    for (int i = 0; i < 200; i += 2) {
        const std::string pattern = "window " + std::to_string(i) + " end";
        switch ((i / 2) % 3) {
        case 0:
            file += pattern;
            break;
        case 1:
            file += pattern + "\t@notop\t250\t150";
            break;
        default:
            file += pattern + "\t@notop\t0\t0\t0\t0\t1280\t720";
            break;
        }
        if (withPrograms && (i / 2) % 2 == 0) {
            file += "\t@exe\ttestwin.exe";
        }
        file += i / 2 < opaque ? "\t@opacity\t60\n" : "\n";
    }
    return file;
}

void enumerationFloor() {
    EnumWindows(
        [](HWND window, LPARAM) -> BOOL {
            wchar_t title[512];
            wchar_t className[256];
            RECT rect;
            gSink += static_cast<size_t>(GetWindowTextW(window, title, 512));
            gSink += static_cast<size_t>(GetClassNameW(window, className, 256));
            gSink += GetWindowRect(window, &rect) ? 1u : 0u;
            return TRUE;
        },
        0);
}

void benchEnforcementPass() {
    BenchWindows windows;
    if (!startBenchWindows(windows, 200)) {
        std::printf("(enforcement pass skipped: testwin.exe did not open its windows)\n");
        return;
    }
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    EngineContext engine;
    engine.ownClassName = L"TovalinHiddenWindow";
    engine.settingsPath = std::wstring(temp) + L"tovalin-bench-config.txt";
    EngineContext byProgram;
    byProgram.ownClassName = engine.ownClassName;
    byProgram.settingsPath = std::wstring(temp) + L"tovalin-bench-config-exe.txt";
    EngineContext withOpacity;
    withOpacity.ownClassName = engine.ownClassName;
    withOpacity.settingsPath = std::wstring(temp) + L"tovalin-bench-config-opacity.txt";
    if (!writeSettingsBytes(engine.settingsPath, benchRules()) ||
        !writeSettingsBytes(byProgram.settingsPath, benchRules(true)) ||
        !writeSettingsBytes(withOpacity.settingsPath, benchRules(false, 20))) {
        std::printf("(enforcement pass skipped: cannot write %ls)\n", engine.settingsPath.c_str());
        return;
    }
    const auto median = [](std::vector<double>& values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    // Each engine in a stretch of its own, its windows given back after it:
    // two engines in turns would each take down the other's frames and pins.
    // Its passes alternate with the floor, so that both meet the same load.
    struct Measured {
        double pass;
        double floor;
    };
    const auto measure = [&](EngineContext& context) {
        // The first pass moves, sizes, pins and makes 20 windows layered;
        // later ones find things as they are and read their alpha back.
        applyAll(context);
        applyAll(context);
        std::vector<double> passes, floors;
        for (int sample = 0; sample < 15; ++sample) {
            passes.push_back(medianMicroseconds([&] { applyAll(context); }, 2, 1));
            floors.push_back(medianMicroseconds(enumerationFloor, 2, 1));
        }
        releaseAllTopmost(context);
        releaseAllOpacity(context);
        return Measured{median(passes), median(floors)};
    };
    const Measured plain = measure(engine);
    const Measured program = measure(byProgram);
    const Measured opacity = measure(withOpacity);
    const double pass = plain.pass;
    const double floor = plain.floor;
    HWND probe = topLevelWindows().front();
    wchar_t text[512];
    row("one read of another process's window (GetWindowTextW)",
        medianMicroseconds([&] { gSink += static_cast<size_t>(GetWindowTextW(probe, text, 512)); },
                           200));
    // What a size, region or position reads of a window, beside the rectangle alone.
    RECT outer{};
    const double rectangle = medianMicroseconds(
        [&] { gSink += static_cast<size_t>(GetWindowRect(probe, &outer)); }, 200);
    const double visible = medianMicroseconds(
        [&] { gSink += static_cast<size_t>(readWindowFrame(probe).has_value()); }, 200);
    row("one rectangle of another process's window (GetWindowRect)", rectangle);
    row("its visible frame (GetWindowRect + DWM's frame bounds)", visible);
    std::printf("| %-58s | %12.1f | %-18s |\n", "ratio visible frame / rectangle",
                visible / rectangle, "");
    row("applyAll, 100 rules, 200 windows of another process", pass, "< 10000");
    row("floor: EnumWindows reading title, class and rectangle", floor);
    row("applyAll, the same with @exe on 50 of the rules", program.pass);
    row("  its floor, measured in turns with it", program.floor);
    row("applyAll, the same with @opacity on 20 of the rules", opacity.pass);
    row("  its floor, measured in turns with it", opacity.floor);
    row("readMonitorAreas, in a pass where a rule places or holds",
        medianMicroseconds([&] { gSink += readMonitorAreas().size(); }, 200));
    std::printf("| %-58s | %12.1f | %-18s |\n", "ratio pass / floor", pass / floor, "");
    std::printf("| %-58s | %12.1f | %-18s |\n", "ratio pass with @exe / its floor",
                program.pass / program.floor, "");
    std::printf("| %-58s | %12.2f | %-18s |\n",
                "ratio pass with 20 @opacity / pass without (each / floor)",
                (opacity.pass / opacity.floor) / (pass / floor), "");
    DeleteFileW(engine.settingsPath.c_str());
    DeleteFileW(byProgram.settingsPath.c_str());
    DeleteFileW(withOpacity.settingsPath.c_str());
}

// The clock of the place keeper, set by the restore bench.
uint64_t gPlaceTick = 10'000'000;
uint64_t placeTick() {
    return gPlaceTick;
}

// Putting 50 windows back when their set of monitors settled again: the pass
// that does it beside a pass that finds everything in its place, both with
// every window's place kept. The monitors are the same; what unsettles them
// is an event, and the system's move is the bench's own.
void benchPlaceRestore() {
    BenchWindows windows;
    if (!startBenchWindows(windows, 50)) {
        std::printf("(place restore skipped: testwin.exe did not open its windows)\n");
        return;
    }
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"tovalin-bench-places";
    CreateDirectoryW(folder.c_str(), nullptr);
    EngineContext engine;
    engine.ownClassName = L"TovalinHiddenWindow";
    engine.settingsPath = folder + L"\\config.txt";
    engine.places.candidateTest = isCandidateWindow;
    engine.places.tickNow = placeTick;
    if (!writeSettingsBytes(engine.settingsPath, "@keep-places=all\n")) {
        std::printf("(place restore skipped: cannot write %ls)\n", engine.settingsPath.c_str());
        return;
    }
    std::vector<HWND> bench;
    for (HWND window : topLevelWindows()) {
        wchar_t title[64] = {};
        GetWindowTextW(window, title, 64);
        if (wcsncmp(title, L"Bench window ", 13) == 0) {
            bench.push_back(window);
        }
    }
    const auto pass = [&](uint64_t step) {
        gPlaceTick += step;
        applyAll(engine);
    };
    for (int i = 0; i < 4; ++i) {
        pass(500); // settled, every place taken
    }
    std::vector<RECT> places;
    for (HWND window : bench) {
        RECT r{};
        GetWindowRect(window, &r);
        places.push_back(r);
    }
    int putBack = 0; // of the last sample: the figure is for a restore that happened
    std::vector<double> restores, idles;
    for (int sample = 0; sample < 11; ++sample) {
        for (HWND window : bench) { // as Windows moves them off a monitor
            RECT r;
            GetWindowRect(window, &r);
            SetWindowPos(window, nullptr, r.left + 7, r.top + 5, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        noteMonitorEvent(engine);
        pass(500);  // unsettled: the moves are the system's
        pass(1000); // quiet
        restores.push_back(medianMicroseconds([&] { pass(1500); }, 1, 1)); // settled: put back
        putBack = 0;
        for (size_t i = 0; i < bench.size(); ++i) {
            RECT r{};
            putBack +=
                GetWindowRect(bench[i], &r) && r.left == places[i].left && r.top == places[i].top;
        }
        pass(500);
        idles.push_back(medianMicroseconds([&] { pass(500); }, 1, 1));
    }
    const auto median = [](std::vector<double>& values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const double restore = median(restores);
    const double idle = median(idles);
    row("pass that puts 50 windows back to their places", restore, "< 100000");
    row("pass with the same 50 places kept, nothing to put back", idle);
    std::printf("| %-58s | %12.1f | %-18s |\n", "ratio restoring pass / idle pass", restore / idle,
                "");
    std::printf("(%d of %zu windows back at their places after the restoring pass)\n", putBack,
                bench.size());
    DeleteFileW(engine.settingsPath.c_str());
    DeleteFileW(placesFilePath(engine.settingsPath).c_str());
    DeleteFileW((placesFilePath(engine.settingsPath) + L".tmp").c_str());
    RemoveDirectoryW(folder.c_str());
}

// One size-picker repaint for a drag step on a 7680 x 2160 virtual screen (two
// 4K monitors): with a canvas made for the paint, as every mouse move once
// did, and with the canvas the picker keeps, redrawing only what changed.
void benchPickerRepaint() {
    const VirtualScreen screen{0, 0, 7680, 2160};
    const unique_hwnd overlay{CreateWindowExW(
        WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"STATIC", L"", WS_POPUP, screen.left,
        screen.top, screen.width, screen.height, nullptr, nullptr, nullptr, nullptr)};
    if (!overlay) {
        std::printf("(picker repaint skipped: no layered window)\n");
        return;
    }
    ShowWindow(overlay.get(), SW_SHOWNOACTIVATE);
    const RECT steps[] = {{3000, 800, 4200, 1500}, {3004, 803, 4204, 1503}};
    int step = 0;
    const auto repaint = [&](OverlayCanvas& canvas) {
        const RECT r = steps[step++ % 2];
        const Readout readout = sizeReadout(r);
        paintOverlay(
            overlay.get(), canvas, screen, sizePickerMarks(r),
            [&](PixelBuffer buffer) { paintSizePicker(buffer, r); },
            HintText{L"Drag edges or corners", {}}, &readout);
    };
    const double fresh = medianMicroseconds(
        [&] {
            OverlayCanvas canvas;
            repaint(canvas);
        },
        3, 11);
    OverlayCanvas kept;
    repaint(kept);
    const double changed = medianMicroseconds([&] { repaint(kept); }, 10, 11);
    // The frame alone, without handing it to the window manager.
    const auto render = [&](OverlayCanvas& canvas) {
        const RECT r = steps[step++ % 2];
        const Readout readout = sizeReadout(r);
        gSink += static_cast<size_t>(renderOverlay(
                                         canvas, sizePickerMarks(r),
                                         [&](PixelBuffer b) { paintSizePicker(b, r); },
                                         HintText{L"Drag edges or corners", {}}, &readout)
                                         .right);
    };
    const double freshFrame = medianMicroseconds(
        [&] {
            OverlayCanvas canvas;
            if (createOverlayCanvas(canvas, screen.width, screen.height)) {
                render(canvas);
            }
        },
        3, 11);
    const double keptFrame = medianMicroseconds([&] { render(kept); }, 10, 11);
    gSink += kept.pixels.pixels ? kept.pixels.pixels[0] : 0;
    row("picker repaint 7680x2160, new bitmap per move (before)", fresh);
    row("picker repaint 7680x2160, kept bitmap, changed part (after)", changed);
    std::printf("| %-58s | %12.1f | %-18s |\n", "ratio before / after", fresh / changed, "");
    row("the frame alone (no UpdateLayeredWindow), new bitmap", freshFrame);
    row("the frame alone (no UpdateLayeredWindow), kept bitmap", keptFrame);
    std::printf("| %-58s | %12.1f | %-18s |\n", "ratio before / after, the frame alone",
                freshFrame / keptFrame, "");
}

// The menu's preparation and its submenus with 600 windows and 100 rules.
void benchMenu() {
    BenchWindows windows;
    if (!startBenchWindows(windows, 600)) {
        std::printf("(menu skipped: testwin.exe did not open its windows)\n");
        return;
    }
    const std::wstring path = settingsFilePath();
    std::string rules;
    for (int i = 0; i < 100; ++i) {
        rules += "window " + std::to_string(i * 6) + " end\t@notop\t" + std::to_string(100 + i) +
                 "\t100\t@max\t900\t700\n";
    }
    if (path.empty() || !writeSettingsBytes(path, formatRuleSet(RuleSet{}) + rules)) {
        std::printf("(menu skipped: cannot write the settings file)\n");
        return;
    }
    const unique_hwnd main{
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)};
    MenuState menuState;
    attachMenuState(&menuState);
    // Side by side, one of each in turn, so that the machine's load meets both alike.
    const auto openMenu = [&] {
        prepareMenuData(main.get());
        const unique_hmenu menu{CreatePopupMenu()};
        appendFeatureSubmenus(menu.get(), main.get());
        gSink += static_cast<size_t>(GetMenuItemCount(menu.get()));
        clearMenuData();
    };
    const auto timed = [](const std::function<void()>& work) {
        const double start = nowMicroseconds();
        work();
        return nowMicroseconds() - start;
    };
    openMenu(); // warm up
    enumerationFloor();
    std::vector<double> menus, floors;
    for (int round = 0; round < 9; ++round) {
        menus.push_back(timed(openMenu));
        floors.push_back(timed(enumerationFloor));
    }
    attachMenuState(nullptr);
    std::sort(menus.begin(), menus.end());
    std::sort(floors.begin(), floors.end());
    const double median = menus[menus.size() / 2];
    const double floor = floors[floors.size() / 2];
    const std::string label = "menu: prepareMenuData + " + std::to_string(std::size(kFeatures)) +
                              " submenus, 600 windows, 100 rules";
    row(label.c_str(), median, "< 50000");
    row("floor: EnumWindows reading title, class and rectangle", floor);
    std::printf("| %-58s | %12.1f | %-18s |\n", "ratio menu / floor", median / floor, "");
    DeleteFileW(path.c_str());
}

// What the running program does with a command's message before it acts on
// it: the decoder's checks and the parser, beside copying the same bytes.
void benchCommandMessage() {
    const std::vector<std::wstring> words{L"opacity", L"--title",
                                          L"Quarterly report - Spreadsheet editor", L"70"};
    const std::vector<wchar_t> units = encodeWords(words);
    const size_t bytes = units.size() * sizeof(wchar_t);
    const double decode = medianMicroseconds(
        [&] {
            const auto decoded =
                decodeWords(units.data(), bytes, kMaxRequestBytes, kMaxRequestWords);
            gSink += decoded && parseVerbCommand(*decoded) ? 1 : 0;
        },
        2000);
    std::vector<wchar_t> copy(units.size());
    const double floor = medianMicroseconds(
        [&] {
            std::copy(units.begin(), units.end(), copy.begin());
            gSink += static_cast<size_t>(copy[3]);
        },
        2000);
    row("command: decodeWords + parseVerbCommand, an opacity request", decode, "< 50");
    row("floor: copying the same message", floor);
    std::printf("| %-58s | %12.1f | %-18s |\n", "ratio decode / copy", decode / floor, "");
}

// The running program over an idle stretch with windows of another program
// and rules. Its CPU time and memory are read from the Linux side by bench.sh
// (Wine reports no times of other processes); this part sets the scene and
// holds it.
void holdIdleScene(int seconds, const std::string& token, int windowCount,
                   const std::string& rules) {
    BenchWindows windows;
    if (!startBenchWindows(windows, windowCount)) {
        std::printf("(idle skipped: testwin.exe did not open its windows)\n");
        return;
    }
    const std::wstring path = settingsFilePath();
    if (path.empty() || !writeSettingsBytes(path, formatRuleSet(RuleSet{}) + rules)) {
        std::printf("(idle skipped: cannot write the settings file)\n");
        return;
    }
    // The token lets bench.sh tell this program from other runs' (any other argument is a
    // normal start).
    std::wstring commandLine =
        L"\"" + exeFolder() + L"\\tovalin.exe\" " + std::wstring(token.begin(), token.end());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        std::printf("(idle skipped: cannot start tovalin.exe)\n");
        return;
    }
    const unique_handle tovalin{started.hProcess};
    const unique_handle tovalinThread{started.hThread};
    HWND main = nullptr;
    for (int waited = 0; waited < 15000 && !main; waited += 50) {
        main = FindWindowExW(HWND_MESSAGE, nullptr, L"TovalinHiddenWindow", nullptr);
        Sleep(50);
    }
    DWORD_PTR ignored;
    SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 15000, &ignored);
    Sleep(2000); // past start-up and the first passes
    std::printf("IDLE-READY\n");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(seconds) * 1000 + 2000);
    PostMessageW(main, WM_COMMAND, 1004, 0);
    if (WaitForSingleObject(tovalin.get(), 5000) != WAIT_OBJECT_0) {
        TerminateProcess(tovalin.get(), 0);
    }
    DeleteFileW(path.c_str());
}

// What the idle program could cost at the least: the same 50 windows
// enumerated and read as a pass reads them (style, extended style, title,
// class, owner, rectangle), on a 500 ms window timer as the pass runs, with
// no logic. bench.sh reads its CPU time and the Wine server's as it reads the
// program's.
void holdIdleFloor(int seconds) {
    BenchWindows windows;
    if (!startBenchWindows(windows, 50)) {
        std::printf("(idle floor skipped: testwin.exe did not open its windows)\n");
        return;
    }
    const UINT_PTR timer = SetTimer(nullptr, 0, 500, nullptr);
    Sleep(2000); // as the program's scene waits past its start
    std::printf("IDLE-READY\n");
    std::fflush(stdout);
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000 + 2000;
    MSG message;
    while (GetTickCount64() < end && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message != WM_TIMER) {
            continue;
        }
        EnumWindows(
            [](HWND window, LPARAM) -> BOOL {
                wchar_t title[512];
                wchar_t className[256];
                RECT rect;
                gSink += static_cast<size_t>(GetWindowLongPtrW(window, GWL_STYLE) & 1);
                gSink += static_cast<size_t>(GetWindowLongPtrW(window, GWL_EXSTYLE) & 1);
                gSink += static_cast<size_t>(GetWindowTextW(window, title, 512));
                gSink += static_cast<size_t>(GetClassNameW(window, className, 256));
                gSink += GetWindow(window, GW_OWNER) ? 1u : 0u;
                gSink += GetWindowRect(window, &rect) ? 1u : 0u;
                return TRUE;
            },
            0);
    }
    KillTimer(nullptr, timer);
    std::printf("(checksum %zu)\n", gSink);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "idle") {
        // 50 windows, 20 rules.
        std::string rules;
        for (int i = 0; i < 20; ++i) {
            const std::string pattern = "window " + std::to_string(i * 2) + " end";
            rules += i % 2 ? pattern + "\n" : pattern + "\t@notop\t250\t150\n";
        }
        holdIdleScene(std::atoi(argv[2]), argc > 3 ? argv[3] : "", 50, rules);
        return 0;
    }
    if (argc > 4 && std::string(argv[1]) == "idle-frames") {
        // Five windows kept on top, with their frames or with "@border=off";
        // "through": at 60 percent with clicks passing, their frames dashed.
        const std::string mode = argv[4];
        std::string rules = mode == "off" ? "@border=off\n" : "";
        for (int i = 0; i < 5; ++i) {
            rules += "window " + std::to_string(i) + " end" +
                     (mode == "through" ? "\t@opacity\t60\t@through\n" : "\n");
        }
        holdIdleScene(std::atoi(argv[2]), argv[3], 5, rules);
        return 0;
    }
    if (argc > 4 && std::string(argv[1]) == "idle-opacity") {
        // Thirty windows at 60 percent, with @fade or with @opacity.
        const std::string column = std::string(argv[4]) == "fade" ? "@fade" : "@opacity";
        std::string rules;
        for (int i = 0; i < 30; ++i) {
            rules += "window " + std::to_string(i) + " end\t@notop\t" + column + "\t60\n";
        }
        holdIdleScene(std::atoi(argv[2]), argv[3], 30, rules);
        return 0;
    }
    if (argc > 4 && std::string(argv[1]) == "idle-config") {
        // The idle scene's rules in a config.txt of about 1 KB or 10 MB: the
        // rest is notes, which a pass need not read again while the file stays.
        std::string rules;
        for (int i = 0; i < 20; ++i) {
            const std::string pattern = "window " + std::to_string(i * 2) + " end";
            rules += i % 2 ? pattern + "\n" : pattern + "\t@notop\t250\t150\n";
        }
        const size_t size = std::string(argv[4]) == "large" ? 10u << 20 : 1u << 10;
        const std::string note = "# a note kept in the file, as long as a line of notes is\n";
        while (rules.size() + note.size() <= size) {
            rules += note;
        }
        holdIdleScene(std::atoi(argv[2]), argv[3], 50, rules);
        return 0;
    }
    if (argc > 4 && std::string(argv[1]) == "idle-places") {
        // The idle scene with every window's place kept, or with places off.
        std::string rules = "@keep-places=" + std::string(argv[4]) + "\n";
        for (int i = 0; i < 20; ++i) {
            const std::string pattern = "window " + std::to_string(i * 2) + " end";
            rules += i % 2 ? pattern + "\n" : pattern + "\t@notop\t250\t150\n";
        }
        holdIdleScene(std::atoi(argv[2]), argv[3], 50, rules);
        return 0;
    }
    if (argc > 2 && std::string(argv[1]) == "idle-floor") {
        holdIdleFloor(std::atoi(argv[2])); // argv[3]: bench.sh's token, to find this process
        return 0;
    }
    const VirtualScreen screen{0, 0, 1280, 720};
    std::printf("| %-58s | %12s | %-18s |\n", "measurement", "median (us)", "target");
    std::printf("|%s|%s|%s|\n", std::string(60, '-').c_str(), std::string(14, '-').c_str(),
                std::string(20, '-').c_str());

    const std::string file = hundredRuleFile();
    row("parseRuleSet, 100-rule file with every column kind",
        medianMicroseconds([&] { gSink += parseRuleSet(file, screen).rules.size(); }, 200),
        "< 200");
    const RuleSet parsed = parseRuleSet(file, screen);
    row("formatRuleSet, the same 100 rules",
        medianMicroseconds([&] { gSink += formatRuleSet(parsed).size(); }, 200));

    // One hand-made line of a megabyte: reading it stays linear.
    std::string notopLine, plainLine;
    while (notopLine.size() < (1u << 20)) {
        notopLine += "@notop ";
        plainLine += "xnotop ";
    }
    const double notopMedian = medianMicroseconds(
        [&] { gSink += parseRuleSet(notopLine + "x\n", screen).rules.size(); }, 3, 9);
    const double plainMedian = medianMicroseconds(
        [&] { gSink += parseRuleSet(plainLine + "x\n", screen).rules.size(); }, 3, 9);
    row("parseRuleSet, one 1 MB line of \"@notop \" words", notopMedian);
    row("floor: parseRuleSet, one 1 MB line of other words", plainMedian);
    std::printf("| %-58s | %12.2f | %-18s |\n", "ratio @notop line / other line",
                notopMedian / plainMedian, "");
    // What every pass cost with a 10 MB config.txt when it read the file each time.
    std::string notes;
    while (notes.size() < (10u << 20)) {
        notes += "# a note kept in the file, as long as a line of notes is\n";
    }
    row("parseRuleSet, a 10 MB config.txt of notes (once per change now)",
        medianMicroseconds([&] { gSink += parseRuleSet(notes, screen).rules.size(); }, 1, 5));

    const std::wstring title = titleOf(511, 0);
    row("matchesTitle substring (miss), 511-unit title",
        medianMicroseconds([&] { gSink += matchesTitle(title, L"Visual Studio Code"); }, 20000));
    row("matchesTitle substring (hit at end), 511-unit title",
        medianMicroseconds([&] { gSink += matchesTitle(title, title.substr(490)); }, 20000));
    row("matchesTitle wildcard \"*Report*notes.txt*\", 511-unit title",
        medianMicroseconds([&] { gSink += matchesTitle(title, L"*Report*notes.txt*"); }, 20000));
    row("matchesTitle wildcard \"*.pdf - Viewer\" (miss), 511 units",
        medianMicroseconds([&] { gSink += matchesTitle(title, L"*.pdf - Viewer"); }, 20000));

    // Worst case of the single-star walk: the star retries every position.
    const std::wstring worstTitle(511, L'a');
    const std::wstring worstPattern = L"*" + std::wstring(509, L'a') + L"b";
    row("matchesTitle wildcard, 511-unit title x 511-unit pattern",
        medianMicroseconds([&] { gSink += matchesTitle(worstTitle, worstPattern); }, 20));
    // The most steps: a literal run of half the title retried at every position.
    const std::wstring quadraticPattern = L"*" + std::wstring(255, L'a') + L"b";
    row("matchesTitle wildcard worst case, 511 x 257 units (65k steps)",
        medianMicroseconds([&] { gSink += matchesTitle(worstTitle, quadraticPattern); }, 20));

    std::vector<std::wstring> patterns;
    for (int i = 0; i < 100; ++i) {
        patterns.push_back(i % 4 == 0 ? L"*Report " + std::to_wstring(i) + L"*"
                                      : L"Application " + std::to_wstring(i));
    }
    std::vector<std::wstring> titles;
    for (int i = 0; i < 200; ++i) {
        titles.push_back(titleOf(20 + static_cast<size_t>(i % 60), i));
    }
    const double matching = medianMicroseconds(
        [&] {
            for (const std::wstring& t : titles) {
                for (const std::wstring& p : patterns) {
                    gSink += matchesTitle(t, p);
                }
            }
        },
        5);
    row("100 rules x 200 titles (one pass of matching)", matching, "< 2000");
    // The same matching, and each window's rule for every feature chosen from it.
    RuleSet ruleSet;
    for (size_t i = 0; i < patterns.size(); ++i) {
        Rule rule;
        rule.pattern = patterns[i];
        rule.topmost = i % 3 == 0;
        rule.minWidth = i % 2 == 0 ? 300 : 0;
        ruleSet.rules.push_back(rule);
    }
    const double choosing = medianMicroseconds(
        [&] {
            for (const std::wstring& t : titles) {
                gSink += chooseRules(ruleSet, t).of(Feature::MinimumSize);
            }
        },
        5);
    row("chooseRules, the same 100 rules x 200 titles", choosing);
    std::printf("| %-58s | %12.1f | %-18s |\n", "ratio choosing / matching", choosing / matching,
                "");
    // What the open rules window adds to a tick: each rule's count of windows.
    std::vector<SeenWindow> seen;
    for (const std::wstring& t : titles) {
        seen.push_back(SeenWindow{t, {}});
    }
    const double counting = medianMicroseconds(
        [&] { gSink += static_cast<size_t>(windowCounts(ruleSet, seen).front()); }, 5);
    row("rules window: windowCounts, the same 100 rules x 200 titles", counting);
    std::printf("| %-58s | %12.1f | %-18s |\n", "ratio counting / choosing", counting / choosing,
                "");
    benchCommandMessage();
    benchEnforcementPass();
    benchPlaceRestore();
    benchMenu();
    benchPickerRepaint();
    std::printf("(checksum %zu)\n", gSink);
    return 0;
}
