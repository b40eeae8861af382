// Any bytes as a downloaded XSI directory page and as the custom-directory
// catalogue: the page goes through the loader and its parsers into a list,
// whose rows are then copied out as the UI would take them.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <string>

#include "ContactBroadSoftModel.h"
#include "app_log.h"
#include "device_testing.h"
#include "orl_testing.h"

using NS_DIRECTORY::CContactBroadSoftModel;

namespace {

const char kUrl[] = "http://127.0.0.1:9/com.broadsoft.xsi-actions/v2.0/user/u/directories/Group";

std::string g_root;

void RemoveRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(g_root, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = "/tmp/broadsoft-fuzz-XXXXXX";
    if (!mkdtemp(&pattern[0])) abort();
    g_root = pattern;
    atexit(RemoveRoot);
    setenv("PHONE_ROOT", pattern.c_str(), 1);
    app_log_set_level(6, 0);
    // Offline and without configuration: the model starts nothing by itself.
    devtest::setNetworkReady(false);
    orl::bindGuiThread();
    CContactBroadSoftModel::GetInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    const char* text = reinterpret_cast<const char*>(data);
    model->MyMakeReadyForDownload(kUrl);
    if (model->MyLoadDataFromBuffer(kUrl, text, size)) {
        CContactBroadSoftModel::ListItemData* list = model->MyFindItemData(kUrl);
        list->status = NS_DIRECTORY::BSFT_LIST_LOADED;
        ContactBroadSoftListData page;
        page.start = 1;
        page.count = 3;
        model->MyCopyList(&page, list);
        ContactBroadSoftListData merged;
        model->MyCopyList(&merged, std::list<std::string>{kUrl});
    }
    model->MyRemoveListByUrl(kUrl);

    std::list<std::string> names;
    model->MyLoadCustomListFromBuffer(names, text, size);
    return 0;
}
