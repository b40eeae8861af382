// Loading a 1000-contact, 50-group file pair, and one search keystroke over
// 1000 contacts, measured beside their floors in the same run:
// - load floor: pugixml loads the same two files and copies their
//   attributes into records;
// - keystroke floor: a plain scan of the contacts with the same match.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <pugixml.hpp>
#include <random>
#include <string>
#include <vector>

#include "CommonAPI.h"
#include "ContactGeneralModel.h"
#include "ContactGeneralSearchHelper.h"
#include "app_log.h"
#include "orl_registry.h"
#include "orl_root.h"
#include "orl_testing.h"

namespace {

using NS_DIRECTORY::CContactGeneralModel;
using NS_DIRECTORY::CContactGeneralSearchHelper;

// Both name arrays must keep 20 entries, because Files picks from them with random() % 20. Of all
// their words, John, Joanna, Jochen, Johnson and Jones hold "jo", and only John and Johnson hold
// "joh", so the typed keys of BM_Narrow have something to narrow.
const char* const kFirst[] = {"John", "Joanna",   "Jochen", "Maria", "Marek",  "Peter",  "Paula",
                              "Anna", "Andreas",  "Klaus",  "Karin", "Stefan", "Sabine", "Thomas",
                              "Ute",  "Wolfgang", "Yvonne", "Zoe",   "Bernd",  "Heike"};
const char* const kLast[] = {"Schmidt", "Meyer",      "Johnson", "Jones",   "Mueller",
                             "Fischer", "Weber",      "Wagner",  "Becker",  "Hoffmann",
                             "Koch",    "Richter",    "Klein",   "Wolf",    "Schroeder",
                             "Neumann", "Zimmermann", "Braun",   "Krueger", "Hartmann"};

// A phone root with both files: 50 groups (the two fixed ones and 48 user
// groups) and 1000 contacts spread over them, 20 of them blacklisted.
struct Files {
    // The real path of the temporary directory, which the destructor removes.
    std::string root;
    Files() {
        char pattern[] = "/tmp/directory-bench-XXXXXX";
        root = mkdtemp(pattern);
        // Must come before the phone calls below, so that their paths such as /config/data land
        // under the temporary root.
        setenv("PHONE_ROOT", root.c_str(), 1);
        phoneMakeDirs("/config/data");
        phoneMakeDirs("/tmp");
        // The fixed seed gives the same contacts on every run of one build, so the match counters
        // can be compared between runs.
        std::mt19937 random(7);
        std::string groups = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root_group>\n";
        groups +=
            "\t<group id_name=\"0\" display_name=\"All Contacts\" ring=\"\" read_only=\"1\" />\n";
        // User groups take the ids 2 to 49, since 0 and 1 belong to the fixed groups. For i = 7
        // the line has id 9, the name "Group 107" and Ring2.wav.
        for (int i = 0; i < 48; ++i)
            groups += "\t<group id_name=\"" + std::to_string(2 + i) + "\" display_name=\"Group " +
                      std::to_string(100 + i) + "\" ring=\"Config:Ring" + std::to_string(i % 5) +
                      ".wav\" read_only=\"0\" />\n";
        // Id 1 is the blacklist. The contact loop below and BM_ScanFloor both rely on this number.
        groups +=
            "\t<group id_name=\"1\" display_name=\"Blacklist\" ring=\"\" read_only=\"1\" />\n";
        groups += "</root_group>\n";
        std::string contacts = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root_contact>\n";
        for (int i = 0; i < 1000; ++i) {
            // There are only 400 pairs of first and last name for 1000 contacts, so the index at
            // the end is what makes each display name unique.
            std::string name = std::string(kFirst[random() % 20]) + " " + kLast[random() % 20] +
                               " " + std::to_string(i);
            // Contacts 0 to 19 go to the blacklist. The rest draw an id from 0 to 48, and a drawn
            // 1 is turned into 0 on the next line, which keeps the blacklist at exactly 20.
            int group = i < 20 ? 1 : static_cast<int>(random() % 49);
            if (group == 1 && i >= 20) group = 0;
            char office[16];
            char mobile[16];
            // The modulo keeps the number within seven digits and the format pads it, so 42
            // becomes 0300000042. That is ten characters here and eleven for the mobile number,
            // both within the 16 bytes with their ending null.
            std::snprintf(office, sizeof office, "030%07u",
                          static_cast<unsigned>(random() % 10000000));
            std::snprintf(mobile, sizeof mobile, "0171%07u",
                          static_cast<unsigned>(random() % 10000000));
            // Every seventh contact is a favourite: 0, 7 and so on up to 994, 143 in all. The
            // attribute names, with their spelling "is_favorate", must stay the same as those read
            // in BM_LoadFloor.
            contacts += "\t<contact display_name=\"" + name + "\" office_number=\"" + office +
                        "\" mobile_number=\"" + mobile +
                        "\" other_number=\"\" line=\"0\" ring=\"\" group_id_name=\"" +
                        std::to_string(group) +
                        "\" default_photo=\"Resource:p.png\" selected_photo=\"0\" "
                        "is_favorate=\"" +
                        (i % 7 == 0 ? "1" : "0") + "\" name_index=\"\" />\n";
        }
        contacts += "</root_contact>\n";
        // Written by phone path, as the model's loader names its files. BM_LoadFloor has to turn
        // the same paths into real ones, because pugixml knows nothing of the phone root.
        ORL_FileHelper::orlWriteBinFile("/config/data/contact_group_list.xml", groups.data(),
                                        groups.size());
        ORL_FileHelper::orlWriteBinFile("/config/data/contact_list.xml", contacts.data(),
                                        contacts.size());
    }
    ~Files() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

// The first call writes the files and sets the root before GetInstance is reached; later calls
// only return the model. Every bench goes through here, so each can be run alone or in any order.
// The files last until the process ends.
CContactGeneralModel* Model() {
    static Files* files = nullptr;
    if (!files) {
        files = new Files();
        app_log_set_level(6, 0);
        app_log_set_level(7, 0);
        orl::bindGuiThread();
    }
    return CContactGeneralModel::GetInstance();
}

// pugixml gives an empty string for a missing attribute, and strtol turns that, like text without
// leading digits, into 0.
int AttrInt(const pugi::xml_node& node, const char* name) {
    return static_cast<int>(std::strtol(node.attribute(name).value(), nullptr, 10));
}

void BM_LoadFloor(benchmark::State& state) {
    // Called only for its effect: the two files must exist and PHONE_ROOT must be set before the
    // paths below are worked out.
    Model();
    const std::string groupPath = phoneRealPath("/config/data/contact_group_list.xml");
    const std::string contactPath = phoneRealPath("/config/data/contact_list.xml");
    for (auto _ : state) {
        // The records and both documents are made inside the loop, so their allocation and release
        // count towards the floor.
        std::vector<CContactGeneralModel::GroupData> groups;
        std::vector<CContactGeneralModel::ItemData> items;
        pugi::xml_document groupDoc;
        groupDoc.load_file(groupPath.c_str());
        for (pugi::xml_node node : groupDoc.child("root_group").children("group")) {
            CContactGeneralModel::GroupData group;
            group.m_iId = AttrInt(node, "id_name");
            group.m_strDisplayName = node.attribute("display_name").value();
            group.m_strRing = node.attribute("ring").value();
            // Only the exact text "1" means true; a missing attribute reads as false.
            group.m_bReadOnly = std::string(node.attribute("read_only").value()) == "1";
            groups.push_back(group);
        }
        pugi::xml_document contactDoc;
        contactDoc.load_file(contactPath.c_str());
        for (pugi::xml_node node : contactDoc.child("root_contact").children("contact")) {
            // Only attributes are copied. m_strNameKey, which T9Matches needs, stays unset here,
            // so working out keypad digits is no part of this floor.
            CContactGeneralModel::ItemData item;
            item.m_strDisplayName = node.attribute("display_name").value();
            item.m_strOfficeNumber = node.attribute("office_number").value();
            item.m_strMobileNumber = node.attribute("mobile_number").value();
            item.m_strOtherNumber = node.attribute("other_number").value();
            item.m_iLine = AttrInt(node, "line");
            item.m_strRing = node.attribute("ring").value();
            item.m_iGroupId = AttrInt(node, "group_id_name");
            item.m_strPhoto = node.attribute("default_photo").value();
            item.m_iSelectedPhoto = AttrInt(node, "selected_photo");
            item.m_bFavorite = std::string(node.attribute("is_favorate").value()) == "1";
            items.push_back(item);
        }
        // Makes the results count as used, so the compiler cannot drop the copying.
        benchmark::DoNotOptimize(items.data());
        benchmark::DoNotOptimize(groups.data());
    }
}
BENCHMARK(BM_LoadFloor)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    CContactGeneralModel* model = Model();
    for (auto _ : state) {
        // Groups come before contacts, whose group_id_name refers to them.
        model->ReloadGroupXml();
        model->ReloadContactXml();
    }
    // Sizes after the last reload. If a reload added to the list instead of replacing it, this
    // would rise above the 1000 contacts in the file.
    state.counters["contacts"] = static_cast<double>(model->GetContactList().size());
    state.counters["groups"] = static_cast<double>(model->GetGroupList().size());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

// The name is compared by its keypad digits and the three numbers as they stand, so "5" hits a
// contact through any of the four. The first hit ends the test.
bool T9Matches(const CContactGeneralModel::ItemData& item, const std::string& key) {
    return CommonAPI_StringMatch(item.m_strNameKey, key, false, 1) ||
           CommonAPI_StringMatch(item.m_strOfficeNumber, key, false, 1) ||
           CommonAPI_StringMatch(item.m_strMobileNumber, key, false, 1) ||
           CommonAPI_StringMatch(item.m_strOtherNumber, key, false, 1);
}

// The floor of a first keystroke: one pass over the contacts with the match.
void BM_ScanFloor(benchmark::State& state, std::string key, bool t9) {
    // The caller must set t9 to suit the key, true for digits and false for letters; nothing here
    // looks at the key to decide.
    CContactGeneralModel* model = Model();
    std::vector<const CContactGeneralModel::ItemData*> found;
    for (auto _ : state) {
        // clear keeps the capacity, so after the first pass the vector no longer has to grow and
        // the time is nearly all matching.
        found.clear();
        for (const CContactGeneralModel::ItemData& item : model->GetContactList()) {
            // Blacklisted contacts are left out, so 980 of the 1000 are compared.
            if (item.m_iGroupId == 1) continue;
            bool hit = t9 ? T9Matches(item, key)
                          : CommonAPI_StringMatch(item.m_strDisplayName, key, false, 1);
            if (hit) found.push_back(&item);
        }
        benchmark::DoNotOptimize(found.data());
    }
    // Can be set beside the counter of the same name in BM_FirstKey, to see that floor and search
    // found the same for one key.
    state.counters["matches"] = static_cast<double>(found.size());
}
BENCHMARK_CAPTURE(BM_ScanFloor, letter_j, std::string("j"), false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScanFloor, digit_5, std::string("5"), true)->Unit(benchmark::kMicrosecond);

// Asks for the first ten rows. The search reports the number of all matches apart from that, in
// m_iTotal.
ContactGeneralSearchItemListData Page() {
    ContactGeneralSearchItemListData page;
    page.m_iBeginIndex = 0;
    page.m_iCount = 10;
    return page;
}

void BM_FirstKey(benchmark::State& state, std::string key) {
    CContactGeneralModel* model = Model();
    CContactGeneralSearchHelper* helper = model->GetSearchHelper();
    int total = 0;
    for (auto _ : state) {
        // Without this, every pass after the first would repeat the same key and time only the
        // copying of kept rows.
        helper->ResetKey();
        ContactGeneralSearchItemListData page = Page();
        helper->Search(&page, 0, key, false);
        total = page.m_iTotal;
    }
    state.counters["matches"] = total;
}
BENCHMARK_CAPTURE(BM_FirstKey, letter_j, std::string("j"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FirstKey, digit_5, std::string("5"))->Unit(benchmark::kMicrosecond);

// The CPU time of the calling thread: a keystroke of a few microseconds is
// timed by it, since wall time on a loaded machine counts other work too.
double ThreadSeconds() {
    timespec now{};
    // Time spent waiting or in other threads is not counted, so work that a search handed to
    // another thread would not show.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Whole seconds plus nanoseconds: 2 and 500,000,000 give 2.5. Only the difference between two
    // calls is of use.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One narrowing keystroke: the keys before it are typed outside the timing.
void BM_Narrow(benchmark::State& state, std::vector<std::string> keys) {
    CContactGeneralModel* model = Model();
    CContactGeneralSearchHelper* helper = model->GetSearchHelper();
    // The totals of the last untimed key and of the timed one. They outlive the loop to become the
    // counters, and show how far the timed key narrowed the rows.
    int before = 0;
    int after = 0;
    for (auto _ : state) {
        // Starts each pass from no key. Otherwise the first key would follow the long key of the
        // pass before, and the kept rows would not be those of a user typing from the start.
        helper->ResetKey();
        // Stops before the last key: for j, jo, joh it types j and jo, and joh is left for the
        // timed call. The list must hold at least one key, because keys.back() is read below.
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            ContactGeneralSearchItemListData page = Page();
            helper->Search(&page, 0, keys[i], false);
            before = page.m_iTotal;
        }
        // Made before the clock is read, so that setting up the page is not counted.
        ContactGeneralSearchItemListData page = Page();
        const double start = ThreadSeconds();
        helper->Search(&page, 0, keys.back(), false);
        const double end = ThreadSeconds();
        after = page.m_iTotal;
        // This value is reported only because each registration below has UseManualTime. A new one
        // without it would report the time of the whole loop, untimed keys included.
        state.SetIterationTime(end - start);
    }
    state.counters["from"] = before;
    state.counters["to"] = after;
}
// Every word in the name arrays with a "j" also has "jo", so this step drops no names. It shows
// the cost of narrowing when all kept rows stay.
BENCHMARK_CAPTURE(BM_Narrow, letters_j_jo, std::vector<std::string>{"j", "jo"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// The first step that drops names: Joanna, Jochen and Jones do not hold "joh".
BENCHMARK_CAPTURE(BM_Narrow, letters_jo_joh, std::vector<std::string>{"j", "jo", "joh"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Narrow, letters_joh_john, std::vector<std::string>{"j", "jo", "joh", "john"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// On a phone keypad 5, 56, 564 and 5646 spell j, jo, joh and john. Digits keep more than the
// letters do, since 5 also stands for k and l, and the phone numbers are compared too.
BENCHMARK_CAPTURE(BM_Narrow, digits_5_56, std::vector<std::string>{"5", "56"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Narrow, digits_56_564, std::vector<std::string>{"5", "56", "564"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// Keys are listed one character at a time, as typed, so that each search can start from the kept
// rows of the one before.
BENCHMARK_CAPTURE(BM_Narrow, digits_564_5646, std::vector<std::string>{"5", "56", "564", "5646"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// The same key again only copies a page from the kept rows: the part of a
// narrowing keystroke that fills the page (ten rows with their media checks).
BENCHMARK_CAPTURE(BM_Narrow, digits_56_again, std::vector<std::string>{"5", "56", "56"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
