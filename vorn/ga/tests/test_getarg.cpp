/*
 * Exercises argument parsing, its error messages and the usage text through the public functions.
 * Most parsing cases share one option string and a struct whose members are the outputs; a helper
 * adds the program name and passes their addresses on. The struct's starting values double as
 * defaults, so a test can tell an untouched output from a written one. Messages are read right
 * after the call that failed, because they depend on the detail it left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorn/getarg.h"

namespace {

/* Every kind of item the program's option string uses. */
const char *const CtrlStr = "Prog s%- n%- m%- Y%-Action!s b%-\"R,G,B|(background)\"!s I%-#Iso!s "
                            "F%-Opti|Fine!d!F p%-!F l%-Width!d Z%-ZMin|ZMax!F!F "
                            "k%-A|B|C|D|E|F|G!d!F!d!F!d!d!F Files!*s";

// One member per output of CtrlStr. Several start away from zero, such as s, Bg and FReal, to show
// that options not given keep their defaults.
struct OutStruct {
    int s = 1, n = 0, m = 0;
    int Y = 0;
    std::string Action;
    int b = 0;
    std::string Bg = "30,50,115";
    int I = 0;
    std::string Iso;
    int F = 0, FInt = 0;
    double FReal = 0.005;
    int p = 0;
    double PReal = 0.05;
    int l = 0, Width = 1;
    int Z = 0;
    double ZMin = -10, ZMax = 10;
    int k = 0, kd1 = 0, kd2 = 0, kd3 = 0, kd4 = 0;
    double kf1 = 0, kf2 = 0, kf3 = 0;
    int FilesGiven = 0;
    std::vector<std::string> Files;

    // The order must follow CtrlStr, each flag ahead of its values; for -k the kinds d F d F d d F
    // give kd1, kf1, kd2, kf2, kd3, kd4, kf3. The pointers refer to this object, so it must
    // outlive the parse.
    std::vector<GAOutputType> Outputs()
    {
        return {&s,     &n, &m,    &Y,    &Action, &b,   &Bg,  &I,   &Iso, &F,   &FInt, &FReal, &p,          &PReal, &l,
                &Width, &Z, &ZMin, &ZMax, &k,      &kd1, &kf1, &kd2, &kf2, &kd3, &kd4,  &kf3,   &FilesGiven, &Files};
    }
};

int Parse(std::vector<const char *> Args, OutStruct &o, const char *Ctrl = CtrlStr)
{
    // Parsing skips index 0, so without this name the first real argument would be lost.
    Args.insert(Args.begin(), "Prog");
    return GAGetArgs(static_cast<int>(Args.size()), Args.data(), Ctrl, o.Outputs());
}

} // namespace

TEST(GAGetArgs, EveryOptionKindTakesItsValues)
{
    OutStruct o;
    // Mixes the forms a value can take: "1 2 3" is one text value, "-p0.5" is attached, and "-5",
    // "-3" and "-4e-1" are numbers despite the dash, because -Z and -k are still collecting. After
    // the seven values of -k, the rest goes to the list, including the lone "-".
    int Err = Parse({"-n",    "-Y",    "VRN_MDLR_PLANE",
                     "-b",    "1 2 3", "-I",
                     "4,6",   "-F",    "7",
                     "0.25",  "-p0.5", "-l",
                     "3",     "-Z",    "-5",
                     "5.5",   "-k",    "1",
                     "2.5",   "-3",    "-4e-1",
                     "5",     "6",     "7.25",
                     "a.ttd", "-",     "b.vrn"},
                    o);
    ASSERT_EQ(Err, GA_NO_ERROR) << GAStringErrMsg(Err);
    // Not on the command line, so it keeps its starting 1.
    EXPECT_EQ(o.s, 1);
    EXPECT_EQ(o.n, 1);
    EXPECT_EQ(o.m, 0);
    EXPECT_EQ(o.Y, 1);
    EXPECT_EQ(o.Action, "VRN_MDLR_PLANE");
    EXPECT_EQ(o.b, 1);
    EXPECT_EQ(o.Bg, "1 2 3");
    EXPECT_EQ(o.Iso, "4,6");
    EXPECT_EQ(o.F, 1);
    EXPECT_EQ(o.FInt, 7);
    EXPECT_EQ(o.FReal, 0.25);
    EXPECT_EQ(o.p, 1);
    EXPECT_EQ(o.PReal, 0.5);
    EXPECT_EQ(o.l, 1);
    EXPECT_EQ(o.Width, 3);
    EXPECT_EQ(o.ZMin, -5.0);
    EXPECT_EQ(o.ZMax, 5.5);
    EXPECT_EQ(o.k, 1);
    EXPECT_EQ(o.kd1, 1);
    EXPECT_EQ(o.kf1, 2.5);
    EXPECT_EQ(o.kd2, -3);
    // Given as "-4e-1", so exponent notation is covered too.
    EXPECT_EQ(o.kf2, -0.4);
    EXPECT_EQ(o.kd3, 5);
    EXPECT_EQ(o.kd4, 6);
    EXPECT_EQ(o.kf3, 7.25);
    EXPECT_EQ(o.FilesGiven, 1);
    EXPECT_EQ(o.Files, (std::vector<std::string>{"a.ttd", "-", "b.vrn"}));
}

TEST(GAGetArgs, FlagsToggleValuesOverrideAndDoubleDashEndsOptions)
{
    OutStruct o;
    // "-nm" toggles both flags and the next "-m" turns m off again. "-l4" replaces the 2, and
    // after "--" the "-n" is a file name.
    ASSERT_EQ(Parse({"-s", "-nm", "-m", "-l", "2", "-l4", "--", "-n", "x"}, o), GA_NO_ERROR);
    EXPECT_EQ(o.s, 0); // initially on, given once
    EXPECT_EQ(o.n, 1);
    EXPECT_EQ(o.m, 0); // given twice
    EXPECT_EQ(o.l, 1);
    EXPECT_EQ(o.Width, 4);
    EXPECT_EQ(o.Files, (std::vector<std::string>{"-n", "x"}));

    // An empty command line succeeds and leaves the defaults in place.
    OutStruct None;
    ASSERT_EQ(Parse({}, None), GA_NO_ERROR);
    EXPECT_EQ(None.FilesGiven, 0);
    EXPECT_EQ(None.s, 1);
    EXPECT_EQ(None.Bg, "30,50,115");
}

TEST(GAGetArgs, ErrorsNameTheArgumentAndChangeNothing)
{
    // "-nY" fails as a whole because Y takes a value and cannot join a group. "-Z" with one value
    // reports the 2 it needs, not the 1 that is absent.
    struct {
        std::vector<const char *> Args;
        int Error;
        const char *Message;
    } Cases[] = {
        {{"-n", "-q"}, GA_ERR_UNKNOWN_OPTION, "Unknown option \"-q\"."},
        {{"-nY", "x"}, GA_ERR_UNKNOWN_OPTION, "Unknown option \"-nY\"."},
        {{"-n", "-Z", "1"}, GA_ERR_MISSING_VALUE, "Option \"-Z\" needs 2 value(s)."},
        {{"-Y"}, GA_ERR_MISSING_VALUE, "Option \"-Y\" needs 1 value(s)."},
        {{"-l", "3.5"}, GA_ERR_BAD_INT, "Option \"-l\": \"3.5\" is not an integer."},
        {{"-l", "99999999999"}, GA_ERR_BAD_INT, "Option \"-l\": \"99999999999\" is not an integer."},
        {{"-l", ""}, GA_ERR_BAD_INT, "Option \"-l\": \"\" is not an integer."},
        {{"-p", "abc"}, GA_ERR_BAD_REAL, "Option \"-p\": \"abc\" is not a real number."},
        {{"-p", "inf"}, GA_ERR_BAD_REAL, "Option \"-p\": \"inf\" is not a real number."},
    };
    for (auto &c : Cases) {
        // A new struct for each case, so that a value written by one could not hide in the next.
        OutStruct o;
        int Err = Parse(c.Args, o);
        EXPECT_EQ(Err, c.Error) << c.Message;
        EXPECT_EQ(GAStringErrMsg(Err), c.Message);
        // Some cases give a valid "-n" before the bad argument; n is 1 in the staging copy by then
        // and must still be 0 here.
        EXPECT_EQ(o.n, 0) << c.Message; // nothing written
        EXPECT_EQ(o.Width, 1);
        EXPECT_EQ(o.PReal, 0.05);
    }

    // Without a list item a plain argument is an error.
    int Flag = 0;
    const char *Argv[] = {"Prog", "stray"};
    EXPECT_EQ(GAGetArgs(2, Argv, "Prog x%-", {&Flag}), GA_ERR_UNEXPECTED_ARG);
    // Reads the detail left by the call just above, so no other parse may come between them.
    EXPECT_EQ(GAStringErrMsg(GA_ERR_UNEXPECTED_ARG), "Unexpected argument \"stray\".");
}

TEST(GAGetArgs, OutputsAreCheckedAgainstTheOptionString)
{
    int i = 0, j = 0;
    double r = 0;
    std::string s;
    std::vector<std::string> v;
    // The "1" reads equally well as an int, a real or a text, so the same arguments serve all the
    // option strings below.
    const char *Argv[] = {"Prog", "-a", "1"};
    // The output cases cover a wrong type, too few, too many, a null pointer, and a text where the
    // list belongs. The string cases cover an unknown kind, a repeated letter, a word that is no
    // item, a second list and an empty string.
    struct {
        const char *Ctrl;
        std::vector<GAOutputType> Outs;
        int Error;
    } Cases[] = {
        {"Prog a%-!d", {&i, &j}, GA_NO_ERROR},
        {"Prog a%-!d", {&i, &r}, GA_ERR_OUTPUTS},
        {"Prog a%-!d", {&i}, GA_ERR_OUTPUTS},
        {"Prog a%-!d", {&i, &j, &j}, GA_ERR_OUTPUTS},
        {"Prog a%-!d", {&i, static_cast<int *>(nullptr)}, GA_ERR_OUTPUTS},
        {"Prog a%-!F L!*s", {&i, &r, &j, &v}, GA_NO_ERROR},
        {"Prog a%-!s L!*s", {&i, &s, &j, &s}, GA_ERR_OUTPUTS},
        {"Prog a%-!x", {&i, &j}, GA_ERR_CTRL_STRING},
        {"Prog a%-!d a%-", {&i, &j, &i}, GA_ERR_CTRL_STRING},
        {"Prog a%-!d junk", {&i, &j}, GA_ERR_CTRL_STRING},
        {"Prog L!*s M!*s", {&i, &v, &j, &v}, GA_ERR_CTRL_STRING},
        {"", {}, GA_ERR_CTRL_STRING},
    };
    for (auto &c : Cases) {
        j = 0;
        EXPECT_EQ(GAGetArgs(3, Argv, c.Ctrl, c.Outs), c.Error) << c.Ctrl;
    }
    // A null option string is refused before the outputs are looked at.
    EXPECT_EQ(GAGetArgs(3, Argv, nullptr, {}), GA_ERR_CTRL_STRING);
}

TEST(GAStringHowTo, UsageTextNamesEveryOptionAndWraps)
{
    // The first line reaches 71 columns after -b; a space and the 10 characters of "[Files...]"
    // would make 82, over the limit of 78, so the list wraps.
    EXPECT_EQ(GAStringHowTo("Prog s%- Y%-Action!s F%-Opti|Fine!d!F p%-!F "
                            "b%-\"R,G,B|(bg)\"!s Files!*s"),
              "Usage: Prog [-s] [-Y Action] [-F Opti Fine] [-p real] [-b \"R,G,B|(bg)\"]\n"
              "            [Files...]\n");
    std::string Long = GAStringHowTo(CtrlStr);
    std::size_t Start = 0;
    int Lines = 0;
    // End - Start is the line's length without its newline. After the loop Start is just past the
    // last newline, which equals the size only if no text follows it.
    for (std::size_t End; (End = Long.find('\n', Start)) != std::string::npos; Start = End + 1) {
        EXPECT_LE(End - Start, 78u) << Long;
        Lines++;
    }
    EXPECT_EQ(Start, Long.size()); // ends with a newline
    EXPECT_GE(Lines, 2);
    // Items are not split across lines, so each can be searched for whole.
    for (const char *Item : {"[-k A B C D E F G]", "[-Z ZMin ZMax]", "[-I #Iso]", "[Files...]"})
        EXPECT_NE(Long.find(Item), std::string::npos) << Item;
    // A bad option string gives the parser's reason in place of a usage text.
    EXPECT_EQ(GAStringHowTo("Prog a%-!q"), "Bad option string: bad value kinds in \"a%-!q\".\n");
}
