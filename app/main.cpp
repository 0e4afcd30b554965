/*
 * Hands the process's start straight to runProgram and returns its exit code.
 */
#include "app/entry.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    return tovalin::runProgram(instance, commandLine);
}
