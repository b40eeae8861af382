// CSTA (ECMA-323, 3rd edition) documents of the feature synchronisation:
// the request bodies the phone sends and the server events it applies.
// One processor object per request or notified element, used once.
#pragma once
#include <pugixml.hpp>
#include <string>

namespace NS_SUNDRY {

// Namespace of the root element of every request.
extern const char* const kCstaNamespace;
// Declaration in front of every request body.
extern const char* const kCstaDeclaration;
// Largest request body the printer produces.
const size_t kMaxSyncBodySize = 204800;

// Forward kind of the forward library: 2 and 4 stay, everything else is 1.
unsigned TransForwardType(unsigned t);

class CSyncProcessBase {
public:
    CSyncProcessBase();
    virtual ~CSyncProcessBase();
    // Applies one event element of the server; false when refused.
    virtual bool ProcessXmlInfo(pugi::xml_node node, int accountId) = 0;
    // Adds the request for the account in m_nAccountId.
    virtual bool AddSyncDataToXml(pugi::xml_document& doc) const = 0;

    // The request body on one line after the declaration; "" when it cannot
    // be built.
    std::string GetXmlSyncData(int accountId);

    // Text of the first child element of that name; "" when none.
    static std::string GetChildElementContent(pugi::xml_node node, const std::string& name);
    // The same, stored in *value when the child exists; gives a copy of *value.
    static std::string GetChildElementContent(pugi::xml_node node, const std::string& name,
                                              std::string* value);

protected:
    int m_nAccountId;
};

class CSyncDndProcess : public CSyncProcessBase {
public:
    bool ProcessXmlInfo(pugi::xml_node node, int accountId) override;
    bool AddSyncDataToXml(pugi::xml_document& doc) const override;
    bool isDndForbidden() const;
};

class CSyncAcdProcess : public CSyncProcessBase {
public:
    bool ProcessXmlInfo(pugi::xml_node node, int accountId) override;
    // No request is built for the agent state.
    bool AddSyncDataToXml(pugi::xml_document& doc) const override;
};

class CSyncForwardProcess : public CSyncProcessBase {
public:
    explicit CSyncForwardProcess(unsigned forwardType);
    bool ProcessXmlInfo(pugi::xml_node node, int accountId) override;
    bool AddSyncDataToXml(pugi::xml_document& doc) const override;
    virtual void SetForwardType(unsigned forwardType);
    virtual unsigned GetForwardType() const;

    bool MyIsForwardForbidden() const;
    // The forwardingType text of a kind ("" for other values).
    std::string MyGetForwardTypeByEnum(unsigned t) const;
    bool MyGetForwardStatusFromXml(pugi::xml_node node, bool* on) const;
    bool MyGetForwardTypeFromXml(pugi::xml_node node, unsigned* t) const;
    bool MyGetForwardTimeFromXml(pugi::xml_node node, int* rings) const;

protected:
    unsigned m_nForwardType;
};

class CSyncForwardAlwaysProcess : public CSyncForwardProcess {
public:
    CSyncForwardAlwaysProcess() : CSyncForwardProcess(1) {}
};

class CSyncForwardBusyProcess : public CSyncForwardProcess {
public:
    CSyncForwardBusyProcess() : CSyncForwardProcess(2) {}
};

class CSyncForwardNoAnswerProcess : public CSyncForwardProcess {
public:
    CSyncForwardNoAnswerProcess() : CSyncForwardProcess(4) {}
};

class CSyncProcessFactory {
public:
    // 1: DND; 5: forward of the int type data points to (1 for null).
    static CSyncProcessBase* ConstructByEume(int kind, void* data);
    // The processor of a server event element; null for other names.
    static CSyncProcessBase* ConstructByString(const std::string& name);
    static bool MyIsAcdNodeName(const std::string& name);
    static void Destruct(CSyncProcessBase* p);
};

}  // namespace NS_SUNDRY
