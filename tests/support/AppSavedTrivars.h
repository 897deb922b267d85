/* Trivariates of the scene files the program saves (and of the data files
 * the tests write), read and evaluated here, independently of the kernel:
 * the tensor product of Cox-de Boor bases on the homogeneous control
 * points. */
#ifndef TARVEX_APP_SAVED_TRIVARS_H
#define TARVEX_APP_SAVED_TRIVARS_H

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "AppSavedCurves.h"

namespace tarvex_app {

struct SavedTV {
    bool Rational = false, Bezier = false;
    int Dim = 0;
    std::array<int, 3> Len{}, Order{};
    std::array<std::vector<double>, 3> KV;
    /* Weight first when rational; u fastest, then v, then w.              */
    std::vector<std::vector<double>> Pts;

    bool Valid() const { return Len[0] > 0; }
    double Min(int d) const { return KV[d][Order[d] - 1]; }
    double Max(int d) const { return KV[d][Len[d]]; }
    /* The Euclidean point at (u, v, w). */
    std::vector<double> At(double u, double v, double w) const
    {
        const std::vector<double> N[3] = {BsplineBasis(KV[0], Order[0], u), BsplineBasis(KV[1], Order[1], v),
                                          BsplineBasis(KV[2], Order[2], w)};
        std::vector<double> H(Dim + 1, 0.0);
        for (int k = 0; k < Len[2]; k++)
            for (int j = 0; j < Len[1]; j++)
                for (int i = 0; i < Len[0]; i++) {
                    const double B = N[0][i] * N[1][j] * N[2][k];
                    if (B == 0.0)
                        continue;
                    const std::vector<double> &P = Pts[i + Len[0] * (j + Len[1] * k)];
                    for (int c = 0; c <= Dim; c++)
                        H[c] += B * (Rational ? P[c] : (c == 0 ? 1.0 : P[c - 1]));
                }
        std::vector<double> E(Dim);
        for (int c = 0; c < Dim; c++)
            E[c] = H[c + 1] / H[0];
        return E;
    }
    /* The point at the shares (a, b, c) of the three domains. */
    std::vector<double> AtShare(double a, double b, double c) const
    {
        return At(Min(0) + a * (Max(0) - Min(0)), Min(1) + b * (Max(1) - Min(1)), Min(2) + c * (Max(2) - Min(2)));
    }
    /* The record as a data file writes it, every digit kept. */
    std::string Text() const
    {
        std::ostringstream T;
        T.precision(17);
        T << "[TRIVAR " << (Bezier ? "BEZIER " : "BSPLINE ") << (Rational ? "P" : "E") << Dim;
        for (int d = 0; d < 3; d++) {
            T << " [DIR " << Len[d] << " " << Order[d];
            if (!Bezier) {
                T << " [KV";
                for (double k : KV[d])
                    T << " " << k;
                T << "]";
            }
            T << "]";
        }
        for (const std::vector<double> &P : Pts) {
            T << "\n    [";
            for (size_t c = 0; c < P.size(); c++)
                T << (c > 0 ? " " : "") << P[c];
            T << "]";
        }
        T << "]";
        return T.str();
    }
};

/* The trivariate record that starts at At in a saved scene. */
inline SavedTV TrivarAt(const std::string &Scene, size_t At)
{
    SavedTV T;
    std::istringstream Head(Scene.substr(At + 7, 40));
    std::string Kind, Type;
    Head >> Kind >> Type;
    T.Bezier = Kind == "BEZIER";
    T.Rational = Type[0] == 'P';
    T.Dim = std::stoi(Type.substr(1));
    for (int d = 0; d < 3; d++) {
        At = Scene.find("[DIR", At);
        std::istringstream Dir(Scene.substr(At + 4, 40));
        Dir >> T.Len[d] >> T.Order[d];
        if (T.Bezier) {
            T.KV[d].assign(T.Order[d], 0.0);
            T.KV[d].insert(T.KV[d].end(), T.Order[d], 1.0);
            At = Scene.find(']', At);
        } else {
            At = Scene.find("[KV", At);
            T.KV[d] = Numbers(Scene, At, 2);
            At = Scene.find(']', Scene.find(']', At) + 1);
        }
    }
    for (int i = 0; i < T.Len[0] * T.Len[1] * T.Len[2]; i++) {
        At = Scene.find('[', At);
        T.Pts.push_back(Numbers(Scene, At));
    }
    return T;
}

/* The trivariates of the object named Name (a chain), in order; none when */
/* the scene has no such object.                                            */
inline std::vector<SavedTV> SavedTrivars(const std::string &Scene, const std::string &Name)
{
    std::vector<SavedTV> Out;
    size_t At = SavedObjectAt(Scene, Name, "[TRIVAR");
    if (At == std::string::npos)
        return Out;
    const size_t End = std::min(Scene.find("[OBJECT", At + 1), Scene.find("\n]", At));
    for (At = Scene.find("[TRIVAR", At); At < End; At = Scene.find("[TRIVAR", At + 1))
        Out.push_back(TrivarAt(Scene, At));
    return Out;
}

} // namespace tarvex_app

#endif /* TARVEX_APP_SAVED_TRIVARS_H */
