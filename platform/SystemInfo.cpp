/*
 * Answers questions about this computer from Linux system calls and, for IsThisComputer, from the
 * host's text alone. Failures come back as plain values (an empty name, Unknown, false), not as
 * exceptions. An installed probe takes the place of the kernel's network answer and is asked anew
 * on each call.
 */
#include "platform/SystemInfo.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <array>

namespace tarn {

std::string HostName() {
  std::array<char, 256> buf{};
  // The last byte of the zeroed buffer is left out, so the name ends in a null even when it is cut
  // short.
  if (gethostname(buf.data(), buf.size() - 1) != 0) return {};
  return std::string(buf.data());
}

TDriveKind DriveKindOf(const std::filesystem::path& folder) {
  struct statfs fs {};
  if (statfs(folder.c_str(), &fs) != 0) return TDriveKind::Unknown;
  // Unsigned, so that a value with its top bit set, such as 0xFF534D42, matches its case where
  // f_type is a signed 32-bit field.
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
      // A file system not listed above counts as fixed.
      return TDriveKind::Fixed;
  }
}

const char* const kInternetDisconnected = "Internet connection disconnected, Please ReConnect and try again";

namespace {

std::function<bool()>& InternetProbe() {
  static std::function<bool()> probe;
  return probe;
}

bool KernelSeesANetwork() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;  // any error counts as not connected
  bool connected = false;
  for (ifaddrs* i = list; i && !connected; i = i->ifa_next) {
    // An interface may be listed without an address, so the pointer is tested before its family is
    // read.
    if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING) || (i->ifa_flags & IFF_LOOPBACK))
      continue;
    if (i->ifa_addr->sa_family == AF_INET) connected = true;
    if (i->ifa_addr->sa_family == AF_INET6) {
      const auto* a = reinterpret_cast<const sockaddr_in6*>(i->ifa_addr);
      connected = !IN6_IS_ADDR_LINKLOCAL(&a->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&a->sin6_addr);
    }
  }
  ::freeifaddrs(list);
  return connected;
}

}  // namespace

bool IsInternetConnected() { return InternetProbe() ? InternetProbe()() : KernelSeesANetwork(); }

void SetInternetConnectedProbe(std::function<bool()> probe) { InternetProbe() = std::move(probe); }

bool IsThisComputer(const std::string& host) {
  if (host == "localhost" || host == "::1") return true;
  in_addr v4{};
  return ::inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

}  // namespace tarn
