#pragma once

#include "platform/file_picker.h"

#include <QQueue>

#include <exception>

namespace yorbi::test {

// A file dialog that answers from a script; installs itself as the process picker.
// Each call takes the next answer: a path, a cancel, an error, or a hold (pending until release()).
class ScriptedFilePicker final : public platform::FilePicker
{
public:
    ScriptedFilePicker();
    ~ScriptedFilePicker() override;

    void answerPath(const QString &path) { m_script.enqueue({Kind::Path, path, {}}); }
    void answerCancel() { m_script.enqueue({Kind::Cancel, {}, {}}); }
    void answerError(std::exception_ptr error) { m_script.enqueue({Kind::Error, {}, std::move(error)}); }
    // The next call stays open until release() answers it with `path` (or a cancel when empty).
    void answerHeld(const QString &path) { m_script.enqueue({Kind::Held, path, {}}); }
    void release();

    int calls() const { return m_calls; }
    const QList<platform::FileTypeGroup> &lastGroups() const { return m_lastGroups; }
    const QString &lastConfirmText() const { return m_lastConfirmText; }

    QCoro::Task<std::optional<QString>> openFile(QList<platform::FileTypeGroup> groups, QString confirmButtonText) override;

private:
    enum class Kind { Path, Cancel, Error, Held };
    struct Answer
    {
        Kind kind;
        QString path;
        std::exception_ptr error;
    };

    QQueue<Answer> m_script;
    int m_calls = 0;
    QList<platform::FileTypeGroup> m_lastGroups;
    QString m_lastConfirmText;
    class Gate;
    Gate *m_gate;
};

} // namespace yorbi::test
