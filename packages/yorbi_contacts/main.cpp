#include "yorbi_contacts/main.h"

#include "yorbi_contacts/services/send_text.h"
#include "yorbi_contacts/services/shared_use_counts.h"
#include "yorbi_contacts/ui/members_setting_card.h"
#include "yorbi_contacts/yorbi_contacts_app.h"

#include "core/debug_log.h"
#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_api_client/services/device_id.h"
#include "yorbi_contact_stores/services/cloud_contacts_source.h"
#include "yorbi_contact_stores/services/contact_stores.h"
#include "yorbi_contact_stores/services/contacts_auto_backup.h"
#include "yorbi_contact_stores/services/contacts_settings.h"
#include "yorbi_contact_stores/ui/contacts_settings_page.h"
#include "yorbi_device/services/contacts_cache.h"
#include "yorbi_device_contacts/contact_host.h"
#include "yorbi_profile/services/yorbi_friends.h"
#include "yorbi_profile/ui/member_profile_page.h"
#include "yorbi_ui/text_size.h"

namespace yorbi {

namespace {

// Runs without a pause up to the cache's source read, so the first read of every run asks for
// a file: the cloud-contacts hook is set only after this has started.
QCoro::Task<> loadContactsAtStart(ContactsCache &cache)
{
    try {
        co_await cache.contacts();
        co_await mergeSharedUseCounts(cache);
    } catch (...) {
        logFailure(QStringLiteral("contacts"), std::current_exception());
    }
}

QCoro::Task<> backUpIfDueAfterRestore(ContactStores &stores)
{
    co_await ContactsAutoBackup::instance().load();
    co_await YorbiAccount::instance().load();
    co_await ContactsAutoBackup::instance().maybeRun(stores);
}

} // namespace

const char *platformName()
{
#if defined(Q_OS_WIN)
    return "windows";
#elif defined(Q_OS_MACOS)
    return "macos";
#else
    return "linux";
#endif
}

QWidget *main()
{
    // The toolkit is the host's QApplication, already running.
    DeviceId::platform = QString::fromLatin1(platformName());

    // The cache and the stores live until the process ends.
    auto *cache = new ContactsCache;
    ContactsCache::current = cache;
    // The contact colours attach to the cache here once their service is built.

    loadContactsAtStart(*cache);

    YorbiDeviceContacts::onTextTo = [](QWidget *context, QString number) { return sendText(context, std::move(number)); };
    useCloudContactsOffPhone();

    ContactsSettings::instance().load();
    ContactsSettingsPage::topSection = contactsSettingsTopSection;

    auto *stores = new ContactStores(*cache);
    // The friends follow the account before the restore starts: a stored account can announce
    // itself before the restore's first real wait, and that sign-in refreshes the friends too.
    QObject::connect(&YorbiAccount::instance(), &ChangeNotifier::changed, &YorbiFriends::instance(),
                     [] { YorbiFriends::instance().refresh(); });
    backUpIfDueAfterRestore(*stores);

    MemberProfilePage::attach();
    TextSize::load();

    return new YorbiContactsApp(*cache, QStringLiteral("1"), *stores);
}

} // namespace yorbi
