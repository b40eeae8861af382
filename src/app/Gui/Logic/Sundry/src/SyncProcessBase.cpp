/*
 * Runs the steps common to all requests and offers the child lookup the event readers use.
 * GetXmlSyncData stores the account, lets the derived class fill a document, prints it through a
 * size-limited writer and joins the result into one line. A failure at any step gives "", so
 * callers never get a truncated body.
 */
#include <algorithm>

#include "FeatureLog.h"
#include "SyncProcess.h"

namespace NS_SUNDRY {

const char* const kCstaNamespace = "http://www.ecma-international.org/standards/ecma-323/csta/ed3";
const char* const kCstaDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";

namespace {

// Collects the printed document, refusing to grow past the body limit.
class CBoundedWriter : public pugi::xml_writer {
public:
    explicit CBoundedWriter(size_t limit) : m_nLimit(limit), m_bOverflow(false) {}

    void write(const void* data, size_t size) override {
        if (m_bOverflow) return;
        // Subtracting from the limit cannot wrap, because the stored text never exceeds it. With a
        // limit of 10 and 8 bytes stored, a chunk of 3 is more than the 2 left and sets the
        // overflow flag, after which later chunks are ignored.
        if (size > m_nLimit - m_strText.size()) {
            m_bOverflow = true;
            return;
        }
        m_strText.append(static_cast<const char*>(data), size);
    }

    std::string m_strText;
    size_t m_nLimit;
    bool m_bOverflow;
};

}  // namespace

unsigned TransForwardType(unsigned t) { return (t == 2 || t == 4) ? t : 1; }

CSyncProcessBase::CSyncProcessBase() : m_nAccountId(-1) {}

CSyncProcessBase::~CSyncProcessBase() {}

std::string CSyncProcessBase::GetXmlSyncData(int accountId) {
    // Must come before AddSyncDataToXml, which takes no account and reads this member.
    m_nAccountId = accountId;
    pugi::xml_document doc;
    if (!AddSyncDataToXml(doc)) return "";

    // The body travels on one line; the last byte of the limit is the NUL.
    CBoundedWriter writer(kMaxSyncBodySize - 1);
    // Printing a node writes no XML declaration, so it is put in front by hand below. With an
    // empty indent string the layout adds line feeds but no leading blanks.
    doc.print(writer, "", pugi::format_indent);
    if (writer.m_bOverflow) {
        app_log(kSundryModule, 3, "FeatureSync: request body larger than %zu bytes refused\n",
                kMaxSyncBodySize - 1);
        return "";
    }
    std::string body = std::string(kCstaDeclaration) + writer.m_strText;
    // Removes every line feed, not only those of the layout.
    body.erase(std::remove(body.begin(), body.end(), '\n'), body.end());
    return body;
}

std::string CSyncProcessBase::GetChildElementContent(pugi::xml_node node, const std::string& name) {
    if (!node) return "";
    pugi::xml_node child = node.child(name.c_str());
    if (!child) return "";
    return child.text().get();
}

std::string CSyncProcessBase::GetChildElementContent(pugi::xml_node node, const std::string& name,
                                                     std::string* value) {
    if (!node || value == nullptr) return "";
    pugi::xml_node child = node.child(name.c_str());
    // Without such a child *value keeps what the caller put there, so it can be preset with a
    // default.
    if (child) *value = child.text().get();
    return *value;
}

}  // namespace NS_SUNDRY
