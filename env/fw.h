// Fixed-width fields, for output and for fixed-field input.
//
// Output: integers right-aligned in w characters; fixed point w.d; scientific
// w.d with one digit before the point (d.ddddE+xx); texts cut or padded to w.
// A number too wide for its field becomes w asterisks.
//
// Input: a field of w characters in which blanks are ignored; a field without a
// decimal point has d implied decimals. An all-blank field reads as 0.
#pragma once

#include <string>
#include <string_view>

namespace fw {

/// Integer right-aligned in w characters.
std::string i(long long v, int w);
/// Integer right-aligned in w characters with at least m digits (leading zeros).
std::string im(long long v, int w, int m);
/// Fixed point: d decimals in w characters ("0." may lose its 0 to fit).
std::string f(double v, int w, int d);
/// Fixed point as `f`, its leading blanks cut.
std::string fl(double v, int w, int d);
/// Scientific with one digit before the point and d after, in w characters.
std::string e(double v, int w, int d);
/// Scientific with "0." before d digits (0.ddddE+xx), in w characters.
std::string e0(double v, int w, int d);
/// Text cut or blank-padded on the right to w characters.
std::string a(std::string_view s, int w);
/// Text cut, or blank-padded on the left to w characters.
std::string ar(std::string_view s, int w);
/// "T" or "F" right-aligned in w characters.
std::string l(bool v, int w);
/// w blanks.
std::string x(int w);

/// Reads a real field (blanks ignored, d implied decimals without a point).
/// Returns false when the field is not a number or its value is not finite.
bool readf(std::string_view field, int d, double& v);
/// Reads an integer field (blanks ignored). Returns false when it is not one
/// or lies outside the range of long long.
bool readi(std::string_view field, long long& v);

}  // namespace fw
