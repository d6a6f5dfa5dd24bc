#pragma once
// Reading the streams of a compound file, the container of .xls workbooks:
// sectors of 512 or 4096 bytes chained through an allocation table, small
// streams in the mini stream. Only what a stream's reading needs is held (the
// allocation tables and the directory), never the streams themselves.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarn {

// A compound file that cannot be read; the text says what is wrong with it.
class ECompoundFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TCompoundFile {
 public:
  // Reads up to size bytes from offset of the file and returns how many.
  using TReadAt = std::function<size_t(uint64_t offset, char* buffer, size_t size)>;
  TCompoundFile(TReadAt readAt, uint64_t fileSize);

  struct TStream {
    std::string name;  // its characters beyond ASCII as "?"
    uint32_t start = 0;
    uint64_t size = 0;
  };
  const std::vector<TStream>& Streams() const { return streams_; }
  // Hands the stream's bytes over in order, a sector at a time.
  void Read(const TStream& stream, const std::function<void(std::string_view)>& each) const;

 private:
  void ReadSector(uint32_t sector, std::string& out) const;
  std::vector<uint32_t> Chain(const std::vector<uint32_t>& table, uint32_t start) const;

  TReadAt readAt_;
  uint64_t fileSize_ = 0;
  uint32_t sectorSize_ = 512;
  uint32_t miniSectorSize_ = 64;
  uint32_t miniCutoff_ = 4096;
  uint32_t sectorCount_ = 0;
  std::vector<uint32_t> fat_, miniFat_;
  std::vector<uint32_t> miniStreamSectors_;  // the mini stream's own chain
  std::vector<TStream> streams_;
};

}  // namespace tarn
