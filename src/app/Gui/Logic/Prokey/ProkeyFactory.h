// The key factory: which class is built for a key type. Each key class
// family registers its classes from its own source file, with
// PROKEY_REGISTER_CLASS(type, Class) at namespace scope; nothing shared is
// edited to add one. A type whose class is not registered yet is built as the
// not-available key; types the type table marks invalid build nothing.
#pragma once
#include "Prokey.h"

typedef CProkey* (*ProkeyCreateFunc)();

class CProkeyFactory {
public:
    static CProkeyFactory& GetInstance();

    // Registers the class built for a type; returns the one it replaces
    // (null when none). A null function removes the registration.
    ProkeyCreateFunc Register(int type, ProkeyCreateFunc create);
    ProkeyCreateFunc Registered(int type) const;
    // A new, not yet initialised key object for a type, or null (with the
    // factory's warning) for an invalid type.
    CProkey* Create(int type) const;

private:
    CProkeyFactory();
    enum { kTypeSlots = 64 };
    ProkeyCreateFunc m_arrCreate[kTypeSlots];
};

template <class T>
struct CProkeyRegistrar {
    explicit CProkeyRegistrar(int type) { CProkeyFactory::GetInstance().Register(type, &Make); }
    static CProkey* Make() { return new T(); }
};

#define PROKEY_REGISTER_JOIN2(a, b) a##b
#define PROKEY_REGISTER_JOIN(a, b) PROKEY_REGISTER_JOIN2(a, b)
#define PROKEY_REGISTER_CLASS(type, Class) \
    static const CProkeyRegistrar<Class> PROKEY_REGISTER_JOIN(s_prokeyRegistrar_, __COUNTER__)(type)
