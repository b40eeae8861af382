/*
 * Passes a page to the one parser it currently owns, which is the menu parser until a switch is
 * made. Switching deletes the old parser and creates a new one, so it has to happen before Parse
 * and not while one is running. A page without a root element is refused before the parser sees
 * it.
 */
#include "ContactRemoteParser.h"

namespace NS_DIRECTORY {

CContactRemoteParserDelegator::CContactRemoteParserDelegator()
    : m_pParser(new CContactRemoteMenuParser()) {}

CContactRemoteParserDelegator::~CContactRemoteParserDelegator() { delete m_pParser; }

void CContactRemoteParserDelegator::ToMenuParser() {
    delete m_pParser;
    m_pParser = new CContactRemoteMenuParser();
}

void CContactRemoteParserDelegator::ToUnitParser() {
    delete m_pParser;
    m_pParser = new CContactRemoteUnitParser();
}

void CContactRemoteParserDelegator::ToMixedParser() {
    delete m_pParser;
    m_pParser = new CContactRemoteMixedParser();
}

bool CContactRemoteParserDelegator::Parse(const std::string& filePath, const std::string& pageUrl,
                                          pugi::xml_node root) {
    if (root.empty()) return false;
    return m_pParser->Parse(filePath, pageUrl, root);
}

}  // namespace NS_DIRECTORY
