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

/* The front view's map as its axes at the origin show it: the column of */
/* the y axis (the pixels Green), the row of the x axis (RedAxis) and    */
/* that axis's length, a unit. To be refined by FitMap on a curve.        */
inline ViewMap AxesMap(const std::vector<Pixel> &Green, const std::vector<Pixel> &RedAxis)
{
    auto Mode = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        int Best = v.empty() ? 0 : v[0], Run = 0, BestRun = 0;
        for (size_t i = 0; i < v.size(); i++) {
            Run = i > 0 && v[i] == v[i - 1] ? Run + 1 : 1;
            if (Run > BestRun)
                BestRun = Run, Best = v[i];
        }
        return Best;
    };
    std::vector<int> Cols, Rows;
    for (auto [x, y] : Green)
        Cols.push_back(x);
    for (auto [x, y] : RedAxis)
        Rows.push_back(y);
    const int X0 = Mode(Cols), Y0 = Mode(Rows);
    int Tip = X0;
    for (auto [x, y] : RedAxis)
        if (y == Y0)
            Tip = std::max(Tip, x);
    return {double(X0), double(Y0), double(Tip - X0)};
}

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

/* The map M moved by up to Shift pixels in x and y and scaled by up to  */
/* the share Scale so that the pixels Px lie nearest the curve on        */
/* average, each counted at 3 pixels at most (marks beside the curve     */
/* weigh no more than that): the view's lines are a few pixels wide, and */
/* a map read off their outer pixels or the axes is off by about that.   */
template <typename F>
ViewMap FitMap(const std::vector<Pixel> &Px, ViewMap M, F Curve, double Shift = 3, double Scale = 0.03)
{
    auto Mean = [&](const ViewMap &T) {
        double Sum = 0;
        for (size_t i = 0; i < Px.size(); i += 4)
            Sum += std::min(3.0, FarthestPixel({Px[i]}, T, Curve, 100));
        return Sum;
    };
    /* Coarse steps of a pixel and a percent, then quarters about the best. */
    ViewMap Best = M;
    double BestMean = Mean(M);
    auto Search = [&](ViewMap C, double Dx, double Dk, double Step, double KStep) {
        for (double dx = -Dx; dx <= Dx + 1e-9; dx += Step)
            for (double dy = -Dx; dy <= Dx + 1e-9; dy += Step)
                for (double k = -Dk; k <= Dk + 1e-9; k += KStep) {
                    const ViewMap T{C.Left + dx, C.Base + dy, C.Unit * (1 + k)};
                    const double m = Mean(T);
                    if (m < BestMean)
                        Best = T, BestMean = m;
                }
    };
    Search(M, Shift, Scale, 1, 0.01);
    Search(Best, 1, 0.01, 0.25, 0.0025);
    return Best;
}

} // namespace tarvex_app

#endif /* TARVEX_APP_VIEW_CURVE_H */
