/*
 * Keeps the one installed host and the one installed modeller in two file-local pointers, which
 * the setters exchange and the getters hand out, aborting when none is set.
 */
#include "VrnDspSceneHost.h"

#include <cstdio>
#include <cstdlib>

#include "VrnDspAnimatable.h"
#include "VrnDspSceneModeller.h"

namespace {

VrnDspSceneHostClass *CurrentHost = nullptr;
VrnDspSceneModellerClass *CurrentModeller = nullptr;

[[noreturn]] void Missing(const char *What)
{
    std::fprintf(stderr, "Tarvex: the scene layer used its %s before one was installed.\n", What);
    std::abort();
}

} // namespace

VrnDspSceneHostClass *VrnDspGetSceneHost()
{
    if (CurrentHost == nullptr)
        Missing("host");
    return CurrentHost;
}

// Returning the old pointer lets a caller put it back later; nothing is deleted here.
VrnDspSceneHostClass *VrnDspSetSceneHost(VrnDspSceneHostClass *Host)
{
    VrnDspSceneHostClass *Old = CurrentHost;
    CurrentHost = Host;
    return Old;
}

void VrnDspRefreshSceneIfLive()
{
    VrnDspSceneHostClass *Host = VrnDspGetSceneHost();
    // The order matters: IsFrozen is asked only once a main window is known to exist.
    if (Host->MainWindowExists() && !Host->IsFrozen())
        Host->RefreshPanelsAndViews();
}

// Gives a reference, so callers need no null test.
VrnDspSceneModellerClass &VrnDspSceneModeller()
{
    if (CurrentModeller == nullptr)
        Missing("modeller");
    return *CurrentModeller;
}

VrnDspSceneModellerClass *VrnDspSetSceneModeller(VrnDspSceneModellerClass *Modeller)
{
    VrnDspSceneModellerClass *Old = CurrentModeller;
    CurrentModeller = Modeller;
    return Old;
}

double VrnDspCurrentAnimTime()
{
    return VrnDspGetSceneHost()->AnimationTime();
}
