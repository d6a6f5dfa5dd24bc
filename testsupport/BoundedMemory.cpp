#include "testsupport/BoundedMemory.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <tuple>

#include "testsupport/TestSupport.h"

namespace tarn::test {

uint64_t AddressSpace() {
  std::ifstream statm("/proc/self/statm");
  uint64_t pages = 0;
  statm >> pages;
  return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

namespace {

// The child's side: it ends well when the reading ends with the message.
[[noreturn]] void ReadAndEnd(uint64_t room, const std::function<std::string()>& read, const std::string& message) {
  const uint64_t cap = AddressSpace() + room;
  const rlimit limit{cap, cap};
  setrlimit(RLIMIT_AS, &limit);
  alarm(60);  // a reading that runs on past a minute has lost its way
  const std::string got = read();
  std::fprintf(stderr, "%s\n", got.c_str());
  std::_Exit(got == message ? 0 : 1);
}

}  // namespace

void ReadWithin(uint64_t room, const std::function<std::string()>& read, const std::string& message) {
  EXPECT_EXIT(ReadAndEnd(room, read, message), ::testing::ExitedWithCode(0), "") << message;
}

void DeclareZipEntrySize(const std::filesystem::path& file, const std::string& entry, uint32_t size) {
  std::string zip = ReadFile(file);
  auto put = [&](size_t at) {
    for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  };
  // The local header's uncompressed size is at 22, its name at 30; the
  // central directory's at 24 and 46.
  for (const auto& [signature, sizeAt, nameAt] :
       {std::tuple{std::string("PK\x03\x04"), 22, 30}, {std::string("PK\x01\x02"), 24, 46}})
    for (size_t at = zip.find(signature); at != std::string::npos; at = zip.find(signature, at + 1))
      if (zip.compare(at + nameAt, entry.size(), entry) == 0) put(at + sizeAt);
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(zip.data(), static_cast<std::streamsize>(zip.size()));
}

}  // namespace tarn::test
