// The network state as the directory library sees it (defined beside the
// remote phonebook's parsers).
#pragma once

namespace NS_DIRECTORY {

// True exactly when the device reports the network ready.
bool IsNetworkConnected();

}  // namespace NS_DIRECTORY
