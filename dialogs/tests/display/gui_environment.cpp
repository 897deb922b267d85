/* The toolkit for the dialog tests, once per test program. */
#include "TarvexTestGui.h"

testing::Environment *const GlblWxEnv = testing::AddGlobalTestEnvironment(new tarvex_gui::WxEnvironment);
