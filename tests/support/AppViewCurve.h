/* A curve a view draws, held against its mathematics: the map of the    */
/* front view (x right, y up) onto the screen's pixels, and how far the   */
/* pixels drawn and the curve's samples lie from one another.             */
#ifndef TARVEX_APP_VIEW_CURVE_H
#define TARVEX_APP_VIEW_CURVE_H

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace tarvex_app {

/* The front view's pixels: x = 0 shows at the column Left, y = 0 at the */
/* row Base, Unit pixels to a unit.                                       */
struct ViewMap {
    double Left = 0, Base = 0, Unit = 1;

    double X(double x) const { return Left + x * Unit; }
    double Y(double y) const { return Base - y * Unit; }
    /* The pixel of (x, y) as xdotool takes it ("x y"). */
    std::string At(double x, double y) const
    {
        return std::to_string(static_cast<int>(std::lround(X(x)))) + " " +
               std::to_string(static_cast<int>(std::lround(Y(y))));
    }
};

using Pixel = std::pair<int, int>;

/* The pixels of Curve(s) at N + 1 even s from 0 to 1 (Curve gives x, y). */
template <typename F> std::vector<std::pair<double, double>> CurvePixels(const ViewMap &M, F Curve, int N)
{
    std::vector<std::pair<double, double>> S;
    for (int k = 0; k <= N; k++) {
        const auto P = Curve(k / double(N));
        S.emplace_back(M.X(P[0]), M.Y(P[1]));
    }
    return S;
}

/* The farthest of the curve's samples from the nearest pixel of Px, in */
/* pixels: large when the view does not draw part of the curve.          */
template <typename F> double FarthestSample(const std::vector<Pixel> &Px, const ViewMap &M, F Curve, int N = 200)
{
    double Worst = 0;
    for (auto [x, y] : CurvePixels(M, Curve, N)) {
        double Best = 1e300;
        for (auto [px, py] : Px)
            Best = std::min(Best, std::hypot(px - x, py - y));
        Worst = std::max(Worst, Best);
    }
    return Worst;
}

/* The farthest pixel of Px from the curve (its polyline of N segments), */
/* in pixels: large when the view draws the curve elsewhere.              */
template <typename F> double FarthestPixel(const std::vector<Pixel> &Px, const ViewMap &M, F Curve, int N = 400)
{
    const auto S = CurvePixels(M, Curve, N);
    double Worst = 0;
    for (auto [px, py] : Px) {
        double Best = 1e300;
        for (size_t k = 0; k + 1 < S.size(); k++) {
            const double dx = S[k + 1].first - S[k].first, dy = S[k + 1].second - S[k].second;
            const double L2 = dx * dx + dy * dy;
            const double t =
                L2 > 0 ? std::clamp(((px - S[k].first) * dx + (py - S[k].second) * dy) / L2, 0.0, 1.0) : 0.0;
            Best = std::min(Best, std::hypot(px - S[k].first - t * dx, py - S[k].second - t * dy));
        }
        Worst = std::max(Worst, Best);
    }
    return Worst;
}

/* The map M moved by up to 3 pixels in x and y and scaled by up to 3 %  */
/* so that the pixels Px lie nearest the curve on average: the view's    */
/* lines are a few pixels wide, and a map read off their outer pixels is */
/* off by about half of that.                                             */
template <typename F> ViewMap FitMap(const std::vector<Pixel> &Px, ViewMap M, F Curve)
{
    auto Mean = [&](const ViewMap &T) {
        double Sum = 0;
        for (size_t i = 0; i < Px.size(); i += 4)
            Sum += FarthestPixel({Px[i]}, T, Curve, 100);
        return Sum;
    };
    ViewMap Best = M;
    double BestMean = Mean(M);
    for (double dx = -3; dx <= 3; dx += 0.5)
        for (double dy = -3; dy <= 3; dy += 0.5)
            for (double k = -0.03; k <= 0.03; k += 0.005) {
                const ViewMap T{M.Left + dx, M.Base + dy, M.Unit * (1 + k)};
                const double m = Mean(T);
                if (m < BestMean)
                    Best = T, BestMean = m;
            }
    return Best;
}

} // namespace tarvex_app

#endif /* TARVEX_APP_VIEW_CURVE_H */
