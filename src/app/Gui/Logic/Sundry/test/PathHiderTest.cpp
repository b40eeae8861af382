#include <string>

#include "MediaTestRoot.h"
#include "SundryPathHider.h"

namespace sundry_media_test {
namespace {

using SundryPathHiderTest = MediaRootTest;

struct HideCase {
    const char* real;
    int kind;
    const char* hidden;  // what hiding gives (the real path when unchanged)
};

const HideCase kHideCases[] = {
    {"/data/userdata/sound/Ring7.wav", 3, "Config:Ring7.wav"},
    {"/phone/resource/sysdata/sound/Ring1.wav", 3, "Resource:Ring1.wav"},
    {"/phone/resource/vardata/sound/b.wav", 3, "Booked:b.wav"},
    {"/phone/resource/sys-res/sound/d.wav", 3, "Default:d.wav"},
    {"/phone/resource/sys-res/image/Default.jpg", 4, "Default:Default.jpg"},
    {"/data/userdata/wallpaper/w.jpg", 4, "Config:w.jpg"},
    {"/phone/resource/sysdata/wallpaper/w.jpg", 4, "Resource:w.jpg"},
    {"/phone/resource/vardata/wallpaper/w.jpg", 4, "Booked:w.jpg"},
    {"/phone/resource/sysdata/contact-image/c.png", 1, "Resource:c.png"},
    {"/phone/resource/vardata/contact-image/c.png", 1, "Booked:c.png"},
    {"/data/userdata/contact-image/c.png", 1, "Config:c.png"},
    {"/phone/resource/default/c.png", 1, "Default:c.png"},
    {"/phone/resource/sysdata/ePhoto/p.jpg", 2, "Resource:p.jpg"},
    {"/phone/resource/vardata/ePhoto/p.jpg", 2, "Booked:p.jpg"},
    {"/data/userdata/ePhoto/p.jpg", 2, "Config:p.jpg"},
    // A ring folder under the wallpaper kind, a subfolder, no slash at all,
    // kinds outside 1..4.
    {"/data/userdata/sound/Ring7.wav", 4, "/data/userdata/sound/Ring7.wav"},
    {"/phone/resource/sysdata/sound/old/Ring1.wav", 3,
     "/phone/resource/sysdata/sound/old/Ring1.wav"},
    {"Ring7.wav", 3, "Ring7.wav"},
    {"/data/userdata/sound/Ring7.wav", 0, "/data/userdata/sound/Ring7.wav"},
    {"/data/userdata/sound/Ring7.wav", 5, "/data/userdata/sound/Ring7.wav"},
    {"/data/userdata/sound/Ring7.wav", -1, "/data/userdata/sound/Ring7.wav"},
    // The photo kind has no default folder.
    {"/phone/resource/sys-res/image/p.jpg", 2, "/phone/resource/sys-res/image/p.jpg"},
    // A name that repeats a prefix is hidden and revealed at its start only.
    {"/data/userdata/sound/Config:x.wav", 3, "Config:Config:x.wav"},
    // A file name ".." is not a file of the folder.
    {"/data/userdata/sound/..", 3, "/data/userdata/sound/.."},
    {"", 3, ""},
};

TEST_F(SundryPathHiderTest, HidesFilesDirectlyInTheKindsFoldersAndRevealsThemBack) {
    for (const HideCase& row : kHideCases) {
        SCOPED_TRACE(std::string(row.real) + " kind " + std::to_string(row.kind));
        std::string path = row.real;
        const PHFileType kind = static_cast<PHFileType>(row.kind);
        EXPECT_EQ(Sundry_Real2Hide(path, kind), row.hidden);
        EXPECT_EQ(path, row.hidden) << "the caller's text changes too";
        if (path != row.real) {
            EXPECT_EQ(Sundry_Hide2Real(path, kind), row.real);
            EXPECT_EQ(path, row.real);
        }
    }
}

struct RevealCase {
    const char* hidden;
    int kind;
    const char* real;
};

const RevealCase kRevealCases[] = {
    {"Config:Ring7.wav", 3, "/data/userdata/sound/Ring7.wav"},
    {"Default:Default.jpg", 4, "/phone/resource/sys-res/image/Default.jpg"},
    // No "Default:" row for photos: unchanged, and no other prefix is tried.
    {"Default:Default.jpg", 2, "Default:Default.jpg"},
    {"Config:Ring7.wav", 0, "Config:Ring7.wav"},
    {"Config:Ring7.wav", 5, "Config:Ring7.wav"},
    {"config:Ring7.wav", 3, "config:Ring7.wav"},
    {"/data/userdata/sound/Ring7.wav", 3, "/data/userdata/sound/Ring7.wav"},
    {"Config:", 3, "/data/userdata/sound/"},
    {"Config:sub/a.wav", 3, "/data/userdata/sound/sub/a.wav"},
    // A stored path that climbs out of its folder is never revealed.
    {"Config:../../x", 3, "Config:../../x"},
    {"Config:a/../../x", 4, "Config:a/../../x"},
    {"Resource:..", 1, "Resource:.."},
    {"Config:..x.wav", 3, "/data/userdata/sound/..x.wav"},
    {"", 3, ""},
};

TEST_F(SundryPathHiderTest, RevealsAPrefixByTheKindsFolder) {
    for (const RevealCase& row : kRevealCases) {
        SCOPED_TRACE(std::string(row.hidden) + " kind " + std::to_string(row.kind));
        std::string path = row.hidden;
        EXPECT_EQ(Sundry_Hide2Real(path, static_cast<PHFileType>(row.kind)), row.real);
        EXPECT_EQ(path, row.real);
    }
}

}  // namespace
}  // namespace sundry_media_test
