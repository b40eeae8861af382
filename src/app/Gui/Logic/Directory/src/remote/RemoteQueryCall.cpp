// Calling a number of the remote phonebook.
#include "ContactRemoteModel.h"
#include "talkCallOut.h"

namespace NS_DIRECTORY {

int CContactRemoteModel::CallOut(const std::string& number, const std::string& name, int line) {
    return talkLogic_CallOut(number, name, line, nullptr);
}

}  // namespace NS_DIRECTORY
