// Process entry of the consistency checker.
#include "consistency/pelorin3.h"
#include "env/platform.h"

int main(int argc, char** argv) {
  setlineargs(argc, argv);
  pelorin3();
  return 0;
}
