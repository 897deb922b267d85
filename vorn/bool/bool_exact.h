/* Exact signs of polynomial expressions in doubles.
 *
 * A predicate is written once, as a template over its number type, and
 * evaluated first with BoolFiltType (a double with a bound on its error),
 * then, only when that cannot tell the sign, with BoolExpansionClass
 * (an exact sum of non-overlapping doubles). Both support +, - and * and
 * construction from a double. The expansions assume that nothing under-
 * or overflows: the operands are prepared on a grid of 2^-60 in [-1, 1]
 * (bool_solid.h), which keeps every exact term of the predicates here
 * within the doubles' normal range. */
#ifndef BOOL_EXACT_H
#define BOOL_EXACT_H

#include <algorithm>
#include <cmath>
#include <vector>

/* A double and a bound on its distance from the exact value. */
struct BoolFiltType {
    double v = 0, e = 0;

    BoolFiltType() = default;
    BoolFiltType(double x) : v(x) {}
    BoolFiltType(double x, double Err) : v(x), e(Err) {}

    /* Twice the unit roundoff: a generous bound of one rounding, with room */
    /* for the roundings of the bound itself.                               */
    static constexpr double U = 2.220446049250313e-16;

    friend BoolFiltType operator+(const BoolFiltType &a, const BoolFiltType &b)
    {
        double s = a.v + b.v;
        return {s, (a.e + b.e + U * std::fabs(s)) * (1 + U)};
    }
    friend BoolFiltType operator-(const BoolFiltType &a, const BoolFiltType &b)
    {
        double s = a.v - b.v;
        return {s, (a.e + b.e + U * std::fabs(s)) * (1 + U)};
    }
    friend BoolFiltType operator*(const BoolFiltType &a, const BoolFiltType &b)
    {
        double p = a.v * b.v;
        return {p, (std::fabs(a.v) * b.e + std::fabs(b.v) * a.e + a.e * b.e + U * std::fabs(p)) * (1 + 2 * U)};
    }
    BoolFiltType operator-() const { return {-v, e}; }

    /* +1, -1, or 0 when the bound does not settle it (a NaN never does). */
    int Sign() const { return v > e ? 1 : v < -e ? -1 : 0; }
};

/* An exact value as non-overlapping doubles, smallest magnitude first, */
/* without zeros; short ones stay in the object itself.                 */
class BoolExpansionClass {
public:
    BoolExpansionClass() = default;
    BoolExpansionClass(double x)
    {
        if (x != 0)
            Buf[n++] = x;
    }
    BoolExpansionClass(const BoolExpansionClass &o) { CopyFrom(o); }
    BoolExpansionClass(BoolExpansionClass &&o) noexcept { MoveFrom(o); }
    BoolExpansionClass &operator=(const BoolExpansionClass &o)
    {
        if (this != &o)
            CopyFrom(o);
        return *this;
    }
    BoolExpansionClass &operator=(BoolExpansionClass &&o) noexcept
    {
        if (this != &o)
            MoveFrom(o);
        return *this;
    }

    friend BoolExpansionClass operator+(const BoolExpansionClass &a, const BoolExpansionClass &b)
    {
        return Sum(a, b, 1);
    }
    friend BoolExpansionClass operator-(const BoolExpansionClass &a, const BoolExpansionClass &b)
    {
        return Sum(a, b, -1);
    }
    friend BoolExpansionClass operator*(const BoolExpansionClass &a, const BoolExpansionClass &b)
    {
        const BoolExpansionClass &Long = a.n >= b.n ? a : b, &Short = &Long == &a ? b : a;
        BoolExpansionClass r;
        for (int i = 0; i < Short.n; i++)
            r = Sum(r, Long.Scaled(Short.Data()[i]), 1);
        return r;
    }
    BoolExpansionClass operator-() const
    {
        BoolExpansionClass r(*this);
        for (int i = 0; i < r.n; i++)
            r.Data()[i] = -r.Data()[i];
        return r;
    }

    /* The sign of the largest component is the sign of the sum. */
    int Sign() const { return n == 0 ? 0 : Data()[n - 1] > 0 ? 1 : -1; }

private:
    static constexpr int INLINE = 24;
    int n = 0, Cap = INLINE;
    double Buf[INLINE];
    std::vector<double> Big; /* Used once Cap grows past INLINE. */

    double *Data() { return Cap > INLINE ? Big.data() : Buf; }
    const double *Data() const { return Cap > INLINE ? Big.data() : Buf; }
    void Reserve(int m)
    {
        if (m <= Cap)
            return;
        std::vector<double> Grown(static_cast<std::size_t>(m));
        std::copy(Data(), Data() + n, Grown.begin());
        Big.swap(Grown);
        Cap = m;
    }
    void CopyFrom(const BoolExpansionClass &o)
    {
        n = 0;
        Reserve(o.n);
        std::copy(o.Data(), o.Data() + o.n, Data());
        n = o.n;
    }
    void MoveFrom(BoolExpansionClass &o)
    {
        if (o.Cap <= INLINE) {
            CopyFrom(o);
            return;
        }
        Big.swap(o.Big);
        Cap = o.Cap;
        n = o.n;
        o.Big.clear();
        o.Cap = INLINE;
        o.n = 0;
    }
    void Put(double x)
    {
        if (x != 0)
            Data()[n++] = x;
    }

    static void TwoSum(double a, double b, double &x, double &y)
    {
        x = a + b;
        double bv = x - a, av = x - bv;
        y = (a - av) + (b - bv);
    }
    /* fma is exact by definition, whatever the compiler contracts. */
    static void TwoProd(double a, double b, double &x, double &y)
    {
        x = a * b;
        y = std::fma(a, b, -x);
    }

    /* a + s b: both merged by magnitude, then carried through two-sums. */
    static BoolExpansionClass Sum(const BoolExpansionClass &a, const BoolExpansionClass &b, double s)
    {
        BoolExpansionClass r;
        const int m = a.n + b.n;
        if (m == 0)
            return r;
        r.Reserve(m);
        const double *x = a.Data(), *y = b.Data();
        int i = 0, j = 0;
        auto Next = [&]() {
            if (j >= b.n || (i < a.n && std::fabs(x[i]) < std::fabs(y[j])))
                return x[i++];
            return s * y[j++];
        };
        double Q = Next();
        for (int k = 1; k < m; k++) {
            double h;
            TwoSum(Q, Next(), Q, h);
            r.Put(h);
        }
        r.Put(Q);
        r.Compress();
        return r;
    }

    /* The same value in as few components as can hold it, in place, so    */
    /* that products of sums stay short: the exact values here span at    */
    /* most some 750 bits, some 15 doubles.                                */
    void Compress()
    {
        double *c = Data();
        if (n < 3)
            return;
        double Q = c[n - 1];
        int Bottom = n - 1;
        for (int i = n - 2; i >= 0; i--) {
            const double Sum = Q + c[i], q = c[i] - (Sum - Q);
            Q = Sum;
            if (q != 0) {
                c[Bottom--] = Q;
                Q = q;
            }
        }
        c[Bottom] = Q;
        int Top = 0;
        Q = c[Bottom];
        for (int i = Bottom + 1; i < n; i++) {
            const double Sum = c[i] + Q, q = Q - (Sum - c[i]);
            Q = Sum;
            if (q != 0)
                c[Top++] = q;
        }
        c[Top++] = Q;
        n = Top;
    }

    BoolExpansionClass Scaled(double b) const
    {
        BoolExpansionClass r;
        if (n == 0 || b == 0)
            return r;
        r.Reserve(2 * n);
        const double *c = Data();
        double Q, h;
        TwoProd(c[0], b, Q, h);
        r.Put(h);
        for (int i = 1; i < n; i++) {
            double T, t, Q2;
            TwoProd(c[i], b, T, t);
            TwoSum(Q, t, Q2, h);
            r.Put(h);
            TwoSum(T, Q2, Q, h);
            r.Put(h);
        }
        r.Put(Q);
        return r;
    }
};

/* The exact sign of Fn's expression: Fn(BoolFiltType{}) first, and     */
/* Fn(BoolExpansionClass{}) only when the filter cannot tell.            */
template <typename F> int BoolExactSign(F &&Fn)
{
    int s = Fn(BoolFiltType{}).Sign();
    return s != 0 ? s : Fn(BoolExpansionClass{}).Sign();
}

#endif /* BOOL_EXACT_H */
