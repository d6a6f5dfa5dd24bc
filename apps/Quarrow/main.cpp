// The updater: installs a release or one package over the program folder.
#include <cstdio>

int main(int argc, char**) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: Quarrow <customer id> | OFFLINEUPDATE | UPDATE01 ... UPDATE05\n");
    return 2;
  }
  std::fprintf(stderr, "Quarrow: updating is not available in this program yet\n");
  return 3;
}
