#include "TestKeys.h"

namespace {
// The cast is unchecked: it holds only for keys that the factory made from the class registered
// for PT_LINE, and the next one likewise for PT_BLF_LIST.
CTestLineKey* line(CProkey* key) { return static_cast<CTestLineKey*>(key); }
CTestBLFListKey* list(CProkey* key) { return static_cast<CTestBLFListKey*>(key); }
}  // namespace

const ProkeyLineOps CTestLineKey::s_ops = {
    [](CProkey* key) { return line(key)->GetRealAccount(); },
    [](CProkey* key) { return line(key)->m_bBLA; },
    [](CProkey* key, int state) {
        line(key)->m_vecOps.push_back("UpdateLineStatus(" + std::to_string(state) + ")");
    },
    [](CProkey* key) { line(key)->m_vecOps.push_back("UpdateLineInfo"); },
    [](CProkey* key, int status, int on) {
        line(key)->m_vecOps.push_back("SetLightStatus(" + std::to_string(status) + "," +
                                      std::to_string(on) + ")");
    },
    [](CProkey* key) { line(key)->m_vecOps.push_back("ProcessSCALight"); },
};

const ProkeyBLFListOps CTestBLFListKey::s_ops = {
    [](CProkey* key) {
        ++list(key)->m_iResets;
        list(key)->SetLabel("");
        list(key)->SetValue("");
    },
    [](CProkey* key, const char* name) { list(key)->m_strRemoteName = name; },
};

CTestKeyRegistration::CTestKeyRegistration() {
    CProkeyFactory& factory = CProkeyFactory::GetInstance();
    auto reg = [&](int type, ProkeyCreateFunc fn) {
        // Register hands back the creator it replaces, which is kept with its type for the
        // destructor.
        m_vecOld.push_back({type, factory.Register(type, fn)});
    };
    reg(PT_BLF, &CProkeyRegistrar<CTypedBLFKey<PT_BLF>>::Make);
    reg(PT_CALL_PARK, &CProkeyRegistrar<CTypedBLFKey<PT_CALL_PARK>>::Make);
    reg(PT_SPEED_DIAL, &CProkeyRegistrar<CTypedBLFKey<PT_SPEED_DIAL>>::Make);
    reg(PT_FORWARD, &CProkeyRegistrar<CTypedBLFKey<PT_FORWARD>>::Make);
    reg(PT_DND, &CProkeyRegistrar<CTypedBLFKey<PT_DND>>::Make);
    reg(PT_INTERCOM, &CProkeyRegistrar<CTypedBLFKey<PT_INTERCOM>>::Make);
    reg(PT_PUBLIC_HOLD, &CProkeyRegistrar<CTypedBLFKey<PT_PUBLIC_HOLD>>::Make);
    reg(PT_LINE, &CProkeyRegistrar<CTestLineKey>::Make);
    reg(PT_BLF_LIST, &CProkeyRegistrar<CTestBLFListKey>::Make);
    Prokey_SetLineOps(&CTestLineKey::s_ops);
    Prokey_SetBLFListOps(&CTestBLFListKey::s_ops);
}

CTestKeyRegistration::~CTestKeyRegistration() {
    // Each type was registered once, so the order of putting back does not matter.
    for (auto& old : m_vecOld) CProkeyFactory::GetInstance().Register(old.first, old.second);
    Prokey_SetLineOps(nullptr);
    Prokey_SetBLFListOps(nullptr);
}
