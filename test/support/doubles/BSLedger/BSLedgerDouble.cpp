/*
 * Implements the ledger model on top of a script that tests set through bsledger_double.
 * setConfigured() only stores names; the model's items change when ReloadBSLedgerConfig() builds
 * them from those names, and configured() reads them back through the model's own getters. Script,
 * display name and call counters share one static State, which has no lock.
 */
#include "BSLedgerModel.h"
#include "bsledger_double.h"

namespace bsledger_double {
namespace {

struct State {
    std::vector<std::string> names;
    std::string displayName;
    int reloads = 0;
    int clears = 0;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

// Replaces the script and counters only; items already built stay in the model until its next
// reload or clear.
void reset() { state() = State(); }
void setConfigured(const std::vector<std::string>& names) { state().names = names; }
void setDisplayName(const std::string& name) { state().displayName = name; }
int reloadCalls() { return state().reloads; }
int clearConfigCalls() { return state().clears; }

std::vector<std::string> configured() {
    std::vector<std::string> out;
    NS_LEDGER::CBSLedgerModel* model = NS_LEDGER::CBSLedgerModel::GetInstance();
    for (int i = 0; i < model->GetTotalConfigurableItemCount(); ++i)
        out.push_back(model->GetConfiguredItemName(i));
    return out;
}

}  // namespace bsledger_double

namespace NS_LEDGER {

CBSLedgerModel::CBSLedgerModel() {}

CBSLedgerModel::~CBSLedgerModel() { MyClearConfigVector(); }

CBSLedgerModel* CBSLedgerModel::GetInstance() {
    static CBSLedgerModel model;
    return &model;
}

void CBSLedgerModel::OnTaskActionCallback(NS_TA::CTaskAction*) {}

// The lists come from the script, as the real model takes them from the
// account settings.
bool CBSLedgerModel::ReloadBSLedgerConfig() {
    // The model owns its items through raw pointers, so the old ones are deleted before the list
    // is rebuilt. An empty name still makes an item: with "A" and "" the total is 2, but only
    // index 0 passes IsItemConfigured().
    ++bsledger_double::state().reloads;
    for (BroadSoftConfigItem* item : m_vConfig) delete item;
    m_vConfig.clear();
    for (const std::string& name : bsledger_double::state().names) {
        BroadSoftConfigItem* item = new BroadSoftConfigItem();
        item->displayName = name;
        item->url = "http://127.0.0.1/" + name;
        m_vConfig.push_back(item);
    }
    return true;
}

bool CBSLedgerModel::MyClearConfigVector() {
    // Counts calls to this function alone; a reload empties the list itself and does not add to
    // it.
    ++bsledger_double::state().clears;
    for (BroadSoftConfigItem* item : m_vConfig) delete item;
    m_vConfig.clear();
    return true;
}

int CBSLedgerModel::GetTotalConfigurableItemCount() { return static_cast<int>(m_vConfig.size()); }

bool CBSLedgerModel::IsItemConfigured(int index) {
    return index >= 0 && index < static_cast<int>(m_vConfig.size()) &&
           !m_vConfig[index]->displayName.empty();
}

std::string CBSLedgerModel::GetConfiguredItemName(int index) {
    // An index out of range gives an empty string, since IsItemConfigured() checks the bounds
    // before the list is read.
    return IsItemConfigured(index) ? m_vConfig[index]->displayName : std::string();
}

bool CBSLedgerModel::IsBroadSoftLedgerConfigured() {
    for (int i = 0; i < GetTotalConfigurableItemCount(); ++i)
        if (IsItemConfigured(i)) return true;
    return false;
}

void CBSLedgerModel::SetBSLedgerDisplayName(const char* name) {
    // Null is stored as an empty name, because a std::string must not be built from a null
    // pointer. This overwrites what setDisplayName() scripted.
    bsledger_double::state().displayName = name ? name : "";
}

std::string CBSLedgerModel::GetBSLedgerDisplayName() {
    return bsledger_double::state().displayName;
}

}  // namespace NS_LEDGER
