/* Decimal digits of a double at a fixed precision, as printf rounds them
 * (to nearest, ties to even), for the text writer's formats. */
#ifndef VORN_IPFILE_DECIMAL_DIGITS_H
#define VORN_IPFILE_DECIMAL_DIGITS_H

#include <cstdint>

namespace vrn_ipf {

/* The most significant digits RoundToSignificant gives. */
constexpr int MaxRoundedDigits = 17;

/* a (finite, >= 0) rounded to P significant digits, 1 <= P <=           */
/* MaxRoundedDigits: N holds them (10^(P-1) <= N < 10^P; 0 for a zero a)  */
/* and Exp the decimal exponent of the first. False when a lies too near */
/* a halfway point between two P-digit numbers to decide which is nearer. */
bool RoundToSignificant(double a, int P, std::uint64_t &N, int &Exp);

/* a (finite, >= 0) rounded to F >= 0 decimals, as the integer N of     */
/* units of 10^-F. False near a halfway point, when F exceeds what the   */
/* tables hold, or when N would not stay below 2^63.                     */
bool RoundToDecimals(double a, int F, std::uint64_t &N);

/* The Len last decimal digits of N, leading zeros kept, into p; its end. */
char *WriteDigits(char *p, std::uint64_t N, int Len);

} // namespace vrn_ipf

#endif /* VORN_IPFILE_DECIMAL_DIGITS_H */
