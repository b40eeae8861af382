// The BLF-list notification body: one resource-list document naming the
// members, then one dialog-information document per member whose calls
// changed. Runs on the task-action worker over the action's own copy of the
// body; the body is never written to.
#include "BLFListParse.h"

#include <cstring>
#include <string>

#include "../ProkeyLog.h"

namespace {

// The markers are matched with strstr as raw bytes, so a part is found only when its spelling and
// letter case agree exactly. They are arrays rather than pointers because sizeof minus one is used
// below as their length.
const char kListType[] = "application/rlmi+xml";
const char kDialogType[] = "application/dialog-info+xml";
const char kXmlStart[] = "<?xml";
const char kListEnd[] = "</list>";
const char kDialogEnd[] = "</dialog-info>";
// The namespace BroadSoft puts on the dialog documents of a call-park
// subscription.
const char kCallParkNamespace[] = "http://schema.broadsoft.com/callpark";
// A captured user part keeps at most this many bytes.
const size_t kMaxNumberBytes = 127;
// Display names keep at most this many bytes: what a key-status record can
// carry.
const size_t kMaxNameBytes = 99;

// The bytes of text up to limit, cut back to a whole UTF-8 character.
std::string CutText(const char* text, size_t limit) {
    // Looking one byte past the limit tells a text that just fits from a longer one without
    // measuring the whole of a long input.
    size_t n = strnlen(text, limit + 1);
    if (n <= limit) return std::string(text, n);
    // From here text[n] is the first byte to be dropped. As long as it is a continuation byte the
    // cut moves left, so a character that straddles the limit goes as a whole. With limit 99 and a
    // two-byte character at offsets 98 and 99, n falls to 98 and 98 bytes are kept.
    n = limit;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return std::string(text, n);
}

// What sscanf(text, "<prefix>%[^@]") would capture, at most 127 bytes: text
// must start with the prefix and at least one byte other than '@' follow.
bool CaptureUser(const char* text, const char* prefix, std::string& out) {
    const size_t plen = strlen(prefix);
    if (text == nullptr || strncmp(text, prefix, plen) != 0) return false;
    // Only '@', the terminator or the byte limit ends the capture, so parameters or a port before
    // the '@' stay in the user part: "sip:4021;x@host" yields "4021;x". On failure out keeps its
    // former content.
    const char* p = text + plen;
    size_t n = 0;
    while (p[n] != 0 && p[n] != '@' && n < kMaxNumberBytes) ++n;
    if (n == 0) return false;
    out.assign(p, n);
    return true;
}

// An empty result stands for every failure: a null text, another scheme or a missing user part.
// Callers test for it with empty(). "sip:4021@host" gives "4021".
std::string SipUser(const char* text) {
    std::string out;
    if (CaptureUser(text, "sip:", out) || CaptureUser(text, "sip:~~rl~F~", out)) return out;
    return std::string();
}

}  // namespace

// Ranks a status code for comparison, where a smaller level is stronger: 2 beats 1 and 20, which
// tie, then come 21, 0 and 3. An unlisted code gets 10 and therefore loses to each listed one.
int GetStatusLevel(char code) {
    switch (code) {
        case 2:
            return 0;
        case 1:
        case 20:
            return 1;
        case 21:
            return 2;
        case 0:
            return 3;
        case 3:
            return 4;
        default:
            return 10;
    }
}

// The comparison is strict, so on equal levels the code seen first stays: with current 20, a
// candidate 1 changes nothing, while a candidate 2 replaces it.
void Adjust(char candidate, char& current) {
    if (GetStatusLevel(candidate) < GetStatusLevel(current)) current = candidate;
}

// Finds the list document by three searches, each starting where the one before matched, so an XML
// start ahead of the content type is not picked up. A null result means one of the markers is
// absent, and cut is then null too.
const char* GetListXML(const char* body, char*& cut, char& saved) {
    cut = nullptr;
    saved = 0;
    if (body == nullptr) return nullptr;
    const char* type = strstr(body, kListType);
    if (type == nullptr) return nullptr;
    const char* start = strstr(type, kXmlStart);
    if (start == nullptr) return nullptr;
    const char* end = strstr(start, kListEnd);
    if (end == nullptr) return nullptr;
    // The cut lies one byte past "</list>", so cut minus start is the exact document length. At
    // the end of the body, saved is the terminator.
    cut = const_cast<char*>(end + sizeof(kListEnd) - 1);
    saved = *cut;
    return start;
}

CBLFListParse::CBLFListParse() : m_iFullState(1) {}

CBLFListParse::~CBLFListParse() { Release(); }

// The list document is handled first because ParseStatus looks up members that ParseList creates.
// The result is false only when no list document is delimited, and then dialog documents are not
// looked at either; an unexpected root element or an absence of dialogs still gives true.
bool CBLFListParse::Parse(const char* body) {
    char* cut = nullptr;
    char saved = 0;
    const char* list = GetListXML(body, cut, saved);
    if (list == nullptr) return false;
    {
        // Each document is loaded from its own copy: the body stays as it is.
        pugi::xml_document doc;
        doc.load_buffer(list, static_cast<size_t>(cut - list));
        // With the default parse options pugixml leaves the XML declaration out of the tree, so
        // the first child is normally the root element. Its name is compared literally, and a
        // prefixed name would not match.
        pugi::xml_node first = doc.first_child();
        if (first && strcmp(first.name(), "list") == 0) ParseList(&first);
    }
    const size_t dialogTypeLen = sizeof(kDialogType) - 1;
    const char* bodyEnd = body + strlen(body);
    const char* from = body;
    while (from < bodyEnd) {
        const char* type = strstr(from, kDialogType);
        if (type == nullptr) break;
        const char* start = strstr(type, kXmlStart);
        if (start == nullptr) {
            PROKEY_WARN("NULL == lpContent\n");
            break;
        }
        const char* end = strstr(start, kDialogEnd);
        // A document without an end tag is passed over, but the scan still moves on to later
        // content types.
        if (end != nullptr) {
            pugi::xml_document doc;
            doc.load_buffer(start, static_cast<size_t>(end - start) + sizeof(kDialogEnd) - 1);
            pugi::xml_node info = doc.child("dialog-info");
            if (info) ParseStatus(&info);
        }
        // The next search begins 27 bytes, the length of the content type, after this document's
        // XML start. That is already beyond its own content-type header, so each round makes
        // progress; with 27 bytes or fewer left the scan ends.
        from =
            static_cast<size_t>(bodyEnd - start) > dialogTypeLen ? start + dialogTypeLen : bodyEnd;
    }
    return true;
}

// A full list replaces the members held so far, while any other fullState value, a missing
// attribute included, appends to them. Every resource becomes a new entry, even when its number is
// already present.
void CBLFListParse::ParseList(pugi::xml_node* list) {
    if (list == nullptr) return;
    if (strcmp(list->attribute("fullState").value(), "true") == 0) {
        PROKEY_INFO("TalkLogic:BLF list-Set all Key\n");
        m_iFullState = 1;
        Release();
    } else {
        PROKEY_INFO("TalkLogic:BLF list-Only Update\n");
        m_iFullState = 0;
    }
    for (pugi::xml_node res = list->child("resource"); res; res = res.next_sibling("resource")) {
        BLF_DATE* member = new BLF_DATE;
        member->number = SipUser(res.attribute("uri").value()).c_str();
        pugi::xml_node name = res.child("name");
        member->name = name ? CutText(name.text().get(), kMaxNameBytes).c_str() : "BLF List";
        // A new member begins as 3, the weakest listed status, until a dialog document reports on
        // it.
        member->status = 3;
        m_listData.push_back(member);
        // end()->prev is the node just pushed. emplace does not overwrite, so for a repeated
        // number the index goes on pointing at the earliest entry, which is the one GetElement
        // returns.
        m_mapFirst.emplace(static_cast<const char*>(member->number), m_listData.end()->prev);
    }
}

// Applies each dialog to the member it belongs to. The entity attribute names that member; if it
// yields no user, the local identity of a dialog is used and then stays in force for the following
// dialogs of the document.
void CBLFListParse::ParseStatus(pugi::xml_node* dialogInfo) {
    if (dialogInfo == nullptr) return;
    // pugixml does not resolve namespaces: the declaration is read as an ordinary attribute, and
    // the "bw:" names below match only with that very prefix.
    const bool park = strcmp(dialogInfo->attribute("xmlns:bw").value(), kCallParkNamespace) == 0;
    std::string monitored = SipUser(dialogInfo->attribute("entity").value());
    for (pugi::xml_node dialog = dialogInfo->child("dialog"); dialog;
         dialog = dialog.next_sibling("dialog")) {
        const Text direction(dialog.attribute("direction").value());
        pugi::xml_node stateNode = dialog.child("state");
        if (!stateNode) continue;
        const Text state(stateNode.text().get());
        pugi::xml_node local = dialog.child("local");
        pugi::xml_node localId = local ? local.child("identity") : pugi::xml_node();
        if (monitored.empty() && local) {
            std::string user = SipUser(localId.text().get());
            if (!user.empty()) monitored = user;
        }
        ZQList<BLF_DATE*>::_inner_node* node = GetElement(Text(monitored.c_str()));
        if (node == m_listData.end()) continue;
        BLF_DATE* member = node->value;
        char status = Translate(state, direction);
        // In a call-park document a confirmed dialog without a local identity becomes 21 instead
        // of the 2 that Translate gives. With a local identity it remains 2.
        if (park && !localId && state == "confirmed") status = 21;

        std::string remoteDisplay;
        std::string remoteUri;
        bool haveRemote = false;
        pugi::xml_node remoteId = dialog.child("remote").child("identity");
        if (remoteId) {
            remoteDisplay = CutText(remoteId.attribute("display").value(), kMaxNameBytes);
            remoteUri = remoteId.text().get();
            haveRemote = true;
        }
        // A parked party, when present, takes precedence over the remote identity, replacing both
        // display and URI so that the two describe the same person.
        pugi::xml_node parkedId = dialog.child("bw:callpark").child("bw:parked").child("identity");
        if (parkedId) {
            remoteDisplay = CutText(parkedId.attribute("display").value(), kMaxNameBytes);
            remoteUri = parkedId.text().get();
            haveRemote = true;
        }
        const std::string remoteNumber = haveRemote ? SipUser(remoteUri.c_str()) : std::string();

        std::string extension;
        // The extension comes from the identity elements that follow the first one under local.
        // The first text holding "ext=" decides, and the four bytes of that marker are skipped:
        // "ext=4021" gives "4021".
        if (localId) {
            for (pugi::xml_node sib = localId.next_sibling(); sib; sib = sib.next_sibling()) {
                if (sib.type() != pugi::node_element || strcmp(sib.name(), "identity") != 0)
                    continue;
                const char* text = sib.text().get();
                const char* ext = strstr(text, "ext=");
                if (ext != nullptr) {
                    extension = CutText(ext + 4, kMaxNumberBytes);
                    break;
                }
                extension.clear();
            }
        }
        PROKEY_INFO("Remote URI:%s, Status:%s, new status:%d Direction:%s, Remote:%s, ext=%s\n",
                    monitored.c_str(), static_cast<const char*>(state), status,
                    static_cast<const char*>(direction), remoteDisplay.c_str(), extension.c_str());
        PROKEY_INFO("%d->%d\n", member->status, status);
        // The comparison is with the member's first entry alone. If that has no remote display, or
        // the same one, the dialog overwrites it. With "Ann" stored, a dialog from "Ann" updates
        // the entry and one from "Bob" is appended.
        if (member->remote_display.IsEmpty() || member->remote_display == remoteDisplay.c_str()) {
            member->remote_display = remoteDisplay.c_str();
            member->extension = extension.c_str();
            member->status = status;
            member->remote_number = remoteNumber.c_str();
        } else {
            // A further concurrent call of the member gets an entry of its own.
            BLF_DATE* call = new BLF_DATE;
            // Name and number are copied so that the entry groups with its member in the key post
            // and in GetStatus. It is not put in the index, which keeps pointing at the first
            // entry.
            call->name = member->name;
            call->number = member->number;
            call->remote_display = remoteDisplay.c_str();
            call->extension = extension.c_str();
            call->status = status;
            call->remote_number = remoteNumber.c_str();
            m_listData.push_back(call);
        }
    }
}

ZQList<BLF_DATE*>::_inner_node* CBLFListParse::GetElement(const Text& number) {
    auto found = m_mapFirst.find(static_cast<const char*>(number));
    // The number is compared again because the entry can have been changed through its pointer
    // since it was indexed; a mismatch falls through to the walk.
    if (found != m_mapFirst.end() && found->second->value->number == number) return found->second;
    // A member added to the list from outside is found by the walk.
    for (ZQList<BLF_DATE*>::_inner_node* node = m_listData.begin(); node != m_listData.end();
         node = node->next)
        if (node->value->number == number) return node;
    return m_listData.end();
}

// Maps the dialog state to a status code. Direction matters only before the answer: "early" with
// "initiator" gives 20, with anything else 1, and only 1 counts as ringing in the pickup menu.
// Unknown or empty states give 3.
char CBLFListParse::Translate(const Text& state, const Text& direction) {
    if (state == "confirmed" || state == "trying") return 2;
    if (state == "terminated" || state == "idle") return 0;
    if (state == "unavailable") {
        PROKEY_INFO("CBLFListParse:unavailable status:%s\n", static_cast<const char*>(state));
        return 3;
    }
    if (state == "proceeding" || state == "early") return direction == "initiator" ? 20 : 1;
    PROKEY_INFO("CBLFListParse:Unkown status string:%s\n", static_cast<const char*>(state));
    return 3;
}

// Walks from the head, so the cost grows with i. The returned entry still belongs to the list and
// is gone after Release; an index out of range gives null.
BLF_DATE* CBLFListParse::GetInfo(int i) {
    if (i < 0) return nullptr;
    int n = 0;
    for (ZQList<BLF_DATE*>::_inner_node* node = m_listData.begin(); node != m_listData.end();
         node = node->next, ++n)
        if (n == i) return node->value;
    return nullptr;
}

// Combines all entries of a number, since one member can have several calls. Starting from 3 means
// an unknown number reports 3, and entries with 0 and 2 together report 2.
char CBLFListParse::GetStatus(const Text& number) {
    char status = 3;
    for (ZQList<BLF_DATE*>::_inner_node* node = m_listData.begin(); node != m_listData.end();
         node = node->next)
        if (node->value->number == number) Adjust(node->value->status, status);
    PROKEY_INFO("CBLFListParse::GetStatus(strValue = %s): %d\n", static_cast<const char*>(number),
                status);
    return status;
}

std::unordered_map<std::string, char> StrongestStatusByNumber(const CBLFListParse& parse) {
    std::unordered_map<std::string, char> strongest;
    for (const ZQList<BLF_DATE*>::_inner_node* n = parse.m_listData.begin();
         n != parse.m_listData.end(); n = n->next) {
        // emplace seeds a number with 3 at its first sight and otherwise returns the value
        // gathered so far, so one pass gives each number the result GetStatus would.
        auto found = strongest.emplace(static_cast<const char*>(n->value->number), 3);
        Adjust(n->value->status, found.first->second);
    }
    return strongest;
}

// The list owns its entries, so they are deleted before the nodes are dropped. The index holds
// node pointers and has to be emptied together with the list.
void CBLFListParse::Release() {
    for (ZQList<BLF_DATE*>::_inner_node* node = m_listData.begin(); node != m_listData.end();
         node = node->next)
        delete node->value;
    m_listData.clear();
    m_mapFirst.clear();
}
