/* The parameter string: writing stored values, reading into variables. */
#include "VrnMdlr.h"
#include "VrnMdlrParamVars.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VrnDspBsLog.h"
#include "VrnDspGuiUtils.h"
#include "VrnMdlrColorMap.h"

namespace {

void Append(std::string &S, const char *Fmt, ...) VRN_PRINTF_FMT(2, 3);
// Lets vasprintf allocate a buffer of the right size, so no item is cut off. If that fails, S
// stays unchanged.
void Append(std::string &S, const char *Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    char *Buf = nullptr;
    if (vasprintf(&Buf, Fmt, Args) >= 0) {
        S += Buf;
        std::free(Buf);
    }
    va_end(Args);
}

// Puts a backslash before each quote and backslash, which ReadQuoted removes again: a"b becomes
// a\"b. A null text gives an empty string.
std::string Escaped(const char *s)
{
    std::string Out;
    for (; s != nullptr && *s; s++) {
        if (*s == '"' || *s == '\\')
            Out += '\\';
        Out += *s;
    }
    return Out;
}

// Letters are case-sensitive: 's' is a choice and 'S' a row and column value. The result 0 means
// that the type is not stored as a single integer, which EncodeItem uses as its test.
char IntLetter(unsigned int T)
{
    switch (T) {
    case VRN_MDLR_CHOICE: return 's';
    case VRN_MDLR_INTEGER: return 'I';
    case VRN_MDLR_CHECK_BOX: return 'B';
    case VRN_MDLR_ROW_COL: return 'S';
    case VRN_MDLR_ROW_COL_DEPTH: return 'T';
    case VRN_MDLR_INTEGER2: return 'M';
    case VRN_MDLR_END_COND: return 'E';
    case VRN_MDLR_PARAMETRIZATION: return 'P';
    case VRN_MDLR_HIERARCHY_TOOLBAR: return 'H';
    default: return 0;
    }
}

/* One item for type T from value V (NULL: the type's default item).        */
void EncodeItem(std::string &S, const VrnMdlrFuncTableStruct *F, int i, unsigned int T, const VrnMdlrParamValStruct *V,
                bool HasLclData)
{
    if (T == VRN_MDLR_REAL || T == VRN_MDLR_ANIM_CTRL)
        Append(S, "%c%.16g;", T == VRN_MDLR_REAL ? 'R' : 'A', V ? V->Real : 0.0);
    else if (T == VRN_MDLR_POINT || T == VRN_MDLR_VECTOR || T == VRN_MDLR_PT_OR_VEC) {
        if (V)
            Append(S, "V%.16g %.16g %.16g;", V->Vec[0], V->Vec[1], V->Vec[2]);
        else
            S += "V0 0 0;";
    } else if (T == VRN_MDLR_TEXT)
        S += "G\"" + Escaped(V ? V->Text : nullptr) + "\";";
    else if (T == VRN_MDLR_WIDE_TEXT) {
        // The narrowed copy belongs to this block and is released with delete[]. It stays null
        // without a value, which Escaped accepts.
        char *Narrow = V != nullptr ? VrnDspWideToNarrowDup(V->WText) : nullptr;
        S += "U\"" + Escaped(Narrow) + "\";";
        delete[] Narrow;
    } else if (T == VRN_MDLR_FILE || T == VRN_MDLR_DIRECTORY) {
        if (V == nullptr)
            S += T == VRN_MDLR_FILE ? "f\" , \";" : "d\" , \";";
        else {
            /* A value taken from a record default still carries its filter. */
            std::string Path = V->Text != nullptr ? V->Text : "";
            if (!HasLclData && Path.find(',') != std::string::npos)
                Path = Path.substr(Path.find(',') + 1);
            // Paths are written without Escaped, and ReadQuoted would take a backslash as an
            // escape and drop it. Turning them into forward slashes keeps the directory
            // separators.
            for (char &c : Path)
                if (c == '\\')
                    c = '/';
            const char *Def = (const char *)F->Defaults[i];
            if (HasLclData || Def == nullptr)
                S += "f\"" + Path + "\";";
            else
                S += "f\"" + std::string(Def, std::strcspn(Def, ",")) + "," + Path + "\";";
        }
    } else if (T == VRN_MDLR_FONT)
        S += std::string("t\"") + (V && V->Text ? V->Text : "") + "\";";
    else if (T == VRN_MDLR_CLR_MAP) {
        const std::vector<VrnDspColorEntryStruct> *Colors =
            V != nullptr && V->ClrMap != nullptr ? &V->ClrMap->Colors : nullptr;
        std::size_t n = Colors != nullptr ? Colors->size() : 0;
        // The separator after the count depends on whether colours follow: red and green give
        // "c2,255 0 0,0 255 0;", an empty or missing map "c0;".
        Append(S, "c%zu%c", n, n > 0 ? ',' : ';');
        for (std::size_t k = 0; k < n; k++)
            Append(S, "%d %d %d%c", (*Colors)[k].Red, (*Colors)[k].Green, (*Colors)[k].Blue, k + 1 < n ? ',' : ';');
    } else if (IntLetter(T) != 0)
        Append(S, "%c%d;", IntLetter(T), V == nullptr ? 0 : T == VRN_MDLR_CHECK_BOX ? (V->Bool != 0) : V->Int);
    else if (T == VRN_MDLR_CHECK_LIST) {
        S += 'C';
        // States is an array of bytes closed by 255, not by 0, because 0 is a valid state. The
        // states 1, 0, 1 are written as "C101;".
        if (V == nullptr || V->States == nullptr)
            S += '0';
        else
            for (const unsigned char *c = V->States; *c != 255; c++)
                Append(S, "%d", *c);
        S += ';';
    } else if (T & VRN_MDLR_LIST_BIT)
        VrnMdlrEncodeListItem(S, T, V != nullptr ? V->List : nullptr);
    else if (VrnMdlrIsObjectType(T))
        S += "O\"" + std::string(V && V->Text && *V->Text ? V->Text : "NONE") + "\";";
    else if (V == nullptr)
        S += "UNKNOWN;";
}

/* A quoted text starting at the opening quote; false (with a message) when */
/* it is unterminated or longer than 511 characters. End is past the quote. */
bool ReadQuoted(const char *p, std::string *Out, const char **End)
{
    if (*p != '"') {
        TarvexLogErrPrintf("Parameter string: quoted text expected at \"%.20s\".\n", p);
        return false;
    }
    Out->clear();
    for (p++; *p != '"'; p++) {
        // The character after a backslash is taken as it is, so an escaped quote neither ends the
        // text here nor reaches the loop's test. A backslash right before the end of the string is
        // not skipped over, which keeps p inside the string.
        if (*p == '\\' && p[1] != '\0')
            p++;
        if (*p == '\0') {
            TarvexLogErrPrintf("Parameter string: unterminated quoted text.\n");
            return false;
        }
        // Checked before appending, so 511 characters are accepted and the 512th is refused.
        if (Out->size() >= 511) {
            TarvexLogErrPrintf("Parameter string: quoted text longer than 511 characters.\n");
            return false;
        }
        *Out += *p;
    }
    *End = p + 1;
    return true;
}

// The old text is released with free, so the slot must hold null or memory from malloc or strdup.
// The name "NONE" is stored as a null pointer.
void ReplaceText(char **Slot, const std::string &Text)
{
    std::free(*Slot);
    *Slot = Text == "NONE" ? nullptr : strdup(Text.c_str());
}

/* A colour-map item after its 'c': "<count>" then, for each colour, ','   */
/* and "<red> <green> <blue>". Map (may be NULL) is emptied and refilled;   */
/* End is left after the last colour. False, with a message, on a missing */
/* or impossible count or a colour of fewer than three numbers.            */
bool DecodeColorMap(const char *q, VrnDspColorMapStruct *Map, const char **End)
{
    int n = 0, Used = 0;
    // The %n result is not counted by sscanf, so success is 1 here and 3 for the colours below.
    // Used then tells how many characters the count took.
    if (std::sscanf(q, "%d%n", &n, &Used) != 1 || n < 0) {
        TarvexLogErrPrintf("Length of color map list expected and was not found.\n");
        return false;
    }
    /* Each colour takes at least six characters ",r g b"; a count the text */
    /* cannot hold is no count.                                             */
    if (static_cast<std::size_t>(n) > std::strlen(q) / 6 + 1) {
        TarvexLogErrPrintf("Length of color map list expected and was not found.\n");
        return false;
    }
    // The map is emptied only after the count has passed both checks. A bad colour later leaves it
    // with the colours read before that one.
    if (Map != nullptr)
        Map->Clear();
    q += Used;
    for (int k = 0; k < n; k++) {
        const char *Comma = std::strchr(q, ',');
        unsigned int c[3];
        int Len = 0;
        // The upper limit also refuses negative numbers, since %u turns them into large unsigned
        // values.
        if (Comma == nullptr || std::sscanf(Comma + 1, "%u %u %u%n", &c[0], &c[1], &c[2], &Len) != 3 || c[0] > 255 ||
            c[1] > 255 || c[2] > 255) {
            TarvexLogErrPrintf("Parameter string: color %d of the color map is not three numbers 0 to 255.\n", k + 1);
            return false;
        }
        if (Map != nullptr) {
            VrnDspColorEntryStruct e;
            e.Red = (unsigned char)c[0];
            e.Green = (unsigned char)c[1];
            e.Blue = (unsigned char)c[2];
            Map->Append(0.0, e);
        }
        // Len was counted from the character after the comma, so the next search starts right
        // behind the blue value.
        q = Comma + 1 + Len;
    }
    *End = q;
    return true;
}

/* Letters each type's item may start with.                                 */
bool LetterFits(char c, unsigned int T)
{
    switch (c) {
    case 'R': return T == VRN_MDLR_REAL;
    case 'A': return T == VRN_MDLR_ANIM_CTRL;
    case 'V': return T == VRN_MDLR_POINT || T == VRN_MDLR_VECTOR || T == VRN_MDLR_PT_OR_VEC;
    case 'G': return T == VRN_MDLR_TEXT;
    case 'f':
    case 'd': return T == VRN_MDLR_FILE || T == VRN_MDLR_DIRECTORY;
    case 't': return T == VRN_MDLR_FONT;
    case 'C': return T == VRN_MDLR_CHECK_LIST;
    case 'O': return VrnMdlrIsObjectType(T);
    case 'U': return T == VRN_MDLR_WIDE_TEXT;
    case 'c': return T == VRN_MDLR_CLR_MAP;
    case 'L': return (T & VRN_MDLR_LIST_BIT) != 0;
    // Integer types are left to IntLetter, so a letter added there is accepted here without a
    // further case.
    default: return IntLetter(T) == c;
    }
}

} // namespace

// Writes 'F' with the function's identifier, one item per parameter and a closing 'X' item of
// display states, each ended by ';'. The result comes from strdup and is the caller's to free; an
// unknown function gives null.
char *VrnMdlrClass::EncodeParams(VrnMdlrFuncInfoClass *FI)
{
    VrnMdlrFuncTableStruct *F = FindFuncById(FI->FuncId);
    if (F == nullptr)
        return nullptr;
    std::string S = std::string("F") + (F->StrId ? F->StrId : "") + ";";
    for (int i = 0; i < VRN_MDLR_MAX_PARAMS; i++) {
        unsigned int T = VrnMdlrTypeWord(F->ParamTypes[i]);
        // An empty type word ends the list only when no value is stored there either. A typed
        // parameter without a value still gets its default item, which keeps later items in their
        // places.
        if (FI->ParamVals[i] == nullptr && T == 0)
            break;
        // Decorations write no item, and DecodeParams skips the same types without consuming one.
        // Both tests must stay alike or the items shift against the parameters.
        if (VrnMdlrIsDecorType(T, VrnMdlrTypeExtra(F->ParamTypes[i])))
            continue;
        EncodeItem(S, F, i, T, FI->ParamVals[i], FI->LocalData != nullptr);
    }
    // With a panel present the states are set from it first, so that the 'X' item below shows the
    // panel's current settings.
    if (FI->Panel != nullptr)
        FI->InitFlags(F->Flags, FI->Panel);
    Append(S, "X%d,%d,%d,%d,%d, %g;", FI->UpdateState, FI->HideParamsState, FI->NegateState, FI->WXYZState,
           FI->PtSizeFlag != 0, FI->RelPtSize);
    return strdup(S.c_str());
}

// Str must begin at the first parameter's item, past the 'F' item that EncodeParams puts in front,
// since nothing here skips it. Values go into the local variables if FI has them, else into the
// record's defaults. On false, parameters read earlier keep their new values.
bool VrnMdlrClass::DecodeParams(VrnMdlrFuncTableStruct *F, const char *Str, VrnMdlrFuncInfoClass *FI)
{
    const char *p = Str != nullptr ? Str : "";
    const char *FName = F->StrId != nullptr ? F->StrId : "";
    bool Ended = true;
    // Items carry no parameter number, so the position alone pairs them: each pass uses up one
    // item for one undecorated parameter. A string that ends early leaves the remaining variables
    // unchanged.
    for (int i = 0; i < F->NumParams && i < VRN_MDLR_MAX_PARAMS && std::strlen(p) > 1 && Ended; i++) {
        unsigned int T = VrnMdlrTypeWord(F->ParamTypes[i]);
        if (VrnMdlrIsDecorType(T, VrnMdlrTypeExtra(F->ParamTypes[i])))
            continue;
        char c = *p;
        const char *q = p + 1, *End = nullptr;
        void **VarSlot = VrnMdlrVarSlot(F, FI, i);
        void *v = *VarSlot;
        std::string Text;
        /* The writer's item for a type no rule covers stands for nothing.  */
        bool Unknown = std::strncmp(p, "UNKNOWN;", 8) == 0;
        if (std::strchr("BEIMPSTARVsHCGOdftUcL", c) != nullptr && !LetterFits(c, T) && !Unknown) {
            TarvexLogErrPrintf("Parameter string of \"%s\": item '%c' does not fit parameter %d.\n", FName, c, i + 1);
            return false;
        }
        // These letters store text, whose slot may lie inside a structure, so their variable is
        // looked up through VrnMdlrTextSlot rather than taken from v.
        bool TextItem = std::strchr("sHCGdft", c) != nullptr;
        if (c == 'L' && !VrnMdlrListKindFits(q[0], T)) {
            TarvexLogErrPrintf("Parameter string of \"%s\": item 'L%c' does not fit parameter %d.\n", FName, q[0],
                               i + 1);
            return false;
        }
        // Three letters are left out on purpose: 'O' creates its own holder, 'U' tests its slot
        // before writing, and 'c' can read past its colours without a map.
        if ((TextItem ? VrnMdlrTextSlot(F, FI, i, T) == nullptr : v == nullptr) &&
            std::strchr("BEIMPSTARVsHCGdftL", c) != nullptr) {
            TarvexLogErrPrintf("Parameter string of \"%s\": parameter %d has no variable.\n", FName, i + 1);
            return false;
        }
        int n = 0;
        switch (c) {
        case 'B':
        case 'E':
        case 'I':
        case 'M':
        case 'P':
        case 'S':
        case 'T':
        case 's':
        case 'H':
            if (std::sscanf(q, "%d", &n) != 1) {
                TarvexLogErrPrintf("Parameter string of \"%s\": integer expected for parameter %d.\n", FName, i + 1);
                return false;
            }
            // The check box variable is a bool, so it is written as one. Storing an int through v
            // would write beyond it.
            if (c == 'B')
                *(bool *)v = n != 0;
            else if (c == 's' || c == 'H') {
                char **Slot = VrnMdlrTextSlot(F, FI, i, T);
                std::string Opt = *Slot != nullptr ? *Slot : "";
                // A choice keeps its options and the chosen index in one text, with the index
                // after the last ':'. Item "s1;" turns "Linear:Cubic:0" into "Linear:Cubic:1". A
                // text without a colon just gets the index appended.
                size_t Colon = Opt.rfind(':');
                Opt = (Colon == std::string::npos ? Opt : Opt.substr(0, Colon)) + ":" + std::to_string(n);
                std::free(*Slot);
                *Slot = strdup(Opt.c_str());
            } else
                *(int *)v = n;
            break;
        case 'A':
        case 'R':
            if (std::sscanf(q, "%lf", (double *)v) != 1) {
                TarvexLogErrPrintf("Parameter string of \"%s\": number expected for parameter %d.\n", FName, i + 1);
                return false;
            }
            break;
        case 'V': {
            double *d = (double *)v;
            if (std::sscanf(q, "%lf %lf %lf", &d[0], &d[1], &d[2]) != 3) {
                TarvexLogErrPrintf("Parameter string of \"%s\": three numbers expected for parameter %d.\n", FName,
                                   i + 1);
                return false;
            }
            break;
        }
        case 'C': {
            char **Slot = VrnMdlrTextSlot(F, FI, i, T);
            const char *Semi = std::strchr(q, ';');
            if (Semi == nullptr) {
                TarvexLogErrPrintf("Parameter string of \"%s\": unterminated check list.\n", FName);
                return false;
            }
            char *e = *Slot;
            // Each state overwrites the one character after the next ':', so the text keeps its
            // length: "C01;" turns "x:0 y:0" into "x:0 y:1". The loop ends with the shorter of the
            // two, and the test of e[1] protects the terminating zero.
            for (const char *s = q; s < Semi && e != nullptr; s++) {
                e = std::strchr(e, ':');
                if (e == nullptr || e[1] == '\0')
                    break;
                e[1] = *s;
                e += 2;
            }
            break;
        }
        case 'G':
        case 'O':
        case 'd':
        case 'f':
        case 't':
            if (!ReadQuoted(q, &Text, &End))
                return false;
            if (c == 'O') {
                // An object parameter may have no holder yet, so one is allocated here and hung
                // into the slot. calloc clears its other members.
                if (v == nullptr) {
                    VrnMdlrObjNameStruct *H = (VrnMdlrObjNameStruct *)std::calloc(1, sizeof *H);
                    H->Name = strdup(Text.c_str());
                    *VarSlot = H;
                } else
                    ReplaceText(&((VrnMdlrObjNameStruct *)v)->Name, Text);
            } else {
                // Local file variables hold the path alone, so a filter in front is cut off:
                // "*.dat,a.dat" is stored as "a.dat". In a record default the filter stays part of
                // the text.
                if (c == 'f' && FI->LocalData != nullptr) {
                    size_t Comma = Text.find(',');
                    if (Comma != std::string::npos)
                        Text = Text.substr(Comma + 1);
                }
                ReplaceText(VrnMdlrTextSlot(F, FI, i, T), Text);
            }
            q = End;
            break;
        case 'L':
            // Receives p and not q, because the decoder expects to start at the 'L' itself.
            if (!VrnMdlrDecodeListItem(p, (TarvexMdlrDllListValsClass *)v, FName, i, &End))
                return false;
            q = End;
            break;
        case 'U': {
            // "UNKNOWN;" starts with the same letter as a wide text. It has no quoted part, so it
            // must leave before ReadQuoted would refuse it.
            if (Unknown)
                break;
            wchar_t **Slot = (wchar_t **)VrnMdlrTextSlot(F, FI, i, T);
            if (!ReadQuoted(q, &Text, &End))
                return false;
            if (Slot != nullptr) {
                // Wide texts are allocated with new[], unlike the narrow ones, which are released
                // with free in ReplaceText.
                delete[] * Slot;
                *Slot = VrnDspNarrowToWideDup(Text.c_str());
            }
            q = End;
            break;
        }
        case 'c':
            if (!DecodeColorMap(q, (VrnDspColorMapStruct *)v, &End))
                return false;
            q = End;
            break;
        // An unlisted letter is not an error. Its item is skipped up to the ';' but still counts
        // for this parameter.
        default: TarvexLogWarnPrintf("Undefined dependency string coding '%c' detected and ignored\n", c); break;
        }
        // For quoted texts, lists and colour maps q already stands behind the content, so a ';'
        // inside a quoted text is not taken for the end of the item.
        const char *Semi = std::strchr(q, ';');
        Ended = Semi != nullptr;
        p = Semi != nullptr ? Semi + 1 : q + std::strlen(q);
    }

    int St[5];
    double Size;
    // The fields are read into locals first, so FI takes over all six or none. A string without a
    // complete 'X' item gets the states InitFlags derives from the function's flags.
    if (*p == 'X' && std::sscanf(p, "X%d,%d,%d,%d,%d,%lg;", &St[0], &St[1], &St[2], &St[3], &St[4], &Size) == 6) {
        FI->UpdateState = St[0];
        FI->HideParamsState = St[1];
        FI->NegateState = St[2];
        FI->WXYZState = St[3];
        FI->PtSizeFlag = St[4] != 0;
        FI->RelPtSize = Size;
    } else
        FI->InitFlags(F->Flags, FI->Panel);
    return true;
}
