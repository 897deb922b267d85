/* Trivariates and surfaces of the scene files the program saves (and of the
 * data files the tests write), read and evaluated here, independently of
 * the kernel: the tensor product of Cox-de Boor bases on the homogeneous
 * control points. */
#ifndef TARVEX_APP_SAVED_TRIVARS_H
#define TARVEX_APP_SAVED_TRIVARS_H

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "AppSavedCurves.h"

namespace tarvex_app {

/* A tensor-product record of N directions (a curve, a surface or a      */
/* trivariate).                                                            */
template <int N> struct SavedTensor {
    bool Rational = false, Bezier = false;
    int Dim = 0;
    std::array<int, N> Len{}, Order{};
    std::array<std::vector<double>, N> KV;
    /* Weight first when rational; the first direction fastest.           */
    std::vector<std::vector<double>> Pts;

    bool Valid() const { return Len[0] > 0; }
    double Min(int d) const { return KV[d][Order[d] - 1]; }
    double Max(int d) const { return KV[d][Len[d]]; }
    /* The homogeneous point (the weight first, 1 when polynomial) at t. */
    std::vector<double> Homogeneous(const std::array<double, N> &t) const
    {
        std::array<std::vector<double>, N> B;
        for (int d = 0; d < N; d++)
            B[d] = BsplineBasis(KV[d], Order[d], t[d]);
        std::vector<double> H(Dim + 1, 0.0);
        for (size_t p = 0; p < Pts.size(); p++) {
            double W = 1.0;
            for (int d = 0, r = static_cast<int>(p); d < N; r /= Len[d], d++)
                W *= B[d][r % Len[d]];
            if (W == 0.0)
                continue;
            for (int c = 0; c <= Dim; c++)
                H[c] += W * (Rational ? Pts[p][c] : (c == 0 ? 1.0 : Pts[p][c - 1]));
        }
        return H;
    }
    /* The Euclidean point at t. */
    std::vector<double> Point(const std::array<double, N> &t) const
    {
        const std::vector<double> H = Homogeneous(t);
        std::vector<double> E(Dim);
        for (int c = 0; c < Dim; c++)
            E[c] = H[c + 1] / H[0];
        return E;
    }
    /* The point at the shares s of the domains. */
    std::vector<double> PointAtShare(const std::array<double, N> &s) const
    {
        std::array<double, N> t;
        for (int d = 0; d < N; d++)
            t[d] = Min(d) + s[d] * (Max(d) - Min(d));
        return Point(t);
    }
    /* The record as a data file writes it, every digit kept. */
    std::string Text() const
    {
        std::ostringstream T;
        T.precision(17);
        T << (N == 3   ? "[TRIVAR "
              : N == 2 ? "[SURFACE "
                       : "[CURVE ")
          << (Bezier ? "BEZIER " : "BSPLINE ") << (Rational ? "P" : "E") << Dim;
        for (int d = 0; d < N; d++) {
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

struct SavedTV : SavedTensor<3> {
    std::vector<double> At(double u, double v, double w) const { return Point({u, v, w}); }
    std::vector<double> AtShare(double a, double b, double c) const { return PointAtShare({a, b, c}); }
};

struct SavedSrf : SavedTensor<2> {
    std::vector<double> At(double u, double v) const { return Point({u, v}); }
    std::vector<double> AtShare(double a, double b) const { return PointAtShare({a, b}); }
};

/* A record of N directions over uniform open knots on [0, 1], of the     */
/* given lengths and orders, its control point at the mesh index I F(I)   */
/* (the weight first when Rational).                                       */
template <class T, int N>
T UniformRecord(std::array<int, N> Len, std::array<int, N> Order, int Dim, bool Rational,
                const std::function<std::vector<double>(const std::array<int, N> &)> &F)
{
    T R;
    R.Len = Len;
    R.Order = Order;
    R.Dim = Dim;
    R.Rational = Rational;
    int Count = 1;
    for (int d = 0; d < N; d++) {
        const int Inner = Len[d] - Order[d];
        R.KV[d].assign(Order[d], 0.0);
        for (int i = 1; i <= Inner; i++)
            R.KV[d].push_back(i / double(Inner + 1));
        R.KV[d].insert(R.KV[d].end(), Order[d], 1.0);
        Count *= Len[d];
    }
    for (int p = 0; p < Count; p++) {
        std::array<int, N> I;
        for (int d = 0, r = p; d < N; r /= Len[d], d++)
            I[d] = r % Len[d];
        R.Pts.push_back(F(I));
    }
    return R;
}

/* A B-spline trivariate over [0, 1]^3 with uniform open knots, its       */
/* control point (i, j, k) F(i, j, k).                                     */
inline SavedTV MakeTV(std::array<int, 3> Len, std::array<int, 3> Order, int Dim, bool Rational,
                      const std::function<std::vector<double>(int, int, int)> &F)
{
    return UniformRecord<SavedTV, 3>(Len, Order, Dim, Rational,
                                     [&](const std::array<int, 3> &I) { return F(I[0], I[1], I[2]); });
}

/* The same for a surface over [0, 1]^2, its control point (i, j) F(i, j). */
inline SavedSrf MakeSrf(std::array<int, 2> Len, std::array<int, 2> Order, int Dim, bool Rational,
                        const std::function<std::vector<double>(int, int)> &F)
{
    return UniformRecord<SavedSrf, 2>(Len, Order, Dim, Rational,
                                      [&](const std::array<int, 2> &I) { return F(I[0], I[1]); });
}

/* A data file of one object named Name holding Record. */
inline std::string DataFile(const std::string &Name, const std::string &Record)
{
    return "[OBJECT " + Name + "\n    " + Record + "\n]\n";
}

/* The record of N directions that starts at At in a saved scene. */
template <class T, int N> T TensorAt(const std::string &Scene, size_t At)
{
    T R;
    std::istringstream Head(Scene.substr(Scene.find(' ', At), 40));
    std::string Kind, Type;
    Head >> Kind >> Type;
    R.Bezier = Kind == "BEZIER";
    R.Rational = Type[0] == 'P';
    R.Dim = std::stoi(Type.substr(1));
    int Count = 1;
    for (int d = 0; d < N; d++) {
        At = Scene.find("[DIR", At);
        std::istringstream Dir(Scene.substr(At + 4, 40));
        Dir >> R.Len[d] >> R.Order[d];
        if (R.Bezier) {
            R.KV[d].assign(R.Order[d], 0.0);
            R.KV[d].insert(R.KV[d].end(), R.Order[d], 1.0);
            At = Scene.find(']', At);
        } else {
            At = Scene.find("[KV", At);
            R.KV[d] = Numbers(Scene, At, 2);
            At = Scene.find(']', Scene.find(']', At) + 1);
        }
        Count *= R.Len[d];
    }
    for (int i = 0; i < Count; i++) {
        At = Scene.find('[', At);
        R.Pts.push_back(Numbers(Scene, At));
    }
    return R;
}

/* The trivariate record that starts at At in a saved scene. */
inline SavedTV TrivarAt(const std::string &Scene, size_t At)
{
    return TensorAt<SavedTV, 3>(Scene, At);
}

/* The records (Keyword "[TRIVAR" or "[SURFACE") of the object named Name */
/* (a chain), in order; none when the scene has no such object.           */
template <class T, int N>
std::vector<T> SavedRecords(const std::string &Scene, const std::string &Name, const std::string &Keyword)
{
    std::vector<T> Out;
    size_t At = SavedObjectAt(Scene, Name, Keyword);
    if (At == std::string::npos)
        return Out;
    const size_t End = std::min(Scene.find("[OBJECT", At + 1), Scene.find("\n]", At));
    for (At = Scene.find(Keyword, At); At < End; At = Scene.find(Keyword, At + 1))
        Out.push_back(TensorAt<T, N>(Scene, At));
    return Out;
}

inline std::vector<SavedTV> SavedTrivars(const std::string &Scene, const std::string &Name)
{
    return SavedRecords<SavedTV, 3>(Scene, Name, "[TRIVAR");
}

inline std::vector<SavedSrf> SavedSurfaces(const std::string &Scene, const std::string &Name)
{
    return SavedRecords<SavedSrf, 2>(Scene, Name, "[SURFACE");
}

/* The largest distance between F and G at 1000 parameters of [0, 1]^3   */
/* spread over the domain (ten a direction, off the knots).               */
inline double Deviation(const std::function<std::vector<double>(double, double, double)> &F,
                        const std::function<std::vector<double>(double, double, double)> &G)
{
    double Worst = 0.0;
    for (int s = 0; s < 1000; s++) {
        const double u = (s % 10 + 0.37) / 10, v = (s / 10 % 10 + 0.61) / 10, w = (s / 100 + 0.13) / 10;
        const std::vector<double> a = F(u, v, w), b = G(u, v, w);
        for (size_t c = 0; c < a.size(); c++)
            Worst = std::max(Worst, std::fabs(a[c] - b[c]));
    }
    return Worst;
}

} // namespace tarvex_app

#endif /* TARVEX_APP_SAVED_TRIVARS_H */
