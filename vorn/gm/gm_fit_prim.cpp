/* Fitting planes, spheres, cylinders, circles and cones to the vertices of
 * a polygon mesh with outliers: sampled minimal sets propose candidates,
 * the one with the least truncated squared error wins, and Levenberg-
 * Marquardt over the geometric distances of its inliers refines it. */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include <Eigen/Dense>

#include "gm/gm_mesh_topo.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace {

using Vec3 = Eigen::Vector3d;
using Params = Eigen::Matrix<VrnRType, 7, 1>;

struct Sample {
    Vec3 P, N; /* N unit, or zero when the point has no normal. */
};

// A request of zero or fewer iterations gets the default; a larger one than the maximum is cut to
// it.
constexpr int DefaultIters = 500, MaxIters = 100000;

/* A small generator with a fixed seed: results must not vary by run or by */
/* standard library.                                                        */
class Rand {
public:
    uint32_t Next()
    {
        // Each xor-shift is invertible, so a nonzero state never becomes zero, where the generator
        // would stick. The high half of the state is returned.
        State ^= State << 13;
        State ^= State >> 7;
        State ^= State << 17;
        return (uint32_t)(State >> 32);
    }

private:
    uint64_t State = 0x9e3779b97f4a7c15ull;
};

Vec3 P3(const Params &x, int i)
{
    return Vec3(x[i], x[i + 1], x[i + 2]);
}

/* Signed distance of P from the shape (its size for non-planar residuals). */
VrnRType Residual(int Shape, const Params &x, const Vec3 &P)
{
    // The parameter layouts: plane normal 0-2 and offset 3; sphere centre 0-2 and radius 3;
    // cylinder axis point 0-2, axis direction 3-5 and radius 6; circle centre 0-1 and radius 2,
    // with z ignored; cone apex 0-2, axis direction 3-5 and half-angle 6. Directions are divided
    // by their length here because the difference steps in Refine take them off unit length.
    switch (Shape) {
    case GM_FIT_PLANE: return (P3(x, 0).dot(P) + x[3]) / P3(x, 0).norm();
    case GM_FIT_SPHERE: return (P - P3(x, 0)).norm() - x[3];
    case GM_FIT_CYLINDER: return (P - P3(x, 0)).cross(P3(x, 3)).norm() / P3(x, 3).norm() - x[6];
    case GM_FIT_CIRCLE: return std::hypot(P[0] - x[0], P[1] - x[1]) - x[2];
    default: { /* Cone: distance from the generator in the point's axial plane. */
        const Vec3 v = P - P3(x, 0), d = P3(x, 3).normalized();
        // h is the height along the axis and Rho the distance from it. At a half-angle of 45
        // degrees, h = 1 and Rho = 1 give 0, while h = -1 and Rho = 1 give about 1.41: only the
        // side the axis points to counts as the cone.
        const VrnRType h = v.dot(d), Rho = (v - h * d).norm();
        return Rho * std::cos(x[6]) - h * std::sin(x[6]);
    }
    }
}

/* Minimal sample sizes; cylinders and cones use the normals. */
int SampleSize(int Shape)
{
    // This table and those in MinPoints and GMFitModelNumParams are indexed by the shape code, in
    // the order plane, sphere, cylinder, circle, cone, and must change together.
    static const int Size[] = {3, 4, 2, 3, 3};
    return Size[Shape];
}

/* Fewest points for a determined refinement. */
int MinPoints(int Shape)
{
    // Each point gives one equation, so these are the shapes' true degrees of freedom, not their
    // parameter counts: a cylinder stores 7 numbers, but its axis length and the point's place
    // along the axis are arbitrary, leaving 5.
    static const int Min[] = {3, 4, 5, 3, 6};
    return Min[Shape];
}

/* The centre of the sphere (or XY circle, Dim 2) through Dim + 1 points. */
std::optional<Vec3> Circumcentre(const Sample *S, int Dim)
{
    // Equating the squared distances from the centre to S[0] and to S[i + 1] cancels the quadratic
    // term and leaves one linear equation per row. The points (0,0), (2,0), (0,2) give 4x = 4 and
    // 4y = 4, so the centre is (1,1). With Dim 2 the identity's last row stays, which keeps the
    // matrix invertible and sets z to 0.
    Eigen::Matrix3d A = Eigen::Matrix3d::Identity();
    Vec3 b = Vec3::Zero();
    for (int i = 0; i < Dim; i++) {
        const Vec3 d = S[i + 1].P - S[0].P;
        A.row(i).head(Dim) = 2.0 * d.head(Dim).transpose();
        if (Dim == 2)
            A(i, 2) = 0.0;
        b[i] = S[i + 1].P.head(Dim).squaredNorm() - S[0].P.head(Dim).squaredNorm();
    }
    const Eigen::FullPivLU<Eigen::Matrix3d> LU(A);
    // Collinear points in the circle case, or coplanar ones in the sphere case, have no unique
    // centre.
    if (!LU.isInvertible())
        return std::nullopt;
    Vec3 c = LU.solve(b);
    if (Dim == 2)
        c[2] = 0.0;
    return c.allFinite() ? std::optional<Vec3>(c) : std::nullopt;
}

/* The shape through a minimal sample, if it is not degenerate. */
std::optional<Params> Candidate(int Shape, const Sample *S)
{
    Params x = Params::Zero();
    switch (Shape) {
    case GM_FIT_PLANE: {
        const Vec3 n = (S[1].P - S[0].P).cross(S[2].P - S[0].P);
        // Written as a negated comparison so that a NaN length is rejected along with collinear
        // points.
        if (!(n.norm() > 0.0) || !n.allFinite())
            return std::nullopt;
        x << n.normalized(), -n.normalized().dot(S[0].P), 0, 0, 0;
        return x;
    }
    case GM_FIT_SPHERE:
    case GM_FIT_CIRCLE: {
        const int Dim = Shape == GM_FIT_SPHERE ? 3 : 2;
        const std::optional<Vec3> c = Circumcentre(S, Dim);
        if (!c)
            return std::nullopt;
        const VrnRType r = (S[0].P - *c).head(Dim).norm();
        if (Dim == 3)
            x << *c, r, 0, 0, 0;
        else
            x << (*c)[0], (*c)[1], r, 0, 0, 0, 0;
        return x;
    }
    case GM_FIT_CYLINDER: {
        /* The axis is normal to both normals; in the plane across it  */
        /* the normal lines meet at the axis.                          */
        const Vec3 d = S[0].N.cross(S[1].N);
        // For unit normals this length is the sine of the angle between them; below 0.02, about
        // 1.1 degrees, the axis direction would be mostly noise.
        if (d.norm() < 0.02)
            return std::nullopt;
        const Vec3 D = d.normalized();
        auto Flat = [&](const Vec3 &v) { return Vec3(v - v.dot(D) * D); };
        const Vec3 p1 = Flat(S[0].P), p2 = Flat(S[1].P), n1 = Flat(S[0].N), n2 = Flat(S[1].N);
        Eigen::Matrix<VrnRType, 3, 2> A;
        A << n1, -n2;
        // Solves p1 + s n1 = p2 + t n2 by least squares, three equations for two unknowns. s and t
        // may be negative, so normals may point in or out: p1 = n1 = (1,0) and p2 = n2 = (0,1)
        // give s = t = -1, the centre (0,0) and radius 1.
        const Eigen::Vector2d st = A.colPivHouseholderQr().solve(p2 - p1);
        const Vec3 c = p1 + st[0] * n1;
        x << c, D, 0.5 * ((p1 - c).norm() + (p2 - c).norm());
        return x.allFinite() ? std::optional<Params>(x) : std::nullopt;
    }
    default: {
        /* The apex lies on the three tangent planes; the unit vectors  */
        /* from it to the points make equal angles with the axis.       */
        Eigen::Matrix3d A;
        Vec3 b;
        for (int i = 0; i < 3; i++) {
            A.row(i) = S[i].N.transpose();
            b[i] = S[i].N.dot(S[i].P);
        }
        const Eigen::FullPivLU<Eigen::Matrix3d> LU(A);
        if (!LU.isInvertible())
            return std::nullopt;
        const Vec3 Apex = LU.solve(b);
        Vec3 u[3];
        for (int i = 0; i < 3; i++) {
            if (!((S[i].P - Apex).norm() > 0.0))
                return std::nullopt;
            u[i] = (S[i].P - Apex).normalized();
        }
        // The tips of the three unit vectors lie on a circle around the axis, so the normal of the
        // plane through them is the axis direction. It is then turned towards the points, which
        // keeps the half-angle at or below 90 degrees.
        Vec3 D = (u[1] - u[0]).cross(u[2] - u[0]);
        if (!(D.norm() > 1e-9))
            return std::nullopt;
        D.normalize();
        if (D.dot(u[0]) < 0.0)
            D = -D;
        const VrnRType Alpha = std::acos(std::clamp(D.dot(u[0]), -1.0, 1.0));
        // Half-angles within 0.001 radian of a line or of a flat plane are refused.
        if (!(Alpha > 1e-3 && Alpha < M_PI / 2 - 1e-3))
            return std::nullopt;
        x << Apex, D, Alpha;
        return x.allFinite() ? std::optional<Params>(x) : std::nullopt;
    }
    }
}

/* Truncated squared error: outliers cost Tol^2 each. */
VrnRType Cost(int Shape, const Params &x, const std::vector<Sample> &Pts, VrnRType Tol)
{
    VrnRType c = 0.0;
    // With Tol 0.1, residuals of 0.05 and 3 cost 0.0025 and 0.01, so a far outlier weighs no more
    // than a point just out of tolerance.
    for (const Sample &s : Pts)
        c += std::min(std::pow(Residual(Shape, x, s.P), 2), Tol * Tol);
    return c;
}

/* Directions unit, radii and angles positive, axis points central. */
void Normalise(int Shape, Params &x, const std::vector<Sample> &Pts)
{
    switch (Shape) {
    case GM_FIT_PLANE: {
        const VrnRType L = P3(x, 0).norm();
        // The offset is scaled along with the normal, which leaves the plane itself unchanged.
        x.head(4) /= L;
        break;
    }
    case GM_FIT_SPHERE: x[3] = std::fabs(x[3]); break;
    case GM_FIT_CIRCLE: x[2] = std::fabs(x[2]); break;
    case GM_FIT_CYLINDER: {
        const Vec3 D = P3(x, 3).normalized();
        Vec3 c = Vec3::Zero();
        for (const Sample &s : Pts)
            c += s.P;
        c /= (VrnRType)Pts.size();
        // Slides the axis point along the axis to the foot of the points' centroid, which does not
        // change the cylinder but stops the point drifting. The centroid needs a non-empty Pts.
        const Vec3 P = P3(x, 0) + (c - P3(x, 0)).dot(D) * D;
        x << P, D, std::fabs(x[6]);
        break;
    }
    default: {
        /* (D, -Alpha) is the cone (-D, Alpha). */
        const VrnRType s = x[6] < 0.0 ? -1.0 : 1.0;
        x.segment(3, 3) = s * P3(x, 3).normalized();
        x[6] = std::fabs(x[6]);
        break;
    }
    }
}

/* Levenberg-Marquardt on the residuals of Pts, by central differences. */
void Refine(int Shape, Params &x, const std::vector<Sample> &Pts)
{
    // Only the first n parameters are varied; the rest of the vector stays as Candidate left it.
    const int n = GMFitModelNumParams(Shape), m = (int)Pts.size();
    auto Res = [&](const Params &y) {
        Eigen::VectorXd r(m);
        for (int i = 0; i < m; i++)
            r[i] = Residual(Shape, y, Pts[i].P);
        return r;
    };
    VrnRType Lambda = 1e-3;
    Eigen::VectorXd r = Res(x);
    for (int It = 0; It < 50; It++) {
        Eigen::MatrixXd J(m, n);
        for (int j = 0; j < n; j++) {
            // The step grows with the parameter, so that adding it is not lost in rounding: 1e-7
            // up to a magnitude of 1, 1e-4 at 1000.
            const VrnRType h = 1e-7 * std::max(1.0, std::fabs(x[j]));
            Params xp = x, xm = x;
            xp[j] += h;
            xm[j] -= h;
            J.col(j) = (Res(xp) - Res(xm)) / (2.0 * h);
        }
        const Eigen::MatrixXd JtJ = J.transpose() * J;
        const Eigen::VectorXd g = J.transpose() * r;
        bool Better = false;
        while (Lambda < 1e12 && !Better) {
            Eigen::MatrixXd A = JtJ;
            // Damping is needed even near the solution: the free length of a normal or axis makes
            // JtJ singular. The small constant still damps a parameter whose column is zero.
            A.diagonal() += Lambda * (JtJ.diagonal().array() + 1e-12).matrix();
            const Eigen::VectorXd Step = A.ldlt().solve(-g);
            Params y = x;
            y.head(n) += Step;
            // The trial is normalised before it is measured, so the residuals kept in r belong to
            // exactly the parameters kept in x.
            Normalise(Shape, y, Pts);
            const Eigen::VectorXd ry = Res(y);
            // A step is taken only if it lowers the squared error; a NaN fails the comparison and
            // counts as a failed step. Failures raise Lambda tenfold, giving shorter steps, until
            // 1e12 ends the search.
            if (y.allFinite() && ry.squaredNorm() < r.squaredNorm()) {
                const VrnRType Gain = r.squaredNorm() - ry.squaredNorm();
                x = y;
                r = ry;
                // The floor keeps Lambda above zero, from where multiplying by ten could not raise
                // it again.
                Lambda = std::max(Lambda / 10.0, 1e-12);
                Better = true;
                if (Gain <= 1e-15 * (1.0 + r.squaredNorm()))
                    return;
            } else
                Lambda *= 10.0;
        }
        if (!Better)
            return;
    }
}

std::vector<Sample> Inliers(int Shape, const Params &x, const std::vector<Sample> &Pts, VrnRType Tol)
{
    std::vector<Sample> In;
    for (const Sample &s : Pts)
        if (std::fabs(Residual(Shape, x, s.P)) <= Tol)
            In.push_back(s);
    return In;
}

/* Each welded vertex once, with its own normal or the faces' mean normal. */
std::vector<Sample> FitSamples(const IPPolygonStruct *PPoly, VrnRType &Diag)
{
    const GMMeshTopoStruct T = GMMeshTopo(PPoly, 0.0);
    const std::vector<GMPt3> FaceN = GMAreaNormalsAtVertices(T);
    std::vector<Sample> S(T.Pts.size());
    std::vector<bool> Own(T.Pts.size(), false);
    for (size_t i = 0; i < T.Pts.size(); i++) {
        S[i].P = Vec3(T.Pts[i][0], T.Pts[i][1], T.Pts[i][2]);
        S[i].N = Vec3(FaceN[i][0], FaceN[i][1], FaceN[i][2]);
    }
    for (size_t p = 0; p < T.Rings.size(); p++)
        for (size_t k = 0; k < T.Rings[p].size(); k++) {
            const IPVertexStruct *V = T.Rings[p][k];
            const int Id = T.Ids[p][k];
            // Several corners can share one welded point; the first that carries its own normal
            // wins, and later ones are ignored.
            if ((V->Tags & IP_VRTX_NORMAL_TAG) && !Own[Id]) {
                S[Id].N = Vec3(V->Normal[0], V->Normal[1], V->Normal[2]);
                Own[Id] = true;
            }
        }
    Vec3 Lo = Vec3::Constant(HUGE_VAL), Hi = Vec3::Constant(-HUGE_VAL);
    for (Sample &s : S) {
        // A missing or non-finite normal becomes exactly zero, the mark by which
        // GMFitObjectWithOutliers leaves the point out of cylinder and cone samples.
        s.N = s.N.norm() > 0.0 && s.N.allFinite() ? Vec3(s.N.normalized()) : Vec3::Zero();
        Lo = Lo.cwiseMin(s.P);
        Hi = Hi.cwiseMax(s.P);
    }
    // Without points the box is still inverted and infinite, so its diagonal is set to 0.
    Diag = S.empty() ? 0.0 : (Hi - Lo).norm();
    return S;
}

} // namespace

int GMFitModelNumParams(int ShapeCode)
{
    static const int Num[] = {4, 4, 7, 3, 7};
    // The 0 for an unknown code also serves GMFitObjectWithOutliers as its validity test.
    return ShapeCode >= 0 && ShapeCode <= GM_FIT_CONE ? Num[ShapeCode] : 0;
}

// Returns the root mean square distance of the inliers, or VORN_INFNTY on failure. ModelParams
// needs room for GMFitModelNumParams values and is written only once a candidate has been found.
VrnRType GMFitObjectWithOutliers(const IPPolygonStruct *PPoly, int ShapeCode, VrnRType *ModelParams, VrnRType Tolerance,
                                 int NumOfIters)
{
    if (GMFitModelNumParams(ShapeCode) == 0 || ModelParams == NULL)
        return VORN_INFNTY;
    VrnRType Diag;
    const std::vector<Sample> Pts = FitSamples(PPoly, Diag);
    if ((int)Pts.size() < MinPoints(ShapeCode)) {
        VornFatalError("GMFitObjectWithOutliers: too few points to fit the shape.");
        return VORN_INFNTY;
    }
    // Without a usable tolerance, 1% of the bounding box diagonal is taken: 0.5 for a diagonal of
    // 50.
    const VrnRType Tol = Tolerance > 0.0 && std::isfinite(Tolerance) ? Tolerance : 0.01 * Diag;
    const bool NeedNormals = ShapeCode == GM_FIT_CYLINDER || ShapeCode == GM_FIT_CONE;
    std::vector<int> Usable;
    // Only the sampling is limited to points with normals; cost, inliers and refinement use
    // distances alone and so take in the others too.
    for (size_t i = 0; i < Pts.size(); i++)
        if (!NeedNormals || Pts[i].N.squaredNorm() > 0.0)
            Usable.push_back((int)i);
    const int k = SampleSize(ShapeCode);
    std::optional<Params> Best;
    VrnRType BestCost = HUGE_VAL;
    Rand R;
    const int Iters = NumOfIters > 0 ? std::min(NumOfIters, MaxIters) : DefaultIters;
    // With fewer usable points than a sample needs, no round runs and the search ends in the
    // failure below. The same condition lets the redrawing of duplicates finish.
    for (int It = 0; It < Iters && (int)Usable.size() >= k; It++) {
        Sample S[4];
        int Picked[4];
        for (int i = 0; i < k; i++) {
            bool Fresh;
            do {
                Picked[i] = Usable[R.Next() % Usable.size()];
                Fresh = std::find(Picked, Picked + i, Picked[i]) == Picked + i;
            } while (!Fresh);
            S[i] = Pts[Picked[i]];
        }
        const std::optional<Params> x = Candidate(ShapeCode, S);
        if (!x)
            continue;
        const VrnRType c = Cost(ShapeCode, *x, Pts, Tol);
        // The strict comparison keeps the earliest of equal candidates and passes over a NaN cost.
        if (c < BestCost) {
            BestCost = c;
            Best = x;
        }
    }
    if (!Best) {
        VornFatalError("GMFitObjectWithOutliers: no shape fits the points.");
        return VORN_INFNTY;
    }
    Params x = *Best;
    std::vector<Sample> In = Inliers(ShapeCode, x, Pts, Tol);
    // Refining moves the shape, which can gain or lose inliers, so both are repeated up to three
    // times. Too few inliers to determine the shape end the rounds early.
    for (int Round = 0; Round < 3 && (int)In.size() >= MinPoints(ShapeCode); Round++) {
        Refine(ShapeCode, x, In);
        In = Inliers(ShapeCode, x, Pts, Tol);
    }
    // Refine may not have run, so the result is brought to normal form here; with no inliers all
    // points stand in for the centroid.
    Normalise(ShapeCode, x, In.empty() ? Pts : In);
    VrnRType Sum = 0.0;
    for (const Sample &s : In)
        Sum += std::pow(Residual(ShapeCode, x, s.P), 2);
    for (int i = 0; i < GMFitModelNumParams(ShapeCode); i++)
        ModelParams[i] = x[i];
    return In.empty() ? VORN_INFNTY : std::sqrt(Sum / In.size());
}

VrnRType GMFitData(const VrnPtType *Pts, int NumPts, int ShapeCode, VrnRType *ModelParams, VrnRType Tolerance)
{
    if (ShapeCode == GM_FIT_CYLINDER || ShapeCode == GM_FIT_CONE) {
        VornFatalError("GMFitData: cylinders and cones need the points' normals.");
        return VORN_INFNTY;
    }
    if (Pts == NULL || NumPts <= 0) {
        VornFatalError("GMFitData: too few points to fit the shape.");
        return VORN_INFNTY;
    }
    /* The points as the vertices of one polyline. */
    IPVertexStruct *V = NULL;
    // Runs backwards because each new vertex goes in front of the list, which then ends up in
    // array order.
    for (int i = NumPts; i-- > 0;) {
        V = IPAllocVertex2(V);
        std::copy(Pts[i], Pts[i] + 3, V->Coord);
    }
    IPPolygonStruct *Pl = IPAllocPolygon(1, V, NULL);
    // The 0 asks for the default number of iterations.
    const VrnRType Err = GMFitObjectWithOutliers(Pl, ShapeCode, ModelParams, Tolerance, 0);
    IPFreePolygonList(Pl);
    return Err;
}
