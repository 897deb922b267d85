/* Element kinds take their colours from the node's display properties.    */
#include <gtest/gtest.h>

#include "GrRenderer.h"
#include "RenderTestSupport.h"

using namespace gr;

namespace {

// Gives a one-triangle node known colour properties and checks what KindColor returns for each
// element kind. The tests write straight into CurrentProps, ask for the colour and compare it
// here, where r, g and b are bytes to be scaled by 255 but a is already a fraction.
void ExpectRgba(const float c[4], int r, int g, int b, float a)
{
    EXPECT_NEAR(c[0], r / 255.0f, 1e-6);
    EXPECT_NEAR(c[1], g / 255.0f, 1e-6);
    EXPECT_NEAR(c[2], b / 255.0f, 1e-6);
    EXPECT_NEAR(c[3], a, 1e-6);
}

} /* namespace */

TEST(RenderKinds, EachKindTakesItsColourAndUnsetColoursFallBackToTheFrontFace)
{
    VrnDspDbObjectClass *N = MakeNode(MakePolyObject("k", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}));
    VrnDspOglObjPropsStruct &P = N->CurrentProps;
    P.FFaceClr.Value = VrnDspRGBAColourStruct{10, 20, 30, 0, 1};
    struct {
        int Kind;
        VrnDspAnimatableRGBAClass *Prop;
    } Kinds[] = {
        {1, &P.BFaceClr},     {2, &P.WireClr},       {3, &P.PtsClr},        {4, &P.VNrmlClr}, {5, &P.PNrmlsClr},
        {6, &P.IsoSClr},      {7, &P.CtMshClr},      {8, &P.SilhClr},       {9, &P.BndryClr}, {10, &P.DiscntClr},
        {11, &P.ContoursClr}, {12, &P.IsophotesClr}, {13, &P.KnotLinesClr}, {15, &P.SilhClr},
    };
    for (auto &k : Kinds) {
        SCOPED_TRACE(k.Kind);
        float c[4];
        // The kind number goes in as the green byte, so a colour read from another kind's property
        // fails the check. Kinds 8 and 15 share SilhClr, so the property is set anew in each pass.
        k.Prop->Value = VrnDspRGBAColourStruct{100, static_cast<unsigned char>(k.Kind), 200, 7, 1};
        KindColor(N, k.Kind, c);
        ExpectRgba(c, 100, k.Kind, 200, 1.0f); /* Alpha is 1, not the colour's byte. */
        k.Prop->Value.IsSet = 0;
        KindColor(N, k.Kind, c);
        ExpectRgba(c, 10, 20, 30, 1.0f);
    }
    float c[4];
    KindColor(N, 0, c);
    ExpectRgba(c, 10, 20, 30, 1.0f);
    // These numbers match no kind above and give opaque white, not the front face colour.
    for (int Other : {-1, 17, 99}) {
        KindColor(N, Other, c);
        ExpectRgba(c, 255, 255, 255, 1.0f);
    }
    delete N;
}

TEST(RenderKinds, BoundingBoxAlphaIsOneMinusItsTransparency)
{
    VrnDspDbObjectClass *N = MakeNode(MakePolyObject("b", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}));
    N->CurrentProps.BBClr.Value = VrnDspRGBAColourStruct{90, 190, 220, 0, 1};
    // A transparency of 0.25 must give alpha 0.75; the colour's own fourth byte, 0 here, plays no
    // part.
    for (double t : {0.0, 0.25, 1.0}) {
        N->CurrentProps.BBTransp.Value = t;
        float c[4];
        KindColor(N, 14, c);
        ExpectRgba(c, 90, 190, 220, static_cast<float>(1.0 - t));
    }
    delete N;
}
