/* The script statement that applies a matrix to a named object: the
 * matrix split into rotations, scales and a translation where it can be,
 * else written out as a homogeneous matrix. */
#include <cmath>
#include <cstdio>
#include <string>

#include "vorn/geom_lib.h"
#include "vorn/mat_lib.h"

#include "TarvexInterp.h"

namespace {

constexpr double DegPerRad = 57.29577951308232;
/* Factors this close to their neutral value are the rounding of the       */
/* decomposition, not a part of the transformation.                         */
constexpr double Noise = 1e-10;
constexpr double ScaleTol = 0.00001;

std::string Fmt(const char *F, double a, double b = 0.0, double c = 0.0)
{
    char Buf[160];
    std::snprintf(Buf, sizeof Buf, F, a, b, c);
    return Buf;
}

double Clean(double v, double Neutral)
{
    return std::fabs(v - Neutral) < Noise ? Neutral : v;
}

/* The factor of the axes whose value is not Neutral: one axis by its own */
/* form, more by the vector form, none by nothing.                        */
std::string PerAxis(VrnVecType v, double Neutral, const char *const One[3], const char *All)
{
    int Axes = 0, Last = 0;
    for (int i = 0; i < 3; i++) {
        v[i] = Clean(v[i], Neutral);
        if (v[i] != Neutral) {
            Axes++;
            Last = Axes == 1 ? i : Last;
        }
    }
    return Axes == 0 ? "" : Axes == 1 ? Fmt(One[Last], v[Last]) : Fmt(All, v[0], v[1], v[2]);
}

std::string Factors(const VrnMatType Mat, bool *Ok)
{
    VrnVecType S, T, Angles;
    VrnRType Quat[4];
    VrnMatType Rot;
    /* A singular or projective matrix has no such factors. */
    bool Affine = Mat[0][3] == 0.0 && Mat[1][3] == 0.0 && Mat[2][3] == 0.0 && Mat[3][3] == 1.0;
    MatRotateFactorMatrix(Mat, Rot);
    *Ok = Affine && GMMatrixToTransform(Mat, S, Quat, T) && GMQuatMatrixToAngles(Rot, Angles);
    if (!*Ok)
        return "";
    std::string Text;
    static const char *const Rots[3] = {" * rx( %lg )", " * ry( %lg )", " * rz( %lg )"};
    for (int i = 0; i < 3; i++) {
        double a = Clean(Angles[i] * DegPerRad, 0.0);
        if (a != 0.0)
            Text += Fmt(Rots[i], a);
    }
    if (std::fabs(MatScaleFactorMatrix(Mat) - 1.0) >= ScaleTol) {
        static const char *const Scales[3] = {" * sx( %lg )", " * sy( %lg )", " * sz( %lg )"};
        bool Uniform = std::fabs(S[0] - S[1]) < ScaleTol && std::fabs(S[0] - S[2]) < ScaleTol;
        Text += Uniform ? Fmt(" * sc( %lg )", S[0]) : PerAxis(S, 1.0, Scales, " * scale( vector( %lg, %lg, %lg ))");
    }
    static const char *const Moves[3] = {" * tx( %lg )", " * ty( %lg )", " * tz( %lg )"};
    MatTranslateFactorMatrix(Mat, T);
    Text += PerAxis(T, 0.0, Moves, " * trans( vector( %lg, %lg, %lg ))");
    return Text;
}

} // namespace

int TarvexMakeTransformCommand(const char *ObjName, const VrnMatType Mat, char **Cmd)
{
    std::string Name = ObjName != nullptr ? ObjName : "";
    bool Ok = false;
    std::string Product = Factors(Mat, &Ok);
    std::string s;
    if (Ok)
        s = Name + " = " + Name + Product + ";\n";
    else {
        s = Name + " = " + Name + " * homomat( list( ";
        for (int i = 0; i < 4; i++) {
            s += i > 0 ? ", list(" : "list(";
            for (int j = 0; j < 4; j++)
                s += Fmt("%lg", Mat[i][j]) + (j < 3 ? ", " : "");
            s += ")";
        }
        s += "));\n";
    }
    *Cmd = VornStrdup(s.c_str());
    return 0;
}
