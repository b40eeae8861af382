// /config/data/remote_phonebook_list.xml of any bytes: the model keeps five
// slots or none, a search slot's key ends in "search.php", and the tree holds.
#include <cstdio>
#include <cstdlib>

#include "RemoteFuzzEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NS_DIRECTORY::CContactRemoteModel* model = remotefuzz::setUp();
    remotefuzz::writeFile("/config/data/remote_phonebook_list.xml", data, size);
    model->ReloadConfigure();
    const int slots = model->GetTotalConfigurableItemCount();
    if (slots != 0 && slots != 5) {
        std::fprintf(stderr, "%d slots\n", slots);
        std::abort();
    }
    for (int i = 0; i < slots; ++i) {
        const std::string url = model->GetConfiguredItemUrl(i);
        const size_t mark = url.find("search.php");
        if (mark != std::string::npos && mark + 10 != url.size()) {
            std::fprintf(stderr, "search slot not cut: %s\n", url.c_str());
            std::abort();
        }
    }
    const std::string error = remotefuzz::treeError(model);
    if (!error.empty()) {
        std::fprintf(stderr, "tree invariant broken: %s\n", error.c_str());
        std::abort();
    }
    return 0;
}
