#include "menu/shell_edge.h"

namespace tovalin {

ShellEdge& shellEdge() {
    static ShellEdge edge;
    return edge;
}

} // namespace tovalin
