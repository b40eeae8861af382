/*
 * Starts each media test from a clean configuration and message state, and afterwards releases the
 * media managers ahead of the path, character and error helpers before resetting that state again.
 */
#include "MediaTestRoot.h"

#include "configParser.h"
#include "src/CharMap.h"
#include "src/ContactImageManager.h"
#include "src/PathHider.h"
#include "src/PhotoFileManager.h"
#include "src/RError.h"
#include "src/RingFileManager.h"
#include "src/ThemeManager.h"
#include "src/WallpaperManager.h"

namespace sundry_media_test {

void MediaRootTest::SetUp() {
    // A failed assertion leaves SetUp at once, as the file helpers are useless without a root.
    ASSERT_TRUE(m_root.ok());
    orl::resetForTest();
    orl::bindGuiThread();
    configtest::reset();
}

void MediaRootTest::TearDown() {
    NS_SUNDRY::CRingFileManager::ReleaseInstance();
    NS_SUNDRY::CWallpaperManager::ReleaseInstance();
    NS_SUNDRY::CPhotoFileManager::ReleaseInstance();
    NS_SUNDRY::CContactImageManager::ReleaseInstance();
    NS_SUNDRY::CThemeManager::ReleaseInstance();
    NS_SUNDRY::CPathHider::ReleaseInstance();
    NS_SUNDRY::CCharMap::ReleaseInstance();
    NS_SUNDRY::CRError::ReleaseInstance();
    configtest::reset();
    orl::resetForTest();
}

}  // namespace sundry_media_test
