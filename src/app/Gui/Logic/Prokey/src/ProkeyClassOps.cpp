/*
 * Keeps the callback tables for line keys and BLF list keys and hands each out only for a key of
 * the matching type. Only the pointers are stored, so a table must outlive its registration.
 * Callers must expect null.
 */
#include "ProkeyClassOps.h"

#include "Prokey.h"

namespace {
const ProkeyLineOps* g_pLineOps = nullptr;
const ProkeyBLFListOps* g_pBLFListOps = nullptr;
}  // namespace

void Prokey_SetLineOps(const ProkeyLineOps* ops) { g_pLineOps = ops; }
const ProkeyLineOps* Prokey_GetLineOps() { return g_pLineOps; }
void Prokey_SetBLFListOps(const ProkeyBLFListOps* ops) { g_pBLFListOps = ops; }
const ProkeyBLFListOps* Prokey_GetBLFListOps() { return g_pBLFListOps; }

const ProkeyLineOps* Prokey_LineOpsOf(CProkey* key) {
    return key != nullptr && key->GetProkeyType() == PT_LINE ? g_pLineOps : nullptr;
}

const ProkeyBLFListOps* Prokey_BLFListOpsOf(CProkey* key) {
    return key != nullptr && key->GetProkeyType() == PT_BLF_LIST ? g_pBLFListOps : nullptr;
}
