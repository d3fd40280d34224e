// Process entry of the consistency checker.
#include "consistency/pelorin3.h"
#include "env/platform.h"
#include "env/streams.h"

int main(int argc, char** argv) {
  setlineargs(argc, argv);
  pelorin3();
  // Every file is closed here, so a write that fails at the end still stops
  // the run with its message and a non-zero status.
  io::close_all();
  return 0;
}
