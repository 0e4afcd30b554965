#pragma once

// Shared by the resource script and the code that loads the resources.
#define IDI_TOVALIN 101
// The tray shows this one while the features are off.
#define IDI_TOVALIN_OFF 102
