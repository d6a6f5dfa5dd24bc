#pragma once
#include <filesystem>
#include <string>

namespace tarn {

// The computer's name (the host name); empty when it cannot be read.
std::string HostName();
// The host names this computer itself (localhost, 127.x.x.x, ::1): reached without the network.
bool IsThisComputer(const std::string& host);

enum class TDriveKind { Fixed, Removable, Network, Optical, Ram, Unknown };
// What kind of storage holds the folder.
TDriveKind DriveKindOf(const std::filesystem::path& folder);

}  // namespace tarn
