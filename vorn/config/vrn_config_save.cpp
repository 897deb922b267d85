/* Writing configuration tables. The file is written beside its final name
 * and renamed over it, so a failed save leaves the old file intact. */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/config_syntax.h"
#include "vorn/ip_files.h"
#include "vorn/vrn_config.h"

namespace vorn_config {

// A null pointer is written as "" and so comes back as an empty string. A newline must be escaped
// because the reader ends a quoted string at a raw one.
std::string QuoteString(const char *s)
{
    std::string Out = "\"";
    for (; s != nullptr && *s != '\0'; s++) {
        switch (*s) {
        case '"': Out += "\\\""; break;
        case '\\': Out += "\\\\"; break;
        case '\n': Out += "\\n"; break;
        case '\t': Out += "\\t"; break;
        case '\r': Out += "\\r"; break;
        default: Out += *s; break;
        }
    }
    return Out + "\"";
}

} // namespace vorn_config

namespace {

/* The shortest decimal form that reads back to the same double. */
std::string RealText(double r)
{
    char Buf[64];
    // 0.1 is settled at 15 digits, while 1.0 / 3.0 needs 16. Seventeen digits are enough for an
    // IEEE double, so the last round needs no fallback.
    for (int Digits = 15; Digits <= 17; Digits++) {
        std::snprintf(Buf, sizeof(Buf), "%.*g", Digits, r);
        if (std::strtod(Buf, nullptr) == r)
            break;
    }
    return Buf;
}

// Appends to Out and may leave help text there before returning false, so the caller has to
// discard the whole text on failure.
bool EntryText(const VornConfigStruct &e, std::string &Out)
{
    using vorn_config::QuoteString;
    if (e.SomeInfo != nullptr) {
        std::string Info = e.SomeInfo;
        // Each help line gets its own '#', or the reader would take the second as a statement. A
        // final newline adds no empty comment.
        for (std::size_t Start = 0; Start < Info.size();) {
            std::size_t End = Info.find('\n', Start);
            if (End == std::string::npos)
                End = Info.size();
            Out += "# " + Info.substr(Start, End - Start) + "\n";
            Start = End + 1;
        }
    }
    switch (e.VarType) {
    case VORN_CFG_BOOLEAN:
        Out += std::string(e.VarName) + " " + (*static_cast<const int *>(e.VarData) ? "TRUE" : "FALSE") + "\n";
        return true;
    case VORN_CFG_INTEGER:
        Out += std::string(e.VarName) + " " + std::to_string(*static_cast<const int *>(e.VarData)) + "\n";
        return true;
    case VORN_CFG_REAL: {
        double r = *static_cast<const double *>(e.VarData);
        // The reader refuses these values, so they are not written.
        if (!std::isfinite(r))
            return false;
        Out += std::string(e.VarName) + " " + RealText(r) + "\n";
        return true;
    }
    case VORN_CFG_STRING:
        Out += std::string(e.VarName) + " " + QuoteString(*static_cast<char *const *>(e.VarData)) + "\n";
        return true;
    case VORN_CFG_STR_LIST: {
        char *const *List = *static_cast<char **const *>(e.VarData);
        // The key is left out, and a later load keeps the default of its variable.
        if (List == nullptr)
            return true;
        Out += std::string(e.VarName) + " {\n";
        for (; *List != nullptr; List++)
            Out += "    " + QuoteString(*List) + "\n";
        Out += "}\n";
        return true;
    }
    default: return false;
    }
}

} // namespace

int VornConfigSave(const char *FileName, const VornConfigStruct *SetUp, int NumVar)
{
    if (FileName == nullptr || FileName[0] == '\0' || NumVar < 0 || (SetUp == nullptr && NumVar > 0)) {
        VornWarningMsg("VornConfigSave: no file name or no table given.\n");
        return 0;
    }
    std::string Text = "# Configuration: one \"Key Value\" per line; lists in { }.\n";
    // All text is built before a file is opened, so a bad entry leaves the disk untouched.
    for (int i = 0; i < NumVar; i++) {
        const VornConfigStruct &e = SetUp[i];
        // The name and pointer are tested first because EntryText uses both unchecked.
        if (!vorn_config::IsBareWord(e.VarName) || e.VarData == nullptr || !EntryText(e, Text)) {
            VornWarningMsgPrintf("VornConfigSave: entry %d (\"%s\") cannot be written; \"%s\" not saved.\n", i,
                                 e.VarName != nullptr ? e.VarName : "", FileName);
            return 0;
        }
    }

    std::FILE *f = IPOpenReplacement(FileName, "wb");
    if (f == nullptr)
        return 0;
    // A short write is passed on as false, and the result of the close decides what is returned.
    bool Ok = std::fwrite(Text.data(), 1, Text.size(), f) == Text.size();
    return IPCloseReplacement(f, Ok) ? 1 : 0;
}

void VornConfigFreeStrList(char **List)
{
    if (List == nullptr)
        return;
    // The strings go before the array that holds their addresses. The walk depends on the null
    // terminator.
    for (char **p = List; *p != nullptr; p++)
        VornFree(*p);
    VornFree(List);
}
