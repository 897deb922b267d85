/*
 * Keeps one process-wide pointer to the host's hooks: installing replaces it and hands back the
 * old one, while fetching it with none installed aborts the program.
 */
#include "TarvexInterpHost.h"

#include <cstdio>
#include <cstdlib>

namespace {

TarvexInterpHostHooksClass *GlblHooks = nullptr;

} // namespace

TarvexInterpHostHooksClass *TarvexInterpSetHostHooks(TarvexInterpHostHooksClass *Hooks)
{
    TarvexInterpHostHooksClass *Old = GlblHooks;
    GlblHooks = Hooks;
    return Old;
}

TarvexInterpHostHooksClass *TarvexInterpHostHooks()
{
    if (GlblHooks == nullptr) {
        std::fprintf(stderr, "Tarvex: the interpreter called its host before hooks were installed.\n");
        std::abort();
    }
    return GlblHooks;
}
