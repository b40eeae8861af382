// The single instance of a Sundry service: created and initialised by its
// first user, released only on request.
#pragma once
#include <new>

namespace NS_SUNDRY {

// T befriends CSundrySingleton<T> and has MyInit() and MyFinal().
template <class T>
class CSundrySingleton {
public:
    static T* GetInstance() {
        if (m_pInst == nullptr) {
            m_pInst = new (std::nothrow) T();
            if (m_pInst != nullptr) {
                m_pInst->MyInit();
            }
        }
        return m_pInst;
    }

    static void ReleaseInstance() {
        if (m_pInst != nullptr) {
            T* inst = m_pInst;
            inst->MyFinal();
            m_pInst = nullptr;
            delete inst;
        }
    }

    // Whether the instance exists, without creating it.
    static bool HasInstance() { return m_pInst != nullptr; }

protected:
    CSundrySingleton() = default;
    ~CSundrySingleton() = default;

    static T* m_pInst;
};

template <class T>
T* CSundrySingleton<T>::m_pInst = nullptr;

}  // namespace NS_SUNDRY
