/* Which objects a parameter takes: an object's kind against the kind bits */
/* of a parameter type, numbers for any widget, and a function taking an   */
/* object when any of its parameters does.                                 */
#include <gtest/gtest.h>

#include <memory>

#include "MdlrTestSupport.h"
#include "vorn/ip_obj.h"

namespace {

// An object is matched against the kind bits of a parameter type, first directly from a table and
// then through the parameters of registered functions. The objects are made by the kernel and held
// by ObjPtr, whose deleter hands them to IPFreeObject, so they are released even when an ASSERT
// leaves the test early.
struct ObjDeleter {
    void operator()(IPObjectStruct *O) const { IPFreeObject(O); }
};
using ObjPtr = std::unique_ptr<IPObjectStruct, ObjDeleter>;

} // namespace

TEST(ParamMatch, AnObjectMatchesTheBitOfItsKindAndNumbersMatchWidgets)
{
    ObjPtr Number(IPGenNUMValObject(2)), Point(IPGenPTObject(1, 2, 3)), Text(IPGenSTRObject("t")),
        Curve(IPAllocObject("c", IP_OBJ_CURVE, nullptr)), Untyped(IPAllocObject("u", IP_OBJ_UNDEF, nullptr));
    // The curve's bit is 0x40: 0xBDAC1 contains it and 0x80002 does not. A number matches 0x2 and
    // also the two high masks 0x1000000 and 0x6000000, which a curve does not.
    const struct {
        const IPObjectStruct *Obj;
        // The type is wider than 32 bits, and 0x40 moved up by 32 must not count as the curve's
        // bit. The cast comes before the shift because shifting a plain int that far is undefined.
        VrnMdlrExprType Type;
        bool Matches;
    } Cases[] = {
        {Number.get(), 0x6000000, true},
        {Number.get(), 0x1000000, true},
        {Number.get(), 0x2, true},
        {Number.get(), 0x40, false},
        {Curve.get(), 0xBDAC1, true},
        {Curve.get(), 0x80002, false},
        {Curve.get(), 0x40 | 0x00F00000, true},
        {Curve.get(), (VrnMdlrExprType)0x40 << 32, false},
        {Curve.get(), 0x6000000, false},
        {Point.get(), 0x4, true},
        {Point.get(), 0x8, false},
        {Text.get(), 0x100, true},
        {Untyped.get(), 0xFFFFFFFF, false},
        {nullptr, 0xFFFFFFFF, false},
    };
    for (const auto &c : Cases)
        EXPECT_EQ(VrnMdlrClass::ObjMatchesParamType(c.Obj, c.Type), c.Matches)
            << (c.Obj != nullptr ? c.Obj->ObjType : -1) << " " << std::hex << c.Type;
}

TEST(ParamMatch, AFunctionFitsAnObjectWhenAnyParameterTakesIt)
{
    LoadLog();
    /* Chain takes a name, two polygon objects and a real; Throw takes none. */
    const VrnMdlrFuncTableStruct *Chain = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_CHAIN");
    const VrnMdlrFuncTableStruct *Throw = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_TEST_THROW");
    ASSERT_NE(Chain, nullptr);
    ASSERT_NE(Throw, nullptr);
    ObjPtr Poly(IPAllocObject("p", IP_OBJ_POLY, nullptr)), Curve(IPAllocObject("c", IP_OBJ_CURVE, nullptr)),
        Number(IPGenNUMValObject(1));
    // One fitting parameter is enough: the polygon fits the object parameters and the number fits
    // the real. The curve fits none of the four.
    EXPECT_TRUE(VrnMdlrClass::ObjFitsFuncParams(Chain->FuncId, Poly.get()));
    EXPECT_TRUE(VrnMdlrClass::ObjFitsFuncParams(Chain->FuncId, Number.get()));
    EXPECT_FALSE(VrnMdlrClass::ObjFitsFuncParams(Chain->FuncId, Curve.get()));
    EXPECT_FALSE(VrnMdlrClass::ObjFitsFuncParams(Throw->FuncId, Number.get()));
    // A null object and an unknown function id give a plain false, so callers need not test for
    // them first.
    EXPECT_FALSE(VrnMdlrClass::ObjFitsFuncParams(Chain->FuncId, nullptr));
    EXPECT_FALSE(VrnMdlrClass::ObjFitsFuncParams(-1, Poly.get()));
}
