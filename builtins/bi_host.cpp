/* Host procedures: the help text, the one-line input dialog, the variable
 * listing and the rewriting of parameter strings. */
#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <string>

#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"

#include "TarvexInterpHost.h"
#include "VrnDspBsLog.h"
#include "bi_common.h"

namespace {

// These procedures connect interpreter commands to the host: help text is read from a file and
// printed, while the input dialog and parameter updates go through the hooks of
// TarvexInterpHostHooks. ReadLine serves both passes of the help lookup, first finding the topic
// and then printing its body from the same file position. Typed input becomes the requested kind
// of object, or a string object when it does not parse.
constexpr int MaxHelpLine = 254;

/* One line of at most MaxHelpLine characters (longer lines are split). */
bool ReadLine(FILE *f, std::string *Line)
{
    Line->clear();
    int c;
    while ((c = std::fgetc(f)) != EOF) {
        Line->push_back(static_cast<char>(c));
        // The newline counts towards the limit: 300 characters including it come back as 254, then
        // 46.
        if (c == '\n' || static_cast<int>(Line->size()) >= MaxHelpLine)
            return true;
    }
    // A last line without a newline still counts, and true always means at least one character,
    // which the caller's Line[0] and substr(1) rely on.
    return !Line->empty();
}

} // namespace

void BiEvalPrintHelp(void **Args)
{
    std::string Topic = BiStr(Args, 0);
    if (Topic.empty())
        Topic = "Commands";
    const char *Path = searchpath("vorn.hlp");
    FILE *f = Path != nullptr ? std::fopen(Path, "r") : nullptr;
    if (f == nullptr) {
        TarvexInterpPrintf("Cannot open help file \"%s\".\n", Path != nullptr ? Path : "vorn.hlp");
        return;
    }
    std::string Line;
    bool Found = false;
    // The match is a case-insensitive prefix test, so the first line starting with the topic's
    // text wins, even if it goes on.
    while (!Found && ReadLine(f, &Line))
        Found = strncasecmp(Line.c_str(), Topic.c_str(), Topic.size()) == 0;
    if (!Found)
        TarvexInterpPrintf("No help on %s\n", Topic.c_str());
    while (Found && ReadLine(f, &Line) && Line[0] != '$') {
        std::string Text = Line.substr(1);
        if (!Text.empty() && static_cast<unsigned char>(Text.back()) < 32)
            Text.pop_back();
        TarvexInterpPutStr(Text.c_str());
    }
    std::fclose(f);
}

IPObjectStruct *BiInputStdinObject(void **Args)
{
    char *Answer = nullptr;
    std::string Text;
    if (TarvexInterpHostHooks()->GetLine("Vorn Interpreter get line:", "Line:", &Answer) && Answer != nullptr)
        Text = Answer;
    // The answer has been copied into Text, so the buffer can go before parsing.
    std::free(Answer);
    double v[4];
    const char *s = Text.c_str();
    switch (InptRound(BiNum(Args, 0))) {
    case 2:
        if (std::sscanf(s, "%lf", &v[0]) == 1)
            return IPGenNUMValObject(v[0]);
        break;
    case 3:
    case 4:
        // Blanks are tried first, then commas: "1,2,3" stops the first scan after one number, and
        // the second rereads all three.
        if (std::sscanf(s, "%lf %lf %lf", &v[0], &v[1], &v[2]) == 3 ||
            std::sscanf(s, "%lf,%lf,%lf", &v[0], &v[1], &v[2]) == 3)
            return InptRound(BiNum(Args, 0)) == 3 ? IPGenPTObject(v[0], v[1], v[2]) : IPGenVECObject(v[0], v[1], v[2]);
        break;
    case 5:
        if (std::sscanf(s, "%lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3]) == 4 ||
            std::sscanf(s, "%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3]) == 4)
            return IPGenPLANEObject(v[0], v[1], v[2], v[3]);
        break;
    default: break;
    }
    return IPGenSTRObject(s);
}

void BiDBUpdateParams(void **Args)
{
    IPObjectStruct *PObj = BiObj(Args, 0);
    const char *Id = BiStr(Args, 1);
    if (TarvexInterpHostHooks()->UpdateObjParams(PObj, Id, BiObj(Args, 2)))
        TarvexLogInterpInfoPrintf("GUpdateParams invoked on object \"%s\", Tarvex ID \"%s\"\n",
                                  PObj->ObjName != nullptr ? PObj->ObjName : "", Id);
}
