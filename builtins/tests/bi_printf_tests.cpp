/*
 * Tests the script's printf from the typed text down to the formatter. Most cases run a script
 * through Out and compare everything it logged, so an error case also proves that no partial text
 * came out. Other cases send output to a file or a log and read it back after closing it. The last
 * test calls TarvexBiFormatPrintf directly, because it needs control strings that are awkward to
 * type in a script.
 */
#include <fstream>
#include <sstream>

#include "builtins_fixture.h"
#include "vorn/ip_obj.h"

namespace {

struct PrintfCase {
    const char *Script; /* As typed: the lexer keeps a backslash except before " and \. */
    const char *Expected;
};

class PrintfTest : public BuiltinsTest {};

TEST_F(PrintfTest, ConversionsFormatAsDocumented)
{
    // The raw strings hold the script exactly as typed. A typed \\n reaches printf as \n and
    // becomes a newline there; a typed \n keeps its backslash in the lexer and ends the same way.
    // An unknown escape such as \q disappears together with its letter. Numbers given to integer
    // conversions lose their fraction toward zero, so -3.7 prints as -3.
    const PrintfCase Cases[] = {
        {R"(printf("%d %s\\n", list(3.7, "a" + 2.7));)", "3 a2\n"},
        {R"(printf("%d|%i|%x|%o|%u", list(-3.7, 10, 255, 8, 7));)", "-3|10|ff|10|7"},
        {R"(printf("%8.3pf", list(point(1, -2, 0.5)));)", "   1.000,   -2.000,    0.500"},
        {R"(printf("%vg", list(vector(1, 2, 3)));)", "1, 2, 3"},
        {R"(printf("%Pf", list(plane(1, 0, 0, 2.5)));)", "1.000000, 0.000000, 0.000000, 2.500000"},
        {R"(printf("%pg", list(ctlpt(P2, 2, 4, 6))); )", "P2, 2, 4, 6"},
        {R"(printf("%pg", list(ctlpt(E3, 1, 2, 3))); )", "E3, 1, 2, 3"},
        {R"(printf("100\\%\\t%-4s|", list("ab"));)", "100%\tab  |"},
        {R"(printf("%5.2f|%-6.1e|%+g", list(3.14159, 1500, 2));)", " 3.14|1.5e+03|+2"},
        {R"(printf("\\qx", nil());)", "x"},
        {R"(printf("a=%d\tb\n", list(1));)", "a=1\tb\n"},
        {R"(printf("%s|%s", list("a\"b", "c:\d\\e"));)", "a\"b|c:\\d\\e"},
    };
    for (const PrintfCase &c : Cases)
        EXPECT_EQ(Out(c.Script), c.Expected) << c.Script;
}

TEST_F(PrintfTest, ErrorsPrintOneMessageAndDropTheText)
{
    // Text ahead of the failing conversion, such as the "a " here, must not appear, so the whole
    // output is compared and not just searched.
    const PrintfCase Cases[] = {
        {R"(printf("a %d %d", list(1));)", "PRINTF: Not enough objects for printf.\n"},
        {R"(printf("a %d", list("x"));)", "PRINTF: Number expected.\n"},
        {R"(printf("a %s", list(1));)", "PRINTF: String expected.\n"},
        {R"(printf("%Pf", list(1));)", "PRINTF: Plane expected.\n"},
        {R"(printf("%pd", list(point(1, 2, 3)));)", "PRINTF: Floaing point number command expected.\n"},
        {R"(printf("%pf", list(1));)", "PRINTF: Vector or (Ctl) Point expected.\n"},
        {R"(printf("%k", list(1));)", "PRINTF: Unknown % control to print command.\n"},
    };
    for (const PrintfCase &c : Cases)
        EXPECT_EQ(Out(c.Script), c.Expected) << c.Script;
}

TEST_F(PrintfTest, UnsafeSpecificationsAreRefused)
{
    // These would make a C formatter read an argument that is not there, write through one, use
    // another argument size or produce huge output. Each must end in a PRINTF message instead.
    const char *Scripts[] = {
        R"(printf("%*d", list(5, 1));)",      R"(printf("%n", list(1));)",
        R"(printf("%999999999d", list(1));)", R"(printf("%.99999f", list(1));)",
        R"(printf("%1$d", list(1));)",        R"(printf("%lld", list(1));)",
        R"(printf("%hhd", list(1));)",        R"(printf("%01234567890123d", list(1));)",
    };
    for (const char *s : Scripts) {
        std::string Text = Out(s);
        // rfind with position 0 tests only the start of the text, so this is a prefix check.
        EXPECT_EQ(Text.rfind("PRINTF: ", 0), 0u) << s << " -> " << Text;
        EXPECT_LT(Text.size(), 100u) << s;
    }
}

TEST_F(PrintfTest, LongOutputIsKept)
{
    // s grows to 8 * 10 = 80 characters and is printed three times, giving 240.
    std::string Text = Out(R"(s = "0123456789"; s = s + s + s + s + s + s + s + s; printf("%s%s%s", list(s, s, s));)");
    EXPECT_EQ(Text.size(), 240u);
    // The number takes 1 + 1 + 60 = 62 characters, and the width pads it to 64.
    std::string Wide = Out(R"(printf("%64.60f", list(1));)");
    EXPECT_EQ(Wide.size(), 64u);
}

TEST_F(PrintfTest, ObjectConversionListsTheValue)
{
    // The listing's layout is left open: only its start, two fragments and the plain text after it
    // are checked.
    std::string Text = Out(R"(printf("head %Dg tail", list(7));)");
    EXPECT_EQ(Text.rfind("head NONE", 0), 0u) << Text;
    EXPECT_NE(Text.find("Numeric   type"), std::string::npos) << Text;
    EXPECT_NE(Text.find("[NUMBER 7]"), std::string::npos) << Text;
    EXPECT_EQ(Text.substr(Text.size() - 5), " tail");
}

TEST_F(PrintfTest, PrintFileTakesTheOutputUntilClosed)
{
    std::string File = Path("out.txt");
    EXPECT_EQ(Out("printfile(\"" + File + "\"); printf(\"%d,\", list(1)); printf(\"%d\", list(2));"), "");
    // The empty name ends the redirection, so 3 reaches the log again and the file can be read
    // back complete.
    EXPECT_EQ(Out("printfile(\"\"); printf(\"%d\", list(3));"), "3");
    std::ifstream f(File);
    std::stringstream ss;
    ss << f.rdbuf();
    EXPECT_EQ(ss.str(), "1,2");
}

TEST_F(PrintfTest, PaneOutputIsAlsoLoggedWhileLoggingIsOn)
{
    std::string Log = Path("log.txt"), File = Path("print.txt");
    // Three states are covered: a1 goes to the pane with logging on, b2 goes to the print file and
    // so stays out of the log, and c3 comes after logging is switched off.
    EXPECT_EQ(Out("logfile(\"" + Log + "\"); logfile(1); printf(\"a%d\", list(1));"), "a1");
    Out("printfile(\"" + File +
        "\"); printf(\"b%d\", list(2)); printfile(\"\"); logfile(0); printf(\"c%d\", list(3));");
    Out("logfile(\"\");");
    std::ifstream f(Log);
    std::stringstream ss;
    ss << f.rdbuf();
    EXPECT_NE(ss.str().find("a1"), std::string::npos) << ss.str();
    EXPECT_EQ(ss.str().find("b2"), std::string::npos) << ss.str();
    EXPECT_EQ(ss.str().find("c3"), std::string::npos) << ss.str();
}

} // namespace

namespace {

/* Every byte after '%', after flags and after a width: either a documented */
/* conversion of the value or one PRINTF message, never more text.          */
TEST_F(PrintfTest, EveryConversionByteIsHandled)
{
    IPObjectStruct *Values = IPGenLISTObject(nullptr);
    IPListObjectAppend(Values, InptRef(IPGenNUMValObject(65)));
    IPListObjectAppend(Values, InptRef(IPGenNUMValObject(66)));
    for (const char *Prefix : {"%", "%-+ #0", "%12.4", "%.", "%99"}) {
        // Byte 0 is left out because it would end the C string. The trailing g serves as the
        // number format for bytes such as p or v that need a second letter.
        for (int c = 1; c < 256; c++) {
            std::string Control = std::string(Prefix) + static_cast<char>(c) + "g";
            std::string Text;
            // With the prefix %99, a digit makes a width of 990 or more, which has to be refused
            // for the length limit below to hold.
            bool Ok = TarvexBiFormatPrintf(Control.c_str(), Values, &Text);
            if (Ok)
                EXPECT_LT(Text.size(), 200u) << Control;
            else
                EXPECT_EQ(Text.rfind("PRINTF: ", 0), 0u) << Control << " -> " << Text;
        }
    }
    std::string Text;
    EXPECT_TRUE(TarvexBiFormatPrintf("%c%c", Values, &Text));
    EXPECT_EQ(Text, "AB");
    EXPECT_FALSE(TarvexBiFormatPrintf("%", Values, &Text));
    InptUnref(Values);
}

} // namespace
