/* Malformed data files: each gives NULL and one error naming the file and
 * the line (text) or byte offset (binary). */
#include "ipf_test_util.h"

using namespace ipf_test;

namespace {

// Writes small damaged inputs to temporary files, reads them back through ReadFile and compares
// what reached the error and warning hooks. RunCases walks a table of these records, so a new
// malformed input needs only a row. The other tests cover records kept with a warning, a binary
// file cut at each length, and an absent file. The hooks and the pending-error flag are shared by
// the whole process, so each read is made under a fresh FatalCapture.
struct BadCase {
    const char *Label;
    std::string Bytes;
    const char *Where; /* "line N" or "byte offset N". */
    const char *What; /* A piece of the message. */
};

std::string Nested(int Depth)
{
    std::string s;
    for (int i = 0; i < Depth; i++)
        s += "[OBJECT l" + std::to_string(i) + "\n";
    s += "[OBJECT leaf [NUMBER 1]]";
    for (int i = 0; i < Depth; i++)
        s += "]";
    return s;
}

std::string Bin(const std::string &Body)
{
    // The length 8 is given because the header holds NUL bytes, at which a plain literal would
    // end. Body therefore starts at byte offset 8.
    return std::string("VRNB\x01\x00\x00\x00", 8) + Body;
}

// Ten bytes long: after the 8-byte header, whatever follows it stands at offset 18, as the
// truncated_real case expects.
const std::string BinPoint = std::string("\x01\x01", 2) + /* [OBJECT */
                             std::string("\x06\x01\x00\x00\x00P", 6) + /* name "P" */
                             std::string("\x01\x04", 2); /* [POINT */

// Places are those where the reader notices the fault, so a missing bracket is reported on the
// last line, not where the object began. Expected numbers follow from the input: a length of 2 and
// an order of 2 need 2 + 2 = 4 knots, and a mesh of 1000 by 1000 needs 1000000 points.
const BadCase TextCases[] = {
    {"truncated", "[OBJECT a [POINT 1 2", "line 1", "expected a number, found the end of the input"},
    {"unbalanced", "[OBJECT a [POINT 1 2 3]]\n]", "line 2", "expected \"[OBJECT\", found \"]\""},
    {"missing_close", "[OBJECT a\n[POINT 1 2 3]", "line 2", "closing object \"a\""},
    {"bad_number", "[OBJECT a\n  [POINT 1 2 x3]]", "line 2", "expected a number, found \"x3\""},
    {"huge_exponent", "[OBJECT a [NUMBER 1e999]]", "line 1", "out of range"},
    {"negative_count", "[OBJECT c [CURVE BSPLINE E3 [DIR -3 2 [KV 0 1]]]]", "line 1", "length -3 out of range"},
    {"huge_count", "[OBJECT c [CURVE BEZIER E3 [DIR 99999999999 2]]]", "line 1", "length 99999999999 out of range"},
    {"count_beyond_input", "[OBJECT s\n[SURFACE BEZIER E1 [DIR 1000 1000] [DIR 1000 1000] [1] [2]]]", "line 2",
     "2 control points, expected 1000000"},
    {"mesh_overflow", "[OBJECT s [MULTIVAR BEZIER E1 3 [DIR 1000 1000] [DIR 1000 1000] [DIR 1000 1000]]]", "line 1",
     "control mesh of more than"},
    {"unknown_keyword", "[OBJECT a\n\n[FROB 1]]", "line 3", "expected the object's contents, found \"[FROB\""},
    {"unknown_point_type", "[OBJECT a [CTLPT E19 1 2]]", "line 1", "unknown point type \"E19\""},
    {"decreasing_knots", "[OBJECT c [CURVE BSPLINE E1 [DIR 2 2 [KV 0 1 0.5 2]] [1] [2]]]", "line 1", "non-decreasing"},
    {"wrong_knot_count", "[OBJECT c [CURVE BSPLINE E1 [DIR 2 2 [KV 0 0 1]] [1] [2]]]", "line 1",
     "knot vector of 3 knots, expected 4"},
    {"int_attr_overflow", "[OBJECT [big 99999999999] a [NUMBER 1]]", "line 1", "out of range"},
    {"attr_without_value", "[OBJECT [flag] a [NUMBER 1]]", "line 1", "has no value"},
    {"unterminated_text", "[OBJECT a [STRING \"never\nends]]", "line 2", "unterminated quoted text"},
    {"bad_escape", "[OBJECT a [STRING \"\\xZZ\"]]", "line 1", "bad hexadecimal escape"},
    {"bad_segment_index", "[OBJECT m [MODEL [MSRF [SURFACE BEZIER E1 [DIR 1 1] [DIR 1 1] [0]] [LOOP [SEGREF 3 0 0]]]]]",
     "line 1", "segment index 3 out of range"},
    {"deep_nesting", Nested(1000), "line 130", "nested deeper than 128 levels"},
    {"overlong_word", "[OBJECT " + std::string(5000, 'a') + " [NUMBER 1]]", "line 1", "longer than 4096 characters"},
    {"no_object", "hello", "line 1", "expected \"[OBJECT\", found \"hello\""},
    {"second_object_broken", "[OBJECT a [NUMBER 1]]\n[OBJECT b [NUMBER]]", "line 2", "expected a number"},
};

// Most offsets are 10, the 8 header bytes plus the two that open the object; header faults are
// reported at 0. Explicit lengths keep embedded NULs. Literals are split before "abc" and "a"
// because those letters are hexadecimal digits and would be absorbed into the preceding escape.
const BadCase BinCases[] = {
    {"bad_version", std::string("VRNB\x07\x00\x00\x00", 8), "byte offset 0", "version 7 is not supported"},
    {"truncated_header", std::string("VRNB\x01", 5), "byte offset 0", "truncated input"},
    {"unknown_tag", Bin("\x01\x01\x63"), "byte offset 10", "unknown token tag 0x63"},
    {"unknown_keyword_code", Bin(std::string("\x01\x01\x01\xf0", 4)), "byte offset 10", "unknown keyword code 240"},
    {"huge_text_length", Bin(std::string("\x01\x01\x06\xff\xff\xff\xff", 7)), "byte offset 10",
     "text length 4294967295 exceeds"},
    {"text_beyond_input",
     Bin(std::string("\x01\x01\x06\x00\x00\x01\x00"
                     "abc",
                     10)),
     "byte offset 10", "truncated input"},
    {"truncated_real", Bin(BinPoint + std::string("\x05\x00\x00", 3)), "byte offset 18", "truncated input"},
    {"nul_in_text",
     Bin(std::string("\x01\x01\x06\x02\x00\x00\x00"
                     "a\0",
                     9)),
     "byte offset 10", "NUL byte"},
};

// An ASSERT that fails here returns from the function, so the remaining rows of that table are not
// run.
void RunCases(const BadCase *Cases, std::size_t n, const char *Ext)
{
    for (std::size_t i = 0; i < n; i++) {
        const BadCase &C = Cases[i];
        std::string Path = TempPath(std::string("bad_") + C.Label + Ext);
        SCOPED_TRACE(C.Label);
        WriteBytes(Path, C.Bytes);
        FatalCapture Cap;
        IPObjectStruct *PObj = ReadFile(Path);
        EXPECT_EQ(PObj, nullptr);
        if (PObj != nullptr)
            IPFreeObject(PObj);
        // Exactly one message: a single fault must not set off a chain of further errors.
        ASSERT_EQ(FatalCapture::Msgs().size(), 1u) << Cap.All();
        const std::string &Msg = FatalCapture::Msgs()[0];
        EXPECT_NE(Msg.find("\"" + Path + "\""), std::string::npos) << Msg;
        EXPECT_NE(Msg.find(std::string(C.Where) + ":"), std::string::npos) << Msg;
        EXPECT_NE(Msg.find(C.What), std::string::npos) << Msg;
        const char *Desc = nullptr;
        EXPECT_TRUE(IPHasError(&Desc));
        ASSERT_NE(Desc, nullptr);
        EXPECT_EQ(Msg, Desc);
        // The call above cleared the flag, so this one must find nothing. It also leaves no error
        // pending for the next row.
        EXPECT_FALSE(IPHasError(&Desc));
    }
}

TEST(DataFileMalformed, TextCases)
{
    RunCases(TextCases, std::size(TextCases), ".vtd");
}

TEST(DataFileMalformed, BinaryCases)
{
    RunCases(BinCases, std::size(BinCases), ".vbd");
}

/* Records that read well but break the kernel's validity rule, which     */
/* every operation on them refuses, are kept as read, each reported once  */
/* as a warning with the file and the place where it starts.             */
TEST(DataFileMalformed, UnusableRecordsAreKeptAndReported)
{
    // Static, because a lambda used as a plain function pointer cannot capture a local variable.
    static std::string Warnings;
    struct Capture {
        // Installing the hook and saving the former one happen in one step; the destructor puts it
        // back.
        VornPrintFuncType Old = VornSetWarningMsgFunc([](const char *m) { Warnings += m; });
        ~Capture() { VornSetWarningMsgFunc(Old); }
    };
    const std::string Points = "Control points not finite, or all weights zero.";
    const struct {
        const char *Label, *Text, *Where, *Kind;
        IPObjType Type;
        std::string Why;
    } Cases[] = {
        {"knot_beyond_order", "[OBJECT c [CURVE BSPLINE E1 [DIR 2 2 [KV 0 0 0 1]] [1] [2]]]", "line 1", "curve",
         IP_OBJ_CURVE, "Wrong knot vector."},
        {"infinite_point", "[OBJECT c\n[CURVE BEZIER E2 [DIR 2 2]\n[1 inf] [2 3]]]", "line 2", "curve", IP_OBJ_CURVE,
         Points},
        {"all_weights_zero", "[OBJECT c [CURVE BEZIER P1 [DIR 2 2] [0 1] [0 2]]]", "line 1", "curve", IP_OBJ_CURVE,
         Points},
        {"nan_surface_point", "[OBJECT s\n\n[SURFACE BEZIER E1 [DIR 1 1] [DIR 2 2] [0] [nan]]]", "line 3", "surface",
         IP_OBJ_SURFACE, Points},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(C.Label);
        const std::string Path = TempPath(std::string("unusable_") + C.Label + ".vtd");
        WriteBytes(Path, C.Text);
        Warnings.clear();
        FatalCapture Errors;
        IPObjectStruct *PObj;
        {
            // The block ends the capture right after the read, so only warnings from reading are
            // compared.
            Capture Cap;
            PObj = ReadFile(Path);
        }
        ASSERT_NE(PObj, nullptr);
        EXPECT_EQ(PObj->ObjType, C.Type);
        IPFreeObject(PObj);
        EXPECT_TRUE(FatalCapture::Msgs().empty()) << Errors.All();
        // Compares the whole text, so a repeated or additional warning fails as well.
        EXPECT_EQ(Warnings, "Data file \"" + Path + "\", " + C.Where + ": the " + C.Kind +
                                " that starts there is kept but unusable: " + C.Why + "\n");
    }
}

/* Every prefix of a valid binary file is rejected cleanly. */
TEST(DataFileMalformed, EveryTruncationOfABinaryFile)
{
    std::string Full = TempPath("full.vbd");
    // A single top-level object holds all the content, so no cut beyond the header can end after a
    // complete object.
    IPObjectStruct *Src = IPGenListObject("L", nullptr, nullptr);
    IPListObjectAppend(Src, IPGenPtObject("p", 1, 2, 3, nullptr));
    AttrSetObjectStrAttrib(Src, "Label", "text");
    // The name's extension selects the binary encoding; the indentation has no effect on it.
    ASSERT_TRUE(IPPutObjectToFile3(Full.c_str(), Src, 0));
    IPFreeObject(Src);
    std::string Bytes = ReadBytes(Full);
    // Starts at 1 and stops one byte short of the full size, leaving out the empty file and the
    // whole one.
    for (std::size_t n = 1; n < Bytes.size(); n++) {
        std::string Path = TempPath("cut.vbd");
        WriteBytes(Path, Bytes.substr(0, n));
        FatalCapture Cap;
        IPObjectStruct *PObj = ReadFile(Path);
        EXPECT_EQ(PObj, nullptr) << n;
        /* The bare header is a valid file holding nothing. */
        EXPECT_EQ(FatalCapture::Msgs().size(), n == 8 ? 0u : 1u) << n;
        // Clears the pending error, which would otherwise outlast this test.
        IPHasError(nullptr);
    }
}

TEST(DataFileMalformed, MissingFile)
{
    FatalCapture Cap;
    EXPECT_EQ(ReadFile(TempPath("no_such_file.vtd")), nullptr);
    // Only the file's name is looked for, so the wording of the message may change.
    EXPECT_NE(Cap.All().find("no_such_file.vtd"), std::string::npos);
}

} // namespace
