/*
 * Answers file dialog calls from a queue that tests fill: each openFile() takes the next answer,
 * and a held one suspends on the Gate's opened signal until release() emits it. The picker
 * installs itself in the constructor and uninstalls itself before deleting the Gate.
 */
#include "tests/support/scripted_file_picker.h"

#include <QObject>
#include <qcoro/qcorosignal.h>

#include <stdexcept>

namespace yorbi::test {

class ScriptedFilePicker::Gate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

ScriptedFilePicker::ScriptedFilePicker()
    : m_gate(new Gate)
{
    platform::FilePicker::setInstanceForTesting(this);
}

ScriptedFilePicker::~ScriptedFilePicker()
{
    platform::FilePicker::setInstanceForTesting(nullptr);
    delete m_gate;
}

// Resumes every call waiting on a held answer; when none is waiting, nothing is kept for a later
// held call.
void ScriptedFilePicker::release()
{
    Q_EMIT m_gate->opened();
}

QCoro::Task<std::optional<QString>> ScriptedFilePicker::openFile(QList<platform::FileTypeGroup> groups, QString confirmButtonText)
{
    // Counted and recorded before the script check, so an unscripted call still shows up in
    // calls().
    ++m_calls;
    m_lastGroups = groups;
    m_lastConfirmText = confirmButtonText;
    if (m_script.isEmpty())
        throw std::logic_error("ScriptedFilePicker: no answer scripted");
    const Answer answer = m_script.dequeue();
    switch (answer.kind) {
    case Kind::Path:
        co_return answer.path;
    case Kind::Cancel:
        co_return std::nullopt;
    case Kind::Error:
        // Thrown inside the coroutine, so the caller sees the exception when it awaits the task.
        std::rethrow_exception(answer.error);
    case Kind::Held:
        co_await qCoro(m_gate, &Gate::opened);
        if (answer.path.isEmpty())
            co_return std::nullopt;
        co_return answer.path;
    }
    co_return std::nullopt;
}

} // namespace yorbi::test

#include "scripted_file_picker.moc"
