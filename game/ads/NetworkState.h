// What the connectivity covers ask of the device: is a network there, and
// open its Wi-Fi settings. Without the phone services the network counts
// as there (nothing to cover).
#pragma once

namespace netstate {
bool Reachable();
// Failures are logged; nothing else happens.
void OpenWifiSettings();
}  // namespace netstate
