/* What the test plug-ins' function tables share: a blank 1 x 1 icon and a */
/* parameter kind written as a table entry.                                 */
#ifndef TARVEX_TEST_PLUGIN_H
#define TARVEX_TEST_PLUGIN_H

#include "TarvexMdlrDll.h"

namespace tarvex_plugin {

inline const char *Icon[] = {"1 1 1 1", "  c None", " "};

constexpr VrnMdlrExprType Ty(unsigned int T)
{
    return T;
}

} // namespace tarvex_plugin

#endif /* TARVEX_TEST_PLUGIN_H */
