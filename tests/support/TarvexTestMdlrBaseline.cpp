/* The hosts the program has, for tests of the modeller: the headless     */
/* scene, modeller and interpreter hosts and the modeller's own answers   */
/* to the scene layer.                                                     */
#include "TarvexTestInterpHost.h"
#include "TarvexTestMdlrHost.h"
#include "TarvexTestSceneHost.h"
#include "VrnMdlr.h"

namespace {

TarvexTestSceneHostClass BaseSceneHost;
TarvexTestMdlrHostClass BaseMdlrHost;
TarvexTestInterpHooksClass BaseHooks;
const bool Installed = [] {
    VrnDspSetSceneHost(&BaseSceneHost);
    VrnMdlrSetHostServices(&BaseMdlrHost);
    TarvexInterpSetHostHooks(&BaseHooks);
    VrnMdlrClass::InstallSceneServices();
    return true;
}();

} // namespace
