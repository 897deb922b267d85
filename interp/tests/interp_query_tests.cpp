/* IQUERY's listing of the built-in tables on the standard output. */
#include "interp_fixture.h"

namespace {

// Runs one iquery statement while gtest captures the standard output, and returns the text for
// comparison with the expected rows. The tests call it where the listing itself matters and use
// Run for plain setup.
std::string Query(InterpTest *, const char *Stmt)
{
    testing::internal::CaptureStdout();
    TarvexInterpExecuteText(Stmt, 1);
    return testing::internal::GetCapturedStdout();
}

} // namespace

TEST_F(InterpTest, IQueryGuiTables)
{
    // Defines a user function first, so that the listing has a DEFUFUNC row with two parameters to
    // check.
    Run("twice = function(a, b): return = a;");
    std::string Out = Query(this, "iquery(1);");
    const char *Lines[] = {
        "<<GUI>> DEFFUNC 00002 ATAN2        2 [00002 00002]\n",
        "<<GUI>> DEFFUNC 00002 SIN          1 [00002]\n",
        "<<GUI>> DEFFUNC 00004 POINT        3 [00002 00002 00002]\n",
        "<<GUI>> DEFFUNC 00200 LIST       127 []\n",
        "<<GUI>> DEFFUNC 00200 NIL          0 []\n",
        "<<GUI>> DEFFUNC 00000 EXIT         0 []\n",
        "<<GUI>> DEFFUNC 00000 IQUERY       1 [00002]\n",
        "<<GUI>> DEFUFUNC 3ffff TWICE        2 [3ffff 3ffff]\n",
        "<<GUI>> DEFCONST PI         3.141592653589793\n",
        "<<GUI>> DEFCONST KV_OPEN    -10000.000000000000000\n",
    };
    // Each row is searched for separately, so their order in the listing is left open.
    for (const char *l : Lines)
        EXPECT_NE(Out.find(l), std::string::npos) << l;
    // A table entry with a blank name must not reach the listing.
    EXPECT_EQ(Out.find("DEFFUNC 00000            0"), std::string::npos);
}

TEST_F(InterpTest, IQueryNamesAndOtherValues)
{
    std::string Out = Query(this, "iquery(2);");
    EXPECT_EQ(Out.substr(0, 10), "ACOS\nASIN\n");
    EXPECT_NE(Out.find("\nGEAR2DSWEEP\nEXIT\nRESET\n"), std::string::npos);
    EXPECT_NE(Out.find("\nLINUX\nDEBUG_EXE\n"), std::string::npos);
    // The values 1 and 2 choose a listing; 3 prints nothing at all.
    EXPECT_EQ(Query(this, "iquery(3);"), "");
}

TEST_F(InterpTest, TablesHaveTheirSizesAndTokens)
{
    // The sizes are fixed numbers, so adding or removing a built-in has to be matched here.
    EXPECT_EQ(NumFuncTableSize, 30);
    EXPECT_EQ(ObjFuncTableSize, 458);
    EXPECT_EQ(ProcFuncTableSize, 39);
    EXPECT_EQ(ConstantTableSize, 89);
    struct {
        int Token;
        const char *Name;
    } Rows[] = {{272, "NTH"},      {379, "NIL"},         {380, "COORD"}, {433, "CONTOUR"},      {546, "VORNSTATE"},
                {643, "TOOLSWEP"}, {657, "GEAR2DSWEEP"}, {807, "FREE"},  {837, "GUPDATEPARAMS"}};
    for (auto &r : Rows) {
        // The rows sample tokens from different tables. Checking both name and token catches a
        // table that has shifted by one row, as the lookup would then return a neighbour.
        const InptBuiltinFuncStruct *Row = InptFindBuiltin(r.Token);
        ASSERT_NE(Row, nullptr) << r.Token;
        EXPECT_STREQ(Row->Name, r.Name);
        EXPECT_EQ(Row->Token, r.Token);
    }
}
