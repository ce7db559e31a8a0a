#pragma once

#include "platform/memory_preferences_store.h"
#include "platform/memory_secure_store.h"
#include "platform/recording_url_launcher.h"
#include "tests/support/fake_account_endpoints.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_service.h"
#include "tests/support/scripted_file_picker.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace yorbi {

class ContactsHome;
class YorbiAccountGate;
class YorbiContactsApp;

namespace test {

// The application started as the program starts it, over preferences and secrets in memory, a
// scripted file dialog, a recording link opener, the fake service and a fake clock.
class ShellTest : public ::testing::Test
{
protected:
    ShellTest();
    ~ShellTest() override;

    // Leaves a signed-in record in the stores, as an earlier run would have.
    void storeSignedInAccount();
    // Runs the application's entry and shows its root view.
    void start();
    // Processes events and moves the fake clock on until `done` holds.
    bool advanceUntil(const std::function<bool()> &done);
    // A vCard file of two contacts, Ann Lee and Bo Lee.
    QString twoContactsFile();

    YorbiAccountGate *gate() const;
    // The home screen once the gate shows it, else null.
    ContactsHome *home() const;

    platform::MemoryPreferencesStore prefs;
    platform::MemorySecureStore secrets;
    platform::RecordingUrlLauncher launcher;
    ScriptedFilePicker picker;
    FakeClock clock;
    FakeService service;
    FakeAccountEndpoints endpoints{service};
    QTemporaryDir dir;
    std::unique_ptr<QWidget> root;
};

} // namespace test
} // namespace yorbi
