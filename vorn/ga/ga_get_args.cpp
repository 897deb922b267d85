/* Command-line parsing. Values are gathered in a staging copy of the
 * outputs and written back only when the whole line parses. */
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ga/ga_ctrl_string.h"
#include "vorn/getarg.h"

namespace {

using StagedType = std::variant<int, double, std::string, std::vector<std::string>>;

// Detail of the latest failure on this thread. Errors with two parts keep them separated by a tab,
// which Part() splits again.
thread_local std::string GlblErrDetail;

// Hands Error back so that a caller can record the detail and return in one statement.
int Fail(int Error, std::string Detail)
{
    GlblErrDetail = std::move(Detail);
    return Error;
}

/* The output kind the grammar expects: 'f' for an item's flag. */
bool OutputFits(char Kind, const GAOutputType &Out)
{
    // Flags share the int case with 'd'. The null checks matter because Load and Store dereference
    // the pointers without looking.
    switch (Kind) {
    case 'f':
    case 'd': return std::holds_alternative<int *>(Out) && std::get<int *>(Out) != nullptr;
    case 'F': return std::holds_alternative<double *>(Out) && std::get<double *>(Out) != nullptr;
    case 's': return std::holds_alternative<std::string *>(Out) && std::get<std::string *>(Out) != nullptr;
    default:
        return std::holds_alternative<std::vector<std::string> *>(Out) &&
               std::get<std::vector<std::string> *>(Out) != nullptr;
    }
}

// Copies the caller's current value, so an option that is not given keeps its default when
// everything is stored back. The copy also fixes which type the slot holds.
StagedType Load(const GAOutputType &Out)
{
    return std::visit([](auto *p) -> StagedType { return *p; }, Out);
}

// std::get throws if the slot holds another type than the output, so whatever is put into a staged
// slot must keep the type Load gave it.
void Store(const GAOutputType &Out, const StagedType &v)
{
    std::visit([&v](auto *p) { *p = std::get<std::remove_reference_t<decltype(*p)>>(v); }, Out);
}

bool ReadInt(const char *s, int &Out)
{
    // strtol sets errno on overflow but does not reset it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    char *End = nullptr;
    long v = std::strtol(s, &End, 10);
    // Empty text needs its own test, since strtol then leaves End at the terminator as if all was
    // read. "3.5" stops at the '.' and fails. The INT_MIN and INT_MAX tests matter where long is
    // wider than int.
    if (*s == '\0' || *End != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    Out = static_cast<int>(v);
    return true;
}

bool ReadReal(const char *s, double &Out)
{
    char *End = nullptr;
    double v = std::strtod(s, &End);
    // The finite test refuses "inf" and "nan" as well as numbers too large for a double, which
    // strtod returns as infinity.
    if (*s == '\0' || *End != '\0' || !std::isfinite(v))
        return false;
    Out = v;
    return true;
}

// Walks the arguments and changes only the staged slots. It keeps references to Ctrl and Staged,
// so both must outlive it, and Staged must already have one slot per output.
class ParserClass {
public:
    ParserClass(const vorn_ga::CtrlStruct &Ctrl, std::vector<StagedType> &Staged) : Ctrl(Ctrl), Staged(Staged)
    {
        std::size_t Idx = 0;
        for (const auto &Item : Ctrl.Items) {
            // First[k] is the slot of item k's flag, with its values right behind. For "Prog s%-
            // Y%-Action!s Files!*s" the flags are at 0, 1 and 3, and the list itself is at 4.
            First.push_back(Idx);
            Idx += 1 + (Item.Letter != 0 ? Item.Kinds.size() : 1);
        }
    }

    int Run(int argc, const char *const *argv)
    {
        bool OptionsDone = false;
        // Starts at 1 to skip the program name. Option() advances i past the values it takes, so
        // they are not looked at again here.
        for (int i = 1; i < argc; i++) {
            // A null entry counts as an empty plain argument. A lone "-" is plain too, and so is
            // everything after "--".
            const char *a = argv[i] != nullptr ? argv[i] : "";
            int Err = GA_NO_ERROR;
            if (!OptionsDone && std::strcmp(a, "--") == 0)
                OptionsDone = true;
            else if (!OptionsDone && a[0] == '-' && a[1] != '\0')
                Err = Option(argc, argv, i);
            else
                Err = Plain(a);
            if (Err != GA_NO_ERROR)
                return Err;
        }
        return GA_NO_ERROR;
    }

private:
    int Find(char Letter) const
    {
        // Letter 0 marks the list item, which must not be found as an option.
        for (std::size_t k = 0; k < Ctrl.Items.size(); k++)
            if (Ctrl.Items[k].Letter == Letter && Letter != 0)
                return static_cast<int>(k);
        return -1;
    }

    int Plain(const char *a)
    {
        int k = -1;
        for (std::size_t j = 0; j < Ctrl.Items.size(); j++)
            if (Ctrl.Items[j].Letter == 0)
                k = static_cast<int>(j);
        if (k < 0)
            return Fail(GA_ERR_UNEXPECTED_ARG, a);
        // The flag is set, not toggled, however many arguments follow. The text is appended, so
        // entries the caller's vector already had stay in front.
        Staged[First[k]] = 1;
        std::get<std::vector<std::string>>(Staged[First[k] + 1]).push_back(a);
        return GA_NO_ERROR;
    }

    int Option(int argc, const char *const *argv, int &i)
    {
        const char *a = argv[i];
        int k = Find(a[1]);
        if (k < 0)
            return Fail(GA_ERR_UNKNOWN_OPTION, a);
        const vorn_ga::ItemStruct &Item = Ctrl.Items[k];
        if (Item.Kinds.empty()) {
            // A group of flags: every letter must be a flag without values.
            for (const char *c = a + 1; *c != '\0'; c++) {
                // Checking the whole group first lets the next loop use Find() as an index without
                // a test for -1.
                int g = Find(*c);
                if (g < 0 || !Ctrl.Items[g].Kinds.empty())
                    return Fail(GA_ERR_UNKNOWN_OPTION, a);
            }
            for (const char *c = a + 1; *c != '\0'; c++) {
                StagedType &Flag = Staged[First[Find(*c)]];
                // Toggles, so a flag that starts at 1 is switched off by one use, and "-nn" leaves
                // n on or off as it was.
                Flag = std::get<int>(Flag) ? 0 : 1;
            }
            return GA_NO_ERROR;
        }
        std::size_t Out = First[k];
        // Options with values are set rather than toggled: in "-l 2 -l4" the flag stays 1 and the
        // later value wins.
        Staged[Out] = 1;
        // Only the first value can be attached: "-Z-5 5.5" reads -5 from the same argument and 5.5
        // from the next.
        const char *Attached = a[2] != '\0' ? a + 2 : nullptr;
        for (std::size_t v = 0; v < Item.Kinds.size(); v++) {
            // A following argument is taken as it is, even if it starts with '-', which is what
            // lets "-Z -5 5.5" pass a negative number.
            const char *Text = Attached;
            if (Text != nullptr)
                Attached = nullptr;
            else if (i + 1 < argc && argv[i + 1] != nullptr)
                Text = argv[++i];
            else
                return Fail(GA_ERR_MISSING_VALUE,
                            std::string("-") + Item.Letter + "\t" + std::to_string(Item.Kinds.size()));
            StagedType &Dest = Staged[Out + 1 + v];
            if (Item.Kinds[v] == 'd') {
                int n = 0;
                if (!ReadInt(Text, n))
                    return Fail(GA_ERR_BAD_INT, std::string("-") + Item.Letter + "\t" + Text);
                Dest = n;
            } else if (Item.Kinds[v] == 'F') {
                double r = 0;
                if (!ReadReal(Text, r))
                    return Fail(GA_ERR_BAD_REAL, std::string("-") + Item.Letter + "\t" + Text);
                Dest = r;
            } else {
                Dest = std::string(Text);
            }
        }
        return GA_NO_ERROR;
    }

    const vorn_ga::CtrlStruct &Ctrl;
    std::vector<StagedType> &Staged;
    std::vector<std::size_t> First;
};

/* The text before and after the tab of a two-part error detail. */
std::string Part(const std::string &s, int Which)
{
    // Cuts at the first tab, so a tab inside the user's own text stays in the second part.
    std::size_t Tab = s.find('\t');
    if (Tab == std::string::npos)
        return Which == 0 ? s : "";
    return Which == 0 ? s.substr(0, Tab) : s.substr(Tab + 1);
}

} // namespace

// Checks the option string and the outputs before reading any argument. Each error returns ahead
// of the store loop, leaving the caller's variables as they were.
int GAGetArgs(int argc, const char *const *argv, const char *CtrlStr, const std::vector<GAOutputType> &Outputs)
{
    vorn_ga::CtrlStruct Ctrl;
    std::string Why;
    if (!vorn_ga::ParseCtrlString(CtrlStr, Ctrl, Why))
        return Fail(GA_ERR_CTRL_STRING, Why);

    std::size_t Expected = 0;
    for (const auto &Item : Ctrl.Items) {
        // Each item needs its flag and then its values, so "a%-!d" asks for the kinds "fd". The
        // detail of a mismatch is the index of the first output that does not fit.
        std::string Kinds = "f" + (Item.Letter != 0 ? Item.Kinds : std::string("*"));
        for (char Kind : Kinds) {
            if (Expected >= Outputs.size() || !OutputFits(Kind, Outputs[Expected]))
                return Fail(GA_ERR_OUTPUTS, std::to_string(Expected));
            Expected++;
        }
    }
    // Here only surplus outputs are left to catch; Expected is the index of the first one.
    if (Expected != Outputs.size())
        return Fail(GA_ERR_OUTPUTS, std::to_string(Expected));
    if (argc > 0 && argv == nullptr)
        return Fail(GA_ERR_UNEXPECTED_ARG, "(none)");

    // Slots follow the order of Outputs, which both the parser's indexes and the store loop rely
    // on.
    std::vector<StagedType> Staged;
    for (const GAOutputType &Out : Outputs)
        Staged.push_back(Load(Out));
    ParserClass Parser(Ctrl, Staged);
    int Err = Parser.Run(argc, argv);
    if (Err != GA_NO_ERROR)
        return Err;
    for (std::size_t i = 0; i < Outputs.size(); i++)
        Store(Outputs[i], Staged[i]);
    GlblErrDetail.clear();
    return GA_NO_ERROR;
}

// Combines Error with the detail of this thread's latest failure, so call it on the same thread
// and before the next GAGetArgs.
std::string GAStringErrMsg(int Error)
{
    const std::string &d = GlblErrDetail;
    switch (Error) {
    case GA_NO_ERROR: return "No error.";
    case GA_ERR_UNKNOWN_OPTION: return "Unknown option \"" + d + "\".";
    case GA_ERR_MISSING_VALUE: return "Option \"" + Part(d, 0) + "\" needs " + Part(d, 1) + " value(s).";
    case GA_ERR_BAD_INT: return "Option \"" + Part(d, 0) + "\": \"" + Part(d, 1) + "\" is not an integer.";
    case GA_ERR_BAD_REAL: return "Option \"" + Part(d, 0) + "\": \"" + Part(d, 1) + "\" is not a real number.";
    case GA_ERR_UNEXPECTED_ARG: return "Unexpected argument \"" + d + "\".";
    case GA_ERR_CTRL_STRING: return "Bad option string: " + d + ".";
    case GA_ERR_OUTPUTS: return "Option outputs do not match the option string at output " + d + ".";
    default: return "Unknown option parsing error.";
    }
}
