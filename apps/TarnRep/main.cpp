// The report printer: renders a print-data file with a built-in template.
#include <cstdio>

int main(int argc, char**) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: TarnRep <report> TARN \"<print-data file>\" \"<output folder>\" [\"<document>\"]\n");
    return 2;
  }
  std::fprintf(stderr, "TarnRep: no report templates are built into this program yet\n");
  return 3;
}
