#pragma once

#include "menu/menu_state.h"

namespace tovalin::test {

// A menu state of the test's own, attached while it lives, as the main
// window attaches the one of its run.
struct OwnMenuState {
    MenuState state;
    OwnMenuState() { attachMenuState(&state); }
    ~OwnMenuState() { attachMenuState(nullptr); }
    OwnMenuState(const OwnMenuState&) = delete;
    OwnMenuState& operator=(const OwnMenuState&) = delete;
};

} // namespace tovalin::test
