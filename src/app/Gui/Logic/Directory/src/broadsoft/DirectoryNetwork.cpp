// The network state as the directory library sees it.
#include "DirectoryNetwork.h"

#include "devNetwork.h"

namespace NS_DIRECTORY {

bool IsNetworkConnected() { return netIsNetworkReady() == 1; }

}  // namespace NS_DIRECTORY
