// A downloaded page of any of the three dialects, parsed into the tree of a
// configured phonebook; the tree's invariants must hold afterwards.
#include <cstdio>
#include <cstdlib>

#include "RemoteFuzzEnv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string kTop = "http://127.0.0.1:1/top.xml";
    NS_DIRECTORY::CContactRemoteModel* model = remotefuzz::setUp();
    static bool configured = false;
    if (!configured) {
        const std::string list =
            "<root_remote_phonebook display_name=\"F\"><item name=\"Top\" url=\"" + kTop +
            "\"/><item name=\"Other\" url=\"http://127.0.0.1:1/other.xml\"/>"
            "</root_remote_phonebook>";
        remotefuzz::writeFile("/config/data/remote_phonebook_list.xml",
                              reinterpret_cast<const uint8_t*>(list.data()), list.size());
        configured = true;
    }
    // A fresh tree for every input.
    model->ReloadConfigure();
    remotefuzz::writeFile("/tmp/page.xml", data, size);
    model->ParseDownloadedFile("/tmp/page.xml", kTop, "");
    const std::string error = remotefuzz::treeError(model);
    if (!error.empty()) {
        std::fprintf(stderr, "tree invariant broken: %s\n", error.c_str());
        std::abort();
    }
    return 0;
}
