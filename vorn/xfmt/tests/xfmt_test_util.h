// Fixtures of the exchange-format tests: captured kernel messages, temp
// paths, small meshes, and running outside tools.
#ifndef XFMT_TEST_UTIL_H
#define XFMT_TEST_UTIL_H

#include <array>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "vorn/ip_obj.h"
#include "vorn/vrn_base.h"

namespace xfmt_test {

inline std::string &Warnings()
{
    static std::string W;
    return W;
}
inline std::string &Fatals()
{
    static std::string F;
    return F;
}

// Captures warning and fatal-error messages for one test.
struct MsgCapture {
    VornPrintFuncType OldW;
    VornFatalErrorFuncType OldF;
    MsgCapture()
    {
        Warnings().clear();
        Fatals().clear();
        OldW = VornSetWarningMsgFunc([](const char *m) { Warnings() += m; });
        OldF = VornSetFatalErrorFunc([](const char *m) { Fatals() += m; });
    }
    ~MsgCapture()
    {
        VornSetWarningMsgFunc(OldW);
        VornSetFatalErrorFunc(OldF);
    }
};

inline std::filesystem::path TempDir()
{
    return std::filesystem::temp_directory_path() / ("vorn_xfmt_" + std::to_string(getpid()));
}

// The run's scratch folder goes when the test program ends.
inline struct TempDirCleanup {
    ~TempDirCleanup()
    {
        std::error_code Ec;
        std::filesystem::remove_all(TempDir(), Ec);
    }
} TheTempDirCleanup;

inline std::string TempPath(const std::string &Name)
{
    std::filesystem::create_directories(TempDir());
    return (TempDir() / Name).string();
}

inline void WriteFile(const std::string &Path, const std::string &Data)
{
    std::ofstream(Path, std::ios::binary) << Data;
}

inline std::string ReadFile(const std::string &Path)
{
    std::ifstream f(Path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

using P3 = std::array<double, 3>;

inline IPPolygonStruct *MakePoly(const std::vector<P3> &Pts, IPPolygonStruct *Next = nullptr)
{
    IPVertexStruct *V = nullptr;
    for (size_t i = Pts.size(); i-- > 0;) {
        V = IPAllocVertex2(V);
        for (int j = 0; j < 3; j++)
            V->Coord[j] = Pts[i][j];
    }
    return IPAllocPolygon(0, V, Next);
}

// Polygons of a poly object as point lists, in order.
inline std::vector<std::vector<P3>> PolyPoints(const IPObjectStruct *O)
{
    std::vector<std::vector<P3>> R;
    for (const IPPolygonStruct *Pl = O->U.Pl; Pl; Pl = Pl->Pnext) {
        R.emplace_back();
        const IPVertexStruct *V = Pl->PVertex;
        do {
            R.back().push_back({V->Coord[0], V->Coord[1], V->Coord[2]});
            V = V->Pnext;
        } while (V && V != Pl->PVertex);
    }
    return R;
}

// The six faces of the cube [0,S]^3 as outward quads.
inline IPObjectStruct *Cube(double S, bool Triangles)
{
    const std::vector<std::array<int, 4>> F = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                               {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    auto C = [S](int i) { return P3{(i & 1) ? S : 0, (i & 2) ? S : 0, (i & 4) ? S : 0}; };
    IPPolygonStruct *Pl = nullptr;
    for (auto &f : F) {
        if (Triangles) {
            Pl = MakePoly({C(f[0]), C(f[1]), C(f[2])}, Pl);
            Pl = MakePoly({C(f[0]), C(f[2]), C(f[3])}, Pl);
        } else {
            Pl = MakePoly({C(f[0]), C(f[1]), C(f[2]), C(f[3])}, Pl);
        }
    }
    return IPGenPOLYObject(Pl);
}

// Output of a shell command, or "" with Ok false when it failed.
inline std::string RunCmd(const std::string &Cmd, bool &Ok)
{
    std::string Out;
    FILE *p = popen((Cmd + " 2>&1").c_str(), "r");
    if (!p) {
        Ok = false;
        return Out;
    }
    char Buf[4096];
    size_t n;
    while ((n = fread(Buf, 1, sizeof Buf, p)) > 0)
        Out.append(Buf, n);
    Ok = pclose(p) == 0;
    return Out;
}

// The numbers that follow the first occurrence of Key in a tool's report
// (separators ':', '(' and blanks skipped), up to the end of that line.
inline std::vector<double> NumbersAfter(const std::string &Out, const std::string &Key)
{
    std::vector<double> R;
    size_t At = Out.find(Key);
    if (At == std::string::npos)
        return R;
    const char *p = Out.c_str() + At + Key.size();
    while (*p && *p != '\n') {
        if (*p == ':' || *p == '(' || *p == ')' || *p == ' ' || *p == '\t') {
            p++;
            continue;
        }
        char *e;
        double v = std::strtod(p, &e);
        if (e == p)
            break;
        R.push_back(v);
        p = e;
    }
    return R;
}

inline bool HaveTool(const char *Name)
{
    bool Ok;
    RunCmd(std::string("command -v ") + Name + " >/dev/null", Ok);
    return Ok;
}

} // namespace xfmt_test

#endif
