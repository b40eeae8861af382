/*
 * Stands in for the call log: the Ledger_ functions and CLedgerModel::UpdateDispName turn requests
 * into Call records on one process-wide list, which tests read back whole or filtered by kind. Two
 * flags steer it: without a model the Ledger_ functions answer false and record nothing, and with
 * recording off requests are accepted but leave no trace. One mutex guards the list and both
 * flags; it is held only inside the small accessors, which never call each other while holding it.
 */
#include "LedgerDouble.h"

#include <mutex>

#include "LedgerApi.h"
#include "LedgerModel.h"

namespace ledger_double {
namespace {

struct State {
    std::mutex mutex;
    std::vector<Call> calls;
    bool modelExists = true;
    bool recording = true;
};

// Built on first use, so it is ready even for calls made while other files' statics are being
// initialised.
State& state() {
    static State s;
    return s;
}

bool recording() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.recording;
}

// Tests the flag under the same lock as the append, so Ledger_ResetLogContactName needs no check
// of its own.
void record(Call&& call) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.recording) s.calls.push_back(std::move(call));
}

bool modelExists() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.modelExists;
}

}  // namespace

std::vector<Call> calls() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.calls;
}

// Filters a copy taken by calls(), so the lock is already free while the loop runs.
std::vector<LedgerUpdateData> updateLogCalls() {
    std::vector<LedgerUpdateData> out;
    for (const Call& c : calls())
        if (c.kind == Call::UpdateLog) out.push_back(c.update);
    return out;
}

int resetCount() {
    int n = 0;
    for (const Call& c : calls())
        if (c.kind == Call::ResetLogContactName) ++n;
    return n;
}

std::vector<std::list<SuperSearchItemData>> dispNameCalls() {
    std::vector<std::list<SuperSearchItemData>> out;
    for (const Call& c : calls())
        if (c.kind == Call::UpdateDispName) out.push_back(c.pairs);
    return out;
}

// Drops the calls only; the model and recording flags keep their values.
void clear() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.calls.clear();
}

void setModelExists(bool exists) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.modelExists = exists;
}

void setRecording(bool on) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.recording = on;
}

}  // namespace ledger_double

using ledger_double::Call;

bool Ledger_UpdateLog(const LedgerUpdateData* data) {
    if (!ledger_double::modelExists()) return false;
    if (!ledger_double::recording()) return true;
    // Null data is still recorded, as a default LedgerUpdateData, so the call counts.
    Call call{Call::UpdateLog, data ? *data : LedgerUpdateData(), {}};
    ledger_double::record(std::move(call));
    return true;
}

bool Ledger_ResetLogContactName() {
    if (!ledger_double::modelExists()) return false;
    ledger_double::record(Call{Call::ResetLogContactName, LedgerUpdateData(), {}});
    return true;
}

namespace NS_LEDGER {

CLedgerModel::CLedgerModel() {}
CLedgerModel::~CLedgerModel() {}

// Gives an object even after setModelExists(false); that flag governs the two Ledger_ functions
// only.
CLedgerModel* CLedgerModel::GetInstance() {
    static CLedgerModel* inst = new CLedgerModel();
    return inst;
}

void CLedgerModel::UpdateDispName(const std::list<SuperSearchItemData>& pairs) {
    if (!ledger_double::recording()) return;
    ledger_double::record(Call{Call::UpdateDispName, LedgerUpdateData(), pairs});
}

}  // namespace NS_LEDGER
