#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "env/fw.h"

namespace {

TEST(Fw, OutputFields) {
  struct Case {
    std::string got, want;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {fw::i(42, 5), "   42"},
      {fw::i(-42, 3), "-42"},
      {fw::i(1234, 3), "***"},  // too wide: asterisks fill the field
      {fw::im(5, 3, 2), " 05"},
      {fw::f(3.14159, 8, 3), "   3.142"},
      {fw::f(-0.5, 5, 2), "-0.50"},
      {fw::f(0.5, 3, 2), ".50"},  // the leading 0 gives way
      {fw::f(123456.0, 5, 1), "*****"},
      {fw::f(12.7, 5, 0), "  13."},  // w.0 keeps its point
      {fw::fl(3.14159, 8, 3), "3.142"},  // leading blanks cut
      {fw::fl(123456.0, 5, 1), "*****"},  // overflow still shows
      {fw::f(nan, 4, 1), "****"},
      {fw::e(1234.56, 10, 3), " 1.235E+03"},
      {fw::e(-1234.56, 9, 3), "*********"},
      {fw::e(1.0e-100, 10, 3), " 1.000-100"},  // three exponent digits drop the E
      {fw::e(0.0, 10, 3), " 0.000E+00"},
      {fw::e(5.0, 6, 0), "5.E+00"},
      {fw::e0(1234.5, 10, 3), " 0.123E+04"},
      {fw::a("abc", 5), "abc  "},
      {fw::a("abcdef", 3), "abc"},
      {fw::ar("ab", 4), "  ab"},
      {fw::l(true, 2), " T"},
      {fw::x(3), "   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(c.got, c.want);
  }
}

TEST(Fw, InputFields) {
  struct Case {
    const char* field;
    int d;
    bool ok;
    double want;
  };
  const Case cases[] = {
      {"  12 3", 2, true, 1.23},  // blanks ignored, implied decimals
      {"1.5", 2, true, 1.5},      // a point overrides them
      {"12E1", 2, true, 1.2},     {"-125", 1, true, -12.5},  {"", 3, true, 0.0},
      {"1.5D2", 0, true, 150.0},  {"1.5+2", 0, true, 150.0}, {"abc", 0, false, 0.0},
      {"+", 0, false, 0.0},
      // Values beyond the range of a double are no numbers (never inf).
      {"1e400", 0, false, 0.0},  {"1.0D400", 0, false, 0.0}, {"1+400", 2, false, 0.0},
      {"-1.5+999", 0, false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    double v = -1.0;
    EXPECT_EQ(fw::readf(c.field, c.d, v), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.want);
    }
  }
  long long k = -1;
  EXPECT_TRUE(fw::readi(" 4 2", k));
  EXPECT_EQ(k, 42);
  EXPECT_TRUE(fw::readi("   ", k));
  EXPECT_EQ(k, 0);
  EXPECT_FALSE(fw::readi("99999999999999999999", k));  // beyond long long
  EXPECT_FALSE(fw::readi("x", k));
  EXPECT_FALSE(fw::readi("+", k));
}

}  // namespace
