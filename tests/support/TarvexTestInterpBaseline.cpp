/* The headless interpreter host, for tests and benchmarks of the          */
/* interpreter and its built-ins.                                          */
#include "TarvexTestInterpHost.h"

namespace {

TarvexTestInterpHooksClass BaseHooks;
const TarvexTestInterpScope BaseScope(&BaseHooks);

} // namespace
