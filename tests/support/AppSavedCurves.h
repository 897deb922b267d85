/* Curves of the scene files the program saves, read and evaluated here,
 * independently of the kernel: the Cox-de Boor recursion on the saved
 * homogeneous control points. */
#ifndef TARVEX_APP_SAVED_CURVES_H
#define TARVEX_APP_SAVED_CURVES_H

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "AppPluginSteps.h"

namespace tarvex_app {

/* The B-spline basis of order k over knots KV at t (in the domain, the  */
/* last span closed at its end): one value per control point.              */
inline std::vector<double> BsplineBasis(const std::vector<double> &KV, int k, double t)
{
    const int Len = static_cast<int>(KV.size()) - k;
    const double Lo = KV[k - 1], Hi = KV[Len];
    t = std::min(std::max(t, Lo), Hi - 1e-15 * (Hi - Lo));
    std::vector<double> N(KV.size() - 1, 0.0);
    for (size_t i = 0; i + 1 < KV.size(); i++)
        N[i] = KV[i] <= t && t < KV[i + 1] ? 1.0 : 0.0;
    for (int p = 2; p <= k; p++)
        for (size_t i = 0; i + p < KV.size(); i++) {
            double a = KV[i + p - 1] > KV[i] ? (t - KV[i]) / (KV[i + p - 1] - KV[i]) * N[i] : 0.0;
            double b = KV[i + p] > KV[i + 1] ? (KV[i + p] - t) / (KV[i + p] - KV[i + 1]) * N[i + 1] : 0.0;
            N[i] = a + b;
        }
    N.resize(Len);
    return N;
}

/* A curve as the scene file writes it, evaluated here by the Cox-de Boor */
/* recursion on its homogeneous control points.                           */
struct SavedCrv {
    bool Rational = false, Bezier = false;
    int Dim = 0, Len = 0, Order = 0;
    std::vector<double> KV;
    std::vector<std::vector<double>> Pts; /* Weight first when rational. */

    double Min() const { return KV[Order - 1]; }
    double Max() const { return KV[Len]; }
    /* The Euclidean point at t. */
    std::vector<double> At(double t) const
    {
        const std::vector<double> N = BsplineBasis(KV, Order, t);
        std::vector<double> H(Dim + 1, 0.0);
        for (int i = 0; i < Len; i++)
            for (int c = 0; c <= Dim; c++)
                H[c] += N[i] * (Rational ? Pts[i][c] : (c == 0 ? 1.0 : Pts[i][c - 1]));
        std::vector<double> E(Dim);
        for (int c = 0; c < Dim; c++)
            E[c] = H[c + 1] / H[0];
        return E;
    }
    /* The point at the share s of the domain. */
    std::vector<double> AtShare(double s) const { return At(Min() + s * (Max() - Min())); }
};

/* The numbers of the bracketed group that starts at At, after its       */
/* keyword of Skip characters, up to the first bracket inside it; At     */
/* moves past the group's opening bracket.                                 */
inline std::vector<double> Numbers(const std::string &Text, size_t &At, size_t Skip = 0)
{
    std::vector<double> V;
    std::istringstream In(Text.substr(At + 1 + Skip, Text.find_first_of("[]", At + 1) - At - 1 - Skip));
    double x;
    while (In >> x)
        V.push_back(x);
    At++;
    return V;
}

inline SavedCrv CurveAt(const std::string &Scene, size_t At);

/* Where the object named Name (its unique suffix aside) starts in a     */
/* saved scene: the one whose next record is its curve (not a display    */
/* copy); npos when there is none.                                         */
inline size_t CurveObjectAt(const std::string &Scene, const std::string &Name)
{
    return SavedObjectAt(Scene, Name, "[CURVE");
}

/* The curve of the object named Name in a saved scene; Len 0 when there */
/* is none.                                                                 */
inline SavedCrv SavedCurve(const std::string &Scene, const std::string &Name)
{
    const size_t At = CurveObjectAt(Scene, Name);
    return At == std::string::npos ? SavedCrv() : CurveAt(Scene, Scene.find("[CURVE", At));
}

/* The curve record that starts at At in a saved scene.                    */
inline SavedCrv CurveAt(const std::string &Scene, size_t At)
{
    SavedCrv C;
    std::istringstream Head(Scene.substr(At + 6, 40));
    std::string Kind, Type;
    Head >> Kind >> Type;
    C.Bezier = Kind == "BEZIER";
    C.Rational = Type[0] == 'P';
    C.Dim = std::stoi(Type.substr(1));
    At = Scene.find("[DIR", At);
    std::istringstream Dir(Scene.substr(At + 4, 40));
    Dir >> C.Len >> C.Order;
    if (C.Bezier) {
        C.KV.assign(C.Len, 0.0);
        C.KV.insert(C.KV.end(), C.Len, 1.0);
    } else {
        At = Scene.find("[KV", At);
        C.KV = Numbers(Scene, At, 2);
    }
    /* Past the direction's closing bracket, one group per point.          */
    At = Scene.find(']', At);
    if (!C.Bezier)
        At = Scene.find(']', At + 1);
    for (int i = 0; i < C.Len; i++) {
        At = Scene.find('[', At);
        C.Pts.push_back(Numbers(Scene, At));
    }
    return C;
}

/* The smallest distance from (x, y) to the curve's points at N + 1 even */
/* parameters.                                                              */
inline double DistTo(const SavedCrv &C, double x, double y, int N = 40000)
{
    double Best = 1e300;
    for (int k = 0; k <= N; k++) {
        const std::vector<double> P = C.AtShare(k / double(N));
        Best = std::min(Best, std::hypot(P[0] - x, P[1] - y));
    }
    return Best;
}

/* The distance from (x, y) to the curve, to the precision of the         */
/* arithmetic: dense samples, then golden section about the best.          */
inline double NearestDist(const SavedCrv &C, double x, double y)
{
    auto D = [&](double s) {
        const std::vector<double> P = C.AtShare(std::min(1.0, std::max(0.0, s)));
        return std::hypot(P[0] - x, P[1] - y);
    };
    const int N = 4000;
    int Best = 0;
    for (int k = 1; k <= N; k++)
        if (D(k / double(N)) < D(Best / double(N)))
            Best = k;
    double Lo = (Best - 1.0) / N, Hi = (Best + 1.0) / N;
    for (int It = 0; It < 200; It++) {
        const double a = Lo + (Hi - Lo) / 3, b = Hi - (Hi - Lo) / 3;
        if (D(a) < D(b))
            Hi = b;
        else
            Lo = a;
    }
    return D((Lo + Hi) / 2);
}

/* The curves of the result object named Name (a chain), in order.        */
inline std::vector<SavedCrv> SavedChain(const std::string &Scene, const std::string &Name)
{
    std::vector<SavedCrv> Out;
    size_t At = CurveObjectAt(Scene, Name);
    if (At == std::string::npos)
        return Out;
    const size_t End = std::min(Scene.find("[OBJECT", At), Scene.find("\n]", At));
    for (At = Scene.find("[CURVE", At); At < End; At = Scene.find("[CURVE", At + 1))
        Out.push_back(CurveAt(Scene, At));
    return Out;
}

} // namespace tarvex_app

#endif /* TARVEX_APP_SAVED_CURVES_H */
