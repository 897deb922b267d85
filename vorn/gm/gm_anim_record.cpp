/* The animation record of a player. */
#include "vorn/gm_anim.h"
#include "vorn/vrn_base.h"

void GMAnimResetAnimStruct(GMAnimationStruct *Anim)
{
    if (Anim == nullptr)
        return;
    VornFree(Anim->ExecEachStep);
    Anim->ExecEachStep = nullptr;
    Anim->StartT = Anim->Dt = VORN_INFNTY;
    Anim->FinalT = -VORN_INFNTY;
}
