/*
 * Groundwork for reading and writing exchange formats: block and line input, number and word
 * scanning, and small helpers for geometry, paths and object trees. BlockFile reports open and
 * read errors itself and remembers a failed read, so LineReader and ReadWholeFile above it add no
 * messages. LineReader refills one buffer from a BlockFile, and the scanners then step through a
 * line by moving a pointer towards its end. A failed read looks like the end of the data until the
 * file is asked whether it failed.
 */
#include "xfmt/xfmt_internal.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/vrn_base.h"

namespace xfmt {

BlockFile::~BlockFile()
{
    if (F != nullptr)
        std::fclose(F);
}

bool BlockFile::Open(const char *FileName)
{
    if (FileName == nullptr) {
        VornFatalError("No file name given.\n");
        return false;
    }
    Name = FileName;
    F = std::fopen(FileName, "rb");
    struct stat St;
    // On Linux fopen opens a directory for reading without complaint, so it is caught here. errno
    // is set after fclose, which might change it, to give the message below its reason.
    if (F != nullptr && fstat(fileno(F), &St) == 0 && S_ISDIR(St.st_mode)) {
        std::fclose(F);
        F = nullptr;
        errno = EISDIR;
    }
    if (F == nullptr) {
        VornFatalErrorPrintf("Cannot open file \"%s\": %s.\n", FileName, std::strerror(errno));
        return false;
    }
    // Pipes and devices have no size known beforehand, which -1 marks.
    Bytes = S_ISREG(St.st_mode) ? static_cast<long long>(St.st_size) : -1;
    return true;
}

// Returns fewer than n bytes only at the end of the file or on an error; LineReader depends on
// this to detect the end. After an error it returns 0 at once, so the message appears a single
// time.
size_t BlockFile::Read(void *Buf, size_t n)
{
    if (F == nullptr || Error)
        return 0;
    size_t Got = 0;
    while (Got < n) {
        size_t k = std::fread(static_cast<char *>(Buf) + Got, 1, n - Got, F);
        if (k == 0)
            break;
        Got += k;
    }
    if (Got < n && std::ferror(F)) {
        Error = true;
        VornFatalErrorPrintf("Cannot read file \"%s\".\n", Name);
    }
    return Got;
}

// Pre holds bytes the caller has already taken from File; they are placed ahead of what is read
// next, so no input is lost. The buffer starts at 1 MiB, or larger if Pre needs it.
LineReader::LineReader(BlockFile &File, const void *Pre, size_t n) : File(File), Buf(std::max<size_t>(1 << 20, n))
{
    if (n > 0)
        std::memcpy(Buf.data(), Pre, n);
    Filled = n;
}

// The line handed out points into the buffer and lasts only until the next call, which may move or
// reallocate it. The newline is left out, but a carriage return before it stays.
bool LineReader::Next(const char *&Begin, const char *&End)
{
    while (true) {
        const char *s = Buf.data() + Pos, *e = Buf.data() + Filled;
        if (const char *Eol = static_cast<const char *>(std::memchr(s, '\n', e - s))) {
            Begin = s, End = Eol;
            Pos = static_cast<size_t>(Eol - Buf.data()) + 1;
            Line++;
            return true;
        }
        if (AtEnd) {
            // "a\nb" yields "a" and then "b", while "a\n" yields "a" alone with no empty line
            // after it.
            if (s == e)
                return false;
            Begin = s, End = e;
            Pos = Filled;
            Line++;
            return true;
        }
        /* Keep the unfinished line at the front; a line longer than the */
        /* buffer doubles it.                                            */
        std::memmove(Buf.data(), s, e - s);
        Filled -= Pos;
        Pos = 0;
        // Without growing, a full buffer would leave Want at 0, Got < Want would never hold, and
        // the loop would not end.
        if (Filled == Buf.size())
            Buf.resize(2 * Buf.size());
        size_t Want = Buf.size() - Filled, Got = File.Read(Buf.data() + Filled, Want);
        Filled += Got;
        AtEnd = Got < Want;
    }
}

// If opening fails Data keeps its old contents; if reading fails it holds the part read so far.
bool ReadWholeFile(const char *FileName, std::string &Data)
{
    BlockFile File;
    if (!File.Open(FileName))
        return false;
    Data.clear();
    /* One allocation for regular files; pipes and the like simply grow. */
    if (File.Size() > 0)
        Data.reserve(size_t(File.Size()));
    char Buf[1 << 16];
    size_t n;
    while ((n = File.Read(Buf, sizeof(Buf))) > 0)
        Data.append(Buf, n);
    return !File.Failed();
}

void Warn(const char *FileName, int Line, const char *Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    va_list Copy;
    va_copy(Copy, Args);
    // The first pass only measures the text. It consumes its argument list, so it runs on a copy
    // and leaves Args for the second pass.
    int Len = std::vsnprintf(nullptr, 0, Fmt, Copy);
    va_end(Copy);
    std::string Text(Len > 0 ? Len : 0, '\0');
    // The extra byte is the string's own terminator, which vsnprintf overwrites with another zero.
    if (Len > 0)
        std::vsnprintf(Text.data(), Text.size() + 1, Fmt, Args);
    va_end(Args);
    std::string Msg = std::string(FileName ? FileName : "") + ":" + std::to_string(Line) + ": " + Text + "\n";
    VornWarningMsg(Msg.c_str());
}

// Reads one finite number that must end at a blank, a slash or End: "3/4" gives 3 and leaves p on
// the slash, "12x" fails. On failure p is not moved past the number, but R may already have been
// overwritten.
bool ScanReal(const char *&p, const char *End, double &R)
{
    SkipBlanks(p, End);
    // from_chars does not accept a leading plus sign.
    const char *s = p < End && *p == '+' ? p + 1 : p;
    auto [e, Err] = std::from_chars(s, End, R);
    if (Err != std::errc() || !std::isfinite(R) || (e < End && !IsSpace(*e) && *e != '/'))
        return false;
    p = e;
    return true;
}

std::string_view ScanWord(const char *&p, const char *End)
{
    SkipBlanks(p, End);
    const char *s = p;
    while (p < End && !IsSpace(*p))
        p++;
    return std::string_view(s, static_cast<size_t>(p - s));
}

// Calls Fn depth first for the poly objects, including those made from free-form geometry. The
// latter are freed right after their calls, so Fn must not keep the pointers. Other kinds are
// skipped.
void ForEachPolyObject(const IPObjectStruct *PObj, const std::function<void(const IPObjectStruct *)> &Fn,
                       const IPFFCStateStruct *State)
{
    if (PObj == nullptr)
        return;
    switch (PObj->ObjType) {
    case IP_OBJ_POLY: Fn(PObj); break;
    case IP_OBJ_LIST_OBJ:
        for (int i = 0; i < IPListObjectLength(PObj); i++)
            ForEachPolyObject(IPListObjectGet(PObj, i), Fn, State);
        break;
    default:
        if (IP_IS_FFGEOM_OBJ(PObj)) {
            IPObjectStruct *Polys = IPConvertFreeForm(PObj, State);
            for (IPObjectStruct *q = Polys; q != nullptr; q = q->Pnext)
                ForEachPolyObject(q, Fn, State);
            IPFreeObjectList(Polys);
        }
        break;
    }
}

void MapPoint(const double Mat[4][4], const double In[3], double Out[3])
{
    if (Mat == nullptr) {
        Out[0] = In[0], Out[1] = In[1], Out[2] = In[2];
        return;
    }
    double R[4];
    // Points are row vectors, with the translation in Mat[3]: a last row of 10 0 0 1 under an
    // identity takes (1,2,3) to (11,2,3). Working in R lets In and Out be the same array.
    for (int j = 0; j < 4; j++)
        R[j] = In[0] * Mat[0][j] + In[1] * Mat[1][j] + In[2] * Mat[2][j] + Mat[3][j];
    // A vanishing w would divide by zero, so the point is then left undivided.
    double w = std::fabs(R[3]) > 1e-300 ? R[3] : 1.0;
    Out[0] = R[0] / w, Out[1] = R[1] / w, Out[2] = R[2] / w;
}

void MapNormal(const double Mat[4][4], const double In[3], double Out[3])
{
    double R[3] = {In[0], In[1], In[2]};
    if (Mat != nullptr)
        for (int j = 0; j < 3; j++)
            R[j] = In[0] * Mat[0][j] + In[1] * Mat[1][j] + In[2] * Mat[2][j];
    double l = std::sqrt(R[0] * R[0] + R[1] * R[1] + R[2] * R[2]);
    // The translation row is not applied to a direction. The result has unit length, except that a
    // zero vector stays zero.
    for (int j = 0; j < 3; j++)
        Out[j] = l > 0 ? R[j] / l : 0.0;
}

bool PolyNormal(const IPPolygonStruct *Pl, double N[3])
{
    N[0] = N[1] = N[2] = 0;
    const IPVertexStruct *V0 = Pl->PVertex;
    if (V0 == nullptr)
        return false;
    const IPVertexStruct *V = V0;
    do {
        // The last vertex pairs with the first, whether the chain ends in null or closes on
        // itself.
        const IPVertexStruct *W = V->Pnext && V->Pnext != V0 ? V->Pnext : V0;
        // Newell's sum, which also copes with concave and slightly bent polygons. The unit square
        // (0,0), (1,0), (1,1), (0,1) at z = 0 adds up to (0,0,2), twice its area, and becomes
        // (0,0,1): counterclockwise seen from the normal's tip.
        N[0] += (V->Coord[1] - W->Coord[1]) * (V->Coord[2] + W->Coord[2]);
        N[1] += (V->Coord[2] - W->Coord[2]) * (V->Coord[0] + W->Coord[0]);
        N[2] += (V->Coord[0] - W->Coord[0]) * (V->Coord[1] + W->Coord[1]);
        V = V->Pnext;
    } while (V != nullptr && V != V0);
    double l = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
    // Points on one line, or fewer than three, enclose no area and have no normal.
    if (l <= 1e-300)
        return false;
    N[0] /= l, N[1] /= l, N[2] /= l;
    return true;
}

std::string OneLine(const std::string &Text)
{
    std::string R = Text;
    // Newlines and tabs become underscores; blanks and UTF-8 bytes are kept.
    for (char &c : R)
        if ((unsigned char)c < 32 || c == 127)
            c = '_';
    return R;
}

std::string PathStem(const std::string &FileName)
{
    size_t Slash = FileName.find_last_of('/');
    size_t Dot = FileName.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/part" stays whole, while
    // "a.b/part.obj" gives "a.b/part".
    if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash))
        return FileName;
    return FileName.substr(0, Dot);
}

std::string PathDir(const std::string &FileName)
{
    size_t Slash = FileName.find_last_of('/');
    // The slash is kept so that a file name can be appended directly; without a folder the result
    // is empty.
    return Slash == std::string::npos ? std::string() : FileName.substr(0, Slash + 1);
}

IPObjectStruct *SingleOrList(const std::vector<IPObjectStruct *> &Objs)
{
    if (Objs.empty())
        return nullptr;
    // A lone object is returned as it is, so callers must not count on getting a list.
    if (Objs.size() == 1)
        return Objs[0];
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (IPObjectStruct *O : Objs)
        IPListObjectAppend(List, O);
    return List;
}

} // namespace xfmt
