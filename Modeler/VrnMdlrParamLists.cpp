/* List items of the parameter string. */
#include "VrnMdlrParamVars.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "TarvexMdlrDllListVals.h"
#include "VrnDspBsLog.h"

namespace {

/* The coordinate count of a stored control point (1 for a damaged type). */
int CtlPtDim(const CagdCtlPtStruct &P, bool *Rational)
{
    *Rational = CAGD_IS_RATIONAL_PT(P.PtType) != 0;
    int Dim = CAGD_NUM_OF_PT_COORD(P.PtType);
    return Dim < 1 || Dim > CAGD_MAX_PT_COORD ? 1 : Dim;
}

// Sixteen significant digits keep short decimals short: 0.1 is written as 0.1, where seventeen
// digits would give 0.10000000000000001.
void AppendReal(std::string &S, double v)
{
    char Buf[40];
    std::snprintf(Buf, sizeof Buf, "%.16g", v);
    S += Buf;
}

// A type without a case here gives 'O', even one that is no list, so the list bit has to be tested
// separately, as VrnMdlrListKindFits does.
char KindOf(unsigned int T)
{
    switch (T) {
    case VRN_MDLR_NUMERIC_LIST_EXPR: return 'N';
    case VRN_MDLR_PT_VEC_LIST_EXPR: return 'V';
    case VRN_MDLR_CTLPT_LIST_EXPR:
    case VRN_MDLR_TABLE_LIST_EXPR: return 'P';
    case VRN_MDLR_STRING_LIST_EXPR: return 'S';
    default: return 'O';
    }
}

/* Reads one double at *p, moving *p past it.                               */
bool ReadReal(const char **p, double *v)
{
    char *e = nullptr;
    errno = 0;
    *v = std::strtod(*p, &e);
    if (e == *p)
        return false;
    *p = e;
    return true;
}

// Out-of-range numbers are caught by ERANGE where long has 32 bits and by the explicit limits
// where it is wider. On failure neither *p nor *v changes.
bool ReadInt(const char **p, int *v)
{
    char *e = nullptr;
    errno = 0;
    long l = std::strtol(*p, &e, 10);
    if (e == *p || errno == ERANGE || l < -2147483647L || l > 2147483647L)
        return false;
    *v = (int)l;
    *p = e;
    return true;
}

} // namespace

bool VrnMdlrListKindFits(char K, unsigned int T)
{
    if ((T & VRN_MDLR_LIST_BIT) == 0)
        return false;
    char Own = KindOf(T);
    // Strings and object names are both stored as quoted text, so their letters are
    // interchangeable. 'F' and 'G' are accepted on reading although KindOf yields neither.
    if (K == 'F' || K == 'G' || K == 'S' || K == 'O')
        return Own == 'S' || Own == 'O';
    return K == Own;
}

// The count comes first, then each entry after a ',' and a closing ';'. The numbers 1.5 and 2 give
// "LN2,1.5,2;", while a null or empty list of numbers gives "LN0;".
void VrnMdlrEncodeListItem(std::string &S, unsigned int T, const TarvexMdlrDllListValsClass *L)
{
    char K = KindOf(T);
    int n = L != nullptr ? L->Length : 0;
    S += 'L';
    S += K;
    S += std::to_string(n < 0 ? 0 : n);
    S += n > 0 ? ',' : ';';
    for (int i = 0; i < n; i++) {
        const void *Vals = L->Vals;
        if (K == 'N')
            AppendReal(S, ((const double *)Vals)[i]);
        else if (K == 'V')
            for (int k = 0; k < 3; k++) {
                if (k > 0)
                    S += ' ';
                AppendReal(S, ((const double *)Vals)[3 * i + k]);
            }
        else if (K == 'P') {
            const CagdCtlPtStruct &P = ((const CagdCtlPtStruct *)Vals)[i];
            bool Rational;
            int Dim = CtlPtDim(P, &Rational);
            S += Rational ? 'P' : 'E';
            S += std::to_string(Dim) + ' ';
            // A rational point is written from Coords[0], any other from Coords[1]. With Dim 2
            // that makes three numbers after "P2 " and two after "E2 ".
            for (int k = Rational ? 0 : 1; k <= Dim; k++) {
                if (k > (Rational ? 0 : 1))
                    S += ' ';
                AppendReal(S, P.Coords[k]);
            }
        } else {
            const char *Str = ((char *const *)Vals)[i];
            S += '"';
            S += Str != nullptr ? Str : "";
            S += '"';
        }
        S += i + 1 < n ? ',' : ';';
    }
}

// Expects p at the 'L' and takes the kind from p[1]. *End is set only on success and then points
// just behind the last entry, normally at the ';', which the caller looks for.
bool VrnMdlrDecodeListItem(const char *p, TarvexMdlrDllListValsClass *L, const char *FName, int Param, const char **End)
{
    char K = p[1];
    const char *q = K != '\0' ? p + 2 : p + 1;
    int n = 0;
    if (!ReadInt(&q, &n)) {
        TarvexLogErrPrintf("Length of an object list item expected and was not found.\n");
        return false;
    }
    /* Every entry starts after its own ',': a count above what remains    */
    /* cannot be right and must not size the list.                         */
    if (n < 0 || (size_t)n > std::strlen(q)) {
        TarvexLogErrPrintf("Parameter string of \"%s\": list of parameter %d claims %d entries.\n", FName, Param + 1,
                           n);
        return false;
    }
    if (!VrnMdlrListKindFits(K, (unsigned int)(L->Type & 0xFFFFFFFFu))) {
        TarvexLogErrPrintf("Parameter string of \"%s\": list item 'L%c' does not fit parameter %d.\n", FName, K,
                           Param + 1);
        return false;
    }
    // Count and kind are checked before this point, so an item refused above leaves L as it was. A
    // failure in the loop below does not bring the old entries back.
    L->Reset(n);
    for (int i = 0; i < n; i++) {
        while (*q == ' ')
            q++;
        if (*q != ',') {
            TarvexLogErrPrintf("Parameter string of \"%s\": list of parameter %d ends after %d of %d entries.\n", FName,
                               Param + 1, i, n);
            return false;
        }
        q++;
        bool Ok = true;
        if (K == 'N') {
            double v = 0.0;
            Ok = ReadReal(&q, &v);
            L->SetNumeric(i, v);
        } else if (K == 'V') {
            double v[3] = {0.0, 0.0, 0.0};
            Ok = ReadReal(&q, &v[0]) && ReadReal(&q, &v[1]) && ReadReal(&q, &v[2]);
            L->SetPtVec(i, v);
        } else if (K == 'P') {
            char Letter = *q;
            int Dim = 0;
            q++;
            // Dim must be proved to lie in 1 to CAGD_MAX_PT_COORD before the loop below uses it as
            // the last index into Coords.
            Ok = (Letter == 'E' || Letter == 'P') && ReadInt(&q, &Dim) && Dim >= 1 && Dim <= CAGD_MAX_PT_COORD;
            if (Ok) {
                CagdCtlPtStruct P{};
                // The point type is computed from letter and dimension: "E3" gives 1098 + 6 = 1104
                // and "P3" gives 1099 + 6 = 1105. CtlPtDim takes both back apart when the point is
                // written.
                P.PtType = (CagdPointType)(Letter == 'E' ? 1098 + 2 * Dim : 1099 + 2 * Dim);
                // For 'E' the reading starts at index 1, matching the writer, and Coords[0] keeps
                // the zero from the initialisation of P.
                for (int k = Letter == 'E' ? 1 : 0; k <= Dim && Ok; k++)
                    Ok = ReadReal(&q, &P.Coords[k]);
                L->SetCtlPt(i, &P);
            }
        } else if (K == 'F' || K == 'G' || K == 'O' || K == 'S') {
            const char *Open = *q == '"' ? q : nullptr;
            const char *Close = Open != nullptr ? std::strchr(Open + 1, '"') : nullptr;
            // A missing opening or closing quote leaves Close null and fails the entry. A text of
            // 511 characters still passes, one of 512 does not.
            Ok = Close != nullptr && Close - Open - 1 <= 511;
            if (Ok) {
                VrnDspMdlrListValsSetString(i, L, std::string(Open + 1, Close).c_str());
                q = Close + 1;
            }
        }
        if (!Ok) {
            TarvexLogErrPrintf("Parameter string of \"%s\": entry %d of the list of parameter %d is unreadable.\n",
                               FName, i + 1, Param + 1);
            return false;
        }
    }
    *End = q;
    return true;
}

// Builds the list as script text, with %g and so six significant digits, fewer than the stored
// form keeps. The numbers 1 and 2.5 give "list( 1, 2.5 )", and a null list gives an empty list
// call.
std::string VrnMdlrListScriptArg(unsigned int T, const TarvexMdlrDllListValsClass *L)
{
    char K = KindOf(T);
    int n = L != nullptr ? L->Length : 0;
    char Buf[64];
    std::string Arg = K == 'P' ? "list(" : "list( ";
    for (int i = 0; i < n; i++) {
        const void *Vals = L->Vals;
        if (K == 'N') {
            std::snprintf(Buf, sizeof Buf, "%s%g", i > 0 ? ", " : "", ((const double *)Vals)[i]);
            Arg += Buf;
        } else if (K == 'V') {
            const double *d = (const double *)Vals + 3 * i;
            // Buf is large enough: three %g numbers of at most 13 characters plus the fixed text
            // stay below 64.
            std::snprintf(Buf, sizeof Buf, "%s vector( %g, %g, %g )", i > 0 ? ", " : "", d[0], d[1], d[2]);
            Arg += Buf;
        } else if (K == 'P') {
            const CagdCtlPtStruct &P = ((const CagdCtlPtStruct *)Vals)[i];
            bool Rational;
            int Dim = CtlPtDim(P, &Rational);
            std::snprintf(Buf, sizeof Buf, " ctlpt( %c%d", Rational ? 'P' : 'E', Dim);
            Arg += Buf;
            for (int k = Rational ? 0 : 1; k <= Dim; k++) {
                std::snprintf(Buf, sizeof Buf, ", %g", P.Coords[k]);
                Arg += Buf;
            }
            Arg += i + 1 < n ? " )," : " ) ";
        } else {
            const char *Str = ((char *const *)Vals)[i];
            // Strings are quoted for the script, but object names go in bare so that the script
            // reads them as names of objects.
            Arg += std::string(i > 0 ? ", " : "") +
                   (K == 'S' ? VrnMdlrScriptQuoted(Str) : std::string(Str != nullptr ? Str : ""));
        }
    }
    return Arg + " )";
}
