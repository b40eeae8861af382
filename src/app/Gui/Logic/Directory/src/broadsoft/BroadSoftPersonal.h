// What the Personal directory requests share.
#pragma once

namespace NS_DIRECTORY {

// Kinds of CContactBroadSoftModel::PersonalRequest.
enum {
    BSFT_PERSONAL_UPLOAD = 1,       // POST of the upload document
    BSFT_PERSONAL_DELETE = 2,       // DELETE of the pending-delete queue
    BSFT_PERSONAL_EDIT_DELETE = 3,  // DELETE that opens an edit
};

// The upload document of one entry.
#define BSFT_PERSONAL_FILE_NAME "Personal"
#define BSFT_PERSONAL_FILE_DIR "/config/data/"

}  // namespace NS_DIRECTORY
