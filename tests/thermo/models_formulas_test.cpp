// Activity formulas of the built-in solution models: every pure endmember,
// one interior composition per model against independently computed values,
// and the special cases of single models.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "state/limits.h"
#include "thermo/models.h"

namespace {

constexpr double SENTINEL = -7.0;
constexpr double TWO3 = 0.6666666865348816;  // 2/3 in single precision

struct Act {
  double a[EMAX + 1];
  double work[EMAX + 1] = {};
  Act() { std::fill(a, a + EMAX + 1, SENTINEL); }
};

void eval(std::string_view code, double P, double T, const double* x, Act& r) {
  solcal(code, P, T, modelnend(modelof(code)), x, r.a, r.work);
}

bool fluid(Model m) {
  return m == Model::H2OCO2 || m == Model::WCO2 || m == Model::HCDU92 || m == Model::HCDU06;
}

// Pure endmembers whose activities differ from the unit vector.
struct Exception {
  Model m;
  int pure;      // the pure endmember
  int k;         // the activity
  double value;  // expected
  double tol;
  const char* why;
};

const Exception EXCEPTIONS[] = {
    // 3.86393 (5/6)^2.5 (1/6)^0.5 = 1.0000012...
    {Model::NALP, 1, 1, 3.86393 * std::pow(5.0 / 6.0, 2.5) * std::sqrt(1.0 / 6.0), 1e-12,
     "normalising factor of NaAlSi-Nal"},
    // Both ends lie outside the ordering interval at 900 K: a = 1.01 x.
    {Model::P2n, 1, 1, 1.01, 1e-12, "1.01 x outside the ordering interval"},
    {Model::P2n, 2, 2, 1.01, 1e-12, "1.01 x outside the ordering interval"},
    // BIO-HP takes 2/3 in single precision: at pure obiotite h = 2/3 - TWO3
    // (about -2e-8) instead of 0, so a1 = h exp(3000 (1 - h) / RT) and
    // a4 = 1/3 + TWO3.
    {Model::BIOHP, 4, 1,
     (2.0 / 3.0 - TWO3) * std::exp(3000.0 * (1.0 - (2.0 / 3.0 - TWO3)) / (8.3143 * 900.0)), 1e-15,
     "single-precision 2/3"},
    {Model::BIOHP, 4, 4, 1.0 / 3.0 + TWO3, 1e-15, "single-precision 2/3"},
    // OSUMk at pure osumilitE_2 (c = 0, f = 2/3, h = 1/2): a1 = f^3 h^2 = 2/27.
    {Model::OSUMk, 3, 1, 2.0 / 27.0, 1e-15, "osumilitE_1 sites present in osumilitE_2"},
    // CPXg at pure dcats (b = 1/2): a6 = E (x6 + b)^0.25 = 0.5^0.5.
    {Model::CPXg, 7, 6, std::sqrt(0.5), 1e-15, "ocats sites present in dcats"},
};

const Exception* exception_for(Model m, int pure, int k) {
  for (const Exception& e : EXCEPTIONS)
    if (e.m == m && e.pure == pure && e.k == k) return &e;
  return nullptr;
}

}  // namespace

// Each pure endmember has activity 1 and every other endmember activity 0; no
// entry beyond the model's endmembers is written. (G-FSP at pure anorthite
// must give 1: its anorthite term is x2 (1 + x2)^2 / 4.)
TEST(ModelFormulas, PureEndmembersGiveUnitActivities) {
  const double T = 900.0, P = 5000.0;
  for (int r = 1; r <= NMODELS; ++r) {
    const Model m = static_cast<Model>(r);
    if (m == Model::ORTHOPYROXENE || fluid(m)) continue;
    const int n = modelnend(m);
    for (int j = 1; j <= n; ++j) {
      double x[EMAX + 1] = {};
      x[j] = 1.0;
      Act res;
      solcalm(m, P, T, x, res.a, res.work);
      for (int k = 1; k <= EMAX; ++k) {
        SCOPED_TRACE(::testing::Message() << "model row " << r << " pure " << j << " a" << k);
        if (k > n) {
          EXPECT_EQ(res.a[k], SENTINEL);
        } else if (const Exception* e = exception_for(m, j, k)) {
          EXPECT_NEAR(res.a[k], e->value, e->tol) << e->why;
        } else {
          EXPECT_NEAR(res.a[k], k == j ? 1.0 : 0.0, 1e-10);
        }
      }
    }
  }
}

// One interior composition per model, x(i) = i / (1 + 2 + ... + n), at 900 K
// and 5000 bar. Expected values: an independent double-precision Python
// transcription of each model's published formulas (not this code's output).
TEST(ModelFormulas, InteriorCompositionMatchesIndependentValues) {
  struct Row {
    const char* code;
    std::vector<double> a;
  };
  const Row rows[] = {
    {"TRI", {3.5722450845907622e-06, 0.00045724737082761756, 0.25}},
    {"FSP", {0.125, 0.25, 0.28125}},
    {"G-FSP", {0.42128615779469891, 0.16053435169063404, 0.5}},
    {"FSP-HP1", {3.1488708182171123, 0.34218368033973912, 0.71838751921462185}},
    {"MICA4o", {0.078288943885996637, 0.23059000937484841, 0.28823751171856055}},
    {"SAPPk", {0.036714383410204603, 0.0052652958386680436, 0.059307850124176664}},
    {"OSUMk", {0.17505787037037043, 0.023148148148148154, 0.23107638888888898}},
    {"FOQZ", {0.16666666666666666, 0.33333333333333331, 0.5}},
    {"NEPH-KS", {0.012345679012345677, 0.19753086419753083}},
    {"G-OLIV", {0.25429017845758056, 0.48280825998624594}},
    {"MGSI.L", {1.3355616408263716e-05, 6.2779869819475582}},
    {"MNTI.L", {0.0086647548738324736, 0.45456918320011414}},
    {"MGTI.L", {0.0040399065587099258, 0.61005323388239474}},
    {"FETI.L", {0.10060740746163334, 0.54858404746473732}},
    {"CRD-HP", {0.048000000000000015, 0.10800000000000004, 0.11200000000000002, 0.25200000000000006}},
    {"SOPX", {0.18439088914585777, 0.11063453348751467, 0.10140836719473255, 0.27658633371878666}},
    {"CHLVIDAL", {0.01179360000000001, 0.00029120000000000014, 0.016426800000000009, 0.083865600000000068}},
    {"CHLFe", {0.00073710000000000062, 0.011375000000000003, 0.0079218750000000001, 0.020966400000000017}},
    {"CHLlwv", {0.020791336942940448, 0.00021290329029571004, 0.013514369012911297, 0.076068571428571458}},
    {"CHLHOPO", {0.00086472014999999943, 0.082589597999999972, 0.0011941019999999996, 0.036519209999999996}},
    {"SPINtc", {0.25714285714285723, 0.042857142857142871, 0.25714285714285717, 0.34285714285714297}},
    {"SpPSI", {0.02294475646630444, 1.4990977086720267, 1.2439912837667373, 0.92628686038689612}},
    {"BIO-HP", {0.048310792942845203, 0.060977948426790662, 0.085689335186826088, 0.25360450149384478, 0.1998006828670667}},
    {"OPX-HP", {0.14312729178884476, 0.091840589821158863, 0.18698343135591419, 0.22151196901679246, 0.44978491807743837}},
    {"OPXHO13", {0.19474579822405905, 0.040572041296678976, 0.1622881651867159, 0.12983053214937271, 0.11511200284939339}},
    {"MICA4", {0.0074468690128766625, 0.22408840694227999, 0.39931173580003348, 0.1155799656624025, 0.38297574066601792}},
    {"CPXHO13", {0.10488425705136668, 0.034961419017122228, 0.045567610976649582, 0.061182483279963902, 0.13110532131420835, 0.20976851410273337}},
    {"AmpDHP", {0.0025987730761778604, 0.027864827541375273, 0.0061921838980833919, 0.0012948903908983106, 0.00031723304152561773, 0.017833489626480178}},
    {"CA_FER", {0.054421768707482984, 0.027210884353741492, 0.10884353741496597, 0.1731690076375218, 0.24489795918367341, 0.19995834634964718}},
    {"OPX6", {0.12853799992910647, 0.011685272720827859, 0.064268999964553236, 0.043727032451477285, 0.054658790564346603, 0.0420669817949803, 0.089976599950374533}},
    {"NALP", {0.0005637347262771352, 0.00021089785120397355, 0.0007381424792139075, 0.027510185657306105, 0.0063470531869034546, 0.070740477404501401, 0.039791518540032052}},
    {"CPXg", {0.10728691998314718, 0.015326702854735315, 0.022990054282102969, 0.10659025167156833, 0.031350074021049508, 0.12829875637838395, 0.1561172215820022, 0.084296865701044221}},
    {"LIQtc", {0.021604938271604937, 0.043209876543209874, 0.064814814814814811, 0.086419753086419748, 0.1080246913580247, 0.0058821469836490307, 0.012713637391228045, 0.049382716049382713}},
    {"LIQtc6F", {0.018271604938271607, 0.036543209876543213, 0.054814814814814809, 0.073086419753086426, 0.091358024691358022, 0.004974615734743182, 0.010752104765152868, 0.031604938271604939, 0.16444444444444445}},
    {"LIQtc62", {0.018271604938271607, 0.036543209876543213, 0.054814814814814809, 0.073086419753086426, 0.091358024691358022, 0.004974615734743182, 0.010752104765152868, 0.031604938271604939, 0.16444444444444445}},
    {"ClAMP", {0.00060782222371641263, 6.9030535195645446e-05, 4.0760887448857317e-05, 0.0006680668301773787, 0.00042209876646973093, 0.00048243076751142085, 0.005237643948590648, 0.00068582243724626556, 0.00096201623545542556}},
    {"OAMP", {0.00060782222371641252, 6.9030535195645446e-05, 4.076088744885731e-05, 0.0006680668301773787, 0.00042209876646973093, 0.00048243076751142085, 0.005237643948590648, 0.00068582243724626556, 0.00096201623545542556}},
    {"ClAMg", {0.0035362186359661628, 0.0013023123213181311, 0.00048357559402907222, 0.00030479693028753209, 0.00012126950054753645, 1.6788164976270542e-05, 0.00086025885604353047, 4.1746901368507072e-05, 0.0001580067286610566, 0.0016119186467635741, 4.0340426465150415e-05}},
  };
  const double T = 900.0, P = 5000.0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code);
    const int n = static_cast<int>(row.a.size());
    ASSERT_EQ(modelnend(modelof(row.code)), n);
    double x[EMAX + 1] = {};
    for (int i = 1; i <= n; ++i) x[i] = i / (n * (n + 1) / 2.0);
    Act res;
    eval(row.code, P, T, x, res);
    for (int k = 1; k <= n; ++k) {
      SCOPED_TRACE(::testing::Message() << "a" << k);
      EXPECT_NEAR(res.a[k], row.a[static_cast<size_t>(k - 1)], 1e-12 * std::abs(row.a[static_cast<size_t>(k - 1)]));
    }
  }
}

// Codes with the same formula give the same activities (FSP-HP2, -HP3 as
// -HP1; OPXW14 as OPX6; HPX as OPXHO13; CAMPG16 as ClAMg; LIQtc6 as LIQtc;
// WCO2 is left to the fluid tests).
TEST(ModelFormulas, SharedFormulasAgree) {
  const std::pair<const char*, const char*> pairs[] = {
      {"FSP-HP2", "FSP-HP1"}, {"FSP-HP3", "FSP-HP1"}, {"FSPc", "FSP"},  {"OPXW14", "OPX6"},
      {"HPX", "OPXHO13"},     {"CAMPG16", "ClAMg"},   {"LIQtc6", "LIQtc"}};
  for (const auto& [code, same] : pairs) {
    SCOPED_TRACE(code);
    const int n = modelnend(modelof(code));
    ASSERT_EQ(n, modelnend(modelof(same)));
    double x[EMAX + 1] = {};
    for (int i = 1; i <= n; ++i) x[i] = i / (n * (n + 1) / 2.0);
    Act r1, r2;
    eval(code, 5000.0, 900.0, x, r1);
    eval(same, 5000.0, 900.0, x, r2);
    for (int k = 1; k <= n; ++k) EXPECT_EQ(r1.a[k], r2.a[k]) << "a" << k;
  }
}

// P2/n: ordered inside the interval 0.5 -+ sqrt(1138 (1138 - T)) / 2276,
// 1.01 x outside it and above 1138 K, x at the interval ends.
TEST(ModelFormulas, OrderingIntervalOfP2n) {
  struct Case {
    double T, x1, a1, a2;
    const char* source;
  };
  const double c900 = std::sqrt(1138.0 * (1138.0 - 900.0)) / 2276.0;
  const Case cases[] = {
      {900.0, 0.45, 0.4365382303083637, 0.55422034237735518, "independent Python evaluation"},
      {900.0, 0.05, 1.01 * 0.05, 1.01 * 0.95, "outside the interval"},
      {1200.0, 0.5, 1.01 * 0.5, 1.01 * 0.5, "above 1138 K"},
      {1138.0, 0.5, 0.5, 0.5, "the interval shrinks to 0.5, where E = C = 0"},
      {900.0, 0.5 + c900, 0.5 + c900, 0.5 - c900, "upper end of the interval"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const double x[EMAX + 1] = {0.0, c.x1, 1.0 - c.x1};
    Act r;
    eval("P2/n", 1.0, c.T, x, r);
    EXPECT_NEAR(r.a[1], c.a1, 1e-12);
    EXPECT_NEAR(r.a[2], c.a2, 1e-12);
  }
}

// The melt models replace a zero sum of the olivine fractions by 1, so the
// olivine activities are 0 there, not a division by zero; pure water gives
// a8 = 1 and 0 for every other endmember.
TEST(ModelFormulas, MeltWithoutOlivineEndmembers) {
  for (const char* code : {"LIQtc", "LIQtc62"}) {
    SCOPED_TRACE(code);
    double x[EMAX + 1] = {};
    x[1] = 0.5;
    x[8] = 0.5;
    Act r;
    eval(code, 1.0, 1000.0, x, r);
    EXPECT_EQ(r.a[6], 0.0);
    EXPECT_EQ(r.a[7], 0.0);
    EXPECT_DOUBLE_EQ(r.a[1], 0.25);
    EXPECT_DOUBLE_EQ(r.a[8], 0.25);
  }
}

// With the interaction energies of the quasi-chemical model switched off the
// activities would equal the fractions; MGTI.L has a single constant term, so
// its departure from ideality shrinks as T rises (checked against the ideal
// limit at a very high temperature).
TEST(ModelFormulas, QuasiChemicalLiquidTendsToIdealAtHighT) {
  const double x[EMAX + 1] = {0.0, 0.3, 0.7};
  Act r;
  eval("MGTI.L", 1.0, 1e9, x, r);
  EXPECT_NEAR(r.a[1], 0.3, 1e-4);
  EXPECT_NEAR(r.a[2], 0.7, 1e-4);
}

// A code without formulas writes nothing.
TEST(ModelFormulas, CodeWithoutFormulasWritesNothing) {
  for (const char* code : {"ORTHOPYROXENE", "fsp", "NOSUCH"}) {
    SCOPED_TRACE(code);
    const double x[EMAX + 1] = {0.0, 0.2, 0.3, 0.5};
    Act r;
    eval(code, 1.0, 1000.0, x, r);
    for (int k = 1; k <= EMAX; ++k) EXPECT_EQ(r.a[k], SENTINEL);
  }
}
