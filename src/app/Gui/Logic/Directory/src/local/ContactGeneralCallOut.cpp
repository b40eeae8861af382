/*
 * Hands the call to the talk logic and returns its result unchanged.
 */
#include "ContactGeneralModel.h"
#include "talkCallOut.h"

namespace NS_DIRECTORY {

int CContactGeneralModel::CallOut(const std::string& number, const std::string& name, int line) {
    return talkLogic_CallOut(number, name, line, nullptr);
}

}  // namespace NS_DIRECTORY
