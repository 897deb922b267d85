/* The headless scene host and the recording modeller, for tests of the    */
/* scene layer and the layers drawing it.                                  */
#include "TarvexTestSceneHost.h"

namespace {

TarvexTestSceneHostClass BaseHost;
TarvexTestSceneModellerClass BaseModeller;
const TarvexTestSceneScope BaseScope(&BaseHost, &BaseModeller);

} // namespace
