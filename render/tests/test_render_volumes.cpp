/* Trivariates and the multivariates drawn as them appear in a view. */
#include "ViewTestFixture.h"

#include "vorn/attribut.h"
#include "vorn/freeform_records.h"

namespace {

/* The cube [-1, 1]^3 as the corners of a trilinear mesh. */
void CubeMesh(CagdRType *const *Points)
{
    for (int p = 0; p < 8; p++)
        for (int c = 0; c < 3; c++)
            Points[c + 1][p] = (p >> c) & 1 ? 1.0 : -1.0;
}

VrnDspDbObjectClass *UnlitNode(IPObjectStruct *Obj)
{
    VrnDspDbObjectClass *N = MakeNode(Obj);
    N->CurrentProps.Shading.Value = 0;
    N->CurrentProps.FFaceClr.Value = VrnDspRGBAColourStruct{200, 100, 50, 255, 1};
    return N;
}

} // namespace

TEST_F(ViewTest, TrivariateAndItsMultivariateShowTheCubeFacingTheCamera)
{
    TrivTVStruct *TV = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    CubeMesh(TV->Points);
    const int Len[3] = {2, 2, 2};
    MvarMVStruct *MV = MvarBzrMVNew(3, Len, CAGD_PT_E3_TYPE);
    CubeMesh(MV->Points);
    IPObjectStruct *MVObj = IPGenMULTIVARObject(MV);
    VrnDspDbObjectClass *Nodes[2] = {UnlitNode(IPGenTRIVARObject(TV)), UnlitNode(MVObj)};
    for (VrnDspDbObjectClass *N : Nodes) {
        Scene.Nodes = {N};
        EXPECT_GT(Draw(), 0);
        ASSERT_GT(W, 20);
        ExpectColour(W / 2, H / 2, ShownUnlit(200), ShownUnlit(100),
                     ShownUnlit(50)); /* The face z = 1 covers the centre. */
        ExpectColour(W / 2 - 8, H / 2 + 5, ShownUnlit(200), ShownUnlit(100), ShownUnlit(50));
        ExpectColour(10, H / 2, 20, 40, 60); /* Beside it the background. */
        ExpectColour(W / 2, H - 10, 20, 40, 60);
    }
    /* The multivariate keeps the trivariate it was drawn as. */
    IPObjectStruct *Kept = AttrIDGetObjectObjAttrib(MVObj, 12);
    ASSERT_NE(Kept, nullptr);
    EXPECT_EQ(Kept->ObjType, IP_OBJ_TRIVAR);
    /* Seen from behind, the far face z = -1 faces the camera and shows too. */
    float Behind[3] = {0, 0, -10}, Origin[3] = {0, 0, 0};
    View->Camera->SetLookAt(Behind, Origin, 0, 1, 0);
    Scene.Nodes = {Nodes[0]};
    Draw();
    ExpectColour(W / 2, H / 2, ShownUnlit(200), ShownUnlit(100), ShownUnlit(50));
    for (VrnDspDbObjectClass *N : Nodes)
        delete N;
}
