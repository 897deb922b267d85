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
        for (int i = 0; i < 3; i++)
            S[i] = Clean(S[i], 1.0);
        int Axes = (S[0] != 1.0) + (S[1] != 1.0) + (S[2] != 1.0);
        if (Axes == 1) {
            int i = S[0] != 1.0 ? 0 : S[1] != 1.0 ? 1 : 2;
            static const char *const One[3] = {" * sx( %lg )", " * sy( %lg )", " * sz( %lg )"};
            Text += Fmt(One[i], S[i]);
        } else if (Axes > 1) {
            bool Uniform = std::fabs(S[0] - S[1]) < ScaleTol && std::fabs(S[0] - S[2]) < ScaleTol;
            Text += Uniform ? Fmt(" * sc( %lg )", S[0]) : Fmt(" * scale( vector( %lg, %lg, %lg ))", S[0], S[1], S[2]);
        }
    }
    MatTranslateFactorMatrix(Mat, T);
    for (int i = 0; i < 3; i++)
        T[i] = Clean(T[i], 0.0);
    int Moved = (T[0] != 0.0) + (T[1] != 0.0) + (T[2] != 0.0);
    if (Moved == 1) {
        int i = T[0] != 0.0 ? 0 : T[1] != 0.0 ? 1 : 2;
        static const char *const One[3] = {" * tx( %lg )", " * ty( %lg )", " * tz( %lg )"};
        Text += Fmt(One[i], T[i]);
    } else if (Moved > 1)
        Text += Fmt(" * trans( vector( %lg, %lg, %lg ))", T[0], T[1], T[2]);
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
