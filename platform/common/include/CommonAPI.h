// The common-functions library: paging windows, search-key matching,
// click-action parsing, text helpers, folder listing and the contact
// exchange-file probe. Plain functions, no state, safe on any thread.
// Texts are byte strings; nothing here assumes valid UTF-8, and every scan is
// bounded by the text's own length.
#pragma once
#include <list>
#include <string>

// ---- Paging ---------------------------------------------------------------

// The window [*from, *to) of 0-based positions that a page asks for: begin is
// the first wanted row, count the number of rows (0: every row from begin on),
// total the number of rows there are. The window is clamped to [0, total], so
// a page that starts at or beyond the end gets the empty window
// [total, total) and true. False, with *from and *to untouched, for a null
// pointer, a negative begin, count or total.
bool CommonAPI_GetFromAndToIndex(int* from, int* to, int begin, int count, int total);
inline bool CommonAPI_GetFromAndToIndex(int& from, int& to, int begin, int count, int total) {
    return CommonAPI_GetFromAndToIndex(&from, &to, begin, count, total);
}

// ---- Search keys ----------------------------------------------------------

// True when the key is to be matched as keypad input: not empty and made only
// of the keypad characters 0-9, '*', '#' and '+'. Any other byte makes it a
// text key.
bool CommonAPI_IsSearchByT9(const std::string& key);

// Match types of CommonAPI_StringMatch.
enum {
    COMMONAPI_MATCH_EXACT = 0,    // the whole text equals the key
    COMMONAPI_MATCH_CONTAIN = 1,  // the key occurs anywhere in the text
    COMMONAPI_MATCH_PREFIX = 2,   // the text starts with the key
};
// Whether key matches text by the match type; with caseSensitive false the
// ASCII letters compare without regard to case (other bytes exactly). The
// empty key matches every text for types 1 and 2. An unknown type: false.
// Type 1 has the property incremental searches rely on: a text that matches a
// key also matches that key without its last byte. Linear in the two lengths.
bool CommonAPI_StringMatch(const std::string& text, const std::string& key, bool caseSensitive,
                           int matchType);

// ---- Click actions --------------------------------------------------------

// Splits "Verb(argument)": the verb is the text before the first '(', the
// argument the text between that '(' and the closing ')' that ends the
// action (it may itself hold parentheses). False, with the outputs
// untouched, when there is no '(', the action does not end in ')' or the verb
// is empty. Either output may be null.
bool CommonAPI_ParseActionInfo(std::string* verb, std::string* argument, const std::string& action);

// The list index named by a click action whose id ends in a 1-based number:
// "OpenSubPage(local_contact_3)" with the template "local_contact_x" gives 2.
// In the template, the first 'x' that does not continue a word stands for
// the number; the character before it is the separator and any text after
// it must end the id. The id is the
// action's argument ("Verb(id)"), or the whole text when it is not of that
// form. The text before the separator is not compared with the template, so
// "OpenLedgerPage(local_contact_1)" read with "call_log_x" gives 0 as well
// (the call log clears its whole history by that action). Every click action
// whose id does not end in separator + decimal number >= 1 (page actions such
// as "OpenDirectoryPage(local_contact_list.xml)", "OpenMenu(...)", number 0,
// a number beyond the int range) gives -1: negative means "another kind".
int CommonAPI_ParseIdByClickAction(const std::string& clickAction, const std::string& idTemplate);

// ---- Text helpers ---------------------------------------------------------

// Replaces every occurrence of from in text by to, scanning left to right in
// one pass (replaced text is not scanned again); an empty from changes
// nothing. The first form changes text in place and also returns the result.
std::string CommonAPI_TranslateString(std::string& text, const std::string& from,
                                      const std::string& to);
std::string CommonAPI_TranslateString(const std::string& text, const std::string& from,
                                      const std::string& to);

// Trim types of CommonAPI_TrimString.
enum {
    COMMONAPI_TRIM_LEFT = 1,
    COMMONAPI_TRIM_RIGHT = 2,
    COMMONAPI_TRIM_BOTH = 3,
};
// A copy of text without the bytes of chars at its start (type 1), its end
// (type 2) or both ends (type 3); empty chars stands for white space
// (" \t\r\n"). Any other type: the text unchanged.
std::string CommonAPI_TrimString(const std::string& text, const std::string& chars, int trimType);

// Conversion kinds of CommonAPI_StringConvert.
enum {
    COMMONAPI_CONVERT_LOWER = 1,
    COMMONAPI_CONVERT_UPPER = 2,
};
// A copy of text with the ASCII letters lower-cased (kind 1) or upper-cased
// (kind 2); other bytes, UTF-8 sequences included, stay. Any other kind: the
// text unchanged.
std::string CommonAPI_StringConvert(const std::string& text, int kind);

// printf into a std::string of any length; "" for a null format.
std::string CommonAPI_FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text percent-encoded for a URL: letters, digits, "-._~" and the bytes
// of kept stay, every other byte becomes "%XX" (upper-case hex digits). A
// path segment keeps ":@!$'()*+,=" (COMMONAPI_URL_SEGMENT_KEPT); a query
// value keeps nothing more.
#define COMMONAPI_URL_SEGMENT_KEPT ":@!$'()*+,="
std::string CommonAPI_PercentEncode(const std::string& text, const char* kept = "");

// Replaces parts by the fields of text split at every separator, in order,
// empty fields included ("a,,b" gives "a", "", "b"; "a," gives "a", "").
// The empty text gives no field and false; otherwise true.
bool CommonAPI_ParseStringBySeparator(const std::string& text, char separator,
                                      std::list<std::string>& parts);

// ---- Folders --------------------------------------------------------------

// Replaces files by the regular files of a folder (a phone path, under the
// root) whose names match the filter, sorted by byte order of the path
// handed out. fullPath: phone paths ("/config/menu/a.xml"), else names
// relative to the folder ("a.xml", "sub/b.xml"). recursive: the sub-folders'
// files too (down to 16 levels).
// Filter: patterns separated by '|', ';' or ','; a pattern with '*' or '?'
// is a wildcard pattern over the whole name, any other pattern a name ending
// (".xml", "wav"); letters compare without regard to case; an empty filter
// or "*" takes every file.
// Never leaves the root: a folder path with a ".." component is refused, and
// no symbolic link is followed (links inside the folder are skipped, a link on
// the way to the folder makes the listing fail). Names starting with '.' are
// skipped. False when the folder cannot be listed.
bool CommonAPI_FindFilesInDirectory(std::list<std::string>& files, const std::string& folder,
                                    const std::string& filter, bool fullPath, bool recursive);

// Replaces dirs by the sub-folders of a folder, sorted by name; fullPath:
// phone paths without a trailing "/" ("/phone/resource/theme/default"), else
// bare names. The same safety rules as above; false when the folder cannot be
// listed.
bool CommonAPI_FindDirectoryInDirectory(std::list<std::string>& dirs, const std::string& folder,
                                        bool fullPath);

// ---- Contact exchange files -----------------------------------------------

// Dialects of a contact exchange file.
enum {
    CONTACT_FILE_UNKNOWN = -1,
    CONTACT_FILE_BRIN = 0,
    CONTACT_FILE_V40 = 1,
    CONTACT_FILE_V50 = 2,
};
// The dialect of the file at a phone path: V50 when a top-level "root_group"
// or "root_contact" (or one inside a top-level "kordel_contact") exists;
// otherwise, for a top-level "contactData": Brin when it has a "groupinfo"
// child or its contacts carry "sDisplayName", else V40. -1 for a null or
// empty path, a file that cannot be read or parsed, or any other document.
int CommonAPI_ParseContactFileType(const char* path);
inline int CommonAPI_ParseContactFileType(const std::string& path) {
    return CommonAPI_ParseContactFileType(path.c_str());
}

// Refusal codes of CommonAPI_CanContactFileImported (0: may be imported).
enum {
    CONTACT_IMPORT_OK = 0,
    CONTACT_IMPORT_BAD_FILE = 3,            // unreadable, not XML, or unknown dialect
    CONTACT_IMPORT_TOO_MANY_GROUPS = 4,     // the two fixed groups plus the file's > maxGroups
    CONTACT_IMPORT_TOO_MANY_CONTACTS = 5,   // contacts outside the blacklist > maxContacts
    CONTACT_IMPORT_TOO_MANY_BLACKLIST = 6,  // blacklisted contacts > maxBlacklist
};
// Whether a replacing import of the file fits the directory's limits. The
// file's distinct group names (letter case ignored, the fixed groups' names
// left out, groups that contacts name included) count with the two fixed
// groups against maxGroups; its distinct named contacts count against
// maxContacts, or against maxBlacklist for those of the blacklist. A maximum
// of 0 or less is not checked (the directory passes 0 when it has no model,
// and then refuses the import itself).
int CommonAPI_CanContactFileImported(const char* path, int maxGroups, int maxContacts,
                                     int maxBlacklist);
inline int CommonAPI_CanContactFileImported(const std::string& path, int maxGroups, int maxContacts,
                                            int maxBlacklist) {
    return CommonAPI_CanContactFileImported(path.c_str(), maxGroups, maxContacts, maxBlacklist);
}

// Drops from a dialled number every character that cannot stand in the
// user part of a SIP URI: only digits, letters and * # + . - _ stay.
void RemoveInvalidChar(std::string& text);
