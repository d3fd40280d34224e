// Run state: pressure, temperature and the constants derived from them.
#pragma once

struct Sure {
  double P = 0.0;     ///< total pressure (bar)
  double pgas = 0.0;  ///< fluid pressure (bar) = P * prat; pressure of all fluid equations of state
  double prat = 0.0;  ///< ratio of fluid to total pressure; 1 when the run line gives 0 or less
  double P0 = 0.0;    ///< reference pressure, 1 bar
  double R = 0.0;     ///< gas constant (J/(mol K)) from the database header, 8.3143 when it gives 0
  double RT = 0.0;    ///< R * T (J/mol)
  double T = 0.0;     ///< temperature (K) = TC + 273.15
  double TC = 0.0;    ///< temperature (degrees Celsius)
  double T0 = 0.0;    ///< reference temperature, 298.15 K
};

/// The run state (one instance for the whole run).
extern Sure sure;
