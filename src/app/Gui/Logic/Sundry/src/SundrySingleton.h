// The single instance of a Sundry service: created and initialised by its
// first user, released only on request.
//
// The directory reaches the keypad map and the path hider from the
// task-action worker while the GUI thread may use them first: creation runs
// under one lock per class and the instance is published only once MyInit
// filled it, so a second thread waits and never sees a half-made instance.
// A call from inside MyInit on the creating thread gets the instance being
// made, as it always did.
#pragma once
#include <mutex>
#include <new>

namespace NS_SUNDRY {

// T has MyInit() and MyFinal(), reachable from this class (a friend).
template <class T>
class CSundryInstanceGuard {
public:
    static T* Get(T*& slot) {
        T* inst = __atomic_load_n(&slot, __ATOMIC_ACQUIRE);
        if (inst != nullptr) {
            return inst;
        }
        std::lock_guard<std::recursive_mutex> guard(Lock());
        inst = __atomic_load_n(&slot, __ATOMIC_RELAXED);
        if (inst != nullptr) {
            return inst;
        }
        if (s_pCreating != nullptr) {
            return s_pCreating;
        }
        inst = new (std::nothrow) T();
        if (inst == nullptr) {
            return nullptr;
        }
        s_pCreating = inst;
        inst->MyInit();
        s_pCreating = nullptr;
        __atomic_store_n(&slot, inst, __ATOMIC_RELEASE);
        return inst;
    }

    static void Release(T*& slot) {
        std::lock_guard<std::recursive_mutex> guard(Lock());
        T* inst = __atomic_load_n(&slot, __ATOMIC_RELAXED);
        if (inst == nullptr) {
            return;
        }
        inst->MyFinal();
        __atomic_store_n(&slot, static_cast<T*>(nullptr), __ATOMIC_RELEASE);
        delete inst;
    }

    static T* Peek(T* const& slot) { return __atomic_load_n(&slot, __ATOMIC_ACQUIRE); }

private:
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex s_lock;
        return s_lock;
    }
    static T* s_pCreating;  // guarded by Lock()
};

template <class T>
T* CSundryInstanceGuard<T>::s_pCreating = nullptr;

// T befriends CSundrySingleton<T> and CSundryInstanceGuard<T>.
template <class T>
class CSundrySingleton {
public:
    static T* GetInstance() { return CSundryInstanceGuard<T>::Get(m_pInst); }
    static void ReleaseInstance() { CSundryInstanceGuard<T>::Release(m_pInst); }
    // Whether the instance exists, without creating it.
    static bool HasInstance() { return CSundryInstanceGuard<T>::Peek(m_pInst) != nullptr; }

protected:
    CSundrySingleton() = default;
    ~CSundrySingleton() = default;

    // The instance if it exists, without creating it.
    static T* PeekInstance() { return CSundryInstanceGuard<T>::Peek(m_pInst); }

    static T* m_pInst;
};

template <class T>
T* CSundrySingleton<T>::m_pInst = nullptr;

}  // namespace NS_SUNDRY
