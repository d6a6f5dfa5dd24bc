#include "platform/SystemInfo.h"

#include <arpa/inet.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <array>

namespace tarn {

std::string HostName() {
  std::array<char, 256> buf{};
  if (gethostname(buf.data(), buf.size() - 1) != 0) return {};
  return std::string(buf.data());
}

TDriveKind DriveKindOf(const std::filesystem::path& folder) {
  struct statfs fs {};
  if (statfs(folder.c_str(), &fs) != 0) return TDriveKind::Unknown;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969:      // NFS
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x517B:      // SMB
    case 0x65735546:  // FUSE (sshfs and the like)
    case 0x73757245:  // Coda
    case 0x564C:      // NCP
    case 0x6B414653:  // AFS
      return TDriveKind::Network;
    case 0x9660:      // ISO 9660
    case 0x15013346:  // UDF
      return TDriveKind::Optical;
    case 0x01021994:  // tmpfs
    case 0x858458F6:  // ramfs
      return TDriveKind::Ram;
    case 0x4D44:      // FAT (USB sticks)
    case 0x2011BAB0:  // exFAT
      return TDriveKind::Removable;
    default:
      return TDriveKind::Fixed;
  }
}

bool IsThisComputer(const std::string& host) {
  if (host == "localhost" || host == "::1") return true;
  in_addr v4{};
  return ::inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

}  // namespace tarn
