/*
 * Tests animatable properties one by one, as whole sets and as text. Curves come from Scalar or
 * LinearCurve, and Host.Time selects the point at which GetValue evaluates them; without a curve
 * the stored Value is returned. Warnings are checked through the fixture's recording sink. The
 * text tests work on one shared scratch set, which VrnDspOglPropTable exposes, so values must be
 * copied into it before writing and looked up in it after reading.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "SceneTestSupport.h"
#include "VrnDspAnimPropsCodec.h"
#include "VrnDspConfig.h"
#include "VrnDspKeyFrameAnim.h"
#include "VrnDspOglProps.h"
#include "vorn/bsp_lib.h"
#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"

namespace {

IPObjectStruct *Scalar(double a, double b, double t0 = 0, double t1 = 1)
{
    // Passing the addresses of the parameters is fine, since LinearCurve copies the numbers into
    // the curve before it returns.
    return LinearCurve(1, &a, &b, t0, t1);
}

/* SetCurve copies; the offered object stays ours. */
void Animate(VrnDspAnimatableObjectClass &P, IPObjectStruct *Crv)
{
    EXPECT_TRUE(P.SetCurve(Crv));
    IPFreeObject(Crv);
}

} // namespace

using AnimatableTest = SceneTest;

TEST_F(AnimatableTest, LookupByNameIsCaseSensitive)
{
    struct {
        const char *Name;
        int Id;
    } Cases[] = {{"Visible", 1},  {"visible", -1}, {"LstNeedsUpd", -1}, {"FFaceClr", 2},
                 {"Shading", 29}, {"SpclInt", 69}, {"ffaceclr", -1},    {"", -1}};
    for (auto &c : Cases)
        EXPECT_EQ(VrnDspOglPropIdByName(c.Name), c.Id) << c.Name;
    VrnDspOglObjPropsStruct Props(0, nullptr);
    // FindByName returns the address of the set's own member, so a miss is a null pointer here and
    // -1 in the ID lookup.
    EXPECT_EQ(Props.FindByName("Visible"), &Props.Visible);
    EXPECT_EQ(Props.FindByName("visible"), nullptr);
}

TEST_F(AnimatableTest, TablesHoldTheirPropertiesInOrder)
{
    EXPECT_EQ(VRN_DSP_NUM_OBJ_PROPS, 78);
    EXPECT_EQ(VRN_DSP_NUM_WIN_PROPS, 16);
    int n = 0;
    // The two tables end differently: this one with an entry whose Name is null, the property
    // table below with a null pointer.
    for (const auto *e = VrnDspOglPropIdTable; e->Name != nullptr; e++)
        n++;
    EXPECT_EQ(n, 66);
    VrnDspAnimatableObjectClass *const *Table = VrnDspOglPropTable();
    int Count = 0;
    while (Table[Count] != nullptr)
        Count++;
    // This must be an ASSERT, because the checks below read up to index 72 and would run past the
    // end of a shorter table.
    ASSERT_EQ(Count, 73);
    EXPECT_STREQ(Table[0]->Name, "Shading");
    EXPECT_STREQ(Table[1]->Name, "Visible");
    EXPECT_STREQ(Table[2]->Name, "BFaceClr");
    EXPECT_STREQ(Table[18]->Name, "ObjTransp");
    EXPECT_STREQ(Table[37]->Name, "UseObjClr");
    EXPECT_STREQ(Table[71]->Name, "SpclPwr");
    EXPECT_STREQ(Table[72]->Name, "SpclInt");
    VrnDspAnimatableObjectClass *const *Win = VrnDspOglWinPropTable();
    EXPECT_STREQ(Win[7]->Name, "GradientBgClr");
    EXPECT_STREQ(Win[8]->Name, "AmbntIntnsty");
    EXPECT_EQ(Win[16], nullptr);
}

TEST_F(AnimatableTest, DefaultsFollowObjectTypeAndSettings)
{
    // Sets take their defaults from the global settings when they are constructed. Srf, Poly and
    // Win are built under the changed settings, which are then restored for After and for later
    // tests.
    VrnDspSettingsStruct Saved = VrnDspGlblSettings;
    VrnDspMainCfgStruct &M = VrnDspGlblSettings.Main;
    M.NumberOfIsolinesU = 0;
    M.NumberOfIsolinesV = 0;
    // Only one of the three isoline counts is above 0, and that has to be enough to turn DrwSIsos
    // on for the type 8 set.
    M.NumberOfIsolinesW = 2;
    M.DrawKnotLines = 1;
    M.DrawSurfaceSktc = 8;
    M.PointWidth = 0.25;
    VrnDspGlblSettings.CmdLine.DrawSurfaceBndry = 2;
    VrnDspGlblSettings.CmdLine.DrawSurfaceSilh = 4;
    VrnDspGlblSettings.CmdLine.AntiAlias = 0;
    VrnDspGlblSettings.CmdLine.BgColor[1] = 77;
    VrnDspOglObjPropsStruct Srf(8, nullptr), Poly(1, nullptr);
    VrnDspOglWinPropsStruct Win;
    VrnDspGlblSettings = Saved;
    VrnDspOglObjPropsStruct After(8, nullptr);
    // Srf keeps 0.25 after the settings are restored, while After has the saved width: an existing
    // set does not follow later changes.
    EXPECT_DOUBLE_EQ(Srf.RelPtSize.Value, 0.25);
    EXPECT_DOUBLE_EQ(After.RelPtSize.Value, Saved.Main.PointWidth);
    EXPECT_TRUE(Srf.DrwSIsos.GetValue());
    EXPECT_TRUE(Srf.DrwKnotLns.GetValue());
    EXPECT_TRUE(Poly.DrwPgns.GetValue());
    // Type 1 leaves these two off although the settings ask for isolines and knot lines, so the
    // object type takes part in the default.
    EXPECT_FALSE(Poly.DrwSIsos.GetValue());
    EXPECT_FALSE(Poly.DrwKnotLns.GetValue());
    // The settings behind these flags are 2, 4 and 8; any of them has to read as plain true.
    EXPECT_TRUE(Srf.DrwBndry.GetValue() && Srf.DrwSilh.GetValue() && Srf.DrwSSktch.GetValue());
    EXPECT_EQ(Win.AntiAlias.GetValue(), 1);
    // Only the green component was changed above, so the 77 shows that the command line colour
    // reaches the window set.
    EXPECT_EQ(Win.BgClr.GetValue(), (VrnDspRGBAColourStruct{30, 77, 115, 0, 1}));
    EXPECT_DOUBLE_EQ(Srf.SpclPwr.GetValue(), 72.0);
    EXPECT_EQ(Srf.Shading.GetValue(), 3);
}

TEST_F(AnimatableTest, ColourCurveOutsideUnitRangeClamps)
{
    double a[3] = {0.5, 1.0, 0.0}, b[3] = {1.01, 1.3, -0.2};
    VrnDspAnimatableRGBAClass Clr(LinearCurve(3, a, b), "FFaceClr", nullptr, nullptr, VRN_DSP_RGB(1, 2, 3));
    Host.Time = 0;
    // 0.5 * 255 is 127.5, and the fraction is dropped to give 127.
    EXPECT_EQ(Clr.GetValue(), (VrnDspRGBAColourStruct{127, 255, 0, 0, 1}));
    Host.Time = 1;
    /* 1.01 * 255 would wrap to 2 in eight bits; it stays full. */
    EXPECT_EQ(Clr.GetValue(), (VrnDspRGBAColourStruct{255, 255, 0, 0, 1}));
    // Removing the curve brings back the constant given at construction, which evaluating the
    // curve has not overwritten.
    Clr.SetCurve(nullptr);
    EXPECT_EQ(Clr.GetValue(), (VrnDspRGBAColourStruct{1, 2, 3, 0, 1}));
}

TEST_F(AnimatableTest, GettersClampRoundAndThreshold)
{
    // The curve climbs from 0 to 1.7 over the domain 1 to 2, so time 1.5 gives 0.85 and time 2
    // gives 1.7, cut to the maximum of 1.
    VrnDspAnimatableRealClass Real(Scalar(0.0, 1.7, 1, 2), "R", nullptr, nullptr, 0.5, 0.0, 1.0);
    Host.Time = 2;
    EXPECT_DOUBLE_EQ(Real.GetValue(), 1.0);
    Host.Time = -5; /* Before the domain: the value at its start. */
    EXPECT_DOUBLE_EQ(Real.GetValue(), 0.0);
    Host.Time = 1.5;
    EXPECT_NEAR(Real.GetValue(), 0.85, 1e-12);

    struct {
        double v;
        // Values are cut toward zero and kept within Min and Max: -1.7 gives -1 where rounding
        // would give -2, 0.4 is lifted to the minimum 1, and 12.2 is held at 11.
        int Min, Max, Int, Enum;
    } Rounding[] = {{10.6, 1, 10, 10, 10}, {-1.7, -5, 10, -1, -1}, {0.4, 1, 3, 1, 1}, {12.2, 0, 11, 11, 11}};
    Host.Time = 0;
    for (auto &c : Rounding) {
        // Both ends of the curve have the same value, so the result does not depend on the time
        // within the domain.
        VrnDspAnimatableIntClass I(Scalar(c.v, c.v), "I", nullptr, nullptr, 0, c.Min, c.Max);
        VrnDspAnimatableEnumClass E(Scalar(c.v, c.v), "E", nullptr, nullptr, 0, c.Min, c.Max);
        EXPECT_EQ(I.GetValue(), c.Int) << c.v;
        EXPECT_EQ(E.GetValue(), c.Enum) << c.v;
    }
    // The threshold is 0.5 inclusive. Each constant is the opposite of the expected result, so a
    // getter that ignored the curve would fail.
    VrnDspAnimatableBoolClass Half(Scalar(0.5, 0.5), "B", nullptr, nullptr, false);
    VrnDspAnimatableBoolClass Below(Scalar(0.4999, 0.4999), "B", nullptr, nullptr, true);
    EXPECT_TRUE(Half.GetValue());
    EXPECT_FALSE(Below.GetValue());
}

TEST_F(AnimatableTest, NamesAreCutToFourteenCharacters)
{
    VrnDspAnimatableBoolClass Exact(nullptr, "ABCDEFGHIJKLMN", nullptr, nullptr, false);
    EXPECT_STREQ(Exact.Name, "ABCDEFGHIJKLMN");
    // Exactly 14 characters must fit without a warning; the fifteenth is the first to be cut and
    // logged.
    EXPECT_EQ(Sink.Count("too long"), 0);
    VrnDspAnimatableBoolClass Long(nullptr, "ABCDEFGHIJKLMNO", nullptr, nullptr, false);
    EXPECT_STREQ(Long.Name, "ABCDEFGHIJKLMN");
    EXPECT_EQ(Sink.Count("Animatable property name \"ABCDEFGHIJKLMNO\" is too long and was truncated to "
                         "\"ABCDEFGHIJKLMN\".\n"),
              1);
}

TEST_F(AnimatableTest, SetCurveAndSetFromObject)
{
    VrnDspAnimatableRealClass P(Scalar(0, 1), "RelPtSize", nullptr, nullptr, 0.5);
    ASSERT_NE(P.AnimCrv, nullptr);
    // The curve object takes over the name of the property that holds it.
    EXPECT_STREQ(P.AnimCrv->ObjName, "RelPtSize");
    IPObjectStruct *Own = P.AnimCrv;
    // Offering a property its own curve must leave it in place; freeing the old curve before
    // copying the new one would destroy the source.
    EXPECT_TRUE(P.SetCurve(Own));
    EXPECT_EQ(P.AnimCrv, Own);
    IPObjectStruct *Num = IPGenNumObject("n", 3, nullptr);
    // A number object is not a curve: the call fails, the present curve stays, and the caller
    // still has to free the rejected object.
    EXPECT_FALSE(P.SetCurve(Num));
    EXPECT_EQ(Sink.Count("Animatable property n of wrong type found and ignored.\n"), 1);
    EXPECT_EQ(P.AnimCrv, Own);
    IPFreeObject(Num);

    struct {
        double v;
        bool Bool;
        // 0.000001 counts as zero for a bool while -0.5 does not. Integers drop the fraction, so
        // 5.9 gives 5; for the enum, 5 lies outside 0 to 3 and the earlier value 2 stays.
        int Int, EnumAfter;
    } Cases[] = {{0.000001, false, 0, 0}, {-0.5, true, 0, 0}, {5.9, true, 5, 2}, {2.9, true, 2, 2}};
    for (auto &c : Cases) {
        IPObjectStruct *N = IPGenNumObject("n", c.v, nullptr);
        // Starting from the opposite value makes every case depend on SetFromObject actually
        // writing the result.
        VrnDspAnimatableBoolClass B(nullptr, "B", nullptr, nullptr, !c.Bool);
        VrnDspAnimatableIntClass I(nullptr, "I", nullptr, nullptr, 7);
        VrnDspAnimatableEnumClass E(nullptr, "E", nullptr, nullptr, 2, 0, 3);
        EXPECT_TRUE(B.SetFromObject(N));
        EXPECT_TRUE(I.SetFromObject(N));
        EXPECT_TRUE(E.SetFromObject(N));
        EXPECT_EQ(B.Value != 0, c.Bool) << c.v;
        EXPECT_EQ(I.Value, c.Int) << c.v;
        EXPECT_EQ(E.Value, c.EnumAfter) << c.v;
        IPFreeObject(N);
    }
    VrnDspAnimatableQuatClass Q(nullptr, "Q", nullptr, nullptr);
    // Index 4 is one past the four components read back below, and writing to it must leave those
    // four unchanged.
    for (int i = 0; i < 5; i++)
        Q.SetComponent(i, i + 1.5);
    IPObjectStruct *Plane = Q.GetAsObject();
    ASSERT_EQ(Plane->ObjType, IP_OBJ_PLANE);
    for (int i = 0; i < 4; i++)
        EXPECT_DOUBLE_EQ(Plane->U.Plane[i], i + 1.5);
    IPFreeObject(Plane);
}

TEST_F(AnimatableTest, CopiedSetsOwnTheirCurves)
{
    double a[3] = {0, 0, 0}, b[3] = {1, 1, 1};
    // Allocated on the heap so that it can be deleted before Copy is read; a curve shared between
    // the two sets would then be gone.
    auto *Src = new VrnDspOglObjPropsStruct(8, nullptr);
    Animate(Src->FFaceClr, LinearCurve(3, a, b));
    VrnDspOglObjPropsStruct Copy(8, nullptr);
    Copy.CopyFrom(*Src);
    EXPECT_TRUE(Copy.SameAs(*Src));
    EXPECT_NE(Copy.FFaceClr.AnimCrv, Src->FFaceClr.AnimCrv);
    delete Src;
    ASSERT_TRUE(Copy.FFaceClr.HasCurve());
    Host.Time = 1;
    EXPECT_EQ(Copy.FFaceClr.GetValue(), (VrnDspRGBAColourStruct{255, 255, 255, 0, 1}));
}

TEST_F(AnimatableTest, AssigningASetTakesOverItsAnimationsOrTheirAbsence)
{
    double a[3] = {0, 0, 0}, b[3] = {1, 1, 1};
    VrnDspOglWinPropsStruct Animated, Plain;
    Animate(Animated.PerspAngle, Scalar(10, 50));
    Animate(Animated.DepthCue, Scalar(0, 3));
    Animate(Animated.BgClr, LinearCurve(3, a, b));
    Plain.PerspAngle.Value = 33;
    // The last field is the set flag. It is 0 here so that the copy can be seen to carry it over
    // along with the colour.
    Plain.BgClr.Value = VrnDspRGBAColourStruct{1, 2, 3, 4, 0};

    /* Onto a copy of itself: values and animations as they were, each set  */
    /* with curve objects of its own.                                        */
    VrnDspOglWinPropsStruct Copy;
    EXPECT_EQ(&Copy.CopyFrom(Animated), &Copy);
    // Copying a set onto itself must not release the curves it is about to read.
    EXPECT_EQ(&Copy.CopyFrom(Copy), &Copy);
    const VrnDspAnimatableObjectClass *Got[VRN_DSP_NUM_WIN_PROPS], *Want[VRN_DSP_NUM_WIN_PROPS];
    // Both calls fill their arrays in the same property order, so equal indices can be compared.
    static_cast<const VrnDspOglWinPropsStruct &>(Copy).Collect(Got);
    static_cast<const VrnDspOglWinPropsStruct &>(Animated).Collect(Want);
    for (int i = 0; i < VRN_DSP_NUM_WIN_PROPS; i++) {
        EXPECT_TRUE(Got[i]->SameAs(*Want[i])) << Want[i]->Name;
        // A property without animation may be null in both sets, but an existing curve must never
        // be shared, as each set has to manage its own.
        EXPECT_TRUE(Got[i]->AnimCrv == nullptr || Got[i]->AnimCrv != Want[i]->AnimCrv) << Want[i]->Name;
    }
    EXPECT_STREQ(Copy.PerspAngle.AnimCrv->ObjName, "PerspAngle");

    /* A set without animations removes every animation of the other.     */
    Copy.CopyFrom(Plain);
    EXPECT_FALSE(Copy.PerspAngle.HasCurve());
    EXPECT_FALSE(Copy.DepthCue.HasCurve());
    EXPECT_FALSE(Copy.BgClr.HasCurve());
    EXPECT_DOUBLE_EQ(Copy.PerspAngle.GetValue(), 33);
    EXPECT_EQ(Copy.BgClr.Value, (VrnDspRGBAColourStruct{1, 2, 3, 4, 0})) << "with the set flag";
    EXPECT_FALSE(Copy.BgClr.IsSet());

    /* One property: the owner animation stays the destination's.          */
    VrnDspKeyFrameAnimStruct Record("Chan", nullptr);
    // Channel holds a pointer to Record, which is declared first and so outlives it.
    VrnDspAnimatableRealClass Channel(nullptr, "Chan", nullptr, &Record, 1);
    // Name, value and curve come from the source, so "Chan" becomes "PerspAngle"; only the link to
    // Record is kept.
    Channel.CopyFrom(Animated.PerspAngle);
    EXPECT_EQ(Channel.OwnerAnim, &Record);
    EXPECT_STREQ(Channel.Name, "PerspAngle");
    ASSERT_TRUE(Channel.HasCurve());
    EXPECT_STREQ(Channel.AnimCrv->ObjName, "PerspAngle");
    EXPECT_DOUBLE_EQ(Channel.Value, Animated.PerspAngle.Value);
}

TEST_F(AnimatableTest, AColourFromTheToolkitKeepsTheSetFlagAndTheCurve)
{
    double a[3] = {0, 0, 0}, b[3] = {1, 1, 1};
    VrnDspAnimatableRGBAClass Unset(nullptr, "C", nullptr, nullptr, VrnDspRGBAColourStruct{9, 9, 9, 9, 0});
    // Replaces the four colour components and leaves the set flag at 0.
    Unset.SetFromColour(10, 20, 30, 40);
    EXPECT_EQ(Unset.Value, (VrnDspRGBAColourStruct{10, 20, 30, 40, 0}));
    EXPECT_FALSE(Unset.IsSet());
    Animate(Unset, LinearCurve(3, a, b));
    Unset.SetFromColour(1, 2, 3, 4);
    EXPECT_TRUE(Unset.HasCurve());
    // The flag in Value is still 0 here; the curve alone makes IsSet true, and setting a colour
    // did not remove it.
    EXPECT_TRUE(Unset.IsSet()) << "an animated colour counts as set";
}

TEST_F(AnimatableTest, PropertyTextRoundTrips)
{
    VrnDspOglObjPropsStruct &Scratch = VrnDspScratchObjProps();
    VrnDspOglObjPropsStruct Src(8, nullptr);
    Src.Visible.Value = 0;
    Src.FFaceClr.Value = VRN_DSP_RGB(12, 34, 56);
    Src.RelPtSize.Value = 0.125;
    Src.Shading.Value = 2;
    Animate(Src.RelNumIsosU, Scalar(1, 9));
    // The property table refers to the scratch set, so this copy decides what is written as text
    // below.
    Scratch.CopyFrom(Src);
    std::string Text;
    IPObjectStruct *Anim = VrnDspAnimPropsToObject(VrnDspOglPropTable(), Text);
    ASSERT_NE(Anim, nullptr);
    // Only RelNumIsosU has a curve, so the list has one member. Curves travel in this object and
    // constants in the text.
    EXPECT_EQ(IPListObjectLength(Anim), 1);
    EXPECT_NE(Text.find("FFaceClr 12,34,56;"), std::string::npos);
    EXPECT_NE(Text.find("Visible 0;"), std::string::npos);

    VrnDspOglObjPropsStruct Fresh(8, nullptr);
    // Overwriting the scratch set with defaults ensures that the values checked next can only come
    // from Text and Anim.
    Scratch.CopyFrom(Fresh);
    VrnDspAnimPropsFromObject(VrnDspOglPropTable(), Text.c_str(), Anim);
    EXPECT_FALSE(Scratch.Visible.GetValue());
    EXPECT_EQ(Scratch.FFaceClr.Value, VRN_DSP_RGB(12, 34, 56));
    EXPECT_DOUBLE_EQ(Scratch.RelPtSize.Value, 0.125);
    EXPECT_EQ(Scratch.Shading.Value, 2);
    EXPECT_TRUE(Scratch.RelNumIsosU.HasCurve());
    IPFreeObject(Anim);

    /* Malformed entries are skipped; unknown names are reported. */
    VrnDspAnimPropsFromObject(VrnDspOglPropTable(), "visible 1;Bogus 3;RelPtSize abc;FFaceClr 1,2;;RelNLen", nullptr);
    // The entry was written "visible 1", so reading text ignores case, unlike
    // VrnDspOglPropIdByName. The entries without a number or with two of three colour components
    // leave the earlier values alone.
    EXPECT_TRUE(Scratch.Visible.GetValue());
    EXPECT_DOUBLE_EQ(Scratch.RelPtSize.Value, 0.125);
    EXPECT_EQ(Scratch.FFaceClr.Value, VRN_DSP_RGB(12, 34, 56));
    EXPECT_EQ(Sink.Count("Unknown property \"Bogus\" found and ignored.\n"), 1);
    // The text does not mention this property; reading with a null animation object is what
    // removes the curve restored before.
    EXPECT_FALSE(Scratch.RelNumIsosU.HasCurve());
}
