#pragma once

namespace yorbi {

// Installs ContactsCache::pickContacts: while a member is signed in, the device's contacts are
// their newest Yorbi Cloud backup; otherwise, and whenever there is none, the vCard file dialog.
// Cloud contacts leave the application's cache when the signed-in member changes.
void useCloudContactsOffPhone();

} // namespace yorbi
