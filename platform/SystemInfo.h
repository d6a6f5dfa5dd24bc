#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace tarn {

// The computer's name (the host name); empty when it cannot be read.
std::string HostName();
// The host names this computer itself (localhost, 127.x.x.x, ::1): reached without the network.
bool IsThisComputer(const std::string& host);

extern const char* const kInternetDisconnected;  // "Internet connection disconnected, Please ReConnect and try again"
// Whether this computer is on a network, as the kernel sees its interfaces: one
// other than its own loopback is up and running with an address that is not
// link-local. Any error counts as not connected.
bool IsInternetConnected();
// Stands in for the system's answer (tests); an empty one gives the system's back.
void SetInternetConnectedProbe(std::function<bool()> probe);

enum class TDriveKind { Fixed, Removable, Network, Optical, Ram, Unknown };
// What kind of storage holds the folder.
TDriveKind DriveKindOf(const std::filesystem::path& folder);

}  // namespace tarn
