/*
 * Builds a cone out of flat polygons and reads model files into kernel objects. The cone is made
 * from a ring of points around the base centre, joined to the apex by triangles and optionally
 * closed by one base polygon. Reading resolves the path first and changes a global reader setting
 * just for the duration of the read.
 */
#include "VrnDspDisplayModel.h"

#include <cmath>
#include <string>
#include <vector>

#include "VrnDspBsLog.h"
#include "VrnDspConfig.h"
#include "VrnDspPlatform.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"

namespace {

// Number of rim points, which makes a step of 22.5 degrees.
const int VRN_DSP_MODEL_SEGMENTS = 16;

/* A polygon over the given corners in order. */
IPPolygonStruct *MakePolygon(const std::vector<const double *> &Pts, IPPolygonStruct *Next)
{
    IPVertexStruct *V = nullptr;
    // Goes from the last corner to the first because each new vertex is put in front of the chain,
    // which leaves the chain in the given order.
    for (auto It = Pts.rbegin(); It != Pts.rend(); ++It) {
        V = IPAllocVertex2(V);
        for (int i = 0; i < 3; i++)
            V->Coord[i] = (*It)[i];
    }
    IPPolygonStruct *Pl = IPAllocPolygon(0, V, Next);
    // The plane is derived from the corners, so it has to wait until their coordinates are set.
    IPUpdatePolyPlane(Pl);
    return Pl;
}

// Gives unit vectors U and W at right angles to Axis and to each other. Axis must not have zero
// length, since it is divided by it.
void Orthonormal(const double *Axis, double *U, double *W)
{
    double Len = std::sqrt(Axis[0] * Axis[0] + Axis[1] * Axis[1] + Axis[2] * Axis[2]);
    double A[3] = {Axis[0] / Len, Axis[1] / Len, Axis[2] / Len};
    double Ref[3] = {0, 0, 1};
    // A reference nearly parallel to the axis would give a cross product close to zero, so axes
    // near Z use X instead. Axis (0,0,2) gives U (0,1,0) and W (-1,0,0).
    if (std::fabs(A[2]) > 0.9) {
        Ref[0] = 1;
        Ref[2] = 0;
    }
    U[0] = A[1] * Ref[2] - A[2] * Ref[1];
    U[1] = A[2] * Ref[0] - A[0] * Ref[2];
    U[2] = A[0] * Ref[1] - A[1] * Ref[0];
    double UL = std::sqrt(U[0] * U[0] + U[1] * U[1] + U[2] * U[2]);
    for (int i = 0; i < 3; i++)
        U[i] /= UL;
    W[0] = A[1] * U[2] - A[2] * U[1];
    W[1] = A[2] * U[0] - A[0] * U[2];
    W[2] = A[0] * U[1] - A[1] * U[0];
}

} // namespace

IPObjectStruct *VrnDspGenConeModel(const VrnPtType Centre, const VrnVecType Axis, double Radius, int Bases)
{
    double U[3], W[3];
    Orthonormal(Axis, U, W);
    std::vector<std::vector<double>> Rim(VRN_DSP_MODEL_SEGMENTS, std::vector<double>(3));
    for (int k = 0; k < VRN_DSP_MODEL_SEGMENTS; k++) {
        double a = 2.0 * M_PI * k / VRN_DSP_MODEL_SEGMENTS;
        for (int i = 0; i < 3; i++)
            Rim[k][i] = Centre[i] + Radius * (std::cos(a) * U[i] + std::sin(a) * W[i]);
    }
    double Apex[3] = {Centre[0] + Axis[0], Centre[1] + Axis[1], Centre[2] + Axis[2]};
    IPPolygonStruct *Pls = nullptr;
    // The modulo joins the last rim point to the first, 15 to 0.
    for (int k = 0; k < VRN_DSP_MODEL_SEGMENTS; k++)
        Pls = MakePolygon({Rim[k].data(), Rim[(k + 1) % VRN_DSP_MODEL_SEGMENTS].data(), Apex}, Pls);
    if (Bases & 1) {
        // The base takes the rim in the reverse order of the sides, because it is seen from the
        // opposite end and must face away from the apex.
        std::vector<const double *> Base;
        for (int k = VRN_DSP_MODEL_SEGMENTS - 1; k >= 0; k--)
            Base.push_back(Rim[k].data());
        Pls = MakePolygon(Base, Pls);
    }
    return IPGenPolyObject("Cone", Pls, nullptr);
}

IPObjectStruct *VrnDspReadDisplayModel(const char *FileName, const char *ErrFormat)
{
    // Data folders of the configuration are relative to the program, not to
    // wherever it was started from.
    std::string Path = VrnDspResolveDataPath(VrnDspGlblSettings.Main.AppObjectsDir.c_str()) + "/" + FileName;
    const char *Found = searchpath(Path.c_str());
    // If the search finds nothing, the plain path is still tried, and it is the one named in the
    // error.
    std::string FullPath = Found != nullptr ? Found : Path;
    VrnBType OldFlatten = IPSetFlattenObjects(0);
    const char *Names[1] = {FullPath.c_str()};
    IPObjectStruct *PObj = IPGetDataFiles(Names, 1, 1, 0);
    // Restored before the result is tested, so a failed read does not leave the setting changed.
    IPSetFlattenObjects(OldFlatten);
    if (PObj == nullptr)
        TarvexLogErrPrintf(ErrFormat, FileName, FullPath.c_str());
    return PObj;
}
