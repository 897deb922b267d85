#include "xfmt/xfmt_internal.h"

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

bool ReadWholeFile(const char *FileName, std::string &Data)
{
    if (FileName == nullptr) {
        VornFatalError("No file name given.\n");
        return false;
    }
    FILE *f = std::fopen(FileName, "rb");
    struct stat St;
    if (f != nullptr && fstat(fileno(f), &St) == 0 && S_ISDIR(St.st_mode)) {
        std::fclose(f);
        f = nullptr;
        errno = EISDIR;
    }
    if (f == nullptr) {
        VornFatalErrorPrintf("Cannot open file \"%s\": %s.\n", FileName, std::strerror(errno));
        return false;
    }
    Data.clear();
    /* One allocation for regular files; pipes and the like simply grow. */
    if (S_ISREG(St.st_mode) && St.st_size > 0)
        Data.reserve(size_t(St.st_size));
    char Buf[1 << 16];
    size_t n;
    while ((n = std::fread(Buf, 1, sizeof(Buf), f)) > 0)
        Data.append(Buf, n);
    bool Ok = !std::ferror(f);
    std::fclose(f);
    if (!Ok)
        VornFatalErrorPrintf("Cannot read file \"%s\".\n", FileName);
    return Ok;
}

void Warn(const char *FileName, int Line, const char *Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    va_list Copy;
    va_copy(Copy, Args);
    int Len = std::vsnprintf(nullptr, 0, Fmt, Copy);
    va_end(Copy);
    std::string Text(Len > 0 ? Len : 0, '\0');
    if (Len > 0)
        std::vsnprintf(Text.data(), Text.size() + 1, Fmt, Args);
    va_end(Args);
    std::string Msg = std::string(FileName ? FileName : "") + ":" + std::to_string(Line) + ": " + Text + "\n";
    VornWarningMsg(Msg.c_str());
}

bool ScanReal(const char *&p, const char *End, double &R)
{
    SkipBlanks(p, End);
    const char *s = p < End && *p == '+' ? p + 1 : p;
    auto [e, Err] = std::from_chars(s, End, R);
    if (Err != std::errc() || !std::isfinite(R) || (e < End && !std::strchr(" \t\r\n/", *e)))
        return false;
    p = e;
    return true;
}

std::string ScanWord(const char *&p, const char *End)
{
    SkipBlanks(p, End);
    const char *s = p;
    while (p < End && !std::strchr(" \t\r\n", *p))
        p++;
    return std::string(s, p);
}

void ForEachPolyObject(const IPObjectStruct *PObj, const std::function<void(const IPObjectStruct *)> &Fn,
                       const IPFFCStateStruct *State)
{
    if (PObj == nullptr)
        return;
    switch (PObj->ObjType) {
        case IP_OBJ_POLY:
            Fn(PObj);
            break;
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
    for (int j = 0; j < 4; j++)
        R[j] = In[0] * Mat[0][j] + In[1] * Mat[1][j] + In[2] * Mat[2][j] + Mat[3][j];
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
        const IPVertexStruct *W = V->Pnext && V->Pnext != V0 ? V->Pnext : V0;
        N[0] += (V->Coord[1] - W->Coord[1]) * (V->Coord[2] + W->Coord[2]);
        N[1] += (V->Coord[2] - W->Coord[2]) * (V->Coord[0] + W->Coord[0]);
        N[2] += (V->Coord[0] - W->Coord[0]) * (V->Coord[1] + W->Coord[1]);
        V = V->Pnext;
    } while (V != nullptr && V != V0);
    double l = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
    if (l <= 1e-300)
        return false;
    N[0] /= l, N[1] /= l, N[2] /= l;
    return true;
}

std::string OneLine(const std::string &Text)
{
    std::string R = Text;
    for (char &c : R)
        if ((unsigned char)c < 32 || c == 127)
            c = '_';
    return R;
}

std::string PathStem(const std::string &FileName)
{
    size_t Slash = FileName.find_last_of('/');
    size_t Dot = FileName.find_last_of('.');
    if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash))
        return FileName;
    return FileName.substr(0, Dot);
}

std::string PathDir(const std::string &FileName)
{
    size_t Slash = FileName.find_last_of('/');
    return Slash == std::string::npos ? std::string() : FileName.substr(0, Slash + 1);
}

IPObjectStruct *SingleOrList(const std::vector<IPObjectStruct *> &Objs)
{
    if (Objs.empty())
        return nullptr;
    if (Objs.size() == 1)
        return Objs[0];
    IPObjectStruct *List = IPGenLISTObject(nullptr);
    for (IPObjectStruct *O : Objs)
        IPListObjectAppend(List, O);
    return List;
}

} // namespace xfmt
