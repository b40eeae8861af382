/*
 * Turns a key type into a new key object through a table of create functions indexed by type
 * number. Create asks Prokey_GetBuild before it looks at the table, so a function registered for a
 * type marked N/A is not called. The caller owns the returned key and must handle null.
 */
#include "ProkeyFactory.h"

#include "ProkeyNA.h"
#include "ProkeyTypes.h"
#include "src/ProkeyLog.h"

CProkeyFactory& CProkeyFactory::GetInstance() {
    // Built on first use, so registrations from any file's static
    // initialisers find it ready.
    static CProkeyFactory factory;
    return factory;
}

CProkeyFactory::CProkeyFactory() {
    for (ProkeyCreateFunc& create : m_arrCreate) create = nullptr;
}

// Returns the previous function so that it can be put back later. Null means either an empty slot
// or a type outside the table; passing null as create empties the slot.
ProkeyCreateFunc CProkeyFactory::Register(int type, ProkeyCreateFunc create) {
    if (type < 0 || type >= kTypeSlots) return nullptr;
    ProkeyCreateFunc old = m_arrCreate[type];
    m_arrCreate[type] = create;
    return old;
}

ProkeyCreateFunc CProkeyFactory::Registered(int type) const {
    return type < 0 || type >= kTypeSlots ? nullptr : m_arrCreate[type];
}

CProkey* CProkeyFactory::Create(int type) const {
    switch (Prokey_GetBuild(type)) {
        case PROKEY_BUILD_NA:
            return new CProkeyNA();
        case PROKEY_BUILD_CLASS: {
            // Looked up at each creation, so a later registration affects new keys but not
            // existing ones.
            ProkeyCreateFunc create = Registered(type);
            return create != nullptr ? create() : new CProkeyNA();
        }
        case PROKEY_BUILD_NOTHING:
        default:
            PROKEY_WARN("[PROKEY][***Warning:CreateProkey()***] Invalid Prokey Type [%d]\n", type);
            return nullptr;
    }
}
