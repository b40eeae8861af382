// Automatic BLF-list key tests: the real key classes, the manager's modules
// loaded from key files of the test's root, its timers routed, members given
// as parsed lists, and the rewritten key files and ini mirror read back.
#pragma once
#include <sys/stat.h>

#include <string>
#include <vector>

#include "AutoBLFList.h"
#include "BLFListParse.h"
#include "Prokey.h"
#include "ProkeyBLFBase.h"
#include "ProkeyExports.h"
#include "ProkeyManager.h"
#include "ProkeyMessage.h"
#include "ProkeyTestBase.h"
#include "orl_registry.h"
#include "pugixml.hpp"

struct ListMember {
    const char* name;
    const char* number;
    int status;
    const char* ext;
};

class AutoBLFListTestBase : public ProkeyTestBase {
protected:
    void SetUp() override {
        ProkeyTestBase::SetUp();
        ASSERT_TRUE(m_root.makeDirs("/config/user"));
        OrlMsgHandler_RegisterMsgHandle(ORL_MSG_TIMER, ORL_MSG_TIMER, &OnTimerMsg);
        ASSERT_TRUE(configParser_SetConfigInt("AutoBlfListEnable", 1));
        for (int id = 0; id < 2; ++id) {
            acctest::AccountSetup setup;
            setup.id = id;
            acctest::addAccount(setup);
        }
    }
    static int OnTimerMsg(ORL_MsgQueueHelper::msgObject& msg) {
        return GetProkeyManagerInstance()->OnTimer(msg.wParam) ? 1 : 0;
    }
    static CAutoBLFList* List() { return CAutoBLFList::GetInstance(); }
    static CProkeyManager* Manager() { return GetProkeyManagerInstance(); }

    // Line keys 0 and 1 on the usable accounts 0 and 1, key 2 N/A; one
    // expansion module of four N/A keys.
    void WriteStandardKeys() {
        WriteKeys("/config/data/linekey.xml",
                  {"<item type=\"15\"><itemdata line=\"0\" value=\"0\"/></item>",
                   "<item type=\"15\"><itemdata line=\"1\" value=\"0\"/></item>",
                   "<item type=\"0\"><itemdata line=\"-1\"/></item>"});
        WriteKeys("/config/data/expkey0.xml", {"<item type=\"0\"/>", "<item type=\"0\"/>",
                                               "<item type=\"0\"/>", "<item type=\"0\"/>"});
        prokey_double::setEXP(PMT_EXP_38, 1);
        Manager()->InitModuleKeys();
    }

    // A parsed list of the members, complete or partial.
    static void Fill(CBLFListParse& parse, bool full, const std::vector<ListMember>& members) {
        parse.Release();
        parse.m_iFullState = full ? 1 : 0;
        for (const ListMember& m : members) {
            BLF_DATE* data = new BLF_DATE;
            data->name = m.name;
            data->number = m.number;
            data->status = static_cast<char>(m.status);
            data->extension = m.ext;
            parse.m_listData.push_back(data);
        }
    }
    // What the key manager does with a list outside a call.
    static void Notify(int line, bool full, const std::vector<ListMember>& members) {
        CBLFListParse parse;
        Fill(parse, full, members);
        AutoBLFList_SetUpdateLaterFlag(0);
        AutoBLFList_AutoSetBLFList(line, &parse);
        if (parse.IfFullList()) AutoBLFList_UnboundBLFlist(0);
        AutoBLFList_UpdateBlfListProkey(0);
    }

    // The items of a key file as "type/line".
    std::vector<std::string> Items(const std::string& path) const {
        pugi::xml_document doc;
        std::vector<std::string> out;
        if (!doc.load_file(m_root.real(path).c_str())) return out;
        for (pugi::xml_node item = doc.document_element().child("item"); item;
             item = item.next_sibling("item")) {
            pugi::xml_node data = item.child("itemdata");
            std::string entry = item.attribute("type").value();
            entry += "/";
            entry += data ? data.attribute("line").value() : "-";
            out.push_back(entry);
        }
        return out;
    }
    static CProkey* Key(int module, int i, int exp = -1) {
        CProkeyModule* m = Manager()->GetProkeyModule(module, exp);
        return m != nullptr ? m->GetProkey(i, false) : nullptr;
    }
    // A key as "type:value:label:line:status" (line and status of monitoring
    // keys only).
    static std::string Shown(int module, int i, int exp = -1) {
        CProkey* key = Key(module, i, exp);
        if (key == nullptr) return "none";
        std::string out =
            std::to_string(key->GetProkeyType()) + ":" + static_cast<const char*>(key->GetValue());
        if (CProkeyBLFBase* blf = dynamic_cast<CProkeyBLFBase*>(key)) {
            out += std::string(":") + static_cast<const char*>(key->GetLabel()) + ":" +
                   std::to_string(blf->GetLineID()) + ":" + std::to_string(blf->GetRemoteStatus());
        }
        return out;
    }
    static std::string Ini(const std::string& file, const std::string& section, const char* key) {
        return orlGetProfileString(file.c_str(), section.c_str(), key, "-");
    }
    // The inode of a file: the atomic writer replaces the file, so a save
    // shows as a new inode even when the bytes are the same.
    ino_t Inode(const std::string& path) const {
        struct stat st;
        return stat(m_root.real(path).c_str(), &st) == 0 ? st.st_ino : 0;
    }
    static int LogCount(const std::string& text) {
        int n = 0;
        for (const applog::Line& line : applog::captured())
            if (line.module == 27 && line.text.find(text) != std::string::npos) ++n;
        return n;
    }
};

#define PROKEY_LINE_FILE "/config/data/linekey.xml"
#define PROKEY_EXP0_FILE "/config/data/expkey0.xml"
#define PROKEY_FLANK1_INI "/config/user/Flank_00000000000001.cfg"
