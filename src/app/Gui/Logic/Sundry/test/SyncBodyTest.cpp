/*
 * Checks the XML requests built from the phone's do-not-disturb and forward state, and the factory
 * and readers that go with them. Tests first put a line into a known state, then Body() makes an
 * object through the factory, asks it for the XML of one account and gives the object back. The
 * returned text is compared as a whole string and usually parsed again, so both the exact bytes
 * and the XML syntax are covered. An empty string is the sign of a refused body. The last tests
 * call the factory, the type mapping and the element readers directly.
 */
#include <pugixml.hpp>

#include "FeatureFixture.h"
#include "src/SyncProcess.h"

namespace {

using NS_SUNDRY::CSyncProcessBase;
using NS_SUNDRY::CSyncProcessFactory;

// Every expected body starts with this, followed directly by the root element. The comparisons are
// exact, so a line break between the two would fail them.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
// Joined into the DND bodies only. The forward table spells the namespace out in each row, because
// its bodies are const char* literals and cannot be built from a std::string.
const std::string kNs = "xmlns=\"http://www.ecma-international.org/standards/ecma-323/csta/ed3\"";

class SyncBodyTest : public FeatureFixture {
protected:
    // A null type is a valid argument: with kind 5 it selects immediate forwarding. The object
    // belongs to this function until Destruct takes it back, so the body is copied out into a
    // string first.
    static std::string Body(int kind, int* type, int account) {
        CSyncProcessBase* p = CSyncProcessFactory::ConstructByEume(kind, type);
        EXPECT_NE(p, nullptr);
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // above and the null pointer is kept from being used here.
        if (p == nullptr) return "";
        std::string body = p->GetXmlSyncData(account);
        CSyncProcessFactory::Destruct(p);
        return body;
    }

    // Parsing by pointer and size covers the whole string. If nothing parses, document_element()
    // is a null node whose attribute reads as "", so the namespace check fails as well instead of
    // crashing.
    static void ExpectWellFormed(const std::string& body) {
        pugi::xml_document doc;
        pugi::xml_parse_result result = doc.load_buffer(body.data(), body.size());
        EXPECT_TRUE(result) << result.description() << " in " << body;
        EXPECT_EQ(std::string(doc.document_element().attribute("xmlns").value()),
                  "http://www.ecma-international.org/standards/ecma-323/csta/ed3");
    }
};

TEST_F(SyncBodyTest, DndBodiesForOnAndOff) {
    DndPerLine();
    DndOn(3);
    std::string on = Body(1, nullptr, 3);
    EXPECT_EQ(on, kDecl + "<SetDoNotDisturb " + kNs +
                      "><doNotDisturbOn>true</doNotDisturbOn></SetDoNotDisturb>");
    ExpectWellFormed(on);

    std::string off = Body(1, nullptr, 0);
    EXPECT_EQ(off, kDecl + "<SetDoNotDisturb " + kNs +
                       "><doNotDisturbOn>false</doNotDisturbOn></SetDoNotDisturb>");
    ExpectWellFormed(off);
    EXPECT_EQ(off.find('\n'), std::string::npos);
}

// One row fills a forward element and names the exact body expected from it. The two type fields
// differ when the factory is given a type other than 1, 2 or 4: such a type reads element 1.
struct ForwardBodyCase {
    const char* name;
    int type;      // as handed to the factory
    int elemType;  // element read
    int enabled;
    const char* target;
    int rings;
    const char* body;  // after the declaration
};

// The ring count is written for type 4 only: BusyOn holds 7 rings and its body has no ringCount.
// There the number goes out as it stands, even -1. Any nonzero enabled value counts as on, as the
// row with 2 shows. An empty target still gives an empty forwardDN element, and type 3 gives an
// empty forwardingType although it reads the data of element 1.
const ForwardBodyCase kForwardBodies[] = {
    {"AlwaysOn", 1, 1, 1, "8001", -1,
     "<SetForwarding xmlns=\"http://www.ecma-international.org/standards/ecma-323/csta/ed3\">"
     "<forwardingType>forwardImmediate</forwardingType><activateForward>true</activateForward>"
     "<forwardDN>8001</forwardDN></SetForwarding>"},
    {"BusyOn", 2, 2, 1, "200", 7,
     "<SetForwarding xmlns=\"http://www.ecma-international.org/standards/ecma-323/csta/ed3\">"
     "<forwardingType>forwardBusy</forwardingType><activateForward>true</activateForward>"
     "<forwardDN>200</forwardDN></SetForwarding>"},
    {"NoAnswerOffWithoutTarget", 4, 4, 0, "", 3,
     "<SetForwarding xmlns=\"http://www.ecma-international.org/standards/ecma-323/csta/ed3\">"
     "<forwardingType>forwardNoAns</forwardingType><activateForward>false</activateForward>"
     "<forwardDN /><ringCount>3</ringCount></SetForwarding>"},
    {"NoAnswerOnNotLoaded", 4, 4, 2, "300", -1,
     "<SetForwarding xmlns=\"http://www.ecma-international.org/standards/ecma-323/csta/ed3\">"
     "<forwardingType>forwardNoAns</forwardingType><activateForward>true</activateForward>"
     "<forwardDN>300</forwardDN><ringCount>-1</ringCount></SetForwarding>"},
    {"OtherTypeReadsAlwaysWithoutTypeText", 3, 1, 0, "8001", 0,
     "<SetForwarding xmlns=\"http://www.ecma-international.org/standards/ecma-323/csta/ed3\">"
     "<forwardingType /><activateForward>false</activateForward>"
     "<forwardDN>8001</forwardDN></SetForwarding>"},
    {"TargetTextIsEscaped", 2, 2, 1, "a&b<>", 0,
     "<SetForwarding xmlns=\"http://www.ecma-international.org/standards/ecma-323/csta/ed3\">"
     "<forwardingType>forwardBusy</forwardingType><activateForward>true</activateForward>"
     "<forwardDN>a&amp;b&lt;&gt;</forwardDN></SetForwarding>"},
};

// The parameter interface adds GetParam() without bringing in a second test base class, which
// would clash with the one behind SyncBodyTest.
class ForwardBodyTest : public SyncBodyTest,
                        public ::testing::WithParamInterface<ForwardBodyCase> {};

TEST_P(ForwardBodyTest, BodyIsExactlyTheCstaRequest) {
    const ForwardBodyCase& c = GetParam();
    FWDElem* elem = fwd_GetFWDElemData(1, static_cast<ForwardType>(c.elemType));
    ASSERT_NE(elem, nullptr);
    elem->m_iEnabled = c.enabled;
    elem->m_strTarget = c.target;
    elem->m_iRingTimes = c.rings;
    // The factory takes a pointer to a non-const int, and the row is const, so the type is copied.
    int type = c.type;
    std::string body = Body(5, &type, 1);
    EXPECT_EQ(body, kDecl + c.body);
    ExpectWellFormed(body);
}

INSTANTIATE_TEST_SUITE_P(Types, ForwardBodyTest, ::testing::ValuesIn(kForwardBodies),
                         [](const ::testing::TestParamInfo<ForwardBodyCase>& info) {
                             // The name becomes part of the test's name, so each row needs a
                             // unique one made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(SyncBodyTest, ForwardWithoutDataIsAlways) {
    fwd_GetFWDElemData(0, FWD_TYPE_ALWAYS)->m_strTarget = "9";
    std::string body = Body(5, nullptr, 0);
    EXPECT_NE(body.find("<forwardingType>forwardImmediate</forwardingType>"), std::string::npos);
}

TEST_F(SyncBodyTest, MissingForwardElementGivesNoBody) {
    // Per line, a line outside 0 to 5 has no forward data.
    ForwardPerLine();
    int type = 2;
    EXPECT_EQ(Body(5, &type, 6), "");
    EXPECT_TRUE(Logged("FeatureSync: Error! Can't get FWD Data !\n"));
}

TEST_F(SyncBodyTest, ForwardTargetWithControlCharactersGivesNoBody) {
    // The targets have a control character in the middle, at the end and at the start, and 0x7f as
    // the last case. Two literals are split because a hex escape swallows every hex digit after
    // it: "\x0101" would be one character, not \x01 followed by 01.
    for (const char* target : {"80\x01"
                               "01",
                               "8001\n",
                               "\x1b"
                               "8001",
                               "80\x7f"}) {
        fwd_GetFWDElemData(0, FWD_TYPE_ALWAYS)->m_strTarget = target;
        int type = 1;
        EXPECT_EQ(Body(5, &type, 0), "") << target;
    }
    // The first target is logged with its control byte spelled out as \x01, and the plain digits
    // 01 follow it, which gives 80\x0101.
    EXPECT_TRUE(
        Logged("FeatureSync: forward target [80\\x0101] with control characters refused\n"));
    // The same element gives a body again once its target is plain, so a refusal leaves nothing
    // behind.
    fwd_GetFWDElemData(0, FWD_TYPE_ALWAYS)->m_strTarget = "8001";
    int type = 1;
    std::string body = Body(5, &type, 0);
    ExpectWellFormed(body);
}

TEST_F(SyncBodyTest, BodyPastTheSizeLimitIsRefused) {
    // The target alone is as long as the limit, so the markup around it is certain to push the
    // body past it.
    fwd_GetFWDElemData(0, FWD_TYPE_ALWAYS)->m_strTarget =
        std::string(NS_SUNDRY::kMaxSyncBodySize, '1');
    int type = 1;
    EXPECT_EQ(Body(5, &type, 0), "");
}

TEST_F(SyncBodyTest, AgentStateBuildsNoRequest) {
    CSyncProcessBase* acd = CSyncProcessFactory::ConstructByString("AgentReadyEvent");
    ASSERT_NE(acd, nullptr);
    pugi::xml_document doc;
    // Success with an empty document: having nothing to request is not reported as an error.
    EXPECT_TRUE(acd->AddSyncDataToXml(doc));
    EXPECT_FALSE(doc.first_child());
    CSyncProcessFactory::Destruct(acd);
}

TEST_F(SyncBodyTest, FactoryKinds) {
    EXPECT_EQ(CSyncProcessFactory::ConstructByEume(2, nullptr), nullptr);
    EXPECT_EQ(CSyncProcessFactory::ConstructByEume(0, nullptr), nullptr);
    EXPECT_EQ(CSyncProcessFactory::ConstructByString(""), nullptr);
    // Event names are matched with their case, so the lower-case spelling finds nothing.
    EXPECT_EQ(CSyncProcessFactory::ConstructByString("donotdisturbevent"), nullptr);
    EXPECT_TRUE(CSyncProcessFactory::MyIsAcdNodeName("AgentWorkingAfterCallEvent"));
    EXPECT_FALSE(CSyncProcessFactory::MyIsAcdNodeName("AgentBusyEvent"));
    int type = 4;
    // The cast gives null for any other class, so the assertion below checks the kind of object as
    // well as its existence.
    auto* fwd = dynamic_cast<NS_SUNDRY::CSyncForwardProcess*>(
        CSyncProcessFactory::ConstructByEume(5, &type));
    ASSERT_NE(fwd, nullptr);
    EXPECT_EQ(fwd->GetForwardType(), 4u);
    CSyncProcessFactory::Destruct(fwd);
    CSyncProcessFactory::Destruct(nullptr);
    EXPECT_EQ(NS_SUNDRY::TransForwardType(2), 2u);
    EXPECT_EQ(NS_SUNDRY::TransForwardType(4), 4u);
    // Types 2 and 4 map to themselves; 3 and 0 fall back to 1.
    EXPECT_EQ(NS_SUNDRY::TransForwardType(3), 1u);
    EXPECT_EQ(NS_SUNDRY::TransForwardType(0), 1u);
    EXPECT_EQ(NS_SUNDRY::CSyncForwardBusyProcess().GetForwardType(), 2u);
    EXPECT_EQ(NS_SUNDRY::CSyncForwardNoAnswerProcess().GetForwardType(), 4u);
    EXPECT_EQ(NS_SUNDRY::CSyncForwardAlwaysProcess().GetForwardType(), 1u);
}

TEST_F(SyncBodyTest, ChildElementContent) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<a><b>one</b><b>two</b><c/></a>"));
    pugi::xml_node a = doc.child("a");
    EXPECT_EQ(CSyncProcessBase::GetChildElementContent(a, "b"), "one");
    EXPECT_EQ(CSyncProcessBase::GetChildElementContent(a, "c"), "");
    EXPECT_EQ(CSyncProcessBase::GetChildElementContent(a, "d"), "");
    EXPECT_EQ(CSyncProcessBase::GetChildElementContent(pugi::xml_node(), "b"), "");
    std::string value = "kept";
    // With a value pointer, a missing child leaves the value alone and returns it, so the caller's
    // default survives. A child that exists overwrites it.
    EXPECT_EQ(CSyncProcessBase::GetChildElementContent(a, "d", &value), "kept");
    EXPECT_EQ(CSyncProcessBase::GetChildElementContent(a, "b", &value), "one");
    EXPECT_EQ(value, "one");
    // A null parent differs from a missing child: the value holds "one" by now, yet the result is
    // empty.
    EXPECT_EQ(CSyncProcessBase::GetChildElementContent(pugi::xml_node(), "b", &value), "");
}

TEST_F(SyncBodyTest, ForwardReadersRefuseNullArguments) {
    NS_SUNDRY::CSyncForwardProcess fwd(1);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<e><forwardStatus>true</forwardStatus></e>"));
    bool on = false;
    unsigned t = 0;
    int rings = 0;
    EXPECT_FALSE(fwd.MyGetForwardStatusFromXml(pugi::xml_node(), &on));
    EXPECT_FALSE(fwd.MyGetForwardStatusFromXml(doc.child("e"), nullptr));
    EXPECT_FALSE(fwd.MyGetForwardTypeFromXml(pugi::xml_node(), &t));
    EXPECT_FALSE(fwd.MyGetForwardTypeFromXml(doc.child("e"), nullptr));
    EXPECT_FALSE(fwd.MyGetForwardTimeFromXml(pugi::xml_node(), &rings));
    EXPECT_FALSE(fwd.MyGetForwardTimeFromXml(doc.child("e"), nullptr));
    // The same element that was refused with a null output is read once both arguments are given.
    EXPECT_TRUE(fwd.MyGetForwardStatusFromXml(doc.child("e"), &on));
    EXPECT_TRUE(on);
    EXPECT_EQ(fwd.MyGetForwardTypeByEnum(8), "");
}

}  // namespace
