#pragma once
// Readers tried on hostile input in a child process of bounded memory, and a
// zip made to say what its entry unpacks to: a reader must refuse what it
// cannot hold, never take all the memory there is.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace tarn::test {

// The address space the process has now, to bound what a reading adds.
uint64_t AddressSpace();

// Runs the reading in a child process with no more than room bytes of memory
// beyond what it has, and a minute; expects the reading to end with message.
void ReadWithin(uint64_t room, const std::function<std::string()>& read, const std::string& message);

// Rewrites both headers of the zip's entry so that it says it unpacks to
// size bytes, whatever it holds.
void DeclareZipEntrySize(const std::filesystem::path& file, const std::string& entry, uint32_t size);

}  // namespace tarn::test
