/*
 * Exercises the contact picture list against files laid out in a test root. The manager builds its
 * list from the registered default icon and the folders named in an XML list, with the default at
 * position 0. It answers pages, positions and existence from that list, so a file written later
 * stays unknown until a configuration message reloads it. Tests therefore lay out the files before
 * they first obtain the manager, except where they study a missing folder list.
 */
#include <string>
#include <vector>

#include "MediaTestRoot.h"
#include "SundryDefaultIcon.h"
#include "SundryMedia.h"
#include "app_log.h"
#include "configParser.h"
#include "src/ContactImageManager.h"

namespace sundry_media_test {
namespace {

using NS_SUNDRY::CContactImageManager;

const char kDefaultImage[] =
    "/phone/resource/theme/MarloImage/common/contacts/default_contact_image.png";

class SundryContactImageTest : public MediaRootTest {
protected:
    // The base set-up runs first, then the default icon is registered, so that each test's first
    // GetInstance finds it. A test needing another default replaces it before using the manager.
    void SetUp() override {
        MediaRootTest::SetUp();
        Sundry_SetDefaultIcon(SUNDRY_DEFAULT_ICON_CONTACT_IMAGE, kDefaultImage);
    }

    // Call this before the first GetInstance, because the list is not refreshed when files appear.
    // b.jpg is written before a.png on purpose: the expected list has a.png first, so creation
    // order does not decide.
    void LayOutImages() {
        InstallList("contact_image_file_list.xml", "contact_image_file_list.xml");
        WriteFile(kDefaultImage);
        WriteFile("/phone/resource/sysdata/contact-image/sys.png");
        WriteFile("/data/userdata/contact-image/b.jpg");
        WriteFile("/data/userdata/contact-image/a.png");
    }

    // Asks for count entries from the zero-based position from. A count of 0 means everything from
    // there on, which the tests use to measure the list. Pass ok to see the manager's own result,
    // since a refused request and an empty list both give an empty vector.
    static std::vector<std::string> Page(int from, int count, bool* ok = nullptr) {
        ContactImageListData data;
        data.iIndexFrom = from;
        data.iCount = count;
        const bool result = CContactImageManager::GetInstance()->GetImageList(&data);
        if (ok != nullptr) {
            *ok = result;
        }
        return std::vector<std::string>(data.listImage.begin(), data.listImage.end());
    }

    // Expected order: the default, then the system picture, then the user pictures.
    const std::vector<std::string> kListed = {
        kDefaultImage, "/phone/resource/sysdata/contact-image/sys.png",
        "/data/userdata/contact-image/a.png", "/data/userdata/contact-image/b.jpg"};
};

TEST_F(SundryContactImageTest, APageCoveringEverythingStartsWithTheDefault) {
    LayOutImages();
    applog::startCapture();
    EXPECT_EQ(Page(0, 4), kListed);
    applog::stopCapture();
    EXPECT_TRUE(applog::capturedContains(
        22, std::string("Contact image: path with mask is @_") + kDefaultImage + "\n"));
    EXPECT_TRUE(applog::capturedContains(
        22, "Contact image: path with mask is B_/data/userdata/contact-image/b.jpg\n"));
}

// The window runs from the start up to, but not including, start plus count: (1, 2) gives
// positions 1 and 2. A window reaching past the end is cut, so (3, 10) gives one entry. A negative
// start or a null request fails.
TEST_F(SundryContactImageTest, APageDeliversItsHalfOpenWindow) {
    LayOutImages();
    EXPECT_EQ(Page(1, 2), (std::vector<std::string>{kListed[1], kListed[2]}));
    EXPECT_EQ(Page(3, 10), std::vector<std::string>{kListed[3]});
    bool ok = false;
    EXPECT_TRUE(Page(-1, 2, &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(CContactImageManager::GetInstance()->GetImageList(nullptr));
}

// The default fills position 0 in a page, yet asking for its path by index gives an empty string,
// the same answer as for a position outside the list. Callers need GetDefaultImage for it.
TEST_F(SundryContactImageTest, PositionZeroIsTheDefaultButAnswersNothing) {
    LayOutImages();
    CContactImageManager* images = CContactImageManager::GetInstance();
    EXPECT_EQ(images->GetImagePathByIndex(0), "");
    EXPECT_EQ(images->GetImagePathByIndex(-3), "");
    EXPECT_EQ(images->GetImagePathByIndex(1), "/phone/resource/sysdata/contact-image/sys.png");
    EXPECT_EQ(images->GetImagePathByIndex(3), "/data/userdata/contact-image/b.jpg");
    EXPECT_EQ(images->GetImagePathByIndex(4), "");
    EXPECT_EQ(images->GetDefaultImage(), kDefaultImage);
    EXPECT_EQ(images->GetContactImageType("/data/userdata/contact-image/b.jpg"), 0);
}

TEST_F(SundryContactImageTest, AddingAListedPictureAnswersZero) {
    LayOutImages();
    CContactImageManager* images = CContactImageManager::GetInstance();
    EXPECT_EQ(images->AddImage("/data/userdata/contact-image/a.png"), 0);
    EXPECT_EQ(images->AddImage(""), -1);
    // Four entries hold positions 0 to 3, so the new picture gets 4, which is also its return
    // value. The file itself was not created, so adding does not depend on it being there.
    EXPECT_EQ(images->AddImage("/data/userdata/contact-image/c.png"), 4);
    EXPECT_EQ(Page(0, 0).size(), 5u);
}

// RemoveImage answers 0 when the picture is gone, 1 when it is not listed or may not be removed,
// and 2 when it is listed but its file cannot be deleted.
TEST_F(SundryContactImageTest, RemovingFindsAnyRecordButNeverTheDefault) {
    LayOutImages();
    CContactImageManager* images = CContactImageManager::GetInstance();
    EXPECT_FALSE(images->IsCanRemove(kDefaultImage));
    EXPECT_EQ(images->RemoveImage(kDefaultImage), 1);
    EXPECT_TRUE(Exists(kDefaultImage));
    EXPECT_TRUE(images->IsCanRemove("/data/userdata/contact-image/b.jpg"));
    EXPECT_EQ(images->RemoveImage("/data/userdata/contact-image/b.jpg"), 0);
    EXPECT_FALSE(Exists("/data/userdata/contact-image/b.jpg"));
    EXPECT_FALSE(images->IsCanRemove("/phone/resource/sysdata/contact-image/sys.png"));
    EXPECT_EQ(images->RemoveImage("/phone/resource/sysdata/contact-image/sys.png"), 1);
    EXPECT_EQ(images->RemoveImage("/data/userdata/contact-image/none.png"), 1);
    EXPECT_EQ(images->RemoveImage(""), 1);
    DeleteFile("/data/userdata/contact-image/a.png");
    // The record outlives the failed deletion: default, system picture and a.png make up the final
    // count of 3. The same file spelled with ".." finds no record and gives 1 instead of 2.
    EXPECT_EQ(images->RemoveImage("/data/userdata/contact-image/a.png"), 2);
    EXPECT_EQ(images->RemoveImage("/data/userdata/contact-image/../contact-image/a.png"), 1);
    EXPECT_EQ(Page(0, 0).size(), 3u);
}

TEST_F(SundryContactImageTest, TheDefaultExistsWhileItsFileDoes) {
    LayOutImages();
    CContactImageManager* images = CContactImageManager::GetInstance();
    EXPECT_TRUE(images->IsImageExist(kDefaultImage));
    EXPECT_TRUE(images->IsImageExist("/data/userdata/contact-image/a.png"));
    DeleteFile(kDefaultImage);
    EXPECT_FALSE(images->IsImageExist(kDefaultImage));
    WriteFile("/data/userdata/contact-image/late.png");
    // Being on disk is not enough: the picture arrived after the list was built.
    EXPECT_FALSE(images->IsImageExist("/data/userdata/contact-image/late.png"));
}

TEST_F(SundryContactImageTest, ItsOwnHandlerReloadsOnTheContactImageSection) {
    LayOutImages();
    CContactImageManager::GetInstance();
    WriteFile("/data/userdata/contact-image/late.png");
    // The message is queued, so the queue must be pumped before the list is read. Section 86
    // leaves the list alone; 88 reloads it.
    configtest::notifyChange(86);
    orl::pumpUntilIdle();
    EXPECT_EQ(Page(0, 0), kListed);
    configtest::notifyChange(88);
    orl::pumpUntilIdle();
    EXPECT_EQ(Page(0, 0).size(), 5u);
    EXPECT_EQ(CContactImageManager::GetInstance()->GetImagePathByIndex(4),
              "/data/userdata/contact-image/late.png");
}

TEST_F(SundryContactImageTest, WithoutAFolderListEvenTheDefaultWaitsForAReload) {
    WriteFile(kDefaultImage);
    CContactImageManager::GetInstance();
    EXPECT_TRUE(Page(0, 0).empty());
    // The direct call skips the queue. Even with no folder list installed, the reload puts the
    // default in place, and the return value 1 reports the message as handled.
    ORL_MsgQueueHelper::msgObject msg(BROAD_MSG_CONFIG_CHANGE, 88, 0);
    EXPECT_EQ(CContactImageManager::OnMessage(msg), 1);
    EXPECT_EQ(Page(0, 0), std::vector<std::string>{kDefaultImage});
}

TEST_F(SundryContactImageTest, AfterReleaseTheHandlerIsGone) {
    LayOutImages();
    CContactImageManager::GetInstance();
    CContactImageManager::ReleaseInstance();
    ASSERT_FALSE(CContactImageManager::HasInstance());
    configtest::notifyChange(88);
    orl::pumpUntilIdle();
    EXPECT_FALSE(CContactImageManager::HasInstance());
    ORL_MsgQueueHelper::msgObject msg(BROAD_MSG_CONFIG_CHANGE, 88, 0);
    // With no instance the handler returns 0 and does not create one.
    EXPECT_EQ(CContactImageManager::OnMessage(msg), 0);
    // A later user creates it anew.
    EXPECT_EQ(Sundry_GetImagePathByIndex(1), "/phone/resource/sysdata/contact-image/sys.png");
}

TEST_F(SundryContactImageTest, AnUnregisteredDefaultIconGivesAnEmptyDefault) {
    Sundry_SetDefaultIcon(SUNDRY_DEFAULT_ICON_CONTACT_IMAGE, "");
    LayOutImages();
    CContactImageManager* images = CContactImageManager::GetInstance();
    EXPECT_EQ(images->GetDefaultImage(), "");
    // The system picture keeps position 1 even when the default is empty.
    EXPECT_EQ(images->GetImagePathByIndex(1), "/phone/resource/sysdata/contact-image/sys.png");
}

}  // namespace
}  // namespace sundry_media_test
