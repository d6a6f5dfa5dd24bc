/*
 * Turns a compound file into a list of named streams and hands out one stream's bytes on request.
 * The constructor loads the header, then the allocation table, and through that table the mini
 * table and the directory, so the order of these steps matters. Read later follows a stream's
 * chain in the tables held and fetches its sectors through the caller's read function. Damage
 * raises ECompoundFileError from the constructor or, where only a stream's own chain is broken,
 * from Read.
 */
#include "platform/CompoundFile.h"

#include <algorithm>

namespace tarn {

namespace {

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr size_t kHeaderSize = 512;
constexpr size_t kEntrySize = 128;

// Little-endian; the casts to unsigned char keep bytes from 0x80 up from being sign-extended.
// Bytes 34 12 give 0x1234. The caller ensures that at + 1 lies inside b.
uint16_t U16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

uint32_t U32(std::string_view b, size_t at) { return U16(b, at) | static_cast<uint32_t>(U16(b, at + 2)) << 16; }

bool NoSector(uint32_t s) { return s == kEndOfChain || s == kFreeSector; }

}  // namespace

TCompoundFile::TCompoundFile(TReadAt readAt, uint64_t fileSize) : readAt_(std::move(readAt)), fileSize_(fileSize) {
  std::string header(kHeaderSize, '\0');
  if (fileSize_ < kHeaderSize || readAt_(0, header.data(), kHeaderSize) != kHeaderSize)
    throw ECompoundFileError("it is shorter than its header");
  if (header.compare(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0) throw ECompoundFileError("it is no compound file");
  const uint16_t shift = U16(header, 0x1E);
  if (shift != 9 && shift != 12) throw ECompoundFileError("its sectors are of no known size");
  sectorSize_ = 1u << shift;
  // The field is a power of two: 6 stands for the 64 bytes that miniSectorSize_ holds.
  if (U16(header, 0x20) != 6) throw ECompoundFileError("its mini sectors are of no known size");
  miniCutoff_ = U32(header, 0x38);
  const bool wideSizes = U16(header, 0x1A) == 4;  // version 4 keeps 64-bit stream sizes
  // The header takes the first sector; a last sector cut short is none of
  // the file's (FreeXL reads sectors whole and loses memory on one cut short).
  sectorCount_ = fileSize_ <= sectorSize_
                     ? 0
                     : static_cast<uint32_t>(std::min<uint64_t>((fileSize_ - sectorSize_) / sectorSize_, kFreeSector - 1));

  // The allocation table's sectors: 109 in the header, the rest in a chain of their own.
  const uint32_t fatSectors = U32(header, 0x2C);
  // Checked before the count sizes any memory, so a damaged header cannot ask for a huge table.
  if (fatSectors > sectorCount_) throw ECompoundFileError("its allocation table is larger than the file");
  std::vector<uint32_t> fatAt;
  for (size_t i = 0; i < 109 && fatAt.size() < fatSectors; ++i) fatAt.push_back(U32(header, 0x4C + 4 * i));
  std::string sector;
  uint32_t more = U32(header, 0x44);
  for (uint32_t steps = 0; fatAt.size() < fatSectors && !NoSector(more); ++steps) {
    if (steps > sectorCount_) throw ECompoundFileError("its allocation table's chain runs in a circle");
    ReadSector(more, sector);
    // The last entry of such a sector is the number of the next one: of 128 entries in 512 bytes,
    // 127 name table sectors.
    const size_t perSector = sectorSize_ / 4 - 1;
    for (size_t i = 0; i < perSector && fatAt.size() < fatSectors; ++i) fatAt.push_back(U32(sector, 4 * i));
    more = U32(sector, 4 * perSector);
  }
  if (fatAt.size() < fatSectors) throw ECompoundFileError("its allocation table is cut short");
  fat_.reserve(static_cast<size_t>(fatSectors) * (sectorSize_ / 4));
  // The order of fatAt must be kept: fat_ is indexed by sector number, and fat_[s] is the sector
  // that follows s.
  for (uint32_t s : fatAt) {
    ReadSector(s, sector);
    for (size_t i = 0; i < sectorSize_ / 4; ++i) fat_.push_back(U32(sector, 4 * i));
  }

  const uint32_t miniFatStart = U32(header, 0x3C);
  if (!NoSector(miniFatStart))
    for (uint32_t s : Chain(fat_, miniFatStart)) {
      ReadSector(s, sector);
      for (size_t i = 0; i < sectorSize_ / 4; ++i) miniFat_.push_back(U32(sector, 4 * i));
    }

  bool rootSeen = false;
  for (uint32_t s : Chain(fat_, U32(header, 0x30))) {
    ReadSector(s, sector);
    for (size_t at = 0; at + kEntrySize <= sector.size(); at += kEntrySize) {
      const std::string_view entry = std::string_view(sector).substr(at, kEntrySize);
      // A name longer than its field is damage that readers of the file
      // (FreeXL among them) would read past the field on.
      if (U16(entry, 64) > 64) throw ECompoundFileError("a name in its directory is longer than its field");
      const unsigned type = static_cast<unsigned char>(entry[66]);
      const uint32_t start = U32(entry, 116);
      const uint64_t size = U32(entry, 120) | (wideSizes ? static_cast<uint64_t>(U32(entry, 124)) << 32 : 0);
      // Only the first root entry counts; a later one is passed over.
      if (type == 5 && !rootSeen) {
        // The root keeps the mini stream, which readers load whole: every
        // sector it says it has must be there.
        rootSeen = true;
        if (!NoSector(start)) miniStreamSectors_ = Chain(fat_, start);
        for (uint32_t m : miniStreamSectors_)
          if (m >= sectorCount_) throw ECompoundFileError("a sector lies beyond the end of the file");
        if (static_cast<uint64_t>(miniStreamSectors_.size()) * sectorSize_ < size)
          throw ECompoundFileError("its mini stream is shorter than it says");
      } else if (type == 2) {
        TStream stream{{}, start, size};
        // The length is in bytes and includes the closing NUL: "Book" is stored with 10, giving 5
        // characters, of which the loop takes 4.
        const size_t characters = U16(entry, 64) / 2;
        // The name ends at its first NUL, as readers in C take it, whatever its length says.
        for (size_t i = 0; i + 1 < characters && U16(entry, 2 * i) != 0; ++i) {
          const uint16_t c = U16(entry, 2 * i);
          stream.name += c < 128 ? static_cast<char>(c) : '?';
        }
        streams_.push_back(std::move(stream));
      }
    }
  }
}

void TCompoundFile::ReadSector(uint32_t sector, std::string& out) const {
  if (sector >= sectorCount_) throw ECompoundFileError("a sector lies beyond the end of the file");
  out.assign(sectorSize_, '\0');
  // Sector 0 follows the header's sector, hence the + 1: with 512-byte sectors, sector 2 starts at
  // byte 1536.
  readAt_((static_cast<uint64_t>(sector) + 1) * sectorSize_, out.data(), sectorSize_);
}

// Collects the whole chain before anything is read from it. A chain without repeats cannot be
// longer than its table, so reaching that length proves a circle. A start of kEndOfChain gives an
// empty chain.
std::vector<uint32_t> TCompoundFile::Chain(const std::vector<uint32_t>& table, uint32_t start) const {
  std::vector<uint32_t> chain;
  for (uint32_t s = start; s != kEndOfChain; s = table[s]) {
    if (s >= table.size()) throw ECompoundFileError("a chain of sectors leads out of its table");
    if (chain.size() >= table.size()) throw ECompoundFileError("a chain of sectors runs in a circle");
    chain.push_back(s);
  }
  return chain;
}

// The view passed to each points into a buffer that the next sector overwrites, so the callback
// must copy what it keeps.
void TCompoundFile::Read(const TStream& stream, const std::function<void(std::string_view)>& each) const {
  uint64_t left = stream.size;
  // An empty stream's start is never looked at, whatever it holds.
  if (left == 0) return;
  std::string sector;
  if (left < miniCutoff_) {
    for (uint32_t m : Chain(miniFat_, stream.start)) {
      const uint64_t at = static_cast<uint64_t>(m) * miniSectorSize_;
      // Mini sectors are numbered within the mini stream, not the file. With 512-byte sectors,
      // mini sector 19 is at byte 1216: container 2, offset 192.
      const uint64_t container = at / sectorSize_;
      if (container >= miniStreamSectors_.size()) throw ECompoundFileError("a mini sector lies beyond the mini stream");
      ReadSector(miniStreamSectors_[static_cast<size_t>(container)], sector);
      const size_t n = static_cast<size_t>(std::min<uint64_t>(left, miniSectorSize_));
      each(std::string_view(sector).substr(static_cast<size_t>(at % sectorSize_), n));
      left -= n;
      if (left == 0) return;
    }
  } else {
    for (uint32_t s : Chain(fat_, stream.start)) {
      ReadSector(s, sector);
      const size_t n = static_cast<size_t>(std::min<uint64_t>(left, sectorSize_));
      each(std::string_view(sector).substr(0, n));
      left -= n;
      if (left == 0) return;
    }
  }
  // Reached when the chain ends with bytes still owed; the callback has by then received the part
  // that was there.
  throw ECompoundFileError("a stream is shorter than it says");
}

}  // namespace tarn
